// The sweep: which sources the selection offers and ticks, the legs run one at a time with a key
// each, the notice for sent, refused and unanswered legs, Cancel mid-way, and the forced reload.
#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include "funds_test_support.h"
#include "models/money_rules.h"
#include "screens/funds/balances_screen.h"
#include "screens/funds/sweep_dialogs.h"
#include "state/transfer_keys.h"

using namespace quandrel;
using namespace quandrel::test;

class TstSweepDialogs final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<BalancesScreen> _screen;

    void open(std::vector<Json> rows) {
        answerBalancesAndOwnAccounts(*_world->server, balancesOf(std::move(rows)));
        _screen = _world->show(new BalancesScreen(_world->context()), QStringLiteral("BalancesScreen"));
        QTRY_VERIFY(_screen->answered());
    }
    SweepSelection* selection() const {
        QWidget* card = fundsShown("sweep");
        return card ? card->findChild<SweepSelection*>() : nullptr;
    }
    std::vector<RecordedRequest> transfers() const { return requestsTo(*_world->server, "POST", kTransferPath); }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    void cleanup() { _world.reset(); }

    // The first account is the target; sources of its currency with money and a password are
    // ticked, one without a password is named, a zero one and other currencies appear nowhere.
    void selectionOffers() {
        open({balanceJson({"t", "Цель", 100}), balanceJson({"s1", "Первый", 5000}), balanceJson({"s2", "Второй", 0}),
              balanceJson({"s3", "Без пароля", 700, "RUB", false}), balanceJson({"u", "Доллары", 900, "USD"})});
        launch(_screen->openSweepAllDialog());
        QTRY_VERIFY(selection());
        QCOMPARE(selection()->targetId(), QString("t"));
        QCOMPARE(shownText("sweep-count"), QString("Будет переведено с 1 аккаунтов:"));
        QVERIFY(fundsShown<QCheckBox>("sweep-source-s1")->isChecked());
        QVERIFY(!fundsShown("sweep-source-s2") && !fundsShown("sweep-source-u"));
        QCOMPARE(shownText("sweep-skipped"), QString("Пропущены (нет платёжного пароля): Без пароля"));
        selection()->setTicked(QStringLiteral("s1"), false);
        QTRY_COMPARE(shownText("sweep-count"), QString("Будет переведено с 0 аккаунтов:"));
        QVERIFY(!fundsShown<QAbstractButton>("sweep-action")->isEnabled());
        // a new target ticks all its movable sources again
        selection()->chooseTarget(QStringLiteral("u"));
        QTRY_COMPARE(shownText("sweep-count"),
                     QString("Нечего переводить — у остальных аккаунтов нулевой баланс или не задан платёжный пароль."));
        selection()->chooseTarget(QStringLiteral("t"));
        QTRY_VERIFY(fundsShown<QCheckBox>("sweep-source-s1") && fundsShown<QCheckBox>("sweep-source-s1")->isChecked());
        tapShown("sweep-cancel");
        QTRY_VERIFY(!selection());
        QVERIFY(transfers().empty());
    }

    // A sent, B refused, C without an answer: one leg at a time, a key each, the notice names
    // both, the reload is forced, and C's key stays for the next sweep.
    void threeLegs() {
        open({balanceJson({"t", "T", 0}), balanceJson({"a", "A", 1000}), balanceJson({"b", "B", 2000}),
              balanceJson({"c", "C", 3000})});
        _world->server->on("POST", kTransferPath, [](const RecordedRequest& r) {
            const std::string from = r.json()["fromAccountId"].get<std::string>();
            if (from == "b") return Reply::json(errorJson("refused", "Отказ маркета"), 400);
            if (from == "c") return Reply::json(Json{{"status", "unknown"}}, 202);
            return Reply::json(Json{{"ok", true}});
        });
        launch(_screen->openSweepAllDialog());
        QTRY_VERIFY(selection());
        const int forcedBefore = forcedLoads(*_world->server);
        tapShown("sweep-action");
        QTRY_COMPARE(Notices::currentText(), QString("Переведено с 1 аккаунтов, не удалось: B. не пришёл ответ по C — "
                                                     "перевод мог пройти, проверьте баланс"));
        const auto t = transfers();
        QCOMPARE(t.size(), std::size_t(3));
        QCOMPARE(t[0].json()["amount"].get<qint64>(), qint64(1000));
        QCOMPARE(t[2].json()["toAccountId"].get<std::string>(), std::string("t"));
        QVERIFY(!t[0].json().contains("payPassword"));
        QVERIFY(keyOf(t[0]) != keyOf(t[1]) && keyOf(t[1]) != keyOf(t[2]));
        QTRY_COMPARE(forcedLoads(*_world->server), forcedBefore + 1);
        QCOMPARE(_world->fixture->scope->get<TransferKeys>().size(), 1);
        // the next sweep resends C's leg under its key
        launch(_screen->openSweepAllDialog());
        QTRY_VERIFY(selection());
        tapShown("sweep-action");
        QTRY_COMPARE(transfers().size(), std::size_t(6));
        QCOMPARE(keyOf(transfers()[5]), keyOf(t[2]));
        QVERIFY(keyOf(transfers()[3]) != keyOf(t[0]));
    }

    // All sent: the done notice and an unforced reload.
    void allSent() {
        open({balanceJson({"t", "T", 0}), balanceJson({"a", "A", 1000})});
        _world->server->answerJson("POST", kTransferPath, Json{{"ok", true}});
        launch(_screen->openSweepAllDialog());
        QTRY_VERIFY(selection());
        const int loads = _world->server->count("GET", kBalancesPath);
        tapShown("sweep-action");
        QTRY_COMPARE(Notices::currentText(), QString("Готово: переведено с 1 аккаунтов"));
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), loads + 1);
        QCOMPARE(forcedLoads(*_world->server), 0);
    }

    // Each leg asks again as it goes: once the target or a source is no longer one the user may
    // move money on (watched, the list's re-read failed, dropped from it), nothing more is sent
    // and the notice says why.
    void legsAskRightsAgain_data() {
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("why");
        QTest::newRow("target now watched") << "watched t" << viewerNoMovesText();
        QTest::newRow("next source now watched") << "watched b" << viewerNoMovesText();
        QTest::newRow("the re-read failed") << "failed" << accountsUnreadText();
        QTest::newRow("next source dropped")
            << "dropped b" << QStringLiteral("Этого аккаунта нет в вашем списке аккаунтов — действия с ним недоступны");
    }
    void legsAskRightsAgain() {
        QFETCH(QString, turn);
        QFETCH(QString, why);
        const std::vector<Json> rows{balanceJson({"t", "T", 0}), balanceJson({"a", "A", 1000}), balanceJson({"b", "B", 1000})};
        open(rows);
        // only the first leg waits, so a second sent would end the run as well
        _world->server->on("POST", kTransferPath, [](const RecordedRequest& r) {
            const bool first = r.json()["fromAccountId"].get<std::string>() == "a";
            return first ? Reply::json(Json{{"ok", true}}).held("leg") : Reply::json(Json{{"ok", true}});
        });
        launch(_screen->openSweepAllDialog());
        QTRY_VERIFY(selection());
        tapShown("sweep-action");
        QTRY_COMPARE(_world->server->heldCount("leg"), 1);
        turnAccounts(*_world->server, *_world->fixture->scope, balancesOf(rows), turn);
        _world->server->release("leg");
        // the run's end is its notice, whatever it says
        QTRY_VERIFY(!Notices::currentText().isEmpty());
        QCOMPARE(transfers().size(), std::size_t(1));
        QCOMPARE(Notices::currentText(), "Остановлено: переведено с 1 аккаунтов. " + why);
        QCOMPARE(transfers()[0].json()["fromAccountId"].get<std::string>(), std::string("a"));
    }

    // Cancel while the first leg is out: closed at once, the leg named as unanswered, the
    // notice says it stopped, the reload is forced.
    void cancelDuringALeg() {
        open({balanceJson({"t", "T", 0}), balanceJson({"a", "A", 1000}), balanceJson({"b", "B", 1000})});
        _world->server->answer("POST", kTransferPath, Reply::json(Json{{"ok", true}}).held("leg"));
        launch(_screen->openSweepAllDialog());
        QTRY_VERIFY(selection());
        tapShown("sweep-action");
        QTRY_COMPARE(_world->server->heldCount("leg"), 1);
        QCOMPARE(shownText("sweep-progress-count"), QString("0 из 2"));
        tapShown("sweep-progress-cancel");
        QTRY_COMPARE(Notices::currentText(), QString("Остановлено: переведено с 0 аккаунтов. не пришёл ответ по A — перевод "
                                                     "мог пройти, проверьте баланс"));
        QTRY_COMPARE(forcedLoads(*_world->server), 1);
        _world->server->release("leg");
        QTRY_COMPARE(_world->fixture->scope->get<TransferKeys>().size(), 0);
        QCOMPARE(transfers().size(), std::size_t(1));
    }
};

QUANDREL_TEST(TstSweepDialogs);
#include "tst_sweep_dialogs.moc"
