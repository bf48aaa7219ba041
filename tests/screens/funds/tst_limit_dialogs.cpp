// The trade limit, auto-buy limit and payment password dialogs: what a field reads as, what is
// sent, a refusal under the field, and the notice and reload after a save.
#include <QtTest>

#include "funds_test_support.h"
#include "screens/funds/balances_screen.h"
#include "screens/funds/limit_dialogs.h"

using namespace quandrel;
using namespace quandrel::test;

class TstLimitDialogs final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<BalancesScreen> _screen;

    void open(Json row) {
        answerBalancesAndOwnAccounts(*_world->server, balancesOf({std::move(row)}));
        _screen = _world->show(new BalancesScreen(_world->context()), QStringLiteral("BalancesScreen"));
        QTRY_VERIFY(_screen->answered());
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    void cleanup() { _world.reset(); }

    void tradeLimit_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("value");  // -1: none, -2: refused
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("blanks") << "   " << qint64(-1);
        QTest::newRow("twelve") << " 12 " << qint64(12);
        QTest::newRow("zero") << "0" << qint64(-2);
        QTest::newRow("fraction") << "1.5" << qint64(-2);
        QTest::newRow("letters") << "ten" << qint64(-2);
    }
    void tradeLimit() {
        QFETCH(QString, typed);
        QFETCH(qint64, value);
        const LimitRead read = readTradeLimit(typed);
        QCOMPARE(read.error.has_value(), value == -2);
        if (read.error) QCOMPARE(*read.error, QString("Введите целое число от 1"));
        QCOMPARE(read.value.value_or(-1), value == -2 ? -1 : value);
    }

    // Only an empty field turns auto-buy off; anything else must be an amount above zero.
    void autoBuyCap_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("value");  // -1: none, -2: refused
        QTest::newRow("1500 roubles") << "1500" << "RUB" << qint64(150000);
        QTest::newRow("1500,5 roubles") << "1500,5" << "RUB" << qint64(150050);
        QTest::newRow("2.5 dollars") << "2.5" << "USD" << qint64(2500);
        QTest::newRow("empty: off") << "" << "RUB" << qint64(-1);
        QTest::newRow("letters") << "abc" << "RUB" << qint64(-2);
        QTest::newRow("zero") << "0" << "RUB" << qint64(-2);
        QTest::newRow("negative") << "-5" << "RUB" << qint64(-2);
        // blanks go, as everywhere a sum is typed
        QTest::newRow("blank inside") << "1 500" << "RUB" << qint64(150000);
    }
    void autoBuyCap() {
        QFETCH(QString, typed);
        QFETCH(QString, currency);
        QFETCH(qint64, value);
        const LimitRead read = readAutoBuyCap(typed, currency);
        QCOMPARE(read.error.has_value(), value == -2);
        QCOMPARE(read.value.value_or(-1), value == -2 ? -1 : value);
    }

    // The auto-buy dialog starts with the cap as typed text, shows the password note, refuses
    // a typo without a request, sends the amount, then the notice and a reload.
    void autoBuyDialog() {
        Json row = balanceJson({"a", "Основной", 1000, "RUB", false});
        row["autoBuyDailyCapMinor"] = 150000;
        open(row);
        const QString path = QStringLiteral("/accounts/a/auto-buy-cap");
        _world->server->answerJson("PATCH", path, Json{{"ok", true}});
        launch(_screen->openAutoBuyCapDialog(_screen->balances().front()));
        QTRY_VERIFY(fundsShown("auto-buy-cap"));
        QCOMPARE(fundsShown<TextField>("auto-buy-cap-field")->text(), QString("1500.00"));
        QVERIFY(fundsShown("auto-buy-cap-note"));
        typeShown("auto-buy-cap-field", "15oo");
        tapShown("auto-buy-cap-action");
        QTRY_COMPARE(shownText("auto-buy-cap-error"),
                     QString("Введите сумму больше нуля или оставьте поле пустым — тогда автопокупка выключится"));
        QCOMPARE(_world->server->count("PATCH", path), 0);
        typeShown("auto-buy-cap-field", "");
        const int loads = _world->server->count("GET", kBalancesPath);
        tapShown("auto-buy-cap-action");
        QTRY_VERIFY(!fundsShown("auto-buy-cap"));
        QVERIFY(lastBody(*_world->server, "PATCH", path)["dailyCapMinor"].is_null());
        QTRY_COMPARE(Notices::currentText(), QString("Лимит автопокупки обновлён"));
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), loads + 1);
    }

    // A refusal stays under the field with the text kept; cancel sends nothing and reloads nothing.
    void tradeLimitRefusedThenCancelled() {
        Json row = balanceJson({"a", "A", 1000});
        row["dailyTradeLimit"] = 7;
        open(row);
        const QString path = QStringLiteral("/accounts/a/daily-trade-limit");
        _world->server->answerJson("PATCH", path, errorJson("bad", "Слишком много"), 400);
        launch(_screen->openDailyTradeLimitDialog(_screen->balances().front()));
        QTRY_VERIFY(fundsShown("trade-limit"));
        QCOMPARE(fundsShown<TextField>("trade-limit-field")->text(), QString("7"));
        typeShown("trade-limit-field", " 12 ");
        tapShown("trade-limit-action");
        QTRY_COMPARE(shownText("trade-limit-error"), QString("Слишком много"));
        QCOMPARE(lastBody(*_world->server, "PATCH", path)["limit"].get<qint64>(), qint64(12));
        QCOMPARE(fundsShown<TextField>("trade-limit-field")->text(), QString(" 12 "));
        const int loads = _world->server->count("GET", kBalancesPath);
        tapShown("trade-limit-cancel");
        QTRY_VERIFY(!fundsShown("trade-limit"));
        QTRY_COMPARE(_world->server->count("PATCH", path), 1);
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), loads);
    }

    // The password goes untrimmed; an empty one is refused.
    void payPassword() {
        open(balanceJson({"a", "A", 1000}));
        const QString path = QStringLiteral("/accounts/a/pay-password");
        _world->server->answerJson("POST", path, Json{{"ok", true}});
        launch(_screen->openPayPasswordDialog(_screen->balances().front()));
        QTRY_VERIFY(fundsShown("pay-password"));
        QCOMPARE(shownText("pay-password-title"), QString("Платёжный пароль — «A»"));
        tapShown("pay-password-action");
        QTRY_COMPARE(shownText("pay-password-error"), QString("Введите пароль"));
        typeShown("pay-password-field", " ");
        tapShown("pay-password-action");
        QTRY_VERIFY(!fundsShown("pay-password"));
        QCOMPARE(lastBody(*_world->server, "POST", path)["payPassword"].get<std::string>(), std::string(" "));
    }
};

QUANDREL_TEST(TstLimitDialogs);
#include "tst_limit_dialogs.moc"
