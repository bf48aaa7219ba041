// The demo's buy board answers its query as the server would: the sorts order the rows, a
// venue keeps that venue's rows and recounts them, the number bounds, the search and the
// toggles narrow them, and the limit cuts them; the story's own counts stay.
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "rest_fixture.h"
#include "services/api_client.h"
#include "services/demo_buy_board.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

using BuyFilters = ApiClient::BuyFilters;

// Gives the data rows one starting point: the sort varies while excludeSpiked stays on, so two
// rows that share a sort differ only by the control set after this call.
BuyFilters demoBoardFilters(const QString& sort) {
    BuyFilters f;
    f.sort = sort;
    f.excludeSpiked = true;
    return f;
}

}  // namespace

// Lets the filters travel through QVariant as a data column. The macro has to stand at global
// scope, outside the unnamed namespace; the BuyFilters alias used by the columns names this same
// type.
Q_DECLARE_METATYPE(ApiClient::BuyFilters)

class TstDemoBuyBoard final : public QObject {
    Q_OBJECT

    RestFixture _rest;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Qt Test calls init and cleanup around each data row as well as each plain test, so fresh()
    // has run before a row's request count is read.
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    // Controls set → the first rows, how many come and the matched count beside the 212.
    void answersFollowTheQuery_data() {
        QTest::addColumn<BuyFilters>("filters");
        // A row's values must have exactly the column types or Qt Test stops with an assertion,
        // hence qint64(34) for matched beside a plain 34 for rows.
        QTest::addColumn<qint64>("limit");
        // Holds the start of the expected order, not the whole list; the rows column says how long
        // the answer is.
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<int>("rows");
        QTest::addColumn<qint64>("matched");
        const QString ssg = QStringLiteral("SSG 08 | Dragonfire (Field-Tested)");
        const QString p90 = QStringLiteral("P90 | Asiimov (Field-Tested)");
        const QString cortex = QStringLiteral("USP-S | Cortex (Field-Tested)");
        const QString vogue = QStringLiteral("Glock-18 | Vogue (Field-Tested)");
        const QString awp = QStringLiteral("AWP | Asiimov (Field-Tested)");
        const QString redline = QStringLiteral("AK-47 | Redline (Field-Tested)");

        // The limit of 150 lies above the 34 rows the spiked filter leaves, so in this row and the
        // other sorts it cuts nothing, and rows and matched are the same number.
        QTest::newRow("best: the story's order") << demoBoardFilters("best") << qint64(150)
                                                 << QStringList{ssg, p90, cortex, vogue} << 34 << qint64(34);
        QTest::newRow("percent") << demoBoardFilters("percent") << qint64(150) << QStringList{ssg, p90, cortex, vogue}
                                 << 34 << qint64(34);
        // Two sorts go in one string, split by a comma. The pair puts Redline second, where weekly
        // alone puts the Printstream, so dropping the second sort would be noticed.
        QTest::newRow("weekly and fastest")
            << demoBoardFilters("weekly,fastest") << qint64(150)
            << QStringList{awp, redline, "AK-47 | Vulcan (Field-Tested)", cortex} << 34 << qint64(34);
        QTest::newRow("weekly")
            << demoBoardFilters("weekly") << qint64(150)
            << QStringList{awp, "M4A1-S | Printstream (Field-Tested)", "★ Gut Knife | Doppler (Factory New)"} << 34
            << qint64(34);
        QTest::newRow("fastest") << demoBoardFilters("fastest") << qint64(150)
                                 << QStringList{"Dreams & Nightmares Case", "AK-47 | Slate (Field-Tested)", cortex} << 34
                                 << qint64(34);
        QTest::newRow("per copy") << demoBoardFilters("per_copy") << qint64(150)
                                  << QStringList{"★ Gut Knife | Doppler (Factory New)", awp} << 34 << qint64(34);

        BuyFilters aim = demoBoardFilters("best");
        aim.venues = {"aim-market"};
        // All five names are listed for five rows, so this row pins the venue's complete order.
        QTest::newRow("Aim Market") << aim << qint64(150)
                                    << QStringList{"AUG | Momentum (Field-Tested)", awp, redline,
                                                   "Glock-18 | Water Elemental (Minimal Wear)",
                                                   "MP9 | Starlight Protector (Field-Tested)"}
                                    << 5 << qint64(5);
        BuyFilters two = demoBoardFilters("best");
        // A second venue widens the answer from 5 rows to 9, and the AUG that led Aim Market alone
        // now comes fourth.
        two.venues = {"aim-market", "avan"};
        QTest::newRow("Aim Market and Avan") << two << qint64(150) << QStringList{p90, cortex, vogue, "AUG | Momentum (Field-Tested)"}
                                             << 9 << qint64(9);

        BuyFilters dear = demoBoardFilters("best");
        // The bound is in whole units while the answers carry minor ones: 1000 here is the 100000
        // that the test compares unitCostMinor with.
        dear.minUnitCost = 1000;
        QTest::newRow("price from 1000") << dear << qint64(150)
                                         << QStringList{ssg, "AK-47 | Bloodsport (Field-Tested)",
                                                        "Desert Eagle | Code Red (Field-Tested)"}
                                         << 19 << qint64(19);
        BuyFilters cheap = demoBoardFilters("best");
        cheap.maxUnitCost = 200;
        QTest::newRow("price to 200") << cheap << qint64(150)
                                      << QStringList{cortex, "Galil AR | Chromatic Aberration (Field-Tested)",
                                                     "MAC-10 | Neon Rider (Field-Tested)"}
                                      << 6 << qint64(6);
        BuyFilters search = demoBoardFilters("best");
        // The words are in lower case and not adjacent in "AK-47 | Redline", and they also find
        // the StatTrak name, which starts with neither.
        search.search = QStringLiteral("ak redline");
        QTest::newRow("search") << search << qint64(150)
                                << QStringList{redline, "StatTrak™ AK-47 | Redline (Field-Tested)"} << 2 << qint64(2);
        BuyFilters rising = demoBoardFilters("best");
        rising.onlyRising = true;
        QTest::newRow("only rising") << rising << qint64(150) << QStringList{p90, cortex, vogue} << 17 << qint64(17);
        // Three rows come back but matched stays 34: the count is taken before the limit cuts the
        // list.
        QTest::newRow("limit") << demoBoardFilters("best") << qint64(3) << QStringList{ssg, p90, cortex} << 3
                               << qint64(34);
    }
    void answersFollowTheQuery() {
        QFETCH(BuyFilters, filters);
        QFETCH(qint64, limit);
        QFETCH(QStringList, first);
        QFETCH(int, rows);
        QFETCH(qint64, matched);
        // The client is given the test server's address, yet the request count below must be zero:
        // the demo has to answer without reaching it.
        auto demo = demoClient(_rest.server->baseUrl());
        auto out = settle(demo->getBuyRecommendations(limit, filters));
        if (!out.ok()) QFAIL(qPrintable(failureSaid(out)));
        const BuyRecommendationsResult answer = *out.value;
        QStringList names;
        for (const BuyRecommendation& r : answer.recommendations) names << r.marketHashName;
        // mid() gives a shorter list when fewer rows came, so a short answer fails the comparison
        // instead of reading past the end.
        QCOMPARE(names.mid(0, first.size()), first);
        QCOMPARE(int(answer.recommendations.size()), rows);
        // Comparing optionals makes an absent count fail as well as a wrong one.
        QCOMPARE(answer.matched, std::optional<qint64>(matched));
        QCOMPARE(answer.totalCandidates, std::optional<qint64>(212));
        QCOMPARE(int(_rest.server->requests().size()), 0);
        // A row without a cost counts as 0 and so fails the bound too.
        if (filters.minUnitCost)
            for (const BuyRecommendation& r : answer.recommendations) QVERIFY(r.unitCostMinor.value_or(0) >= 100000);
    }

