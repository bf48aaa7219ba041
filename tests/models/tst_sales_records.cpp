/*
 * Checks how sales answers are read from JSON and which figures are worked out from them: totals
 * per currency, recent sales with their buyers, skins, history pages and the chart. Small builders
 * wrap a fragment of JSON members in an object that already holds the required ones, so a case
 * spells out just what it is about. The object goes through the record's fromJson, and the test
 * then compares fields and derived values or expects JsonReadError. Much of the work is telling
 * apart members whose wrong kind fails the whole read from those that fall back to zero, a default
 * or no value.
 */
#include <QtTest>

#include "models/sales_chart.h"
#include "models/sales_records.h"
#include "record_test_types.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
using quandrel::test::OptInt;
using quandrel::test::OptReal;
// toStdString gives UTF-8, so the Cyrillic labels reach the parser intact.
Json salesJson(const QString& text) { return Json::parse(text.toStdString()); }
// The fragment is pasted after a comma, so keys must hold at least one member, written without the
// outer braces. The currency is already supplied; a case about a missing currency has to build its
// own object.
CurrencyTotal currencyTotal(const QString& keys) {
    return CurrencyTotal::fromJson(salesJson(QStringLiteral(R"({"currency":"RUB",)") + keys + "}"));
}
// Unlike currencyTotal, this takes an empty fragment, because the comma is added just when there
// is something to follow it. A fragment may repeat accountLabel, as the null case in
// recentSaleKeys does, to replace the label given here.
RecentSale recentSale(const QString& keys) {
    return RecentSale::fromJson(salesJson(QStringLiteral(R"({"accountLabel":"Основной RUB")") +
                                          (keys.isEmpty() ? QString() : QStringLiteral(",") + keys) + "}"));
}
// Supplies the two required ends of the range, exactly seven days apart. Cases that need a missing
// or broken end can't use this and write the whole answer, as chartFailures_data does.
SalesChart chart(const QString& keys) {
    return SalesChart::fromJson(salesJson(QStringLiteral(R"({"from":"2026-12-08T06:00:00Z","to":"2026-12-15T06:00:00Z")") +
                                          (keys.isEmpty() ? QString() : QStringLiteral(",") + keys) + "}"));
}
// Fills in just the currency and the count, which is enough for choosing a main currency. The
// order of the input is kept, and the tie cases depend on it.
std::vector<CurrencyTotal> totalsOf(const QList<QPair<QString, qint64>>& counts) {
    std::vector<CurrencyTotal> out;
    for (const auto& [currency, count] : counts) {
        CurrencyTotal t;
        t.currency = currency;
        t.count = count;
        out.push_back(t);
    }
    return out;
}
}  // namespace

