// The deal search and the assistant's offers: the request a query becomes, the local filters,
// sorts, counts and the Tradeit reading state, on the loopback fake server.
#include <QtTest>

#include "live_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// The sort is set and the minimum left open, so searches built on this fall under the default bar
// of 15 percent.
DealQuery percentQuery() {
    DealQuery q;
    q.sort = QStringLiteral("percent");
    return q;
}
// Keeps the rows in their order, so one comparison checks both which rows passed and how they were
// sorted.
QStringList namesOf(const QList<BuyRecommendation>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.marketHashName;
    return out;
}
}  // namespace

// Each test function and data row gets its own store and server answers, so reading states and
// batch rules from one row do not reach the next.
class TstShellLiveDeals final : public QObject {
    Q_OBJECT

    LiveFixture _f;
    ShellLive& live() { return *_f.live; }
    FakeServer& server() { return _f.server(); }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    void bar_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<std::optional<double>>("own");
        QTest::addColumn<bool>("kind");
        QTest::addColumn<std::optional<double>>("bar");
        // The "best" sort sets no bar of its own and uses one only if the query names it. Other
        // sorts default to 15, which drops to 5 when the query asks for a kind.
        QTest::newRow("best, no bar") << "best" << std::optional<double>() << false << std::optional<double>();
        QTest::newRow("best with its own") << "best" << std::optional<double>(8) << false << std::optional<double>(8);
        QTest::newRow("plain") << "percent" << std::optional<double>() << false << std::optional<double>(15);
        QTest::newRow("only a kind") << "cheap" << std::optional<double>() << true << std::optional<double>(5);
    }
    void bar() {
        QFETCH(QString, sort);
        QFETCH(std::optional<double>, own);
        QFETCH(bool, kind);
        QFETCH(std::optional<double>, bar);
        DealQuery q;
        q.sort = sort;
        q.minPercent = own;
        if (kind) q.kind = QStringLiteral("knife");
        // barFor() is called on the class and depends on nothing but the query, so this test needs
        // no answers and sends no request.
        QCOMPARE(ShellLive::barFor(q), bar);
    }

    void request() {
        server().answerJson("GET", "/items/buy-recommendations", liveRecs({}));
        // No minimum is given, so this query covers the case in which the bar parameter is left
        // out of the request altogether.
        DealQuery best;
        best.words = {QStringLiteral("ak"), QStringLiteral("redline")};
        best.venues = {QStringLiteral("tradeit")};
        best.maxPrice = 5000;
        // The second argument asks for a verified search, which shows below as verify=1. No limit
        // is passed, and 500 is the one that goes out.
        QVERIFY(settle(live().findDeals(best, true)).ok());
        RecordedRequest r = server().last();
        QCOMPARE(r.queryValue("sort"), QStringLiteral("best"));
        QCOMPARE(r.queryValue("kinds"), QStringLiteral("arbitrage,cycle,sweep"));
        QVERIFY(!r.queryValue("minProfitPercent"));
        // The separate words are joined with a space into one search text.
        QCOMPARE(r.queryValue("search"), QStringLiteral("ak redline"));
        QCOMPARE(r.queryValue("venues"), QStringLiteral("tradeit"));
        // The price bound was given as the whole number 5000 but is sent as a floating-point
        // number, hence the decimal part.
        QCOMPARE(r.queryValue("maxUnitCost"), QStringLiteral("5000.0"));
        QCOMPARE(r.queryValue("excludeSpiked"), QStringLiteral("1"));
        QCOMPARE(r.queryValue("verify"), QStringLiteral("1"));
        QCOMPARE(r.queryValue("limit"), QStringLiteral("500"));
        // The same request from the other side: an unverified search leaves `verify` out instead
        // of sending 0, the plain sort sends a bar and no kinds, and the page limit of 100 is
        // passed through.
        QVERIFY(settle(live().findDealsPage(percentQuery(), false, 100)).ok());
        r = server().last();
        QCOMPARE(r.queryValue("sort"), QStringLiteral("percent"));
        QVERIFY(!r.queryValue("kinds"));
        QCOMPARE(r.queryValue("minProfitPercent"), QStringLiteral("15.0"));
        QVERIFY(!r.queryValue("verify"));
        QCOMPARE(r.queryValue("limit"), QStringLiteral("100"));
    }

    void countAndMore_data() {
        // Filters 1 to 3 are applied by the store after the answer arrives. The server's count of
        // 250 then no longer describes the rows, so the store counts what it kept and says that
        // there may be more.
        QTest::addColumn<int>("filter");  // 0 none, 1 kind, 2 upper bound, 3 kinds left out
        QTest::addColumn<bool>("matched");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("more");
        QTest::newRow("server filters: its count") << 0 << true << 250 << false;
        // Without a count from the server, the 100 rows received are all that is known, and
        // nothing suggests more.
        QTest::newRow("no matched: rows kept") << 0 << false << 100 << false;
        QTest::newRow("a kind: rows kept, more") << 1 << true << 50 << true;
        QTest::newRow("upper profit bound is local") << 2 << true << 60 << true;
        QTest::newRow("kinds left out are local") << 3 << true << 50 << true;
    }
    void countAndMore() {
        QFETCH(int, filter);
        QFETCH(bool, matched);
        QFETCH(int, count);
        QFETCH(bool, more);
        std::vector<Json> recs;
        for (int i = 0; i < 100; ++i) {
            // Odd numbers are knives and even ones rifles, 50 of each. The first 60 rows are at 20
            // percent and the rest at 40, so an upper bound of 30 keeps 60.
            const QString name = i % 2 ? QStringLiteral("★ Karambit | Fade %1").arg(i) : QStringLiteral("AK-47 | X %1").arg(i);
            recs.push_back(liveRec(qPrintable(name), i < 60 ? 20.0 : 40.0));
        }
        Json answer = liveRecs(recs);
        // 250 is larger than the 100 rows sent, so the test can tell the server's count from a
        // count of rows.
        if (matched) answer["matched"] = 250;
        server().answerJson("GET", "/items/buy-recommendations", answer);
        DealQuery q = percentQuery();
        // A minimum of 10 lies below every row, so the lower bar removes none and only the filter
        // under test changes the count.
        q.minPercent = 10;
        if (filter == 1) q.kind = QStringLiteral("knife");
        if (filter == 2) q.maxPercent = 30;
        if (filter == 3) q.kindsOut = {QStringLiteral("knife")};
        const auto out = settle(live().findDealsPage(q, false, 100));
        QVERIFY(out.ok());
        QCOMPARE(int(out.value->count), count);
        QCOMPARE(out.value->more, more);
    }

    void barAndUpperBoundLocally() {
        server().answerJson("GET", "/items/buy-recommendations",
                            liveRecs({liveRec("A", 14.9), liveRec("B", 15.0), liveRec("C", 31), liveRec("D", std::nullopt)}));
        DealQuery q = percentQuery();
        q.maxPercent = 30;
        const auto out = settle(live().findDeals(q));
        // A is under the default bar of 15, C is over the upper bound of 30 and D has no percent.
        // The fake server returns all four whatever was asked, so the store itself must drop them.
        QCOMPARE(namesOf(out.value->rows), QStringList{QStringLiteral("B")});
    }

    void sorts_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("order");
        // Costs are 500 for A, 100 for B and none for C. An absent cost counts as the highest, so
        // C is last when sorting from cheap and first when sorting from dear.
        QTest::newRow("cheap: no cost last") << "cheap" << QStringList{"B", "A", "C"};
        QTest::newRow("dear: no cost first") << "dear" << QStringList{"C", "A", "B"};
        // Weekly sales are 9 for A, 1 for B and 5 for C, so the most sold come first.
        QTest::newRow("popular") << "popular" << QStringList{"A", "C", "B"};
        QTest::newRow("best keeps the server's order") << "best" << QStringList{"A", "B", "C"};
        QTest::newRow("percent") << "percent" << QStringList{"C", "B", "A"};
    }
    void sorts() {
        QFETCH(QString, sort);
        QFETCH(QStringList, order);
        // All percents are above the default bar, so no row is filtered out and only the order
        // varies. They rise from A to C, which makes the percent order the reverse of the
        // server's.
        server().answerJson("GET", "/items/buy-recommendations",
                            liveRecs({liveRec("A", 20, 500, 9), liveRec("B", 30, 100, 1), liveRec("C", 40, std::nullopt, 5)}));
        DealQuery q;
        q.sort = sort;
        const auto out = settle(live().findDeals(q));
        QCOMPARE(namesOf(out.value->rows), order);
    }

    void tradeitReading() {
        Json answer = liveRecs({liveRec("A", 20), liveRec("B", 20)});
        answer["tradeitReading"] = Json{{"names", Json::array({Json{{"name", "C"}, {"etaSeconds", 40}}, Json{{"name", "D"}}})}};
        server().answerJson("GET", "/items/buy-recommendations", answer);
        const QStringList asked{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("E")};
        // Until a first reading has begun, nothing is known about any name, so each one asked for
        // counts as still being read.
        QCOMPARE(live().tradeitStillReading(asked), asked);
        // An unverified search leaves the reading alone.
        QVERIFY(settle(live().findDeals(percentQuery())).ok());
        QVERIFY(!live().tradeitReadingBegun);
        // This stale entry must disappear, which shows that a verified answer replaces the whole
        // map and does not merge into it.
        live().tradeitReading.insert(QStringLiteral("A"), 5);
        QVERIFY(settle(live().findDeals(percentQuery(), true)).ok());
        QVERIFY(live().tradeitReadingBegun);
        QCOMPARE(live().tradeitReading.value("C"), 40);
        // D came without a time and is stored as 0. The default of -1 tells that apart from a name
        // that is not in the map.
        QCOMPARE(live().tradeitReading.value("D", -1), 0);
        QVERIFY(!live().tradeitReading.contains("A"));
        // Once a reading has begun, only names in the map are still being read. A was removed and
        // E never was in it, which leaves C.
        QCOMPARE(live().tradeitStillReading(asked), QStringList{QStringLiteral("C")});
        // A verified answer without a reading leaves the state as it was.
        server().answerJson("GET", "/items/buy-recommendations", liveRecs({liveRec("C", 20)}));
        QVERIFY(settle(live().findDeals(percentQuery(), true)).ok());
        // An answer that says nothing about the reading is not taken as its end, so the 40 seconds
        // for C remain.
        QCOMPARE(live().tradeitReading.value("C"), 40);
    }

    void tradeitBatches_data() {
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<int>("perSkin");
        QTest::addColumn<int>("cooldown");
        // Zero is a valid cooldown but not a valid number per skin, as the next row shows.
        QTest::newRow("valid") << QByteArray(R"({"perSkin":3,"cooldownMinutes":0})") << 3 << 0;
        // The rule is taken whole or not at all. The cooldown of 4 would be fine by itself, yet
        // both values stay at the 5 and 10 the store starts with.
        QTest::newRow("per skin 0 keeps the rule") << QByteArray(R"({"perSkin":0,"cooldownMinutes":4})") << 5 << 10;
        QTest::newRow("negative cooldown") << QByteArray(R"({"perSkin":2,"cooldownMinutes":-1})") << 5 << 10;
        QTest::newRow("too big") << QByteArray(R"({"perSkin":1e40,"cooldownMinutes":1})") << 5 << 10;
        QTest::newRow("a text") << QByteArray(R"({"perSkin":"3","cooldownMinutes":1})") << 5 << 10;
        QTest::newRow("no object") << QByteArray(R"(7)") << 5 << 10;
    }
    void tradeitBatches() {
        QFETCH(QByteArray, rule);
        QFETCH(int, perSkin);
        QFETCH(int, cooldown);
        Json answer = liveRecs({});
        answer["tradeitBatches"] = parseJson(rule);
        server().answerJson("GET", "/items/buy-recommendations", answer);
        // This search is unverified, so the batch rule is taken from plain answers too, unlike the
        // reading state.
        QVERIFY(settle(live().findDeals(percentQuery())).ok());
        QCOMPARE(live().tradeitBatches.perSkin, perSkin);
        QCOMPARE(live().tradeitBatches.cooldownMinutes, cooldown);
    }

    void containerFromTheCollectionWord() {
        server().answerJson("GET", "/items/buy-recommendations", liveRecs({}));
        DealQuery q = percentQuery();
        q.quality.collection = QStringLiteral("cs:go 3");  // said "коллекция", known only as a case
        const auto withIt = settle(live().withContainer(q));
        // No collection fits this text, so the search goes on to the cases and finds one there.
        QCOMPARE(withIt.value->container, std::optional<QString>("CS:GO Weapon Case 3"));
        q.quality.collection = QStringLiteral("kilowatt");
        // The word "kilowatt" fits both a case and a collection. The flag decides between them,
        // and with it off the collection is chosen.
        q.quality.collectionIsCase = true;
        QCOMPARE(settle(live().withContainer(q)).value->container, std::optional<QString>("Kilowatt Case"));
        q.quality.collectionIsCase = false;
        QCOMPARE(settle(live().withContainer(q)).value->container, std::optional<QString>("The Kilowatt Collection"));
        q.quality.collection = QStringLiteral("dust 2");
        QCOMPARE(settle(live().withContainer(q)).value->container, std::optional<QString>("The Dust 2 Collection"));
        q.quality.collection = QStringLiteral("нет такой");
        // An unknown name gives no container, and the call still succeeds.
        QVERIFY(!settle(live().withContainer(q)).value->container);
        q.quality.collection = QStringLiteral("cs:go 3");
        // findDeals() resolves the word by itself. The query passed in has no container, yet the
        // full name reaches the server as the `collection` parameter.
        QVERIFY(settle(live().findDeals(q)).ok());
        QCOMPARE(server().last().queryValue("collection"), QStringLiteral("CS:GO Weapon Case 3"));
    }

    void searchFailureReachesCaller() {
        // A failed search has to reach the caller, because an empty result would read as no deals
        // found.
        server().answer("GET", "/items/buy-recommendations", Reply::empty(500));
        QVERIFY(settle(live().findDeals(percentQuery())).failure<ApiException>());
    }

    void offers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("keys");
        // An offer needs a key, a title and at least one step with a label and something to do,
        // either `ask` or `open`. Each row breaks one of these, and an object in place of the list
        // gives no offers.
        QTest::newRow("no list") << QByteArray(R"({"offers":{}})") << QStringList{};
        QTest::newRow("valid") << QByteArray(R"({"offers":[{"key":"k","title":"T","steps":[{"label":"a","ask":"?"}]}]})") << QStringList{"k"};
        QTest::newRow("steps without label") << QByteArray(R"({"offers":[{"key":"k","title":"T","steps":[{"ask":"?"}]}]})") << QStringList{};
        QTest::newRow("steps without ask or open") << QByteArray(R"({"offers":[{"key":"k","title":"T","steps":[{"label":"a"}]}]})") << QStringList{};
        QTest::newRow("empty key") << QByteArray(R"({"offers":[{"key":"","title":"T","steps":[{"label":"a","open":"sales"}]}]})") << QStringList{};
        QTest::newRow("empty title") << QByteArray(R"({"offers":[{"key":"k","title":"","steps":[{"label":"a","open":"sales"}]}]})") << QStringList{};
        // The number and the entry without a title or steps are skipped one at a time, so the
        // valid offer between them survives.
        QTest::newRow("malformed dropped one by one")
            << QByteArray(R"({"offers":[7,{"key":"a","title":"A","steps":[{"label":"x","open":"s"}]},{"key":"b"}]})") << QStringList{"a"};
    }
    void offers() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, keys);
        QStringList got;
        for (const auto& o : DorudodOffer::listFromJson(parseJson(answer))) got << o.key;
        QCOMPARE(got, keys);
    }

    void offerSteps() {
        const auto offer = DorudodOffer::fromJson(parseJson(
            R"({"key":"k","title":"T","subtitle":3,"steps":[{"label":"a","ask":"q","open":"x"},{"label":"b","open":"sales"},5,{"label":"c","ask":"q2"}]})"));
        QVERIFY(offer);
        // A subtitle that is not a text is dropped, and the offer itself stays valid because the
        // subtitle is optional.
        QVERIFY(!offer->subtitle);
        // The bare 5 among the steps is skipped, which leaves three of the four entries.
        QCOMPARE(offer->steps.size(), 3);
        QVERIFY(offer->steps.at(0).primary);
        QCOMPARE(offer->steps.at(0).ask, std::optional<QString>("q"));
        // The first step carries both `ask` and `open`. The question wins and `open` is left
        // empty, so a step has a single action.
        QVERIFY(!offer->steps.at(0).open);
        QVERIFY(!offer->steps.at(1).primary);
        QCOMPARE(offer->steps.at(1).open, std::optional<QString>("sales"));
        // Only the first step is primary. This one has a question as well, so it is the position
        // that decides and not the kind of action.
        QVERIFY(!offer->steps.at(2).primary);
    }

    void offersOfTheWarmUp() {
        _f.answerTick();
        // These two answers are registered after answerTick() and take the place of its empty
        // ones.
        server().answerJson("GET", "/oracle/offers",
                            parseJson(R"({"offers":[{"key":"k","title":"T","steps":[{"label":"a","ask":"?"}]}]})"));
        server().answerJson("GET", "/accounts/capital", parseJson(R"({"currency":"USD","idle":{"frozenMinor":12.5}})"));
        QVERIFY(settle(live().warmInsights()).ok());
        QCOMPARE(live().offers.size(), 1);
        // The frozen amount is rounded to a whole number, with the half going up: 12.5 becomes 13.
        QCOMPARE(live().idleMinor, std::optional<qint64>(13));
        QCOMPARE(live().idleCurrency, std::optional<QString>("USD"));
    }
};

QUANDREL_TEST(TstShellLiveDeals);
#include "tst_shell_live_deals.moc"
