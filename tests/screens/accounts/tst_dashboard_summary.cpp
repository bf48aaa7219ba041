// The summaries around the dashboard's list: the fleet line's counts and forms, the automatic
// pill by compactness, the week's total in the first account's currency, the six pills in order,
// the portfolio trend in one currency and at most five movers.
#include <QtTest>

#include "accounts_test_support.h"
#include "screens/accounts/dashboard_summary.h"
#include "test_registry.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;

namespace dashboardSummaryTest {

// Builds accounts with the ids "0", "1", "2" and so on, which lets a test key problems by id. The
// first `trading` accounts run and the rest are stopped: fleet(5, 1) gives five accounts with only
// "0" running. The currency is written over the one from accountJson, so the whole fleet shares
// it.
std::vector<MarketAccount> fleet(int total, int trading, const char* currency = "RUB") {
    std::vector<MarketAccount> out;
    for (int i = 0; i < total; ++i) {
        Json a = accountJson(QByteArray::number(i).constData(), "Аккаунт", i < trading);
        a["currency"] = currency;
        out.push_back(MarketAccount::fromJson(a));
    }
    return out;
}

// Turns the narrow no-break space, the no-break space and the true minus sign into their plain
// keyboard forms. A formatted amount that uses them would otherwise fail a comparison whose two
// sides look equal. The string comes by value, so the caller's copy stays as it was.
QString flat(QString s) {
    s.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x2212), QLatin1Char('-'));
    return s;
}

}  // namespace dashboardSummaryTest

using namespace dashboardSummaryTest;

