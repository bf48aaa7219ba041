// Balances, health issues and the self-check, outside prices, price and portfolio history points
// and the explanation of a line.
#include <QtTest>

#include "models/balance_records.h"
#include "models/external_price.h"
#include "models/health_records.h"
#include "models/history_records.h"
#include "models/inventory_room.h"
#include "models/line_explanation.h"
#include "record_test_types.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using quandrel::test::jsonOf;
using quandrel::test::OptInt;
using quandrel::test::OptText;

namespace {

// The required keys of a balance apart from money, without braces or an outer comma, so that a row
// can add its own keys. Used alone it makes a balance that must be refused, as the "no money" row
// shows.
const QByteArray kBalanceKeys = R"("accountId":"acc-7f3a-main","label":"Основной RUB","currency":"RUB",)"
                                R"("hasPayPassword":true)";

// Builds a whole balance object from the shared keys plus the given ones. The comma is added only
// when there is something to add, since a trailing comma is not valid JSON. For example,
// "money":500 becomes the last key before the closing brace.
Json balanceJson(const QByteArray& extra) {
    return jsonOf("{" + kBalanceKeys + (extra.isEmpty() ? QByteArray() : "," + extra) + "}");
}

// All the keys a health issue needs, again without braces. The tests wrap it to get a readable
// issue, or append one bad key to get an issue that fails for that key alone.
const QByteArray kIssueKeys = R"("type":"bot_stopped","severity":"warn","message":"Бот стоит",)"
                              R"("detectedAt":"2026-12-14T21:10:05.000Z")";

// Runs a reader and tells whether it accepted its input, dropping the result. Only JsonReadError
// counts as a refusal; any other exception passes through and fails the calling test instead of
// looking like an expected "no".
template <class Read>
bool readsAnswer(Read read) {
    try {
        (void)read();
        return true;
    } catch (const JsonReadError&) {
        return false;
    }
}

}  // namespace

