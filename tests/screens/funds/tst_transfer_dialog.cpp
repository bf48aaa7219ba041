// The transfer dialog against the loopback server: the amount read, the checks in order, the
// key kept for a move whose outcome is not known (also from a new dialog), a 5xx counted as
// unknown, and what the screen does after the dialog closes.
#include <QComboBox>
#include <QtTest>

#include "funds_test_support.h"
#include "models/money_rules.h"
#include "screens/funds/balances_screen.h"
#include "screens/funds/funds_moves.h"
#include "screens/funds/transfer_dialog.h"
#include "state/transfer_keys.h"
#include "widgets/kit/segmented_choice.h"

using namespace quandrel;
using namespace quandrel::test;

class TstTransferDialog final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<BalancesScreen> _screen;

    void open(std::vector<Json> rows) {
        answerBalancesAndOwnAccounts(*_world->server, balancesOf(std::move(rows)));
        _screen = _world->show(new BalancesScreen(_world->context()), QStringLiteral("BalancesScreen"));
        QTRY_VERIFY(_screen->answered());
    }
    void openDialog(int index = 0) {
        launch(_screen->openTransferDialog(_screen->balances().at(std::size_t(index))));
        QTRY_VERIFY(fundsShown("transfer"));
    }
    QString errorLine() const { return fundsShown("transfer-error") ? shownText("transfer-error") : QString(); }
    std::vector<RecordedRequest> transfers() const { return requestsTo(*_world->server, "POST", kTransferPath); }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    void cleanup() {
        _world.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void amount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("minor");
        QTest::newRow("comma, roubles") << "1,5" << "RUB" << qint64(150);
        QTest::newRow("comma, dollars") << "1,5" << "USD" << qint64(1500);
        QTest::newRow("blanks around") << "  12.25 " << "RUB" << qint64(1225);
        // blanks go, as everywhere a sum is typed: "1 5" is fifteen
        QTest::newRow("blank inside") << "1 5" << "RUB" << qint64(1500);
        QTest::newRow("zero") << "0" << "RUB" << qint64(-1);
        QTest::newRow("negative") << "-3" << "RUB" << qint64(-1);
        QTest::newRow("letters") << "abc" << "RUB" << qint64(-1);
        QTest::newRow("exponent") << "1e30" << "RUB" << qint64(-1);
        QTest::newRow("two commas") << "12,5,3" << "RUB" << qint64(-1);
        QTest::newRow("past the ceiling") << "10000000000001" << "RUB" << qint64(-1);
    }
    void amount() {
        QFETCH(QString, typed);
        QFETCH(QString, currency);
        QFETCH(qint64, minor);
        const std::optional<qint64> read = readTypedAmount(typed, currency).minor;
        QCOMPARE(read.value_or(-1), minor);
    }

    // The checks stop in order before any request; the key and the password are asked only
    // in the other-key mode.
    void checksInOrder() {
        open({balanceJson({"a", "A", 100000}), balanceJson({"b", "B", 0})});
        openDialog();
        tapShown("transfer-action");
        QTRY_COMPARE(errorLine(), QString("Введите сумму"));
        auto* dialog = _screen->findChild<TransferDialog*>();
        QVERIFY(dialog);
        dialog->chooseByKey(true);
        typeShown("transfer-amount", "10");
        typeShown("transfer-key", "   ");
        tapShown("transfer-action");
        QTRY_COMPARE(errorLine(), QString("Введите API-ключ получателя"));
        typeShown("transfer-key", "KEY-1");
        tapShown("transfer-action");
        QTRY_COMPARE(errorLine(), QString("Введите платёжный пароль"));
        QVERIFY(transfers().empty());
    }

    // A dialog opened while both accounts were his asks again as it sends: the recipient or the
    // source now watched, the list's re-read failed, or the source dropped from it: the reason
    // under the field, nothing sent.
    void sendAsksRightsAgain_data() {
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("why");
        const QString watched = viewerNoMovesText();
        QTest::newRow("recipient now watched") << "watched b" << watched;
        QTest::newRow("source now watched") << "watched a" << watched;
        QTest::newRow("the re-read failed") << "failed" << accountsUnreadText();
        QTest::newRow("source dropped")
            << "dropped a" << QStringLiteral("Этого аккаунта нет в вашем списке аккаунтов — действия с ним недоступны");
    }
    void sendAsksRightsAgain() {
        QFETCH(QString, turn);
        QFETCH(QString, why);
        const std::vector<Json> rows{balanceJson({"a", "A", 100000}), balanceJson({"b", "B", 0})};
        open(rows);
        _world->server->answerJson("POST", kTransferPath, Json{{"ok", true}});
        openDialog();
        typeShown("transfer-amount", "10");
        turnAccounts(*_world->server, *_world->fixture->scope, balancesOf(rows), turn);
        tapShown("transfer-action");
        // refused in place, or (were the rule broken) sent: either ends the wait
        QTRY_VERIFY(!errorLine().isEmpty() || !transfers().empty());
        QVERIFY(transfers().empty());
        QCOMPARE(errorLine(), why);
    }

    // No other account of the currency: straight to the other-key mode, no switch.
    void noRecipientsMeansOtherKey() {
        open({balanceJson({"a", "A", 100000}), balanceJson({"u", "U", 100000, "USD"})});
        openDialog();
        QVERIFY(!fundsShown("transfer-mode"));
        QVERIFY(fundsShown("transfer-key"));
        QVERIFY(fundsShown("transfer-pay-password"));
        tapShown("transfer-cancel");
    }

    // Unknown outcome: the yellow text in the user's language, promising what the kept key holds
    // (the same transfer on a repeat in this session), the same key on the next press and from a
    // new dialog; a 5xx counts as unknown; closing after it warns and reloads with force.
    void unknownOutcomeKeepsItsKey_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("unknownText");
        QTest::addColumn<QString>("closingNotice");
        QTest::newRow("ru") << "ru"
                            << "Ответ маркета не пришёл — проверьте баланс перед повтором Повторное нажатие с теми же "
                               "данными в этом сеансе отправит этот же перевод, а не второй."
                            << "Ответ маркета не пришёл — перевод мог пройти. Проверьте баланс перед повтором.";
        QTest::newRow("en") << "en"
                            << "No answer from the market — check the balance before retrying Pressing again with the "
                               "same details in this session sends this same transfer, not a second one."
                            << "No answer from the market — the transfer may have gone through. Check the balance "
                               "before retrying.";
    }
    void unknownOutcomeKeepsItsKey() {
        QFETCH(QString, lang);
        QFETCH(QString, unknownText);
        QFETCH(QString, closingNotice);
        AppLocalizations::setCurrentLanguage(lang);
        _world->fixture->scope->get<LocaleHolder>().set(lang);
        open({balanceJson({"a", "A", 100000}), balanceJson({"b", "B", 0})});
        _world->server->answerSequence("POST", kTransferPath,
                                       {Reply::json(Json{{"status", "unknown"}}, 202),
                                        Reply::json(errorJson("internal", "Ошибка сервера"), 503),
                                        Reply::json(Json{{"ok", true}})});
        openDialog();
        typeShown("transfer-amount", "1,5");
        tapShown("transfer-action");
        QTRY_VERIFY(fundsShown("transfer-unknown"));
        QCOMPARE(shownText("transfer-unknown"), unknownText);
        QCOMPARE(transfers().size(), std::size_t(1));
        QCOMPARE(transfers()[0].json()["amount"].get<qint64>(), qint64(150));
        QCOMPARE(transfers()[0].json()["toAccountId"].get<std::string>(), std::string("b"));
        const QString first = keyOf(transfers()[0]);
        QCOMPARE(first.size(), 32);
        // "1.5" is the same move
        typeShown("transfer-amount", "1.5");
        tapShown("transfer-action");
        QTRY_COMPARE(transfers().size(), std::size_t(2));
        QTRY_VERIFY(fundsShown("transfer-unknown"));
        QCOMPARE(keyOf(transfers()[1]), first);
        const int forcedBefore = forcedLoads(*_world->server);
        tapShown("transfer-cancel");
        QTRY_COMPARE(Notices::currentText(), closingNotice);
        QTRY_COMPARE(forcedLoads(*_world->server), forcedBefore + 1);
        // a new dialog, the same move: the same key, then it is sent and the key freed
        openDialog();
        typeShown("transfer-amount", "1,50");
        tapShown("transfer-action");
        QTRY_VERIFY(!fundsShown("transfer"));
        QCOMPARE(keyOf(transfers()[2]), first);
        QTRY_COMPARE(Notices::currentText(), QString(lang == "en" ? "Transfer sent" : "Перевод отправлен"));
        QCOMPARE(_world->fixture->scope->get<TransferKeys>().size(), 0);
    }

    // A refusal shows its text, keeps the key for the same move; another amount gets a new key,
    // and back again a third; closing after refusals only does nothing.
    void refusalAndNewKeys() {
        open({balanceJson({"a", "A", 100000}), balanceJson({"b", "B", 0})});
        _world->server->answerJson("POST", kTransferPath, errorJson("insufficient", "Недостаточно средств"), 400);
        openDialog();
        typeShown("transfer-amount", "10");
        tapShown("transfer-action");
        QTRY_COMPARE(errorLine(), QString("Недостаточно средств"));
        tapShown("transfer-action");
        QTRY_COMPARE(transfers().size(), std::size_t(2));
        QTRY_VERIFY(!errorLine().isEmpty());
        typeShown("transfer-amount", "11");
        tapShown("transfer-action");
        QTRY_COMPARE(transfers().size(), std::size_t(3));
        QTRY_VERIFY(!errorLine().isEmpty());
        typeShown("transfer-amount", "10");
        tapShown("transfer-action");
        QTRY_COMPARE(transfers().size(), std::size_t(4));
        QTRY_VERIFY(!errorLine().isEmpty());
        const auto t = transfers();
        QCOMPARE(keyOf(t[1]), keyOf(t[0]));
        QVERIFY(keyOf(t[2]) != keyOf(t[1]));
        QVERIFY(keyOf(t[3]) != keyOf(t[2]) && keyOf(t[3]) != keyOf(t[0]));
        const int loads = _world->server->count("GET", kBalancesPath);
        tapShown("transfer-cancel");
        QTRY_VERIFY(!fundsShown("transfer"));
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), loads);
        QVERIFY(Notices::currentText().isEmpty());
    }

    // A transfer to another key sends the key trimmed and the password as typed; the fields
    // are emptied when the dialog closes.
    void otherKeySendsKeyAndPassword() {
        open({balanceJson({"a", "A", 100000})});
        _world->server->answerJson("POST", kTransferPath, Json{{"ok", true}});
        openDialog();
        auto* pay = fundsShown<TextField>("transfer-pay-password");
        typeShown("transfer-key", "  KEY-9 ");
        typeShown("transfer-pay-password", " pass ");
        typeShown("transfer-amount", "2");
        const QPointer<TextField> guard(pay);
        tapShown("transfer-action");
        QTRY_COMPARE(transfers().size(), std::size_t(1));
        const Json body = transfers()[0].json();
        QCOMPARE(body["toApiKey"].get<std::string>(), std::string("KEY-9"));
        QCOMPARE(body["payPassword"].get<std::string>(), std::string(" pass "));
        QVERIFY(!body.contains("toAccountId"));
        QTRY_VERIFY(!guard || guard->text().isEmpty());
    }

    // A source without a payment password opens the missing-password dialog, which leads to
    // the password dialog; after a save the balances reload and no transfer dialog opens.
    void noPasswordLeadsToThePassword() {
        open({balanceJson({"a", "A", 100000, "RUB", false}), balanceJson({"b", "B", 0})});
        _world->server->answerJson("POST", QStringLiteral("/accounts/a/pay-password"), Json{{"ok", true}});
        launch(_screen->openTransferDialog(_screen->balances().front()));
        QTRY_VERIFY(fundsShown("no-pay-password"));
        QVERIFY(!fundsShown("transfer"));
        tapShown("no-pay-password-action");
        QTRY_VERIFY(fundsShown("pay-password"));
        typeShown("pay-password-field", "secret");
        const int loads = _world->server->count("GET", kBalancesPath);
        tapShown("pay-password-action");
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), loads + 1);
        QVERIFY(!fundsShown("transfer"));
    }
};

QUANDREL_TEST(TstTransferDialog);
#include "tst_transfer_dialog.moc"