class TstDashboardSummary final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and each data row. The expected texts are
    // Russian, so they must not depend on the language an earlier test left behind.
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    void headForms_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("trading");
        QTest::addColumn<QString>("head");
        // The verb follows the trading count and not the total: 1 of 5 takes the singular.
        QTest::newRow("1 of 5") << 5 << 1 << "1 из 5 торгует";
        // 21 takes the singular as well, so the form comes from the Russian plural rule and not
        // from a plain test for 1.
        QTest::newRow("21 of 21") << 21 << 21 << "21 из 21 торгует";
        QTest::newRow("12 of 12") << 12 << 12 << "12 из 12 торгуют";
        QTest::newRow("2 of 2") << 2 << 2 << "2 из 2 торгуют";
    }
    void headForms() {
        QFETCH(int, total);
        QFETCH(int, trading);
        QFETCH(QString, head);
        QCOMPARE(fleetHeadText(fleetFigures(fleet(total, trading), {}, std::nullopt, std::nullopt)), head);
    }

    void needsAndBansAndAuto() {
        auto accounts = fleet(2, 2);
        QHash<QString, std::optional<AccountProblem>> problems;
        AccountProblem red;
        red.text = "x";
        AccountProblem ban;
        ban.kind = QStringLiteral("trade_restricted");
        ban.needsUser = false;
        // The keys are the ids fleet() hands out. Both accounts have a problem, but only the first
        // counts as needing the user: it keeps the default of needsUser, while the ban clears it
        // and is counted by its kind.
        problems.insert("0", red);
        problems.insert("1", ban);
        const FleetFigures f = fleetFigures(accounts, problems, std::nullopt, std::nullopt);
        FleetLine line(f, true, true, [] {});
        QCOMPARE(line.headText(), QString("2 из 2 торгуют"));
        QCOMPARE(line.pills().size(), 3);
        QCOMPARE(line.pills()[0]->text(), QString("1 требует вас"));
        QCOMPARE(line.pills()[1]->text(), QString("1 под трейд-баном"));
        QCOMPARE(line.pills()[2]->text(), QString("Авто"));
        // Same figures as the line above; only the third argument differs. True gives the short
        // "Авто", false the full wording.
        FleetLine wide(f, true, false, [] {});
        QCOMPARE(wide.pills().back()->text(), QString("Автоматический режим"));
        accounts = fleet(3, 3);
        // With one of three accounts off automatic mode the pill shows a count, 2 of 3, in place
        // of the plain label. No problems are passed, so it is the only pill.
        accounts[2].autoMode = false;
        FleetLine some(fleetFigures(accounts, {}, std::nullopt, std::nullopt), false, true, [] {});
        QCOMPARE(some.pills().size(), 1);
        QCOMPARE(some.pills().back()->text(), QString("Авто: 2 из 3"));
    }

    void weekTotalInTheFirstAccountsCurrency() {
        // The entry belongs to "u1", an id the fleet does not have, so the two halves of the test
        // differ by currency alone.
        const Json pnl = Json::parse(R"([{"accountId":"u1","currency":"USD","windows":[{"days":7,"soldCount":2,"profitMinor":500,"costedCount":2}]}])");
        std::vector<AccountPnl> list;
        for (const Json& p : pnl) list.push_back(AccountPnl::fromJson(p));
        const FleetFigures roubles = fleetFigures(fleet(1, 1, "RUB"), {}, list, std::nullopt);
        // A dollar entry does not count for a rouble fleet. The total is then absent rather than
        // zero, and the line under the head is empty.
        QVERIFY(!roubles.weekProfit);
        QCOMPARE(fleetSubLine(roubles), QString());
        const FleetFigures dollars = fleetFigures(fleet(1, 1, "USD"), {}, list, std::nullopt);
        QCOMPARE(dollars.weekProfit, std::optional<qint64>(500));
        QVERIFY(fleetSubLine(dollars).startsWith("за 7 дней +"));
    }

    void pills_data() {
        QTest::addColumn<qint64>("score");
        QTest::addColumn<int>("issues");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<bool>("lit");
        QTest::newRow("80, none") << qint64(80) << 0 << "Здоровье 80" << uint(tone::green) << false;
        QTest::newRow("49, two") << qint64(49) << 2 << "Здоровье 49 · 2 проблемы" << uint(tone::red) << true;
        QTest::newRow("60, five") << qint64(60) << 5 << "Здоровье 60 · 5 проблем" << uint(tone::yellow) << true;
    }
    // Only the health inputs are set. Deals, portfolio and sales stay unset and give no pill,
    // while recap and analytics appear without any input, hence three.
    void pills() {
        QFETCH(qint64, score);
        QFETCH(int, issues);
        QFETCH(QString, text);
        QFETCH(uint, colour);
        QFETCH(bool, lit);
        SummaryInputs in;
        in.healthScore = score;
        in.issueCount = issues;
        const auto out = summaryPills(in);
        // A failed QCOMPARE returns from the test, so this check also guards the indexing below.
        QCOMPARE(out.size(), std::size_t(3));
        QCOMPARE(out[0].text, text);
        QCOMPARE(uint(*out[0].colour), colour);
        QCOMPARE(out[0].lit, lit);
        QCOMPARE(out[1].key, QString("recap"));
        QCOMPARE(out[2].key, QString("analytics"));
    }

    void dealsAndOrder() {
        SummaryInputs in;
        // An empty list is not the same as no list: unset deals give no pill, while a loaded but
        // empty list gives one that says there are none yet and is not lit.
        in.deals = std::vector<BuyRecommendation>{};
        auto out = summaryPills(in);
        QCOMPARE(out[0].text, QString("Сделок пока нет"));
        QVERIFY(!out[0].lit);
        std::vector<BuyRecommendation> many;
        for (int i = 0; i < 60; ++i) {
            BuyRecommendation r;
            // One deal in sixty has a percentage, so the best one must be found past missing
            // values. 31.6 is shown rounded, as 32.
            r.lisSkinsNetProfitPercent = i == 7 ? std::optional<double>(31.6) : std::nullopt;
            many.push_back(r);
        }
        in.deals = many;
        // Amounts are in minor units: 4800000 shows as 48 000 ₽, and the revenue of 1200000 below
        // as 12 000 ₽.
        in.portfolio = std::vector<PortfolioTotal>{PortfolioTotal{.currency = "RUB", .value = 4800000}};
        CurrencyTotal sales;
        sales.currency = "RUB";
        sales.totalRevenue = 1200000;
        in.sales = std::vector<CurrencyTotal>{sales};
        in.healthScore = 90;
        out = summaryPills(in);
        QStringList keys;
        for (const SummaryPill& p : out) keys << p.key;
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(keys, (QStringList{"health", "deals", "portfolio", "revenue", "recap", "analytics"}));
        QCOMPARE(flat(out[1].text), QString("Сделки 60+ · до 32%"));
        QVERIFY(out[1].lit);
        QCOMPARE(flat(out[2].text), QString("Портфель 48 000 ₽"));
        QCOMPARE(flat(out[3].text), QString("Выручка 30 дн. 12 000 ₽"));
    }

    void trendOfOneCurrencyAndFiveMovers() {
        // The snapshots are not in time order and one is in dollars. A card for roubles must drop
        // that one and keep two points.
        const Json history = Json::parse(R"({"snapshots":[
            {"totalValue":100,"currency":"RUB","capturedAt":"2026-12-03T00:00:00Z"},
            {"totalValue":5,"currency":"USD","capturedAt":"2026-12-01T00:00:00Z"},
            {"totalValue":90,"currency":"RUB","capturedAt":"2026-12-01T00:00:00Z"}]})");
        PortfolioTrendCard card("RUB", PortfolioSnapshotPoint::listFromAnswer(history));
        QCOMPARE(card.pointCount(), 2);
        std::vector<MarketMover> movers;
        for (int i = 0; i < 7; ++i) {
            MarketMover m;
            m.marketHashName = QStringLiteral("Скин %1").arg(i);
            m.percentChange = i == 0 ? 0.0 : 3.5;
            movers.push_back(m);
        }
        // Declared before the card whose callback refers to it, so it outlives the card.
        QStringList opened;
        MarketTrendsCard trends(movers, 42, [&opened](const QString& name) { opened << name; });
        trends.resize(400, 300);
        trends.show();
        QCOMPARE(trends.lines().size(), MarketTrendsCard::kMostMovers);
        auto* first = trends.lines().front();
        // The first mover has a change of 0.0, and even that must end in a percent sign. The click
        // below then reports "Скин 0", so the first line belongs to the first mover given,
        // although the others changed more.
        QCOMPARE(first->findChild<QLabel*>("mover-change")->text().right(1), QString("%"));
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(opened, QStringList{"Скин 0"});
    }
};

QUANDREL_TEST(TstDashboardSummary);
#include "tst_dashboard_summary.moc"
