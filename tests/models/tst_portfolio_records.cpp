/*
 * Checks the money records of a portfolio in two steps: how JSON becomes a record, and which
 * figures the record then works out. The portfolio readers are strict about the keys they need,
 * whereas the stuck stock report forgives bad numbers and refuses just bad texts and lists.
 * Figures that cannot be known, through a missing part, a zero divisor or a result beyond 64 bits,
 * are expected to be empty and not zero. Two helpers supply the required keys, so that a row names
 * just those it is about.
 */
#include <QtTest>

#include "models/portfolio_records.h"
#include "models/stuck_stock.h"
#include "record_test_types.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
Json portfolioJson(const QString& text) { return Json::parse(text.toStdString()); }
// The base is 1000 roubles, and the expected sums in the tests below rest on it. The comma is
// added only with extra keys, since a trailing one would not be valid JSON.
PortfolioTotal portfolioTotal(const QString& extra) {
    return PortfolioTotal::fromJson(portfolioJson(QStringLiteral(R"({"currency":"RUB","value":1000)") +
                                                  (extra.isEmpty() ? QString() : QStringLiteral(",") + extra) + "}"));
}
// The j in the raw string is needed because the skin name is followed by )" which would end a
// plain raw string early. The comma is always written, so keys may not be empty, and it has to
// bring value and count, which the reader requires.
PortfolioSkin portfolioSkin(const QString& keys) {
    return PortfolioSkin::fromJson(
        portfolioJson(QStringLiteral(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","currency":"RUB",)j") + keys +
                      "}"));
}
using quandrel::test::OptInt;
using quandrel::test::OptReal;
}  // namespace

class PortfolioRecordsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondaryCurrency_data() {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("secondary");
        // Without a currency named by the server, dollars are paired with euros and the other two
        // with dollars. A null name falls back to the same rule.
        QTest::newRow("dollars beside euros") << R"({"currency":"USD","value":1})" << "EUR";
        QTest::newRow("roubles beside dollars") << R"({"currency":"RUB","value":1})" << "USD";
        QTest::newRow("euros beside dollars") << R"({"currency":"EUR","value":1})" << "USD";
        QTest::newRow("named by the server") << R"({"currency":"USD","value":1,"secondaryCurrency":"RUB"})" << "RUB";
        QTest::newRow("null is absent") << R"({"currency":"USD","value":1,"secondaryCurrency":null})" << "EUR";
    }
    void secondaryCurrency() {
        QFETCH(QString, total);
        QFETCH(QString, secondary);
        QCOMPARE(PortfolioTotal::fromJson(portfolioJson(total)).secondaryCurrency, secondary);
    }

    void totalDefaultsAndWholeNumbers() {
        const auto t = portfolioTotal(QString());
        QCOMPARE(t.pendingSettlement, 0);
        // With no total sent, it is value plus pending: 1000 + 0 here and 1000 + 250 = 1250 below.
        // A total that is sent wins even if it disagrees, as 1100 does.
        QCOMPARE(t.totalWithPending, OptInt(1000));
        QVERIFY(!t.secondaryValue && !t.nextSettlementAt);
        QCOMPARE(portfolioTotal(R"("pendingSettlement":250)").totalWithPending, OptInt(1250));
        QCOMPARE(portfolioTotal(R"("pendingSettlement":250,"totalWithPending":1100)").totalWithPending, OptInt(1100));
        // A sum beyond 64 bits is unknown, not a failure; nor is the headline worked out from it.
        const auto beyond = PortfolioTotal::fromJson(portfolioJson(
            R"({"currency":"RUB","value":9223372036854775807,"pendingSettlement":1,"secondaryValue":5})"));
        QCOMPARE(beyond.totalWithPending, OptInt());
        QCOMPARE(beyond.secondaryHeadline(), OptInt());
        // Two rules for fractions live side by side. The locked figures are cut towards zero, 99.9
        // to 99 and -2.7 to -2, while the secondary total and the cost are rounded, 10.5 to 11 and
        // 99.5 to 100.
        QCOMPARE(portfolioTotal(R"("lockedValue":99.9,"lockedCount":-2.7)").lockedValue, 99);
        QCOMPARE(portfolioTotal(R"("lockedCount":-2.7)").lockedCount, -2);
        QCOMPARE(portfolioTotal(R"("secondaryTotalWithPending":10.5)").secondaryTotalWithPending, OptInt(11));
        QCOMPARE(portfolioSkin(R"("value":1,"count":1,"cost":99.5)").cost, 100);

        const auto settled = portfolioTotal(R"("nextSettlementAt":"2026-12-18T09:00:00+03:00")");
        // A failed QVERIFY returns from the test, so the dereference below is reached only with a
        // value.
        QVERIFY(settled.nextSettlementAt);
        // The offset has to be applied: 09:00 at +03:00 is 06:00 in UTC.
        QCOMPARE(settled.nextSettlementAt->toUTC(), QDateTime(QDate(2026, 12, 18), QTime(6, 0), QTimeZone::utc()));
    }

    void strictKeysFail_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("record");
        // Whole in value but written as a real, and that is enough to refuse it. The same goes for
        // 5e2 and 35.0 in the rows below.
        QTest::newRow("value written 1000.0") << "total" << R"({"currency":"RUB","value":1000.0})";
        QTest::newRow("value missing") << "total" << R"({"currency":"RUB"})";
        QTest::newRow("currency null") << "total" << R"({"currency":null,"value":1})";
        QTest::newRow("pending written 5e2") << "total" << R"({"currency":"RUB","value":1,"pendingSettlement":5e2})";
        QTest::newRow("settlement time that is no time")
            << "total" << R"({"currency":"RUB","value":1,"nextSettlementAt":"soon"})";
        QTest::newRow("settlement time as number") << "total" << R"({"currency":"RUB","value":1,"nextSettlementAt":5})";
        QTest::newRow("locked value as text") << "total" << R"({"currency":"RUB","value":1,"lockedValue":"9"})";
        // The locked value may be a real that gets cut, but only if the result fits 64 bits.
        QTest::newRow("too large a real to cut") << "total" << R"({"currency":"RUB","value":1,"lockedValue":1e308})";
        QTest::newRow("account id missing") << "account" << R"({"label":"A","currency":"RUB","value":1})";
        QTest::newRow("degraded as text")
            << "account" << R"({"accountId":"a","label":"A","currency":"RUB","value":1,"inventoryDegraded":"yes"})";
        QTest::newRow("skin without count") << "skin" << R"({"marketHashName":"A","currency":"RUB","value":1})";
        QTest::newRow("skin cost as text") << "skin" << R"({"marketHashName":"A","currency":"RUB","value":1,"count":1,
                                                         "cost":"100"})";
        // An empty list is fine, a missing one is not: the other three lists are there and
        // failedAccounts alone causes the error.
        QTest::newRow("no failed accounts list") << "answer" << R"({"totals":[],"byAccount":[],"allSkins":[]})";
        QTest::newRow("failed account without message")
            << "answer" << R"({"totals":[],"byAccount":[],"allSkins":[],"failedAccounts":[{"accountId":"a","label":"A"}]})";
        // One unreadable skin is not skipped, so a partial portfolio is never taken for a full
        // one.
        QTest::newRow("a bad skin fails the answer")
            << "answer" << R"({"totals":[],"byAccount":[],"allSkins":[{"marketHashName":"A"}],"failedAccounts":[]})";
        QTest::newRow("skins not a list") << "answer" << R"({"totals":[],"byAccount":[],"allSkins":{},"failedAccounts":[]})";
        QTest::newRow("risk without byCurrency")
            << "risk" << R"({"risk":{"limitPct":35,"worstPct":41.3,"exceeded":true,"approaching":true}})";
        QTest::newRow("risk limit written 35.0")
            << "risk" << R"({"risk":{"limitPct":35.0,"worstPct":41,"exceeded":true,"approaching":true,"byCurrency":[]}})";
        QTest::newRow("risk currency pct as text")
            << "risk" << R"({"risk":{"limitPct":35,"worstPct":41,"exceeded":true,"approaching":true,
                           "byCurrency":[{"currency":"RUB","totalValue":1,"highVolatilityValue":1,"pct":"1"}]}})";
        // Another kind is an error here, whereas a missing or null risk simply means none, as
        // riskAnswer checks.
        QTest::newRow("risk as list") << "risk" << R"({"risk":[]})";
    }
    void strictKeysFail() {
        QFETCH(QString, kind);
        QFETCH(QString, record);
        const Json j = portfolioJson(record);
        // The kind picks the reader. The last branch has no test of its own, so a misspelt kind
        // would end up at the risk reader.
        if (kind == "total") QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)PortfolioTotal::fromJson(j));
        else if (kind == "account") QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)PortfolioAccount::fromJson(j));
        else if (kind == "skin") QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)PortfolioSkin::fromJson(j));
        else if (kind == "answer") QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)PortfolioAnswer::fromJson(j));
        else QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)PortfolioRisk::fromAnswer(j));
    }

    void riskAnswer() {
        QVERIFY(!PortfolioRisk::fromAnswer(Json::object()));
        QVERIFY(!PortfolioRisk::fromAnswer(portfolioJson(R"({"risk":null})")));
        // worstPct is above limitPct, yet exceeded stays false: the flags are taken as sent and
        // not worked out from the percentages. The whole number 41 is accepted for worstPct, which
        // is held as a real.
        const auto r = PortfolioRisk::fromAnswer(portfolioJson(
            R"({"risk":{"limitPct":35,"worstPct":41,"exceeded":false,"approaching":true,
                "byCurrency":[{"currency":"RUB","totalValue":10,"highVolatilityValue":4,"pct":40}]}})"));
        QVERIFY(r);
        QCOMPARE(r->limitPct, 35);
        QCOMPARE(r->worstPct, 41.0);
        QVERIFY(!r->exceeded && r->approaching);
    }

    void skinFigures_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<qint64>("unitValue");
        // An empty value here means that the figure is unknown, which the tests keep apart from a
        // known zero.
        QTest::addColumn<OptInt>("unitCost");
        QTest::addColumn<OptReal>("markup");
        QTest::addColumn<OptInt>("outlay");
        QTest::addColumn<OptInt>("net");
        QTest::addColumn<OptReal>("netPercent");
        // With no copies the unit value is 0 and nothing is divided by the count. An outlay of 0
        // is known, as nothing was costed, but the net has no basis and is empty.
        QTest::newRow("no copies, nothing costed")
            << R"("value":5000,"count":0)" << 0LL << OptInt() << OptReal() << OptInt(0) << OptInt() << OptReal();
        // The unit value is 30000 / 3 = 10000 and the markup is 100 / 9900, about 1.01 %. The net
        // takes the sent costedValue as it is: 10000 - 10000 = 0, which gives a known 0 % and not
        // an empty one.
        QTest::newRow("shelf cost 9900 paid in 10000")
            << R"("value":30000,"count":3,"cost":9900,"costedCount":1,"costedValue":10000)" << 10000LL << OptInt(9900)
            << OptReal(double(10000 - 9900) / 9900 * 100) << OptInt(10000) << OptInt(0) << OptReal(0.0);
        // Three sources compete: 7001 / 2 = 3500.5, 12000 / 3 = 4000 and 9000 / 3 = 3000. The
        // known copies win, and the half rounds up to 3501.
        QTest::newRow("market-known copies come first")
            << R"("value":9000,"count":3,"marketValue":12000,"marketKnownCount":2,"marketKnownValue":7001)" << 3501LL
            << OptInt() << OptReal() << OptInt(0) << OptInt() << OptReal();
        // Next in rank is the market value: 10002 / 4 = 2500.5 gives 2501, where the plain value
        // would give 2250.
        QTest::newRow("market value over the count")
            << R"("value":9000,"count":4,"marketValue":10002)" << 2501LL << OptInt() << OptReal() << OptInt(0)
            << OptInt() << OptReal();
        // No costedValue is sent, so the net starts from the unit value: 10000 yields 9025 for
        // each of two copies, and 18050 - 15152 = 2898, about 19.1 % of the outlay. The outlay
        // fits cost / 0.99, as in the shelf cost row: 15000 gives 15151.5, hence 15152.
        QTest::newRow("sold now at the unit value")
            << R"("value":20000,"count":2,"cost":15000,"costedCount":2)" << 10000LL << OptInt(7500)
            << OptReal(double(10000 - 7500) / 7500 * 100) << OptInt(15152) << OptInt(2 * 9025 - 15152)
            << OptReal(double(2 * 9025 - 15152) / 15152 * 100);
        // A sent zero counts as an answer and is not replaced by an outlay worked out from the
        // cost of 90. The net is then 100 - 0, and its percentage is empty because the divisor is
        // zero.
        QTest::newRow("sent outlay of zero")
            << R"("value":100,"count":1,"cost":90,"costedCount":1,"costedOutlay":0,"costedValue":100)" << 100LL
            << OptInt(90) << OptReal(double(10) / 90 * 100) << OptInt(0) << OptInt(100) << OptReal();
        // A cost of 0 is known, so unit cost and outlay are 0, but a percentage of zero cannot be
        // formed. The net follows the same rate as above: 100 * 0.9025 = 90.25, rounded to 90.
        QTest::newRow("free copies: no markup")
            << R"("value":100,"count":1,"cost":0,"costedCount":1)" << 100LL << OptInt(0) << OptReal() << OptInt(0)
            << OptInt(90) << OptReal();
        // -5 / 2 = -2.5 becomes -3; rounding halves upwards would give -2.
        QTest::newRow("negative value rounds away from zero")
            << R"("value":-5,"count":2)" << -3LL << OptInt() << OptReal() << OptInt(0) << OptInt() << OptReal();
        // The cost itself fits 64 bits, but the larger outlay does not. It is empty, and the net
        // and its percentage with it, while unit cost and markup stay known.
        QTest::newRow("outlay beyond 64 bits")
            << R"("value":1,"count":1,"cost":9200000000000000000,"costedCount":1)" << 1LL
            << OptInt(9200000000000000000LL) << OptReal(double(1 - 9200000000000000000LL) / 9.2e18 * 100) << OptInt()
            << OptInt() << OptReal();
        // Both inputs fit, but subtracting the negative outlay doubles the largest 64-bit number,
        // so the net must come out empty instead of wrapping round.
        QTest::newRow("net beyond 64 bits")
            << R"("value":1,"count":1,"costedCount":1,"costedOutlay":-9223372036854775807,"costedValue":9223372036854775807)"
            << 1LL << OptInt(0) << OptReal() << OptInt(-9223372036854775807LL) << OptInt() << OptReal();
    }
    void skinFigures() {
        QFETCH(QString, keys);
        QFETCH(qint64, unitValue);
        QFETCH(OptInt, unitCost);
        QFETCH(OptReal, markup);
        QFETCH(OptInt, outlay);
        QFETCH(OptInt, net);
        QFETCH(OptReal, netPercent);
        const auto s = portfolioSkin(keys);
        QCOMPARE(s.unitValue(), unitValue);
        QCOMPARE(s.unitCost(), unitCost);
        // Presence is compared first, so that the dereferences below happen only when both sides
        // hold a value.
        QCOMPARE(s.markupPercent().has_value(), markup.has_value());
        if (markup) QVERIFY(qFuzzyCompare(*s.markupPercent(), *markup));
        QCOMPARE(s.costedOutlay(), outlay);
        QCOMPARE(s.netIfSoldNow(), net);
        QCOMPARE(s.netIfSoldNowPercent().has_value(), netPercent.has_value());
        // qFuzzyCompare is relative and does not work against 0, which one row expects. Adding 1
        // to both sides moves the comparison away from zero.
        if (netPercent) QVERIFY(qFuzzyCompare(1 + *s.netIfSoldNowPercent(), 1 + *netPercent));
    }

    void totalFigures_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<OptInt>("headline");
        QTest::addColumn<OptReal>("unrealised");
        // With nothing pending the headline is the plain secondary value, and the sent total of
        // 900 is ignored. It counts only once a sum is pending, as two rows further down.
        QTest::newRow("nothing pending keeps the secondary value")
            << R"("secondaryValue":500,"secondaryTotalWithPending":900)" << OptInt(500) << OptReal();
        QTest::newRow("nothing pending, no secondary value") << R"("secondaryTotalWithPending":900)" << OptInt()
                                                             << OptReal();
        QTest::newRow("pending with the server's figure")
            << R"("pendingSettlement":250,"secondaryValue":500,"secondaryTotalWithPending":900)" << OptInt(900)
            << OptReal();
        // With no total sent, the secondary value is scaled by the total over the value: 501 *
        // 1250 / 1000 = 626.25, so 626.
        QTest::newRow("pending scaled from the value")
            << R"("pendingSettlement":250,"secondaryValue":501)" << OptInt(626) << OptReal();
        QTest::newRow("pending without a secondary value") << R"("pendingSettlement":250)" << OptInt() << OptReal();
        // (1200 - 1000) / 1000 is 20 %. With 0 invested there is nothing to divide by, and the
        // next row expects no percentage.
        QTest::newRow("costed value over invested")
            << R"("investedCost":1000,"costedValue":1200)" << OptInt() << OptReal(20.0);
        QTest::newRow("nothing invested") << R"("investedCost":0,"costedValue":1200)" << OptInt() << OptReal();
    }
    void totalFigures() {
        QFETCH(QString, keys);
        QFETCH(OptInt, headline);
        QFETCH(OptReal, unrealised);
        const auto t = portfolioTotal(keys);
        QCOMPARE(t.secondaryHeadline(), headline);
        QCOMPARE(t.unrealisedPercent(), unrealised);
    }

    void wideHeadlines() {
        // value 1, all of the secondary range, a large pending sum: the product leaves 64 bits.
        const auto t = PortfolioTotal::fromJson(portfolioJson(
            R"({"currency":"RUB","value":1,"secondaryValue":9000000000000000000,"pendingSettlement":9000000000000000000})"));
        // The total of 9000000000000000001 still fits by itself. It is the step of multiplying by
        // the secondary value that must be noticed.
        QVERIFY(!t.secondaryHeadline());
        // A value of 0 leaves no ratio to scale by, so the headline is empty although a sum is
        // pending and a secondary value exists.
        const auto none = PortfolioTotal::fromJson(
            portfolioJson(R"({"currency":"RUB","value":0,"pendingSettlement":5,"secondaryValue":7})"));
        QVERIFY(!none.secondaryHeadline());
        // The difference between costed and invested is twice the 64-bit limit, yet the percentage
        // is a plain -200. It must therefore be taken in a wider or real type and not as a 64-bit
        // subtraction.
        const auto big = PortfolioTotal::fromJson(portfolioJson(
            R"({"currency":"RUB","value":-9223372036854775807,"investedCost":9223372036854775807,"costedValue":-9223372036854775807})"));
        QVERIFY(big.unrealisedPercent());
        QVERIFY(qFuzzyCompare(*big.unrealisedPercent(), -200.0));
    }

    void stuckAfterDays_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<qint64>("days");
        QTest::newRow("absent") << R"({})" << 14LL;
        // Zero counts as not set and gives the default of 14, but a negative number is kept as
        // sent. A text is not parsed, not even for its leading 7.
        QTest::newRow("zero") << R"({"stuckAfterDays":0})" << 14LL;
        QTest::newRow("text") << R"({"stuckAfterDays":"7 days"})" << 14LL;
        QTest::newRow("21") << R"({"stuckAfterDays":21})" << 21LL;
        QTest::newRow("negative") << R"({"stuckAfterDays":-3})" << -3LL;
        QTest::newRow("rounded") << R"({"stuckAfterDays":6.5})" << 7LL;
        // Unlike the locked value of a total, a number out of range does not throw here. It falls
        // back to the default.
        QTest::newRow("too large counts as nothing") << R"({"stuckAfterDays":1e308})" << 14LL;
    }
    void stuckAfterDays() {
        QFETCH(QString, answer);
        QFETCH(qint64, days);
        QCOMPARE(StuckStockReport::fromJson(portfolioJson(answer)).stuckAfterDays, days);
    }

    void stuckStockIsLenientInNumbers() {
        const auto empty = StuckStockReport::fromJson(Json::object());
        QVERIFY(!empty.currency);
        QCOMPARE(empty.copies + empty.outlayMinor + empty.shortMinor + empty.doorsClearCopies, 0);
        QVERIFY(empty.byCause.empty() && empty.skins.empty());
        QVERIFY(!empty.hasUnderBreakEven());

        // Bad numbers and flags fall back to 0 or false, field by field, so "11" copies read as 0
        // while 12.5 rounds to 13. In byCause the 7 is skipped, and so is the "skip" among the
        // skins. In the first skin the door with a numeric title and the swap with nothing but
        // directMinor are dropped, but the skin stays.
        const auto r = StuckStockReport::fromJson(portfolioJson(R"({"currency":"RUB","copies":"11","outlayMinor":12.5,
            "doorsClear":[3],"byCause":[{"cause":"thin"},7,{"cause":"under_be","copies":true}],
            "skins":[{"copies":"3","door":{"title":5},"swap":{"directMinor":1}},
                     {"marketHashName":"A","door":{"title":"Waxpeer","netMinor":"x","clears":1},
                      "swap":{"takeName":"B","gainPercent":"6","clears":true},"marketSalesPerWeek":"often"},"skip"]})"));
        QCOMPARE(r.currency, std::optional<QString>(QStringLiteral("RUB")));
        QCOMPARE(r.copies, 0);
        QCOMPARE(r.outlayMinor, 13);
        QCOMPARE(r.doorsClearCopies, 0);
        QCOMPARE(r.byCause.size(), size_t(2));
        QCOMPARE(r.byCause[1].copies, 0);
        // The cause alone decides this: its copies were unreadable and count as 0, and the answer
        // is still true.
        QVERIFY(r.hasUnderBreakEven());
        QCOMPARE(r.skins.size(), size_t(2));
        QCOMPARE(r.skins[0].copies, 0);
        QVERIFY(!r.skins[0].door && !r.skins[0].swap);
        QVERIFY(r.skins[1].door);
        QCOMPARE(r.skins[1].door->title, QStringLiteral("Waxpeer"));
        QCOMPARE(r.skins[1].door->netMinor, 0);
        QVERIFY(!r.skins[1].door->clears);
        QVERIFY(r.skins[1].swap && r.skins[1].swap->clears);
        QCOMPARE(r.skins[1].swap->gainPercent, 0.0);
        // A rate that cannot be read is absent rather than 0, unlike netMinor and gainPercent
        // above.
        QVERIFY(!r.skins[1].marketSalesPerWeek);
    }

    // The other half of the rule: a text or list of the wrong kind fails the whole report, also
    // deep inside an entry. An entry that is no object at all is merely skipped, as the test above
    // shows.
    void stuckStockTextsAndListsAreStrict_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("currency as number") << R"({"currency":643})";
        QTest::newRow("by cause as object") << R"({"byCause":{"cause":"x"}})";
        QTest::newRow("skins as text") << R"({"skins":"none"})";
        QTest::newRow("cause text as number") << R"({"byCause":[{"text":1}]})";
        QTest::newRow("skin cause as list, not kept") << R"({"skins":[{"cause":[]}]})";
        QTest::newRow("cause text of a skin as flag") << R"({"skins":[{"causeText":false}]})";
        QTest::newRow("skin name as number") << R"({"skins":[{"marketHashName":1}]})";
    }
    void stuckStockTextsAndListsAreStrict() {
        QFETCH(QString, answer);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)StuckStockReport::fromJson(portfolioJson(answer)));
    }
};

QUANDREL_TEST(PortfolioRecordsTest);
#include "tst_portfolio_records.moc"
