// One account's limits: the trade limit read as 1 to 5 digits, and the automatic-buying cap,
// where only "0" switches buying off and any other text that is no amount is refused unsent.
#include <QtTest>

#include "money_fixture.h"
#include "objects/framework/object_forms.h"
#include "objects/money/account_money.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;

namespace {

QString amU8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// The saves run for real against the fake server, so a row checks both the words given back and
// the request sent. Qt Test calls init() and cleanup() around each data row, so rows share no
// scope.
class TstAccountMoney final : public QObject {
    Q_OBJECT
    test::MoneyFixture _f;

    // The first PATCH to the path, which is enough because a row sends at most one. Without a
    // match the result is a null Json.
    Json sentBody(const QString& path) {
        for (const auto& r : _f.server().requests())
            if (r.method == "PATCH" && r.path == path) return r.json();
        return Json();
    }

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void autoBuyCap_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");   // empty: refused
        QTest::addColumn<QString>("sent");   // the body's dailyCapMinor as JSON
        QTest::newRow("0 switches off") << "0" << amU8("Автозакупка выключена") << "null";
        QTest::newRow("not an amount") << "abc" << "" << "";
        QTest::newRow("negative") << "-5" << "" << "";
        // The space groups digits: "1 500" is 1500 roubles, sent as 150000 kopecks.
        QTest::newRow("an amount") << "1 500" << amU8("Лимит ") + moneyText(150000, "RUB") + amU8(" в день") << "150000";
        // Rounded to kopecks this would become 0 and could pass for the "0" that switches buying
        // off, so it has to be refused.
        QTest::newRow("a tenth of a kopeck is no 0 cap") << "0,001" << "" << "";
        QTest::newRow("exponent") << "1e3" << "" << "";
        // both marks read as none
        QTest::newRow("both marks") << "1,500.50" << "" << "";
    }
    void autoBuyCap() {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        QFETCH(QString, sent);
        // Answered for the refused rows too, so a count of 0 below means that the save itself held
        // the request back.
        _f.server().answerJson("PATCH", "/accounts/a1/auto-buy-cap", Json::object());
        const auto out = test::settle(saveAutoBuyCap(QStringLiteral("a1"), QStringLiteral("RUB"), typed));
        QTRY_COMPARE(_f.server().count("PATCH", "/accounts/a1/auto-buy-cap"), said.isEmpty() ? 0 : 1);
        if (said.isEmpty()) {
            const auto refused = out.failure<ObjFormError>();
            QVERIFY(refused);
            QVERIFY(!refused->text.isEmpty());
            return;
        }
        QVERIFY(out.ok());
        // The result is itself optional; a missing text reads as empty and fails against the
        // expected words.
        QCOMPARE(out.value->value_or(QString()), said);
        // Comparing the dumped JSON tells null, which clears the cap, from a number 0 or a quoted
        // text.
        QCOMPARE(QString::fromStdString(sentBody("/accounts/a1/auto-buy-cap")["dailyCapMinor"].dump()), sent);
    }

    void tradeLimit_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("sent");
        QTest::newRow("spaces around") << " 12 " << amU8("Не больше 12 обменов в день") << "12";
        QTest::newRow("0 clears") << "0" << amU8("Лимит снят") << "null";
        // One digit past the five that are read, so it is refused for its length although it is a
        // whole number.
        QTest::newRow("six digits") << "123456" << "" << "";
        QTest::newRow("negative") << "-1" << "" << "";
        QTest::newRow("fraction") << "1.5" << "" << "";
    }
    void tradeLimit() {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        QFETCH(QString, sent);
        _f.server().answerJson("PATCH", "/accounts/a1/daily-trade-limit", Json::object());
        const auto out = test::settle(saveTradeLimit(QStringLiteral("a1"), typed));
        QTRY_COMPARE(_f.server().count("PATCH", "/accounts/a1/daily-trade-limit"), said.isEmpty() ? 0 : 1);
        if (said.isEmpty()) {
            // The three refused inputs share one text, which also names "0" as the way to clear
            // the limit.
            QCOMPARE(out.failure<ObjFormError>()->text,
                     amU8("Введите целое число обменов в день или «0», чтобы снять лимит"));
            return;
        }
        QCOMPARE(out.value->value_or(QString()), said);
        QCOMPARE(QString::fromStdString(sentBody("/accounts/a1/daily-trade-limit")["limit"].dump()), sent);
    }
};

QUANDREL_TEST(TstAccountMoney);
#include "tst_account_money.moc"