// Most tables here come in two kinds: values that must be read as given, and documents that differ
// from a readable one in a single key and must be refused.
class TstAccountSideRecords final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Money is the only amount sent, so everything else shows its default: the other amounts and
    // counts are 0, the total is the money alone, and optional values are none.
    void balanceDefaults() {
        const auto b = AccountBalance::fromJson(balanceJson(R"("money":500)"));
        QCOMPARE(b.accountId(), QString("acc-7f3a-main"));
        QCOMPARE(b.money(), 500);
        QCOMPARE(b.hold(), 0);
        QCOMPARE(b.holdCount(), 0);
        QCOMPARE(b.awaitingDelivery(), 0);
        QCOMPARE(b.awaitingDeliveryCount(), 0);
        QCOMPARE(b.total(), 500);
        // A missing "pendingKnown" counts as true.
        QVERIFY(b.pendingKnown());
        QVERIFY(b.hasPayPassword());
        QVERIFY(!b.nextSettlementAt() && !b.autoBuyDailyCapMinor() && !b.dailyTradeLimit() && !b.ageMs());
        // With no age sent there is nothing to judge, so the reading is not called stale.
        QVERIFY(!b.staleAge());
    }

    // The total is the one the answer sends, or money plus hold when it sends none. An empty
    // OptInt expects an unknown total.
    void balanceTotals_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<test::OptInt>("total");
        QTest::newRow("money and hold") << QByteArray(R"("money":500,"hold":200)") << test::OptInt(700);
        // A sent 0 is a real value and must win over the sum of 700. Treating 0 as missing would
        // break this row.
        QTest::newRow("sent as 0") << QByteArray(R"("money":500,"hold":200,"total":0)") << test::OptInt(0);
        QTest::newRow("null counts as missing") << QByteArray(R"("money":500,"hold":200,"total":null)") << test::OptInt(700);
        // The hold is added with its sign, 500 - 700 = -200, and the result is not raised to 0.
        QTest::newRow("negative hold") << QByteArray(R"("money":500,"hold":-700)") << test::OptInt(-200);
        // 9223372036854775000 + 807 is exactly 9223372036854775807, the largest value a qint64
        // holds, so the overflow check must not trip one step early.
        QTest::newRow("at the edge") << QByteArray(R"("money":9223372036854775000,"hold":807)")
                                     << test::OptInt(std::numeric_limits<qint64>::max());
        // The balance still reads: only the sum is unknown.
        QTest::newRow("beyond 64 bits") << QByteArray(R"("money":9223372036854775807,"hold":1)") << test::OptInt();
        // A sent total makes the sum unnecessary, so the overflow does not matter and 5 is
        // returned.
        QTest::newRow("beyond 64 bits, sent") << QByteArray(R"("money":9223372036854775807,"hold":1,"total":5)")
                                              << test::OptInt(5);
    }
    void balanceTotals() {
        QFETCH(QByteArray, keys);
        QFETCH(test::OptInt, total);
        QCOMPARE(AccountBalance::fromJson(balanceJson(keys)).total(), total);
    }

    // Each row has one key missing or unusable, and that must refuse the whole balance. Replacing
    // a bad amount with a default would show a wrong balance as if it had been read.
    void balanceKeysThatFail_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no pay password flag") << QByteArray(R"({"accountId":"a","label":"A","currency":"RUB","money":1})");
        QTest::newRow("no money") << QByteArray("{" + kBalanceKeys + "}");
        QTest::newRow("money 10.5") << QByteArray("{" + kBalanceKeys + R"(,"money":10.5})");
        // Amounts must be written as integers. 3.0 is refused although its value is whole, because
        // the decimal point makes it a real number in JSON.
        QTest::newRow("money 3.0") << QByteArray("{" + kBalanceKeys + R"(,"money":3.0})");
        QTest::newRow("hold as text") << QByteArray("{" + kBalanceKeys + R"(,"money":1,"hold":"2"})");
        QTest::newRow("hold count 2.5") << QByteArray("{" + kBalanceKeys + R"(,"money":1,"holdCount":2.5})");
        // One more than the largest qint64, so it cannot be stored and must not wrap round to a
        // negative amount.
        QTest::newRow("money beyond 64 bits") << QByteArray("{" + kBalanceKeys + R"(,"money":9223372036854775808})");
        QTest::newRow("settlement no time") << QByteArray("{" + kBalanceKeys + R"(,"money":1,"nextSettlementAt":"soon"})");
        QTest::newRow("pending known as text") << QByteArray("{" + kBalanceKeys + R"(,"money":1,"pendingKnown":"no"})");
        QTest::newRow("age as text") << QByteArray("{" + kBalanceKeys + R"(,"money":1,"ageMs":"5"})");
        // The age may be a real number, unlike the amounts, but it has to fit into 64 bits once
        // rounded. 1e308 is a valid double far beyond that range.
        QTest::newRow("age 1e308") << QByteArray("{" + kBalanceKeys + R"(,"money":1,"ageMs":1e308})");
        QTest::newRow("trade limit 4.0") << QByteArray("{" + kBalanceKeys + R"(,"money":1,"dailyTradeLimit":4.0})");
    }
    void balanceKeysThatFail() {
        QFETCH(QByteArray, json);
        // Passes only if JsonReadError is thrown; returning normally or throwing an unrelated
        // exception fails the row.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)AccountBalance::fromJson(jsonOf(json)));
    }

    // The age is rounded to whole milliseconds first, and the result is stale only when it is
    // above 120000, two minutes. An empty staleMs means not stale.
    void balanceAge_data() {
        QTest::addColumn<QByteArray>("age");
        QTest::addColumn<OptInt>("ageMs");
        QTest::addColumn<OptInt>("staleMs");
        QTest::newRow("a real rounded") << QByteArray("120000.4") << OptInt(120000) << OptInt();
        // Rounding comes before the limit is applied: 120000.5 becomes 120001 and is stale, while
        // 120000.4 above becomes 120000 and is not.
        QTest::newRow("a half rounded up") << QByteArray("120000.5") << OptInt(120001) << OptInt(120001);
        QTest::newRow("exactly 2 minutes") << QByteArray("120000") << OptInt(120000) << OptInt();
        QTest::newRow("a millisecond more") << QByteArray("120001") << OptInt(120001) << OptInt(120001);
        // A negative age is kept as sent and simply does not count as stale.
        QTest::newRow("negative") << QByteArray("-5") << OptInt(-5) << OptInt();
        QTest::newRow("an hour") << QByteArray("3600000") << OptInt(3600000) << OptInt(3600000);
    }
    void balanceAge() {
        QFETCH(QByteArray, age);
        QFETCH(OptInt, ageMs);
        QFETCH(OptInt, staleMs);
        const auto b = AccountBalance::fromJson(balanceJson(R"("money":1,"ageMs":)" + age));
        QCOMPARE(b.ageMs(), ageMs);
        const auto stale = b.staleAge();
        // A stale age is a chrono duration, so it is turned into a plain count to compare with the
        // column, with none kept as none.
        QCOMPARE(stale ? OptInt(stale->count()) : OptInt(), staleMs);
    }

    // The text uses one unit, cut down and never rounded up: minutes below an hour, hours below a
    // day, then days. Less than a minute still shows as 1, so 0 ms and 10 seconds give the same
    // text as 90 seconds.
    void readingAge_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // The units are qint64 because the products outgrow 32 bits: 400 days is 34560000000 ms.
        constexpr qint64 s = 1000, m = 60 * s, h = 60 * m;
        QTest::newRow("10 seconds") << 10 * s << "прочитано 1 мин назад";
        QTest::newRow("90 seconds") << 90 * s << "прочитано 1 мин назад";
        QTest::newRow("nothing") << qint64(0) << "прочитано 1 мин назад";
        QTest::newRow("2 minutes") << 2 * m << "прочитано 2 мин назад";
        QTest::newRow("59 min 59 s") << 59 * m + 59 * s << "прочитано 59 мин назад";
        QTest::newRow("60 minutes") << 60 * m << "прочитано 1 ч назад";
        QTest::newRow("23 h 59 min") << 23 * h + 59 * m << "прочитано 23 ч назад";
        QTest::newRow("24 hours") << 24 * h << "прочитано 1 дн назад";
        // Just short of two days still reads as 1 day. Together with the 24 hour row this fixes
        // both ends of that step.
        QTest::newRow("47 h 59 min") << 47 * h + 59 * m << "прочитано 1 дн назад";
        QTest::newRow("400 days") << 400 * 24 * h << "прочитано 400 дн назад";
        // 9223372036854775807 ms divided by 86400000 ms a day gives 106751991167 whole days.
        // Adding anything to the milliseconds before dividing would overflow here.
        QTest::newRow("the longest") << std::numeric_limits<qint64>::max() << "прочитано 106751991167 дн назад";
    }
    void readingAge() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(readingAgeText(std::chrono::milliseconds(ms)), text);
    }

    // Both lists have to be present and be arrays. Empty arrays are fine, so an answer with no
    // accounts is told apart from one that lacks a list.
    void balancesAnswerNeedsBothLists() {
        const auto read = [](const char* text) { return readsAnswer([&] { return BalancesAnswer::fromJson(jsonOf(text)); }); };
        QVERIFY(read(R"({"balances":[],"failedAccounts":[]})"));
        QVERIFY(!read(R"({"balances":[]})"));
        QVERIFY(!read(R"({"failedAccounts":[]})"));
        QVERIFY(!read(R"({"balances":{},"failedAccounts":[]})"));
        QVERIFY(!read(R"({"balances":[],"failedAccounts":"a"})"));
        const auto a = BalancesAnswer::fromJson(jsonOf(R"({"balances":[{"accountId":"a","label":"A","currency":"USD",
            "hasPayPassword":false,"money":215430}],"failedAccounts":[{"accountId":"d","label":"Денис","message":"нет"}]})"));
        QCOMPARE(a.balances().size(), size_t(1));
        QCOMPARE(a.balances()[0].currency(), QString("USD"));
        QCOMPARE(a.failedAccounts().at(0).label, QString("Денис"));
    }

    // The values are checked one by one, including a null assetId, which reads as none instead of
    // refusing the issue.
    void healthIssueReads() {
        const auto i = HealthIssue::fromJson(jsonOf(R"({"type":"steam_session_relogin","severity":"error",
            "accountId":"acc-7f3a-cases","accountLabel":"Склад кейсов","assetId":null,"message":"Войдите заново",
            "detectedAt":"2026-12-14T00:10:05+03:00","fix":"move_authenticator"})"));
        QCOMPARE(i.type(), QString("steam_session_relogin"));
        QCOMPARE(i.severity(), QString("error"));
        QCOMPARE(i.accountId(), std::optional(QStringLiteral("acc-7f3a-cases")));
        QVERIFY(!i.assetId());
        QCOMPARE(i.fix(), std::optional(QStringLiteral("move_authenticator")));
        // The time was sent as 00:10:05 at +03:00, so in UTC it is 21:10:05 on the day before, the
        // 13th.
        QCOMPARE(i.detectedAt().toUTC(), QDateTime(QDate(2026, 12, 13), QTime(21, 10, 5), QTimeZone::utc()));
        // Comparing two QDateTime values looks only at the instant, so the line above would pass
        // even if the offset had been lost. This one checks that it was kept.
        QCOMPARE(i.detectedAt().offsetFromUtc(), 3 * 3600);  // as sent
    }

    void healthKeysThatFail_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("detected no time") << QByteArray(R"({"type":"t","severity":"s","message":"m","detectedAt":"x"})");
        QTest::newRow("no detected") << QByteArray(R"({"type":"t","severity":"s","message":"m"})");
        QTest::newRow("no severity") << QByteArray(R"({"type":"t","message":"m","detectedAt":"2026-12-14T21:10:05Z"})");
        // The shared keys already hold a message, so this object has the key twice. The row relies
        // on the later null replacing the text.
        QTest::newRow("message null") << QByteArray("{" + kIssueKeys + R"(,"message":null})");
        // An id sent as a number is refused, not turned into text, even though the key itself is
        // optional.
        QTest::newRow("asset a number") << QByteArray("{" + kIssueKeys + R"(,"assetId":38571945512})");
        QTest::newRow("fix a flag") << QByteArray("{" + kIssueKeys + R"(,"fix":true})");
    }
    void healthKeysThatFail() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)HealthIssue::fromJson(jsonOf(json)));
    }

    // Every document goes through both readers, and the two flags say which of them accepts it. A
    // row with both false is refused by each.
    void healthAnswers_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<bool>("selfCheck");
        const QByteArray issue = "{" + kIssueKeys + "}";
        // The summary names its list "issues" and the self-check names it "checks", so neither
        // answer can be mistaken for the other.
        QTest::newRow("summary") << QByteArray(R"({"issues":[)" + issue + R"(],"healthScore":72})") << true << false;
        QTest::newRow("score 72.0") << QByteArray(R"({"issues":[],"healthScore":72.0})") << false << false;
        QTest::newRow("no issues list") << QByteArray(R"({"healthScore":72})") << false << false;
        QTest::newRow("self-check")
            << QByteArray(R"({"pass":false,"checkedAt":"2026-12-15T06:00:00Z","healthScore":72,"accountsChecked":4,
                             "checks":[)" + issue + "]}")
            << false << true;
        QTest::newRow("self-check with no issues")
            << QByteArray(R"({"pass":true,"checkedAt":"2026-12-15T06:00:00Z","healthScore":100,"accountsChecked":4,
                             "checks":[]})")
            << false << true;
        // One element that is not an issue refuses the whole result; it is not skipped the way a
        // stray onboarding step is.
        QTest::newRow("self-check with a text element")
            << QByteArray(R"({"pass":true,"checkedAt":"2026-12-15T06:00:00Z","healthScore":100,"accountsChecked":4,
                             "checks":["ok"]})")
            << false << false;
        QTest::newRow("self-check without its time")
            << QByteArray(R"({"pass":true,"healthScore":100,"accountsChecked":4,"checks":[]})") << false << false;
        QTest::newRow("self-check pass as text")
            << QByteArray(R"({"pass":"yes","checkedAt":"2026-12-15T06:00:00Z","healthScore":1,"accountsChecked":4,
                             "checks":[]})")
            << false << false;
    }
    void healthAnswers() {
        QFETCH(QByteArray, json);
        QFETCH(bool, summary);
        QFETCH(bool, selfCheck);
        // Parsed once, so both readers see the same value.
        const Json o = jsonOf(json);
        QCOMPARE(readsAnswer([&] { return HealthSummary::fromJson(o); }), summary);
        QCOMPARE(readsAnswer([&] { return SelfCheckResult::fromJson(o); }), selfCheck);
    }

    void selfCheckFields() {
        // The single check is built from the shared issue keys, which is where the type
        // "bot_stopped" compared at the end comes from.
        const auto r = SelfCheckResult::fromJson(jsonOf(R"({"pass":false,"checkedAt":"2026-12-15T06:00:00Z",
            "healthScore":72,"accountsChecked":4,"checks":[{)" + kIssueKeys + "}]}"));
        QVERIFY(!r.pass());
        QCOMPARE(r.healthScore(), 72);
        QCOMPARE(r.accountsChecked(), 4);
        QCOMPARE(r.checks().at(0).type(), QString("bot_stopped"));
    }

    void outsidePrice() {
        // The dollar price is sent as the integer 12 and read as a double. It may be written
        // either way, unlike an amount in minor units.
        const auto p = ExternalPrice::fromJson(jsonOf(R"({"priceUsd":12,"fetchedAt":"2026-10-01T10:00:00Z"})"));
        QCOMPARE(p.priceUsd(), 12.0);
        QVERIFY(!p.convertedMinor());
        // The converted amount is optional: none in the first answer, and the given 31850 here.
        QCOMPARE(ExternalPrice::fromJson(jsonOf(R"({"priceUsd":3.5,"convertedMinor":31850,
            "fetchedAt":"2026-10-01T10:00:00Z"})")).convertedMinor(), OptInt(31850));
    }

    void outsidePriceKeysThatFail_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no fetched") << QByteArray(R"({"priceUsd":3})");
        QTest::newRow("fetched no time") << QByteArray(R"({"priceUsd":3,"fetchedAt":"yesterday"})");
        QTest::newRow("price as text") << QByteArray(R"({"priceUsd":"3","fetchedAt":"2026-10-01T10:00:00Z"})");
        QTest::newRow("no price") << QByteArray(R"({"fetchedAt":"2026-10-01T10:00:00Z"})");
        // The converted amount follows the integer rule, so 3.0 is refused even though the dollar
        // price beside it accepts any number.
        QTest::newRow("converted 3.0") << QByteArray(R"({"priceUsd":3,"convertedMinor":3.0,"fetchedAt":"2026-10-01T10:00:00Z"})");
    }
    void outsidePriceKeysThatFail() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)ExternalPrice::fromJson(jsonOf(json)));
    }

    void outsidePricesAnswer() {
        // The raw string needs its own delimiter j: the item name ends in a bracket followed by a
        // quote, which would close a plain raw string in the middle of the JSON.
        const auto prices = ExternalPrice::mapFromAnswer(jsonOf(R"j({"prices":{
            "AK-47 | Redline (Field-Tested)":{"priceUsd":25.4,"fetchedAt":"2026-12-15T05:00:00Z"},
            "Kilowatt Case":null}})j"));
        QCOMPARE(prices.size(), 2);
        QCOMPARE(prices.value("AK-47 | Redline (Field-Tested)")->priceUsd(), 25.4);
        // A null price keeps the name in the map with no value. The lookup alone could not show
        // this, since an unlisted name also gives an empty value, so contains() is checked too.
        QVERIFY(prices.contains("Kilowatt Case") && !prices.value("Kilowatt Case"));
        // One bad entry refuses the whole map, while null is the only accepted way to say that an
        // item has no price.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)ExternalPrice::mapFromAnswer(jsonOf(R"({"prices":{"a":5}})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)ExternalPrice::mapFromAnswer(jsonOf(R"({"prices":[]})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)ExternalPrice::mapFromAnswer(jsonOf("{}")));
    }

    void historyPoints() {
        const auto point = PortfolioSnapshotPoint::fromJson(jsonOf(R"({"totalValue":18452300,"currency":"RUB",
            "capturedAt":"2026-12-15T06:00:00.000Z","accountsCounted":2.5,"accountsTotal":-1.5})"));
        QCOMPARE(point.totalValue(), 18452300);
        // Account counts may be fractions and are rounded with halves going away from zero: 2.5
        // gives 3, and -1.5 below gives -2.
        QCOMPARE(point.accountsCounted(), OptInt(3));
        QCOMPARE(point.accountsTotal(), OptInt(-2));
        const auto bare = PortfolioSnapshotPoint::fromJson(
            jsonOf(R"({"totalValue":1,"currency":"RUB","capturedAt":"2026-12-15T06:00:00Z"})"));
        // Counts that were not sent are none, not 0, so "unknown" stays apart from "no accounts".
        QVERIFY(!bare.accountsCounted() && !bare.accountsTotal());

        const auto history = PriceHistory::fromJson(
            jsonOf(R"({"snapshots":[{"price":229500,"currency":"RUB","capturedAt":"2026-12-08T06:00:00Z"}]})"));
        QCOMPARE(history.snapshots().at(0).price(), 229500);
        // Only the snapshots are required; the other two lists are empty when their keys are
        // missing.
        QVERIFY(history.sales().empty() && history.ownPrices().empty());
        // A null list of own prices counts as missing, so it does not stop the sales from being
        // read.
        const auto sold = PriceHistory::fromJson(jsonOf(R"({"snapshots":[],"sales":[{"soldAt":"2026-12-09T17:22:41Z",
            "priceMinor":233500,"currency":"RUB"}],"ownPrices":null})"));
        QCOMPARE(sold.sales().at(0).priceMinor(), 233500);
        QCOMPARE(sold.sales().at(0).soldAt(), QDateTime(QDate(2026, 12, 9), QTime(17, 22, 41), QTimeZone::utc()));
    }

    // The lists of sales and own prices may be left out, but once present they are read strictly:
    // a text in place of the list, or one bad element in it, refuses the whole history.
    void historyKeysThatFail_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no snapshots") << QByteArray(R"({"sales":[]})");
        QTest::newRow("price 2295.0") << QByteArray(R"({"snapshots":[{"price":2295.0,"currency":"RUB",
                                                       "capturedAt":"2026-12-08T06:00:00Z"}]})");
        QTest::newRow("captured no time") << QByteArray(R"({"snapshots":[{"price":1,"currency":"RUB","capturedAt":"x"}]})");
        QTest::newRow("sale without currency") << QByteArray(R"({"snapshots":[],"sales":[{"soldAt":"2026-12-09T17:22:41Z",
                                                                "priceMinor":1}]})");
        QTest::newRow("own prices a text") << QByteArray(R"({"snapshots":[],"ownPrices":"none"})");
        QTest::newRow("own price element a number") << QByteArray(R"({"snapshots":[],"ownPrices":[1]})");
    }
    void historyKeysThatFail() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)PriceHistory::fromJson(jsonOf(json)));
    }

    void portfolioHistoryAnswer() {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)PortfolioSnapshotPoint::listFromAnswer(jsonOf("{}")));
        // The count is optional but not lenient: the text "2" refuses the point, and with it the
        // whole list.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)PortfolioSnapshotPoint::listFromAnswer(jsonOf(
                                                    R"({"snapshots":[{"totalValue":1,"currency":"RUB",
                                                    "capturedAt":"2026-12-15T06:00:00Z","accountsCounted":"2"}]})")));
        QCOMPARE(PortfolioSnapshotPoint::listFromAnswer(jsonOf(R"({"snapshots":[]})")).size(), size_t(0));
    }

    void inventoryRoom() {
        const auto empty = InventoryRoom::fromJson(Json::object());
        // An empty object still reads, with "?" as the label, a cap of 1000 and "records" as the
        // source.
        QCOMPARE(empty.label(), QString("?"));
        QCOMPARE(empty.cap(), 1000);
        QCOMPARE(empty.source(), QString("records"));
        QVERIFY(!empty.accountId() && !empty.nearlyFull() && !empty.full());
        QCOMPARE(empty.count() + empty.free(), 0);
        // Mixes the two ways of falling back. The numbers are rounded, 961.5 to 962 and 38.4 to
        // 38, and a null cap becomes 1000, while flags of another kind read as false without an
        // error.
        const auto r = InventoryRoom::fromJson(jsonOf(R"({"count":961.5,"free":38.4,"cap":null,"nearlyFull":"yes",
            "full":1})"));
        QCOMPARE(r.count(), 962);
        QCOMPARE(r.free(), 38);
        QCOMPARE(r.cap(), 1000);
        QVERIFY(!r.nearlyFull() && !r.full());
        // The remaining keys are strict: a label, source, count or account id of the wrong kind
        // throws and does not fall back to the default.
        for (const char* bad : {R"({"label":5})", R"({"source":true})", R"({"count":"3"})", R"({"accountId":1})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)InventoryRoom::fromJson(jsonOf(bad)));
    }

    void lineExplanation_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("action");
        QTest::addColumn<OptText>("todo");
        QTest::newRow("only a number as kind") << QByteArray(R"({"kind":3})") << "3" << "" << "none"
                                               << OptText();
        QTest::newRow("empty") << QByteArray("{}") << "" << "" << "none" << OptText();
        QTest::newRow("nulls") << QByteArray(R"({"kind":null,"action":null,"todo":null})") << "" << "" << "none"
                               << OptText();
        QTest::newRow("todo empty") << QByteArray(R"({"todo":""})") << "" << "" << "none" << OptText();
        QTest::newRow("todo a number") << QByteArray(R"({"todo":5})") << "" << "" << "none" << OptText();
        // A value that is not text appears as compact JSON, so the array becomes ["a",1] with no
        // space and the flag becomes "true".
        QTest::newRow("other kinds as their text")
            << QByteArray(R"({"kind":"sale","title":["a",1],"action":true,"todo":"Проверьте цену"})") << "sale"
            << R"(["a",1])" << "true" << OptText(QStringLiteral("Проверьте цену"));
    }
    void lineExplanation() {
        QFETCH(QByteArray, json);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, action);
        QFETCH(OptText, todo);
        const auto e = LineExplanation::fromJson(jsonOf(json));
        QCOMPARE(e.kind(), kind);
        QCOMPARE(e.title(), title);
        // No row sends "what", so it has to be empty in all of them.
        QVERIFY(e.what().isEmpty());
        QCOMPARE(e.action(), action);
        QCOMPARE(e.todo(), todo);
    }

    // A missing explanation and one that is not an object both give none without throwing, whereas
    // MonthlyGoal::fromAnswer refuses a goal of the wrong kind.
    void lineExplanationAnswer() {
        QVERIFY(!LineExplanation::fromAnswer(jsonOf("{}")));
        QVERIFY(!LineExplanation::fromAnswer(jsonOf(R"({"explanation":"text"})")));
        QCOMPARE(LineExplanation::fromAnswer(jsonOf(R"({"explanation":{"what":"Продажа"}})"))->what(),
                 QString("Продажа"));
        // Too deep to write out as text: refused, never a crash.
        const Json deep = Json::parse(std::string(100, '[') + std::string(100, ']'));
        // The 100 nested arrays parse without trouble. They go into "kind" because that key is
        // written out as text whatever it holds, and that is the step that must refuse them.
        Json o = Json::object();
        o["kind"] = deep;
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)LineExplanation::fromJson(o));
    }
};

QUANDREL_TEST(TstAccountSideRecords);
#include "tst_account_side_records.moc"