// QTest runs the private slots one by one. A slot with a partner ending in _data runs once per row
// of that table, and QFETCH must name the same columns with the same types.
class SalesRecordsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statsAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("reads");
        QTest::newRow("well formed") << R"({"days":30,"totals":[],"topSkins":[],"recent":[]})" << true;
        QTest::newRow("days missing") << R"({"totals":[],"topSkins":[],"recent":[]})" << false;
        QTest::newRow("days as text") << R"({"days":"30","totals":[],"topSkins":[],"recent":[]})" << false;
        // The number has to be written as a whole one: 30 reads and 30.0 does not, though they are
        // equal. Counts in other records are laxer, as currencyTotalKeys shows with 2.5.
        QTest::newRow("days written 30.0") << R"({"days":30.0,"totals":[],"topSkins":[],"recent":[]})" << false;
        QTest::newRow("recent missing") << R"({"days":30,"totals":[],"topSkins":[]})" << false;
        QTest::newRow("a total that is no object") << R"({"days":30,"totals":[1],"topSkins":[],"recent":[]})" << false;
        // The first sale is good and the second lacks its label, which shows that one bad item
        // fails the whole answer instead of being left out.
        QTest::newRow("a sale without its account")
            << R"({"days":30,"totals":[],"topSkins":[],"recent":[{"accountLabel":"A"},{"id":"s2"}]})" << false;
        QTest::newRow("skin count written 3.0")
            << R"({"days":30,"totals":[],"recent":[],"topSkins":[{"marketHashName":"A","currency":"RUB","revenue":1,"count":3.0}]})"
            << false;
        QTest::newRow("skin without revenue")
            << R"({"days":30,"totals":[],"recent":[],"topSkins":[{"marketHashName":"A","currency":"RUB","count":3}]})"
            << false;
        // Every other member of the skin is valid, so the text in place of a boolean is the one
        // possible cause of the failure.
        QTest::newRow("skin profit flag as text")
            << R"({"days":30,"totals":[],"recent":[],"topSkins":[{"marketHashName":"A","currency":"RUB","revenue":1,
                  "count":3,"profitEstimated":"no"}]})"
            << false;
    }
    void statsAnswer() {
        QFETCH(QString, answer);
        QFETCH(bool, reads);
        const Json j = salesJson(answer);
        // A readable row has nothing to compare: it passes by not throwing, since an exception
        // that escapes the slot is reported by QTest as a failure.
        if (reads) (void)SalesStats::fromJson(j);
        else QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)SalesStats::fromJson(j));
    }

    void currencyTotalKeys() {
        // Count and revenue are both required, and a count written as text is refused. An
        // estimatedNetProfit of the wrong kind also fails, while totalProfit and totalOutlay below
        // are forgiven.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)currencyTotal(R"("totalRevenue":100)"));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)currencyTotal(R"("count":1)"));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)currencyTotal(R"("count":"1","totalRevenue":100)"));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)currencyTotal(R"("count":1,"totalRevenue":1,"estimatedNetProfit":"x")"));
        // Goes around the builder, which would have put the currency in.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)CurrencyTotal::fromJson(salesJson(R"({"count":1,"totalRevenue":1})")));
        // Fractions here are rounded with halves going away from zero: 2.5 becomes 3, 1234.5
        // becomes 1235 and -2.5 becomes -3. Text in totalProfit counts as 0, but text in
        // totalOutlay leaves it without a value, so an unknown outlay is not mistaken for a zero
        // one.
        const auto t = currencyTotal(R"("count":2.5,"totalRevenue":1234.5,"totalProfit":"many","totalOutlay":"x",
                                        "fxDifference":-2.5)");
        QCOMPARE(t.count, 3);
        QCOMPARE(t.totalRevenue, 1235);
        QCOMPARE(t.totalProfit, 0);
        QVERIFY(!t.totalOutlay);
        QCOMPARE(t.fxDifference, -3);
        QCOMPARE(t.estimatedNetProfit, 0);
    }

    void recentSaleKeys() {
        // Amounts of a sale are cut toward zero, not rounded as in CurrencyTotal: 99.9 gives 99
        // and -0.5 gives 0. The time keeps the offset it was sent with, so 04:12:09 stays as
        // written and the offset is 3 * 3600 = 10800 seconds.
        const auto s = recentSale(R"("costMinor":99.9,"buyerPaidMinor":-0.5,"price":"x","lossNote":"",
                                     "confirmedAt":"2026-12-15T04:12:09.000+03:00")");
        QCOMPARE(s.costMinor, OptInt(99));
        QCOMPARE(s.buyerPaidMinor, OptInt(0));
        QVERIFY(!s.price);
        QVERIFY(!s.lossNote);
        QVERIFY(s.confirmedAt);
        QCOMPARE(s.confirmedAt->offsetFromUtc(), 3 * 3600);
        QCOMPARE(s.confirmedAt->time(), QTime(4, 12, 9));
        // A note of the wrong kind is dropped without failing the sale.
        QVERIFY(!recentSale(R"("lossNote":5)").lossNote);
        QCOMPARE(recentSale(R"("lossNote":"Ниже безубытка")").lossNote, std::optional(QStringLiteral("Ниже безубытка")));
        QVERIFY(!recentSale(QString()).confirmedAt);
        // Each fragment must fail by itself. A text cost fails although a text price was accepted
        // above, so tolerance is decided per member. In the last two cases the buyer id is a
        // number, or the id is good and the buyer's own salesCount is text.
        for (const char* bad : {R"("confirmedAt":"soon")", R"("confirmedAt":5)", R"("costMinor":"99")",
                                R"("id":7)", R"("profitEstimated":1)", R"("accountLabel":null)",
                                R"("buyerSteamId64":7656,"buyer":{})", R"("buyerSteamId64":"1","buyer":{"salesCount":"2"})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)recentSale(QString::fromUtf8(bad)));
    }

    // A buyer exists when the id and an object are both there; either one alone gives no buyer and
    // no error. An empty object is enough and yields zero sales and no blacklisting, while a
    // salesCount of 3.9 is cut to 3.
    void buyer_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("hasBuyer");
        QTest::addColumn<qint64>("salesCount");
        QTest::addColumn<bool>("blacklisted");
        QTest::newRow("object without a buyer id") << R"("buyer":{"salesCount":3})" << false << 0LL << false;
        QTest::newRow("buyer that is no object") << R"("buyerSteamId64":"7656","buyer":[1])" << false << 0LL << false;
        QTest::newRow("both") << R"("buyerSteamId64":"7656","buyer":{"salesCount":3.9,"blacklisted":true})" << true
                              << 3LL << true;
        QTest::newRow("empty buyer") << R"("buyerSteamId64":"7656","buyer":{})" << true << 0LL << false;
    }
    void buyer() {
        QFETCH(QString, keys);
        QFETCH(bool, hasBuyer);
        QFETCH(qint64, salesCount);
        QFETCH(bool, blacklisted);
        const auto s = recentSale(keys);
        QCOMPARE(s.buyer.has_value(), hasBuyer);
        // The remaining columns of a row without a buyer are fillers, and reading through the
        // empty optional would be undefined.
        if (!hasBuyer) return;
        QCOMPARE(s.buyer->salesCount, salesCount);
        QCOMPARE(s.buyer->blacklisted, blacklisted);
        QVERIFY(!s.buyer->blacklistReason);
    }

    // The counts are A 3, B 5 and C 5. Without a preference the first of the largest wins, which
    // is B. A preference breaks a tie, so C is taken when asked for, but it can't lift A with 3
    // sales over B with 5.
    void mainOf_data() {
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("main");
        QTest::newRow("no preference") << "" << "B";
        QTest::newRow("preferred among the equal") << "C" << "C";
        QTest::newRow("preferred with fewer sales") << "A" << "B";
    }
    void mainOf() {
        QFETCH(QString, preferred);
        QFETCH(QString, main);
        const auto totals = totalsOf({{"A", 3}, {"B", 5}, {"C", 5}});
        // The table holds plain text, so the row without a preference is turned into nullopt here.
        const auto best =
            SalesStats::mainOf(totals, preferred.isEmpty() ? std::nullopt : std::optional<QString>(preferred));
        QVERIFY(best);
        QCOMPARE(best->currency, main);
    }

    void primary() {
        SalesStats stats;
        // With no totals there is no primary currency, so callers must be ready for an empty
        // result. On a tie the first entry is returned.
        QVERIFY(!stats.primary());
        stats.totals = totalsOf({{"RUB", 5}, {"USD", 5}});
        QCOMPARE(stats.primary()->currency, QStringLiteral("RUB"));
    }

    void currencyOutlay_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<OptInt>("outlay");
        QTest::addColumn<OptReal>("margin");
        // The outlay is what is left of 95 percent of the revenue after the net profit: 9500 -
        // 1500 = 8000. The margin is the net profit over that outlay, 1500 / 8000 = 18.75 percent.
        QTest::newRow("every sale costed")
            << R"("costedCount":3,"count":3,"totalRevenue":10000,"totalNetProfit":1500)" << OptInt(8000)
            << OptReal(18.75);
        // A costedCount of 0 outweighs even an outlay that was sent: the 5000 is ignored and there
        // is no margin either.
        QTest::newRow("nothing costed") << R"("costedCount":0,"count":3,"totalRevenue":10000,"totalOutlay":5000)"
                                        << OptInt() << OptReal();
        // A positive outlay that was sent is used as it is, giving 1000 / 5000 = 20 percent.
        QTest::newRow("sent outlay") << R"("costedCount":2,"count":3,"totalRevenue":10000,"totalNetProfit":1000,
                                         "totalOutlay":5000)"
                                     << OptInt(5000) << OptReal(20.0);
        QTest::newRow("sent outlay of zero")
            << R"("costedCount":2,"count":3,"totalRevenue":10000,"totalOutlay":0)" << OptInt() << OptReal();
        // With 2 of 3 sales costed, the full revenue of 15000 would overstate the outlay. The
        // revenue of the costed part is worked out from the gap between profit and net profit,
        // here 2000 - 1000.
        QTest::newRow("part costed, from the profits")
            << R"("costedCount":2,"count":3,"totalRevenue":15000,"totalProfit":2000,"totalNetProfit":1000)"
            << OptInt(8256) << OptReal(1000.0 / 8256 * 100);
        // The gap of 2000 would point to more revenue than there is, so the full 5000 is taken:
        // 4750 - 1000 = 3750.
        QTest::newRow("part costed, capped at the revenue")
            << R"("costedCount":2,"count":3,"totalRevenue":5000,"totalProfit":3000,"totalNetProfit":1000)"
            << OptInt(3750) << OptReal(1000.0 / 3750 * 100);
        // Equal profits leave a gap of 0, hence no costed revenue and nothing to divide by.
        QTest::newRow("no revenue of costed sales")
            << R"("costedCount":2,"count":3,"totalRevenue":5000,"totalProfit":1000,"totalNetProfit":1000)" << OptInt()
            << OptReal();
        // 950 - 2000 is below zero, and a negative outlay is given as no value.
        QTest::newRow("worked-out outlay negative")
            << R"("costedCount":3,"count":3,"totalRevenue":1000,"totalNetProfit":2000)" << OptInt() << OptReal();
        // Taking away a negative net profit adds it: 7.6e18 + 8e18 is past the limit of about
        // 9.22e18 for a signed 64-bit number. The result must be no value and not a wrapped one.
        QTest::newRow("beyond 64 bits")
            << R"("costedCount":3,"count":3,"totalRevenue":8000000000000000000,"totalNetProfit":-8000000000000000000)"
            << OptInt() << OptReal();
    }
    void currencyOutlay() {
        QFETCH(QString, keys);
        QFETCH(OptInt, outlay);
        QFETCH(OptReal, margin);
        const auto t = currencyTotal(keys);
        QCOMPARE(t.costedOutlay(), outlay);
        // Presence is compared first so that the margin can be dereferenced below. The values are
        // compared loosely because a quotient such as 1000 / 8256 has no exact binary form.
        QCOMPARE(t.netMarginPercent().has_value(), margin.has_value());
        if (margin) QVERIFY(qFuzzyCompare(*t.netMarginPercent(), *margin));
    }

    void skinAndSaleOutlays() {
        const auto skin = [](const char* keys) {
            return SkinRevenue::fromJson(salesJson(QStringLiteral(R"({"marketHashName":"A","currency":"RUB","count":1,)") +
                                                   QString::fromUtf8(keys) + "}"));
        };
        // Without a net profit a skin has no outlay, even when one was sent. A sent zero also
        // means no outlay and does not fall back to working it out, which would have given 8000.
        QVERIFY(!skin(R"("revenue":10000,"outlay":7000)").outlay());
        QVERIFY(!skin(R"("revenue":10000,"netProfit":1500,"outlay":0)").outlay());
        QCOMPARE(skin(R"("revenue":10000,"netProfit":1500,"outlay":7000)").outlay(), OptInt(7000));
        const auto worked = skin(R"("revenue":10000,"netProfit":1500)");
        QCOMPARE(worked.outlay(), OptInt(8000));
        QCOMPARE(worked.netMarginPercent(), OptReal(18.75));
        // 950 - 1500 is negative, so neither the outlay nor the margin has a value.
        QVERIFY(!skin(R"("revenue":1000,"netProfit":1500)").outlay());
        QVERIFY(!skin(R"("revenue":1000,"netProfit":1500)").netMarginPercent());

        // A single sale starts from its cost, and the outlay comes out higher than that: 9900
        // gives 10000, so a net profit of 500 is 5 percent. No net profit means no margin, and a
        // cost of 0 means no outlay.
        QCOMPARE(recentSale(R"("costMinor":9900,"netProfit":500)").outlay(), OptInt(10000));
        QCOMPARE(recentSale(R"("costMinor":9900,"netProfit":500)").netMarginPercent(), OptReal(5.0));
        QVERIFY(!recentSale(R"("costMinor":0,"netProfit":500)").outlay());
        QVERIFY(!recentSale(R"("costMinor":9900)").netMarginPercent());
        // The cost itself still fits in 64 bits, but raised in the same proportion as 9900 to
        // 10000 it is about 9.29e18 and no longer does.
        QVERIFY(!recentSale(R"("costMinor":9200000000000000000,"netProfit":1)").outlay());
    }

    void historyPage() {
        // The total is cut, 82.9 to 82, and may differ from the number of sales on the page. Both
        // members are required, so a missing list is an error and not an empty page.
        const auto page = SalesHistoryPage::fromJson(salesJson(R"({"total":82.9,"sales":[{"accountLabel":"A"}]})"));
        QCOMPARE(page.total, 82);
        QCOMPARE(page.sales.size(), size_t(1));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)SalesHistoryPage::fromJson(salesJson(R"({"sales":[]})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)SalesHistoryPage::fromJson(salesJson(R"({"total":1})")));
    }

    // ---- the sales chart ----
    void emptyChart() {
        const auto c = chart(QString());
        QCOMPARE(c.period, ChartPeriod::week);
        QCOMPARE(c.currency, QStringLiteral("RUB"));
        QCOMPARE(c.kind, QStringLiteral("market"));
        QCOMPARE(c.count + c.alfaCount + c.storedDays + c.ageSeconds, 0);
        QVERIFY(!c.medianMinor && !c.changePercent && !c.salesFrom && !c.ourAskMinor && !c.rivalAskMinor);
        // Empty speaks of the chart's contents and unknown of its coverage. Both hold here, but
        // chartBucketsAndCoverage has a chart that is empty and still not unknown.
        QVERIFY(c.isEmpty());
        QVERIFY(c.unknown());
        QVERIFY(!c.hasDayBuckets());
    }

    // The match is exact and case-sensitive; a missing, unfamiliar or non-text period becomes a
    // week without an error. The enum travels as int, which QTest can store and print as it is.
    void chartPeriod_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("period");
        QTest::newRow("missing") << "" << int(ChartPeriod::week);
        QTest::newRow("year") << R"("period":"year")" << int(ChartPeriod::week);
        QTest::newRow("number") << R"("period":1)" << int(ChartPeriod::week);
        QTest::newRow("day") << R"("period":"day")" << int(ChartPeriod::day);
        QTest::newRow("month") << R"("period":"month")" << int(ChartPeriod::month);
        QTest::newRow("other case") << R"("period":"Day")" << int(ChartPeriod::week);
    }
    void chartPeriod() {
        QFETCH(QString, keys);
        QFETCH(int, period);
        QCOMPARE(int(chart(keys).period), period);
    }

    // Each row is a whole answer with one thing wrong. A currency, kind or skin name of the wrong
    // kind is refused here, although a missing currency or kind gets a default and a wrong period
    // is forgiven.
    void chartFailures_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("no end") << R"({"from":"2026-12-08T06:00:00Z"})";
        QTest::newRow("start that is no time") << R"({"from":"last week","to":"2026-12-15T06:00:00Z"})";
        QTest::newRow("start as number") << R"({"from":1765000000,"to":"2026-12-15T06:00:00Z"})";
        QTest::newRow("bucket without count")
            << R"({"from":"2026-12-08T06:00:00Z","to":"2026-12-15T06:00:00Z","buckets":[{"at":"2026-12-08T00:00:00Z",
                  "ms":86400000,"medianMinor":1}]})";
        QTest::newRow("bucket count as text")
            << R"({"from":"2026-12-08T06:00:00Z","to":"2026-12-15T06:00:00Z","buckets":[{"at":"2026-12-08T00:00:00Z",
                  "ms":86400000,"medianMinor":1,"count":"4"}]})";
        QTest::newRow("sale without price")
            << R"({"from":"2026-12-08T06:00:00Z","to":"2026-12-15T06:00:00Z","sales":[{"at":"2026-12-08T00:00:00Z"}]})";
        QTest::newRow("sale time that is no time")
            << R"({"from":"2026-12-08T06:00:00Z","to":"2026-12-15T06:00:00Z","sales":[{"at":"x","priceMinor":1}]})";
        QTest::newRow("totals as list") << R"({"from":"2026-12-08T06:00:00Z","to":"2026-12-15T06:00:00Z","totals":[]})";
        QTest::newRow("source as text") << R"({"from":"2026-12-08T06:00:00Z","to":"2026-12-15T06:00:00Z","source":"market"})";
        QTest::newRow("currency as number") << R"({"from":"2026-12-08T06:00:00Z","to":"2026-12-15T06:00:00Z","currency":643})";
        QTest::newRow("kind as number")
            << R"({"from":"2026-12-08T06:00:00Z","to":"2026-12-15T06:00:00Z","source":{"kind":1}})";
        QTest::newRow("change as text")
            << R"({"from":"2026-12-08T06:00:00Z","to":"2026-12-15T06:00:00Z","totals":{"changePercent":"-1"}})";
        QTest::newRow("skin name as number") << R"({"from":"2026-12-08T06:00:00Z","to":"2026-12-15T06:00:00Z","marketHashName":1})";
        QTest::newRow("sales as object") << R"({"from":"2026-12-08T06:00:00Z","to":"2026-12-15T06:00:00Z","sales":{}})";
    }
    void chartFailures() {
        QFETCH(QString, answer);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)SalesChart::fromJson(salesJson(answer)));
    }

    void chartBucketsAndCoverage() {
        // One chart mixes many tolerated faults to show that none of them spoils its neighbours.
        // Fractions are rounded: 9.5 gives 10, 231700.5 gives 231701 and 12.5 gives 13. Text in
        // place of a number gives 0 for the count and no value for minMinor.
        const auto c = chart(R"("buckets":[{"at":"2026-12-08T00:00:00Z","ms":82799999.4,"medianMinor":1,"count":2,
                                 "minMinor":"low","maxMinor":9.5,"source":"daily"}],
                                "totals":{"count":"many","medianMinor":231700.5},
                                "coverage":{"storedDays":3,"complete":"yes","salesFrom":"whenever"},
                                "marks":{"ourAskMinor":null,"rivalAskMinor":233800},"source":{"ageSeconds":12.5,"kind":"stored"})");
        // Day buckets start at 82800000 ms, which is 23 hours, so a day shortened by a clock
        // change still counts. The 82799999.4 here falls just short, and the exact limit is
        // accepted further down.
        QVERIFY(!c.hasDayBuckets());
        QVERIFY(!c.buckets[0].minMinor);
        QCOMPARE(c.buckets[0].maxMinor, OptInt(10));
        QVERIFY(c.buckets[0].daily);
        QCOMPARE(c.count, 0);
        QCOMPARE(c.medianMinor, OptInt(231701));
        QVERIFY(!c.complete);
        // An unreadable salesFrom is dropped, whereas an unreadable start of the range fails the
        // chart.
        QVERIFY(!c.salesFrom);
        QCOMPARE(c.storedDays, 3);
        QVERIFY(!c.ourAskMinor);
        QCOMPARE(c.rivalAskMinor, OptInt(233800));
        QCOMPARE(c.ageSeconds, 13);
        QCOMPARE(c.kind, QStringLiteral("stored"));
        QVERIFY(!c.isEmpty());

        QVERIFY(chart(R"("buckets":[{"at":"2026-12-08T00:00:00Z","ms":82800000,"medianMinor":1,"count":2}])")
                    .hasDayBuckets());
        // Any one of stored days, a complete flag or a salesFrom is enough to make the coverage
        // known, even with nothing to draw.
        const auto stored = chart(R"("coverage":{"storedDays":3})");
        QVERIFY(stored.isEmpty());
        QVERIFY(!stored.unknown());
        QVERIFY(!chart(R"("coverage":{"complete":true})").unknown());
        QVERIFY(!chart(R"("coverage":{"salesFrom":"2026-12-10T00:00:00Z"})").unknown());
    }

    void chartTimesAreLocal() {
        // The expected hours depend on the zone, so it is fixed for the whole process; tzset makes
        // the C library take up the changed variable.
        qputenv("TZ", "Europe/Moscow");
        tzset();
        const auto c = chart(R"("sales":[{"at":"2026-12-14T21:30:00Z","priceMinor":231000}],
                                "coverage":{"salesFrom":"2026-12-10T00:00:00+05:00"})");
        // Chart times are converted to local time, unlike confirmedAt of a sale, which keeps its
        // sent offset. Moscow is three hours ahead of UTC, so 06:00 becomes 09:00 and a sale at
        // 21:30 falls at 00:30 on the next day.
        QCOMPARE(c.from.timeSpec(), Qt::LocalTime);
        QCOMPARE(c.from.time(), QTime(9, 0));
        QCOMPARE(c.sales[0].at.date(), QDate(2026, 12, 15));
        QCOMPARE(c.sales[0].at.time(), QTime(0, 30));
        QVERIFY(c.salesFrom);
        // Midnight at +05:00 is 19:00 UTC on the day before, which is 22:00 in Moscow on 9
        // December.
        QCOMPARE(c.salesFrom->time(), QTime(22, 0));
        QCOMPARE(c.salesFrom->date(), QDate(2026, 12, 9));
        // The zone outlives this slot, so code that runs later in the process works in UTC from
        // here on.
        qputenv("TZ", "UTC");
        tzset();
    }
};

QUANDREL_TEST(SalesRecordsTest);
#include "tst_sales_records.moc"