    // An answer the story holds for exactly one query is its own; anything but the board goes
    // as stored.
    void storedAnswersStayAsTheyAre() {
        // The file is edited as a local copy, so the added answer stays within this test.
        Json file = demoFile();
        Json own = Json::object();
        own["recommendations"] = Json::array({Json{{"marketHashName", "Only this"}}});
        own["matched"] = 1;
        file["answers"]["GET /items/buy-recommendations?sort=weekly"] = own;
        const auto server = DemoServer::fromJson(file);
        const auto [status, body] = server->answer("GET", "/items/buy-recommendations", {{"sort", "weekly"}});
        QCOMPARE(status, 200);
        QCOMPARE(body.at("recommendations").size(), std::size_t(1));
        // The sort and limit given here must have no effect: the accounts come back whole, equal
        // to the stored answer.
        const auto [otherStatus, accounts] = server->answer("GET", "/accounts", {{"sort", "weekly"}, {"limit", "1"}});
        QCOMPARE(otherStatus, 200);
        QCOMPARE(accounts, file["answers"]["GET /accounts"]);
        // A body that is not an object has no recommendations to sort; it has to come back as the
        // array it was.
        QVERIFY(demoBuyBoardAnswer(Json::array(), {{"sort", "weekly"}}).is_array());
    }
};

QUANDREL_TEST(TstDemoBuyBoard);
#include "tst_demo_buy_board.moc"
