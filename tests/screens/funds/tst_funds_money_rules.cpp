// The balances screen keeps the money rules the panels keep, over the loopback server: a viewer
// account is offered nowhere, a send under way is not dismissed and its outcome reaches the screen
// even when its dialog goes, the key-reused answer is read in the user's language, a sweep leg
// shares its key with the single transfer of the same body, and huge balances sum unwrapped.
#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include "funds_test_support.h"
#include "platform/sheets.h"
#include "screens/funds/balances_screen.h"
#include "screens/funds/sweep_dialogs.h"
#include "screens/funds/transfer_dialog.h"
#include "state/transfer_keys.h"
#include "widgets/kit/neon_figures.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

Json fmrAccount(const char* id, const char* role) {
    Json a = Json::parse(R"({"currency":"RUB","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00Z",
        "autoMode":false,"autoTrackNewItems":false,"autoListUnlistedItems":true,"running":true})");
    a["id"] = id;
    a["label"] = id;
    a["role"] = role;
    return a;
}

ModalSheet* shownSheet() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* s = qobject_cast<ModalSheet*>(w); s && s->isVisible()) return s;
    return nullptr;
}

}  // namespace

class TstFundsMoneyRules final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<BalancesScreen> _screen;

    // Without accounts, the list holds each balance's account as the user's own.
    void open(std::vector<Json> rows, std::vector<Json> accounts = {}) {
        const bool own = accounts.empty();
        Json list = Json::object();
        list["accounts"] = Json::array();
        for (Json& a : accounts) list["accounts"].push_back(std::move(a));
        if (own) {
            answerBalancesAndOwnAccounts(*_world->server, balancesOf(std::move(rows)));
        } else {
            _world->server->answerJson("GET", QStringLiteral("/accounts"), list);
            _world->server->answerJson("GET", kBalancesPath, balancesOf(std::move(rows)));
        }
        _screen = _world->show(new BalancesScreen(_world->context()), QStringLiteral("BalancesScreen"));
        QTRY_VERIFY(_screen->answered());
        QTRY_VERIFY(_world->server->count("GET", QStringLiteral("/accounts")) >= 1);
    }
    // The card of an account, made by the list.
    QWidget* card(const QString& id) {
        QWidget* found = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QStringLiteral("account-") + id && w->isVisible()) found = w;
        return found;
    }
    std::vector<RecordedRequest> transfers() const { return requestsTo(*_world->server, "POST", kTransferPath); }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    void cleanup() { _world.reset(); }

    // A viewer's account: no money button on its card, the reason instead; not a recipient, not
    // in the sweep as target or source, not in the imbalance hint.
    void viewerOfferedNowhere() {
        open({balanceJson({"a", "A", 500000}), balanceJson({"v", "V", 0}), balanceJson({"b", "B", 400000})},
             {fmrAccount("a", "owner"), fmrAccount("v", "viewer"), fmrAccount("b", "owner")});
        QTRY_VERIFY(_screen->rights().watched("v") && _screen->rights().mayAct("a"));
        QTRY_VERIFY(card("v") && card("v")->findChild<QLabel*>("account-view-only"));
        QWidget* watched = card("v");
        for (const char* button : {"account-pay-password", "account-transfer", "account-emergency", "account-auto-buy",
                                   "account-trade-limit"})
            QVERIFY2(!watched->findChild<QWidget*>(QString::fromLatin1(button)), button);
        QVERIFY(watched->findChild<QWidget*>("account-history"));
        QVERIFY(card("a")->findChild<QWidget*>("account-transfer"));
        // V has nothing and A three times B's money would be no hint: A and B are close
        QVERIFY(!fundsShown("balances-hint"));
        launch(_screen->openTransferDialog(_screen->balances().at(0)));
        QTRY_VERIFY(fundsShown("transfer"));
        auto* box = fundsShown<QComboBox>("transfer-recipient");
        QVERIFY(box);
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->itemData(0).toString(), QString("b"));
        tapShown("transfer-cancel");
        QTRY_VERIFY(!fundsShown("transfer"));
        // asked straight, the screen opens nothing for the viewer's account
        launch(_screen->openTransferDialog(_screen->balances().at(1)));
        launch(_screen->openAutoBuyCapDialog(_screen->balances().at(1)));
        QCoreApplication::processEvents();
        QVERIFY(!shownSheet());
        launch(_screen->openSweepAllDialog());
        QTRY_VERIFY(fundsShown<QComboBox>("sweep-target"));
        auto* target = fundsShown<QComboBox>("sweep-target");
        QStringList offered;
        for (int i = 0; i < target->count(); ++i) offered << target->itemData(i).toString();
        QCOMPARE(offered, QStringList({"a", "b"}));
        QVERIFY(!fundsShown("sweep-source-v"));
        tapShown("sweep-cancel");
        QTRY_VERIFY(!shownSheet());
        QVERIFY(transfers().empty());
    }

    // For an account a read list does not hold and after the list's read failed, no money action
    // is offered anywhere and the card says why; asked straight, nothing opens.
    void unreadListOffersNothing_data() {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("why");
        QTest::newRow("account not in the list")
            << false << QString("Этого аккаунта нет в вашем списке аккаунтов — действия с ним недоступны");
        QTest::newRow("list read failed")
            << true << QString("Список аккаунтов ещё не прочитан — действия с деньгами и выставление недоступны");
    }
    void unreadListOffersNothing() {
        QFETCH(bool, failed);
        QFETCH(QString, why);
        if (failed) _world->server->answerJson("GET", QStringLiteral("/accounts"), Json{{"message", "down"}}, 500);
        else _world->server->answerJson("GET", QStringLiteral("/accounts"), Json{{"accounts", Json::array({fmrAccount("z", "owner")})}});
        _world->server->answerJson("GET", kBalancesPath,
                                   balancesOf({balanceJson({"a", "A", 500000}), balanceJson({"b", "B", 0})}));
        _screen = _world->show(new BalancesScreen(_world->context()), QStringLiteral("BalancesScreen"));
        QTRY_VERIFY(_screen->answered());
        QTRY_VERIFY(_world->server->count("GET", QStringLiteral("/accounts")) >= 1);
        QTRY_VERIFY(card("a") && card("b"));
        QTRY_VERIFY(card("a")->findChild<QLabel*>("account-view-only"));
        QCOMPARE(card("a")->findChild<QLabel*>("account-view-only")->text(), why);
        for (const char* id : {"a", "b"})
            for (const char* button : {"account-pay-password", "account-transfer", "account-emergency", "account-auto-buy",
                                       "account-trade-limit"})
                QVERIFY2(!card(QString::fromLatin1(id))->findChild<QWidget*>(QString::fromLatin1(button)), button);
        QVERIFY(!fundsShown("balances-hint"));
        QVERIFY(!fundsShown("balances-sweep"));
        launch(_screen->openTransferDialog(_screen->balances().at(0)));
        launch(_screen->openSweepAllDialog());
        QVERIFY(!shownSheet());
        QVERIFY(transfers().empty());
    }

    // The hint never points at a viewer's account even when it is the poorest by far.
    void viewerNotInTheHint() {
        open({balanceJson({"a", "A", 500000}), balanceJson({"v", "V", 0})},
             {fmrAccount("a", "owner"), fmrAccount("v", "viewer")});
        QTRY_VERIFY(_screen->rights().watched("v") && _screen->rights().mayAct("a"));
        QTRY_VERIFY(card("a"));
        QVERIFY(!fundsShown("balances-hint"));
        QVERIFY(!fundsShown("balances-sweep"));
    }

    // While the transfer is out, Escape and a tap beside the card leave the dialog; when it goes
    // anyway, the answer still brings the notice and the reload.
    void dismissUnderWayKeepsTheOutcome() {
        open({balanceJson({"a", "A", 100000}), balanceJson({"b", "B", 0})});
        _world->server->answer("POST", kTransferPath, Reply::json(Json{{"ok", true}}).held("move"));
        launch(_screen->openTransferDialog(_screen->balances().at(0)));
        QTRY_VERIFY(fundsShown("transfer"));
        typeShown("transfer-amount", "10");
        tapShown("transfer-action");
        QTRY_COMPARE(_world->server->heldCount("move"), 1);
        ModalSheet* sheet = shownSheet();
        QVERIFY(sheet);
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(2, 2));
        QCoreApplication::processEvents();
        QVERIFY(fundsShown("transfer"));
        // the dialog's view goes (its window closes) with the request still out
        const int loadsBefore = _world->server->count("GET", kBalancesPath);
        delete sheet;
        QVERIFY(!fundsShown("transfer"));
        QCOMPARE(_world->server->release("move"), 1);
        QTRY_COMPARE(Notices::currentText(), QString("Перевод отправлен"));
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), loadsBefore + 1);
        QCOMPARE(transfers().size(), std::size_t(1));
        QCOMPARE(_world->fixture->scope->get<TransferKeys>().size(), 0);
    }

    // The same for an unconfirmed answer: the warning and a forced reload; the key stays, and a
    // new dialog repeats the move under it.
    void dismissUnderWayUnconfirmed() {
        open({balanceJson({"a", "A", 100000}), balanceJson({"b", "B", 0})});
        _world->server->answerSequence("POST", kTransferPath,
                                       {Reply::json(Json{{"status", "unknown"}}, 202).held("move"),
                                        Reply::json(Json{{"ok", true}})});
        launch(_screen->openTransferDialog(_screen->balances().at(0)));
        QTRY_VERIFY(fundsShown("transfer"));
        typeShown("transfer-amount", "10");
        tapShown("transfer-action");
        QTRY_COMPARE(_world->server->heldCount("move"), 1);
        const int forcedBefore = forcedLoads(*_world->server);
        delete shownSheet();
        QCOMPARE(_world->server->release("move"), 1);
        QTRY_COMPARE(Notices::currentText(),
                     QString("Ответ маркета не пришёл — перевод мог пройти. Проверьте баланс перед повтором."));
        QTRY_COMPARE(forcedLoads(*_world->server), forcedBefore + 1);
        QCOMPARE(_world->fixture->scope->get<TransferKeys>().size(), 1);
        launch(_screen->openTransferDialog(_screen->balances().at(0)));
        QTRY_VERIFY(fundsShown("transfer"));
        typeShown("transfer-amount", "10");
        tapShown("transfer-action");
        QTRY_COMPARE(transfers().size(), std::size_t(2));
        QCOMPARE(keyOf(transfers()[1]), keyOf(transfers()[0]));
    }

    // A limit dialog under way: not dismissed; gone anyway, the save still brings the notice.
    void limitDismissUnderWay() {
        open({balanceJson({"a", "A", 1000})});
        const QString path = QStringLiteral("/accounts/a/auto-buy-cap");
        _world->server->answer("PATCH", path, Reply::json(Json{{"ok", true}}).held("cap"));
        launch(_screen->openAutoBuyCapDialog(_screen->balances().front()));
        QTRY_VERIFY(fundsShown("auto-buy-cap"));
        typeShown("auto-buy-cap-field", "1500");
        tapShown("auto-buy-cap-action");
        QTRY_COMPARE(_world->server->heldCount("cap"), 1);
        ModalSheet* sheet = shownSheet();
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(2, 2));
        QCoreApplication::processEvents();
        QVERIFY(fundsShown("auto-buy-cap"));
        const int loadsBefore = _world->server->count("GET", kBalancesPath);
        delete sheet;
        QCOMPARE(_world->server->release("cap"), 1);
        QTRY_COMPARE(Notices::currentText(), QString("Лимит автопокупки обновлён"));
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), loadsBefore + 1);
    }

    // The client met the key again after an unconfirmed send: the dialog says the earlier
    // transfer may have gone and the next press sends a new one, in the user's language.
    void keyReusedAnswer_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("start");
        QTest::newRow("ru") << "ru" << QString::fromUtf8("Маркет уже получал этот перевод");
        QTest::newRow("en") << "en" << QString("The market already had this transfer");
    }
    void keyReusedAnswer() {
        QFETCH(QString, language);
        QFETCH(QString, start);
        AppLocalizations::setCurrentLanguage(language);
        open({balanceJson({"a", "A", 100000}), balanceJson({"b", "B", 0})});
        _world->server->answerSequence("POST", kTransferPath,
                                       {Reply::json(Json{{"status", "unknown"}}, 202),
                                        Reply::json(errorJson("idempotency_key_reused", "reused"), 409),
                                        Reply::json(Json{{"ok", true}})});
        launch(_screen->openTransferDialog(_screen->balances().at(0)));
        QTRY_VERIFY(fundsShown("transfer"));
        typeShown("transfer-amount", "10");
        tapShown("transfer-action");
        QTRY_VERIFY(fundsShown("transfer-unknown"));
        // the same move again: the market knows its key with another body
        tapShown("transfer-action");
        QTRY_COMPARE(transfers().size(), std::size_t(2));
        QTRY_VERIFY(shownText("transfer-unknown").startsWith(start));
        QVERIFY(!shownText("transfer-unknown").contains(QString::fromUtf8("этот же перевод")));
        // the next press goes under the fresh key, once
        tapShown("transfer-action");
        QTRY_COMPARE(transfers().size(), std::size_t(3));
        QVERIFY(keyOf(transfers()[2]) != keyOf(transfers()[0]));
        QTRY_VERIFY(!fundsShown("transfer"));
    }

    // A sweep leg left unconfirmed is filed as the single transfer of the same body: the
    // transfer dialog repeats it under the leg's key.
    void sweepLegKeyedLikeATransfer() {
        open({balanceJson({"t", "T", 100}), balanceJson({"s", "S", 5000})});
        _world->server->answerSequence("POST", kTransferPath,
                                       {Reply::json(Json{{"status", "unknown"}}, 202), Reply::json(Json{{"ok", true}})});
        launch(_screen->openSweepAllDialog());
        QTRY_VERIFY(fundsShown("sweep"));
        tapShown("sweep-action");
        QTRY_COMPARE(transfers().size(), std::size_t(1));
        QTRY_VERIFY(!shownSheet());
        const QString signature = transferSignature("s", accountRecipient("t"), 5000);
        QCOMPARE(_world->fixture->scope->get<TransferKeys>().unconfirmed(signature),
                 std::optional<QString>(keyOf(transfers()[0])));
        QTRY_VERIFY(_screen->balances().size() == 2 && !_screen->loading());
        launch(_screen->openTransferDialog(_screen->balances().at(1), QStringLiteral("t")));
        QTRY_VERIFY(fundsShown("transfer"));
        typeShown("transfer-amount", "50");
        tapShown("transfer-action");
        QTRY_COMPARE(transfers().size(), std::size_t(2));
        QCOMPARE(keyOf(transfers()[1]), keyOf(transfers()[0]));
        QCOMPARE(transfers()[1].json()["amount"].get<qint64>(), qint64(5000));
    }

    // Balances near the integer limit: the totals card shows their true sum.
    void hugeBalancesSumUnwrapped() {
        const qint64 most = std::numeric_limits<qint64>::max();
        open({balanceJson({"a", "A", most}), balanceJson({"b", "B", most})});
        QTRY_VERIFY(fundsShown<NeonFigure>("total-figure"));
        const QString shown = fundsShown<NeonFigure>("total-figure")->text();
        QVERIFY2(!shown.contains(QChar(0x2212)) && !shown.startsWith('-'), qPrintable(shown));
        QCOMPARE(shown, wideMoneyText(2 * wide::Int(most), QStringLiteral("RUB")));
    }
};

QUANDREL_TEST(TstFundsMoneyRules);
#include "tst_funds_money_rules.moc"
