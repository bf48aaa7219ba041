// The deals object's state over the fake server: the saved kinds, the request each choice of
// kinds and orders sends, the cache key, taking an answer (narrowing, local orders, the count),
// the forecast share, failures over shown rows, overtaken loads, and the copies made of it.
#include <QtTest>
#include <cmath>
#include <limits>

#include "deals_fixture.h"
#include "objects/framework/trade_cache.h"
#include "platform/launcher.h"
#include "test_metatypes.h"
#include "test_registry.h"

using namespace quandrel;
using test::Reply;

namespace {

// Reads the bytes as UTF-8 whatever the locale, so Cyrillic labels and the expected cache keys
// compare as text.
QString dsU8(const char* text) { return QString::fromUtf8(text); }

// Keeps the order of the rows and any repeats, so one comparison of names checks both which rows
// were kept and how they were sorted.
QStringList dsNames(const QList<BuyRecommendation>& rows) {
    QStringList out;
    for (const BuyRecommendation& r : rows) out << r.marketHashName;
    return out;
}

// Builds the result through fromJson, the way an answer's body is read, so takeResult() can be
// tried without a request. Without a matched count, nullopt is passed on to dealsAnswer().
BuyRecommendationsResult dsResult(const std::vector<Json>& recs, std::optional<qint64> matched = std::nullopt) {
    return BuyRecommendationsResult::fromJson(test::dealsAnswer(recs, matched));
}

// The query of a request as "key=value" texts, in the order sent, without the limit.
QStringList dsQuery(const test::RecordedRequest& r) {
    // The limit is left out so that the tables of sentParameters() list only sort, flags and
    // kinds; that test checks the limit on its own.
    QStringList out;
    for (const auto& [k, v] : r.query)
        if (k != QLatin1String("limit")) out << k + QLatin1Char('=') + v;
    return out;
}

}  // namespace

// Most tests follow one path: register an answer, start a state, act on it inside nextLoad(),
// which waits for the load the action sets off, then read the state's fields and the requests the
// server recorded. Tests of pure state, such as the key, the narrowing or the clamping, build a
// DealsObjectState by hand and never start it, so they need no answer at all.
class TstDealsState final : public QObject {
    Q_OBJECT
    test::DealsFixture _f;

    // The answer is registered before the state starts, because starting already sends the first
    // list request. It stays in place for later loads: dropAsk() gets its two rows from the same
    // answer the first load took. Callers check the returned pointer before they use it.
    std::unique_ptr<DealsObjectState> startedOn(const Json& answer, DealsObject d = {}) {
        _f.server().answerJson("GET", test::kDealsPath, answer);
        return _f.started(std::move(d));
    }

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test and around each row of a data table, so a
    // row starts from a fresh fixture. sentParameters() leans on this when it expects exactly one
    // request.
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // Pins the ids and their order. The ids are what the preferences hold and what the other tests
    // pass to tapKind() and chooseOrder(), so a renamed id would also orphan kinds already saved.
    // The list comparisons come first: they return on failure, before a missing kind could be
    // dereferenced below.
    void tables() {
        QStringList kinds, orders;
        for (const DealKind& k : dealKinds()) kinds << k.id;
        // A star marks a local order, one sorted in the app over rows already held; the others are
        // sent to the server as a sort.
        for (const DealOrder& o : dealOrders()) orders << o.id + (o.local ? QStringLiteral("*") : QString());
        QCOMPARE(kinds, (QStringList{"arbitrage", "sweep", "cycle", "pump", "flip", "swap"}));
        QCOMPARE(orders, (QStringList{"best", "percent", "per_copy", "weekly", "fastest", "cheap*", "dear*", "popular*"}));
        QCOMPARE(dealKindOf(QStringLiteral("swap"))->label, dsU8("Обмен через Tradeit"));
        QCOMPARE(dealKindOf(QStringLiteral("pump"))->colour, QRgb(0xFF2EE6F0));
    }

    void restoredKinds_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("junk and repeats dropped, order kept")
            << true << QStringList{"swap", "junk", "swap", "pump"} << QStringList{"swap", "pump"};
        // Ids match by exact case, so "ARBITRAGE" counts as junk. With no known id left the
        // default three come back, the same as for an empty list or nothing saved.
        QTest::newRow("no kind at all") << true << QStringList{"junk", "ARBITRAGE"} << QStringList{"arbitrage", "sweep", "cycle"};
        QTest::newRow("empty list") << true << QStringList{} << QStringList{"arbitrage", "sweep", "cycle"};
        QTest::newRow("nothing saved") << false << QStringList{} << QStringList{"arbitrage", "sweep", "cycle"};
        QStringList thousand;
        // Even numbers give "flip" and odd ones a junk text, so 500 repeats and 500 unknown texts
        // come before the single "cycle". Two kinds must remain, in the order of their first
        // appearance.
        for (int i = 0; i < 1000; ++i) thousand << (i % 2 ? QStringLiteral("junk%1").arg(i) : QStringLiteral("flip"));
        thousand << QStringLiteral("cycle");
        QTest::newRow("a thousand saved texts") << true << thousand << QStringList{"flip", "cycle"};
    }
    void restoredKinds() {
        QFETCH(bool, stored);
        QFETCH(QStringList, saved);
        QFETCH(QStringList, kinds);
        // Saved before the state is made, since the kinds are read while it starts.
        if (stored) _f.prefs().setStringList(kDealKindsKey, saved);
        // Taken after the write above and kept as an optional, so a state that wrote its default
        // kinds back into empty preferences would show up as a difference.
        const std::optional<QStringList> before = _f.prefs().stringList(kDealKindsKey);
        auto s = startedOn(test::dealsAnswer({}));
        QVERIFY(s);
        QCOMPARE(s->kinds, kinds);
        // Restoring reads; it never writes.
        QCOMPARE(_f.prefs().stringList(kDealKindsKey), before);
    }

    // Kinds given with the object win over the saved ones, and starting leaves the saved ones
    // alone: "swap" stays in the preferences while the state shows "pump". Only the later tap
    // replaces the saved list.
    void givenKindsNeitherReadNorWritten() {
        _f.prefs().setStringList(kDealKindsKey, {QStringLiteral("swap")});
        DealsObject d;
        d.kinds = QStringList{QStringLiteral("pump")};
        auto s = startedOn(test::dealsAnswer({}), d);
        QVERIFY(s);
        QCOMPARE(s->kinds, QStringList{"pump"});
        QCOMPARE(_f.prefs().stringList(kDealKindsKey), QStringList{"swap"});
        // A chip writes, in the set's order.
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->tapKind(QStringLiteral("arbitrage")); }));
        // The tapped kind goes to the end, although the table of kinds puts arbitrage before pump.
        QCOMPARE(s->kinds, (QStringList{"pump", "arbitrage"}));
        QCOMPARE(_f.prefs().stringList(kDealKindsKey), (QStringList{"pump", "arbitrage"}));
    }

    // A tap means different things by order. Under "best" it takes a kind out or puts it in, but
    // never empties the set. Under another server order it brings "best" back and makes sure the
    // tapped kind is in the set, so a kind that is already there stays.
    void kindChipRule() {
        auto s = startedOn(test::dealsAnswer({}));
        QVERIFY(s);
        // Taking out the only kind does nothing at all: no load either.
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->tapKind(QStringLiteral("sweep")); }));
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->tapKind(QStringLiteral("cycle")); }));
        QCOMPARE(s->kinds, QStringList{"arbitrage"});
        // Counted before the tap so that the comparison below proves no request went out. The tap
        // itself is not wrapped in nextLoad(), because no load will end.
        const auto asks = _f.listAsks().size();
        s->tapKind(QStringLiteral("arbitrage"));
        QCOMPARE(s->kinds, QStringList{"arbitrage"});
        QVERIFY(!s->busy());
        QCOMPARE(_f.listAsks().size(), asks);
        // Under another order a tapped kind comes in and "best" comes back.
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->chooseOrder(QStringLiteral("weekly")); }));
        // Arbitrage is already the only kind here. Under "weekly" the tap does not try to take it
        // out: it only returns the order to "best", and a load follows.
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->tapKind(QStringLiteral("arbitrage")); }));
        QCOMPARE(s->sorts, QStringList{"best"});
        QCOMPARE(s->kinds, QStringList{"arbitrage"});
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->chooseOrder(QStringLiteral("weekly")); }));
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->tapKind(QStringLiteral("flip")); }));
        QCOMPARE(s->sorts, QStringList{"best"});
        QCOMPARE(s->kinds, (QStringList{"arbitrage", "flip"}));
    }

    void sentParameters_data() {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("query");
        // The state holds arbitrage, sweep, cycle, but the request sends them sorted by name.
        // Sweep is among them, so noSweep is not sent.
        QTest::newRow("default three under best")
            << QStringList{"arbitrage", "sweep", "cycle"} << dsU8("best")
            << QStringList{"sort=best", "excludeSpiked=1", "kinds=arbitrage,cycle,sweep"};
        QTest::newRow("arbitrage alone") << QStringList{"arbitrage"} << dsU8("best")
                                         << QStringList{"sort=best", "excludeSpiked=1", "noSweep=1", "kinds=arbitrage"};
        // Pump alone has a flag of its own, as cycle has below, and then no kinds text is sent.
        // noSweep goes along because sweep is not chosen.
        QTest::newRow("pump alone") << QStringList{"pump"} << dsU8("best")
                                    << QStringList{"sort=best", "excludeSpiked=1", "onlyPump=1", "noSweep=1"};
        QTest::newRow("cycle alone") << QStringList{"cycle"} << dsU8("best")
                                     << QStringList{"sort=best", "excludeSpiked=1", "onlyCycle=1", "noSweep=1"};
        // All kinds together mean no restriction, so neither kinds nor any flag about them is
        // sent.
        QTest::newRow("all six") << QStringList{"arbitrage", "sweep", "cycle", "pump", "flip", "swap"} << dsU8("best")
                                 << QStringList{"sort=best", "excludeSpiked=1"};
        // Kinds apply to the "best" order only. Under percent the chosen arbitrage stays in the
        // state but leaves no trace in the request.
        QTest::newRow("percent: no kinds, no noSweep")
            << QStringList{"arbitrage"} << dsU8("percent") << QStringList{"sort=percent", "excludeSpiked=1"};
    }
    void sentParameters() {
        QFETCH(QStringList, kinds);
        QFETCH(QString, sort);
        QFETCH(QStringList, query);
        // Kinds and sort go in with the object instead of through taps, so the very first request
        // must already carry them and the test can demand a single one.
        DealsObject d;
        d.kinds = kinds;
        d.query.sort = sort;
        auto s = startedOn(test::dealsAnswer({}), d);
        QVERIFY(s);
        const auto asks = _f.listAsks();
        QCOMPARE(asks.size(), size_t(1));
        QStringList got = dsQuery(asks.back());
        // Both lists are sorted, so the test fixes which parameters are sent and with what values,
        // not their order.
        std::sort(got.begin(), got.end());
        std::sort(query.begin(), query.end());
        QCOMPARE(got, query);
        QCOMPARE(asks.back().queryValue(QStringLiteral("limit")), QString("150"));
    }

    void everyFilterSent() {
        auto s = startedOn(test::dealsAnswer({}));
        QVERIFY(s);
        // All fields are set within one change(), which loads after the function has run, so the
        // last recorded request carries the whole set.
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] {
            s->change([](DealsObjectState& st) {
                st.venues = {QStringLiteral("waxpeer"), QStringLiteral("avan")};
                st.rarities = {SkinRarity::covert, SkinRarity::milSpec};
                st.minPercent = 12.5;
                st.minPrice = 100;
                st.maxPrice = 500;
                st.minSalesPerWeek = 3;
                st.minProfitPerCopy = 20;
                st.onlyRising = st.excludeTracked = st.onlyWatched = true;
                st.excludeSpiked = false;
                // The spaces around the search and the collection are there on purpose: the
                // request must trim them, while the key compared at the end keeps the texts as
                // typed.
                st.search = QStringLiteral("  ak redline ");
                st.q.container = QStringLiteral(" The Huntsman Collection ");
            });
        }));
        const test::RecordedRequest r = _f.listAsks().back();
        QCOMPARE(r.queryValue("venues"), QString("avan,waxpeer"));
        QCOMPARE(r.queryValue("rarities"), QString("covert,milSpec"));
        QCOMPARE(r.queryValue("minProfitPercent"), QString("12.5"));
        // Whole numbers are sent with one decimal, so 100 goes out as "100.0"; the cache key
        // writes them the same way.
        QCOMPARE(r.queryValue("minUnitCost"), QString("100.0"));
        QCOMPARE(r.queryValue("maxUnitCost"), QString("500.0"));
        QCOMPARE(r.queryValue("minSalesPerWeek"), QString("3.0"));
        QCOMPARE(r.queryValue("minProfitPerCopy"), QString("20.0"));
        QCOMPARE(r.queryValue("onlyRising"), QString("1"));
        QCOMPARE(r.queryValue("excludeTracked"), QString("1"));
        QCOMPARE(r.queryValue("onlyWatched"), QString("1"));
        // A flag that is off is left out of the request, not sent as 0.
        QCOMPARE(r.queryValue("excludeSpiked"), std::nullopt);
        QCOMPARE(r.queryValue("search"), QString("ak redline"));
        QCOMPARE(r.queryValue("collection"), QString("The Huntsman Collection"));
        // The key keeps insertion order; the request sorts.
        QCOMPARE(s->key(), dsU8("deals:best|arbitrage,sweep,cycle|waxpeer,avan|12.5|100.0|500.0|3.0|20.0|covert,milSpec|"
                                "false|true|true|true|  ak redline |150| The Huntsman Collection "));
    }

    void defaultKey() {
        // The key comes from the fields alone, so a state that was never started is enough. An
        // unset number or collection is written as "null", while empty lists and an empty search
        // leave nothing between the bars.
        DealsObjectState s(DealsObject{});
        QCOMPARE(s.key(), dsU8("deals:best|arbitrage,sweep,cycle||null|null|null|null|null||true|false|false|false||150|null"));
        s.maxPrice = 500;
        s.askOrder = QStringLiteral("cheap");  // a local order is no part of the key
        // Only the sixth part, the maximum price, differs from the first key. Were the local order
        // in the key, choosing "cheap" would miss the stored answer and ask the server again.
        QCOMPARE(s.key(), dsU8("deals:best|arbitrage,sweep,cycle||null|null|500.0|null|null||true|false|false|false||150|null"));
    }

    void serverSorts_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("sorts");
        // The state starts with "best", and the first other sort replaces it; further ones are
        // added behind. Choosing a sort again takes it out, unless it is the last one.
        QTest::newRow("percent, per copy") << QStringList{"percent", "per_copy"} << QStringList{"percent", "per_copy"};
        QTest::newRow("per copy again") << QStringList{"percent", "per_copy", "per_copy"} << QStringList{"percent"};
        QTest::newRow("the last stays") << QStringList{"percent", "per_copy", "per_copy", "percent"} << QStringList{"percent"};
        // Choosing "best" clears percent and weekly at once, as it is never combined with others
        // through chooseOrder().
        QTest::newRow("best stands alone") << QStringList{"percent", "weekly", "best"} << QStringList{"best"};
        QTest::newRow("best itself again") << QStringList{"best", "best"} << QStringList{"best"};
    }
    void serverSorts() {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, sorts);
        auto s = startedOn(test::dealsAnswer({}));
        QVERIFY(s);
        // A load ends after each choice, even one that leaves the sorts as they were, such as
        // "best" chosen twice. A tap on the only kind in kindChipRule() differs: it starts no
        // load.
        for (const QString& id : chosen) QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->chooseOrder(id); }));
        QCOMPARE(s->sorts, sorts);
        // What the fetch sends (a key asked before is served from the cache).
        QCOMPARE(s->filters().sort, sorts.join(u','));
    }

    void localOrderFromTheCache() {
        // The third value is the cost and the fourth the sales. B gets no cost of its own and
        // sorts as dearer than D's 900, so it comes last under "cheap" and first under "dear".
        auto s = startedOn(test::dealsAnswer({test::dealJson("A", 10, 500), test::dealJson("B", 20),
                                              test::dealJson("C", 30, 100), test::dealJson("D", 5, 900, 40)}));
        QVERIFY(s);
        const auto asks = _f.listAsks().size();
        // A local order still runs through a load, which is why nextLoad() can wait for it, but
        // the key is unchanged and the stored answer serves it.
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->chooseOrder(QStringLiteral("cheap")); }));
        QCOMPARE(dsNames(*s->rows), (QStringList{"C", "A", "D", "B"}));
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->chooseOrder(QStringLiteral("dear")); }));
        QCOMPARE(dsNames(*s->rows), (QStringList{"B", "D", "A", "C"}));
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->chooseOrder(QStringLiteral("popular")); }));
        QCOMPARE(dsNames(*s->rows).first(), QString("D"));
        QCOMPARE(_f.listAsks().size(), asks);  // served from the cache
        // A server sort drops the local order.
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->chooseOrder(QStringLiteral("percent")); }));
        QCOMPARE(s->askOrder, std::nullopt);
        // The rows are back in the order of the answer, though their percents are 10, 20, 30 and
        // 5. So a server sort is not repeated in the app, and the local sorts before it did not
        // disturb the answer's order.
        QCOMPARE(dsNames(*s->rows), (QStringList{"A", "B", "C", "D"}));
    }

    void taking_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<double>("maxPercent");  // NaN: none
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("atLeast");
        const double none = std::numeric_limits<double>::quiet_NaN();
        // With nothing narrowed in the app, the count is the server's matched number, 412, and not
        // the three rows that came.
        QTest::newRow("no narrowing: matched counts")
            << QString() << QStringList{} << none << 150 << QStringList{"★ Karambit | Fade (Factory New)", "AK-47 | Redline (Field-Tested)", "Glock-18 | Fade (Factory New)"} << qint64(412) << false;
        QTest::newRow("knife: kept rows, below the limit")
            << dsU8("knife") << QStringList{} << none << 150 << QStringList{"★ Karambit | Fade (Factory New)"} << qint64(1) << false;
        // Three rows came under a limit of 3, so more knives may lie beyond the answer. The count
        // of one kept row is then only a lower bound. In the row above, three rows under a limit
        // of 150 are all there is, and the count is exact.
        QTest::newRow("knife: the answer filled the limit")
            << dsU8("knife") << QStringList{} << none << 3 << QStringList{"★ Karambit | Fade (Factory New)"} << qint64(1) << true;
        QTest::newRow("names")
            << QString() << QStringList{"Glock-18 | Fade (Factory New)"} << none << 150 << QStringList{"Glock-18 | Fade (Factory New)"} << qint64(1) << false;
        // Karambit at 20 percent is dropped by the maximum of 15, yet the count stays at the
        // matched 412 instead of falling to 2, unlike narrowing by kind or by names.
        QTest::newRow("max percent alone is no local narrowing")
            << QString() << QStringList{} << 15.0 << 150 << QStringList{"AK-47 | Redline (Field-Tested)", "Glock-18 | Fade (Factory New)"} << qint64(412) << false;
    }
    void taking() {
        QFETCH(QString, kind);
        QFETCH(QStringList, names);
        QFETCH(double, maxPercent);
        QFETCH(int, limit);
        QFETCH(QStringList, kept);
        QFETCH(qint64, count);
        QFETCH(bool, atLeast);
        // Never started: takeResult() is called by hand, so the narrowing and the count are tested
        // without a server or a cache.
        DealsObjectState s(DealsObject{});
        if (!kind.isEmpty()) s.q.kind = kind;
        s.q.names = names;
        // The column is a plain double, so NaN stands for no maximum. It must not reach the state,
        // where a percent would be compared with it.
        if (!std::isnan(maxPercent)) s.q.maxPercent = maxPercent;
        s.limit = limit;
        s.takeResult(dsResult({test::dealJson("★ Karambit | Fade (Factory New)", 20),
                               test::dealJson("AK-47 | Redline (Field-Tested)", 10),
                               test::dealJson("Glock-18 | Fade (Factory New)")},
                              412));
        QCOMPARE(dsNames(*s.rows), kept);
        QCOMPARE(s.count, count);
        QCOMPARE(s.countAtLeast, atLeast);
        // Narrowing acts on rows alone; the stored result keeps all three recommendations.
        QCOMPARE(s.result->recommendations.size(), 3);
    }

    void badRows() {
        // Rows with a NaN percent or sales, no cost and no currency sort and count without a fault.
        Json odd = test::dealJson("X");
        odd.erase("currency");
        BuyRecommendationsResult answer = dsResult({odd, test::dealJson("N", 1, 300), test::dealJson("Y", 10, 100, 3)});
        // Set after parsing, since JSON has no way to write NaN.
        answer.recommendations[1].lisSkinsNetProfitPercent = std::numeric_limits<double>::quiet_NaN();
        answer.recommendations[1].salesPerWeek = std::numeric_limits<double>::quiet_NaN();
        DealsObjectState s(DealsObject{});
        // NaN compares false with every number, so a plain less-than over the sales would break
        // the strict weak ordering that std::sort requires. Y, with sales of 3, must still come
        // first.
        s.askOrder = QStringLiteral("popular");
        s.takeResult(answer);
        QCOMPARE(s.rows->size(), 3);
        QCOMPARE(s.rows->first().marketHashName, QString("Y"));
        // Under a maximum percent a percent that is no number is left out.
        s.q.maxPercent = 50;
        s.takeResult(answer);
        QCOMPARE(dsNames(*s.rows), (QStringList{"Y", "X"}));
        s.askOrder = QStringLiteral("cheap");
        // The maximum of 50 percent is still set here. All 5000 rows stay although the state's
        // limit is 150: the limit bounds what is asked for, and takeResult() does not cut an
        // answer down to it.
        s.takeResult(dsResult(test::manyDeals(5000)));
        QCOMPARE(s.rows->size(), 5000);
        QCOMPARE(s.count, 5000);
    }

    void narrowed_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("narrowed");
        // Choosing other kinds does not count as narrowing; each name in the next list must.
        for (const char* w : {"kinds"}) QTest::newRow(w) << dsU8(w) << false;
        for (const char* w : {"percent", "two sorts", "ask order", "venues", "min percent", "min price", "max price", "weekly",
                              "per copy", "rarity", "spiked shown", "rising", "tracked", "watched", "search", "query kind",
                              "names", "collection"})
            QTest::newRow(w) << dsU8(w) << true;
    }
    void narrowed() {
        QFETCH(QString, what);
        QFETCH(bool, narrowed);
        DealsObjectState s(DealsObject{});
        QVERIFY(!s.narrowed());
        // One setter for each row name, and only the one fetched is run, so each field is shown to
        // count by itself on an otherwise default state. "two sorts" still holds "best", yet a
        // second sort beside it is enough.
        const QHash<QString, std::function<void()>> set{
            {"kinds", [&] { s.kinds = {QStringLiteral("swap")}; }},
            {"percent", [&] { s.sorts = {QStringLiteral("percent")}; }},
            {"two sorts", [&] { s.sorts = {QStringLiteral("best"), QStringLiteral("weekly")}; }},
            {"ask order", [&] { s.askOrder = QStringLiteral("dear"); }},
            {"venues", [&] { s.venues = {QStringLiteral("avan")}; }},
            {"min percent", [&] { s.minPercent = 1; }},
            {"min price", [&] { s.minPrice = 1; }},
            {"max price", [&] { s.maxPrice = 1; }},
            {"weekly", [&] { s.minSalesPerWeek = 1; }},
            {"per copy", [&] { s.minProfitPerCopy = 1; }},
            {"rarity", [&] { s.rarities = {SkinRarity::covert}; }},
            {"spiked shown", [&] { s.excludeSpiked = false; }},
            {"rising", [&] { s.onlyRising = true; }},
            {"tracked", [&] { s.excludeTracked = true; }},
            {"watched", [&] { s.onlyWatched = true; }},
            {"search", [&] { s.search = QStringLiteral("ak"); }},
            {"query kind", [&] { s.q.kind = QStringLiteral("knife"); }},
            {"names", [&] { s.q.names = {QStringLiteral("A")}; }},
            {"collection", [&] { s.q.container = QStringLiteral("C"); }},
        };
        // A name without an entry gives an empty std::function, and calling that throws. A new row
        // therefore needs its setter in the map above.
        set.value(what)();
        QCOMPARE(s.narrowed(), narrowed);
    }

    void scoreShare_data() {
        QTest::addColumn<qint64>("scored");
        QTest::addColumn<qint64>("forecast");
        QTest::addColumn<qint64>("realised");
        QTest::addColumn<std::optional<qint64>>("share");
        // Fewer than five scored deals give no share, even with money on both sides. A forecast of
        // zero gives none either, which also keeps it out of the division.
        QTest::newRow("four scored") << qint64(4) << qint64(2000) << qint64(1850) << std::optional<qint64>();
        QTest::newRow("no forecast money") << qint64(9) << qint64(0) << qint64(1850) << std::optional<qint64>();
        // Realised over forecast in whole percent: 1850 * 100 / 2000 = 92.5, rounded to 93. The
        // rows below do the same with 45.5 to 46 and -45.5 to -46, so halves go away from zero.
        QTest::newRow("five scored") << qint64(5) << qint64(2000) << qint64(1850) << std::optional<qint64>(93);
        QTest::newRow("a half rounds up") << qint64(5) << qint64(200) << qint64(91) << std::optional<qint64>(46);
        QTest::newRow("a negative half rounds away") << qint64(5) << qint64(200) << qint64(-91) << std::optional<qint64>(-46);
    }
    void scoreShare() {
        QFETCH(qint64, scored);
        QFETCH(qint64, forecast);
        QFETCH(qint64, realised);
        QFETCH(std::optional<qint64>, share);
        _f.server().answerJson("GET", QStringLiteral("/items/forecast-score"),
                               Json{{"scored", scored}, {"forecastNetMinor", forecast}, {"realisedNetMinor", realised}});
        auto s = startedOn(test::dealsAnswer({}));
        QVERIFY(s);
        // The forecast has a request of its own, which may land after the list's load has ended,
        // so the test polls for it.
        QTRY_VERIFY(s->forecast.has_value());
        QCOMPARE(s->scoreShare(), share);
    }

    // The scorecard and the forecast score are read apart from each other: the 500 on the forecast
    // leaves that field empty, while the scorecard is still taken.
    void scorecardOnlyWhenEnabled() {
        _f.server().answerJson("GET", QStringLiteral("/items/venue-scorecard"),
                               Json{{"enabled", true}, {"venues", Json::array()}});
        _f.server().answerJson("GET", QStringLiteral("/items/forecast-score"), Json::object(), 500);
        auto s = startedOn(test::dealsAnswer({}));
        QVERIFY(s);
        QTRY_VERIFY(s->scorecard.has_value());
        QVERIFY(!s->forecast);
        // Read once for ten minutes: a second panel asks again for the list, not for these.
        auto again = _f.started();
        QVERIFY(again);
        QTRY_COMPARE(_f.server().count("GET", QStringLiteral("/items/venue-scorecard")), 1);
    }

    void failures() {
        // No rows yet: the failure is kept; the retry takes the answer.
        _f.server().answerSequence("GET", test::kDealsPath,
                                   {Reply::json(Json{{"message", "down"}}, 503), Reply::json(test::dealsAnswer({test::dealJson("A", 10)}, 1)),
                                    Reply::json(Json{{"message", "down"}}, 503), Reply::json(test::dealsAnswer({test::dealJson("B", 10)}, 1))});
        // Started through the fixture directly, as startedOn() would register a fixed answer over
        // the sequence.
        auto s = _f.started();
        QVERIFY(s);
        QVERIFY(s->error());
        QVERIFY(!s->rows);
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { launch(s->load()); }));
        QVERIFY(!s->error());
        QCOMPARE(dsNames(*s->rows), QStringList{"A"});
        // Over shown rows a refresh that fails keeps them and says so; the next answer clears it.
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { launch(s->load(true)); }));
        QCOMPARE(dsNames(*s->rows), QStringList{"A"});
        QVERIFY(s->staleError.has_value());
        QVERIFY(!s->staleError->isEmpty());
        QVERIFY(!s->error());
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { launch(s->load(true)); }));
        QCOMPARE(s->staleError, std::nullopt);
        QCOMPARE(dsNames(*s->rows), QStringList{"B"});
    }

    // Rows handed over with the object are on screen before the first load. When that load fails,
    // the rows stay and no stale note appears, whereas the failed load(true) over shown rows in
    // failures() does leave one.
    void silentFailureChangesNothing() {
        _f.server().answerSequence("GET", test::kDealsPath, {Reply::json(Json{{"message", "down"}}, 503)});
        DealsObject d;
        d.initial = DealsFirstPage{{BuyRecommendation::fromJson(test::dealJson("Kept", 10))}, 1, false};
        auto s = _f.started(d);
        QVERIFY(s);
        QCOMPARE(dsNames(*s->rows), QStringList{"Kept"});
        QCOMPARE(s->staleError, std::nullopt);
        QVERIFY(!s->error());
        QVERIFY(!s->busy());
    }

    void startsFromTheCache() {
        auto first = startedOn(test::dealsAnswer({test::dealJson("A", 10)}, 7));
        QVERIFY(first);
        // From here a list request would be held under "later", so the held count at the end tells
        // whether the second state asked the server.
        _f.server().answer("GET", test::kDealsPath, Reply::json(test::dealsAnswer({})).held("later"));
        // Built and started by hand, because the rows have to be looked at between start() and the
        // end of the load, which _f.started() would wait out.
        auto second = std::make_unique<DealsObjectState>(DealsObject{});
        // Connected before start(), as the load may end while start() is still running. For the
        // same reason the signal count is checked before wait(), which only notices signals that
        // come after it is called.
        QSignalSpy ended(second.get(), &DealsObjectState::loadEnded);
        second->start();
        // Shown at once from the stored answer, before any request.
        QCOMPARE(dsNames(*second->rows), QStringList{"A"});
        QCOMPARE(second->count, 7);
        QVERIFY(ended.count() > 0 || ended.wait(10000));  // the cached answer is young: no request
        QCOMPARE(_f.server().heldCount("later"), 0);
    }

    void overtakenLoad() {
        _f.server().answer("GET", test::kDealsPath, Reply::json(test::dealsAnswer({test::dealJson("Start", 1)})));
        auto s = _f.started();
        QVERIFY(s);
        // Each request gets one row named after its own search and is held under that text, so the
        // test decides which load is answered first and can tell from the row whose answer was
        // taken.
        _f.server().on("GET", test::kDealsPath, [](const test::RecordedRequest& r) {
            const QString search = r.queryValue("search").value_or(QString());
            return Reply::json(test::dealsAnswer({test::dealJson(search, 1)})).held(search);
        });
        s->change([](DealsObjectState& st) { st.search = QStringLiteral("old"); });
        // The old request must have reached the server before the next change; otherwise there
        // might be no load in flight to overtake.
        QTRY_COMPARE(_f.server().heldCount("old"), 1);
        QSignalSpy ended(s.get(), &DealsObjectState::loadEnded);
        s->change([](DealsObjectState& st) { st.search = QStringLiteral("new"); });
        QTRY_COMPARE(_f.server().heldCount("new"), 1);
        QCOMPARE(_f.server().release("new"), 1);
        QVERIFY(ended.wait(10000));
        QCOMPARE(dsNames(*s->rows), QStringList{"new"});
        // The two keys differ only in the search, so the old one is made from the current one. The
        // bars make sure that the whole field is replaced and not a part of some other text.
        const QString oldKey = s->key().replace(QStringLiteral("|new|"), QStringLiteral("|old|"));
        QCOMPARE(_f.server().release("old"), 1);
        // The overtaken answer reaches the cache, and nothing else.
        auto& cache = StateScope::current().get<TradeCache>();
        // The wait shows that the late answer has arrived. Without it the rows below might be
        // checked too early and would prove nothing.
        QTRY_VERIFY(cache.peek<BuyRecommendationsResult>(oldKey).has_value());
        QCOMPARE(dsNames(*s->rows), QStringList{"new"});
        QVERIFY(!s->busy());
    }

    void changeResetsPaging() {
        auto s = startedOn(test::dealsAnswer(test::manyDeals(60), 400));
        QVERIFY(s);
        QCOMPARE(s->shown, 8);
        s->showMore();
        // The first 8 rows plus a step of 20.
        QCOMPARE(s->shown, 28);
        s->toggleOpen(QStringLiteral("Deal 1 | Test (Field-Tested)"));
        // askMore() raises the limit by 150. The limit is part of the cache key, so the longer
        // list is asked from the server.
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->askMore(); }));
        QCOMPARE(s->limit, 300);
        QCOMPARE(s->shown, 28);  // paging keeps the drawn and the open rows
        QCOMPARE(s->openRows.size(), 1);
        QCOMPARE(_f.listAsks().back().queryValue("limit"), QString("300"));
        // From 300 the limit goes to 450, and then to 500 instead of 600, the most that is asked
        // for.
        for (int i = 0; i < 2; ++i) QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->askMore(); }));
        QCOMPARE(s->limit, 500);
        const auto asks = _f.listAsks().size();
        s->askMore();  // at 500 nothing more is asked
        QCOMPARE(s->limit, 500);
        QVERIFY(!s->busy());
        QCOMPARE(_f.listAsks().size(), asks);
        // A changed filter makes a different list, so the drawn rows, the limit and the open rows
        // all go back to their starting values.
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->change([](DealsObjectState& st) { st.onlyWatched = true; }); }));
        QCOMPARE(s->shown, 8);
        QCOMPARE(s->limit, 150);
        QVERIFY(s->openRows.isEmpty());
    }

    void firstShownClamped_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("shown");
        // The given number of rows is held between 5 and 30: 1 becomes 5, 12 stays, 99 becomes 30.
        QTest::newRow("below") << 1 << 5;
        QTest::newRow("within") << 12 << 12;
        QTest::newRow("above") << 99 << 30;
    }
    void firstShownClamped() {
        QFETCH(int, first);
        QFETCH(int, shown);
        DealsObject d;
        d.first = first;
        QCOMPARE(DealsObjectState(d).shown, shown);
    }

    // Dropping the ask removes its kind, its label and the search made of its words, but keeps the
    // price it set, both in the query and in the filter that is sent.
    void dropAsk() {
        DealsObject d;
        d.query = parseDeal(dsU8("ножи до 5000"));
        // The fields checked below are set by hand, so the test does not depend on what
        // parseDeal() reads out of the text.
        d.query.kind = QStringLiteral("knife");
        d.query.label = dsU8("ножи до 5000");
        d.query.maxPrice = 5000;
        d.query.words = {QStringLiteral("fade")};
        auto s = startedOn(test::dealsAnswer({test::dealJson("★ Karambit | Fade (Factory New)"), test::dealJson("AK-47 | Fade")}), d);
        QVERIFY(s);
        // The knife kind keeps Karambit alone; once the ask is dropped, the same answer shows both
        // rows.
        QCOMPARE(s->rows->size(), 1);
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->dropAsk(); }));
        QCOMPARE(s->q.kind, std::nullopt);
        QCOMPARE(s->q.label, QString());
        QCOMPARE(s->q.maxPrice, 5000.0);
        QCOMPARE(s->maxPrice, 5000.0);
        QCOMPARE(s->search, QString());
        QCOMPARE(s->rows->size(), 2);
        QCOMPARE(_f.listAsks().back().queryValue("maxUnitCost"), QString("5000.0"));
    }

    void clearFiltersNotSaved() {
        _f.prefs().setStringList(kDealKindsKey, {QStringLiteral("swap")});
        auto s = startedOn(test::dealsAnswer({}));
        QVERIFY(s);
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] {
            s->change([](DealsObjectState& st) {
                st.minPrice = 3;
                st.excludeSpiked = false;
                // The collection lives in the query and not among the filter fields, so clearing
                // has to reach there too, or narrowed() would stay true.
                st.q.container = QStringLiteral("C");
            });
        }));
        QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->clearFilters(); }));
        QVERIFY(!s->narrowed());
        QCOMPARE(s->kinds, (QStringList{"arbitrage", "sweep", "cycle"}));
        // The state now has the default three, but the saved "swap" is untouched, so a later start
        // would restore it. A tapped chip does write.
        QCOMPARE(_f.prefs().stringList(kDealKindsKey), QStringList{"swap"});
    }

    void expandedCopy_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("sort");
        // The copy holds a single sort text. A local order is carried as it is; of the server
        // sorts, percent is carried even beside weekly, while per copy with weekly becomes "best".
        QTest::newRow("dear") << QStringList{"dear"} << dsU8("dear");
        QTest::newRow("per copy and weekly") << QStringList{"per_copy", "weekly"} << dsU8("best");
        QTest::newRow("percent and weekly") << QStringList{"percent", "weekly"} << dsU8("percent");
    }
    void expandedCopy() {
        QFETCH(QStringList, chosen);
        QFETCH(QString, sort);
        auto s = startedOn(test::dealsAnswer({test::dealJson("A", 10)}, 3));
        QVERIFY(s);
        for (const QString& id : chosen) QVERIFY(test::DealsFixture::nextLoad(*s, [&] { s->chooseOrder(id); }));
        // Set on the fields directly and not through change(), so no load starts and expanded() is
        // read from exactly this state.
        s->search = QStringLiteral(" ak  redline ");
        s->minSalesPerWeek = 4;
        const DealsObject copy = s->expanded();
        QCOMPARE(copy.query.sort, sort);
        QCOMPARE(copy.first, 30);
        // The search is split at spaces into words, and the outer and doubled spaces leave no
        // empty ones.
        QCOMPARE(copy.query.words, (QStringList{"ak", "redline"}));
        QCOMPARE(copy.kinds, std::optional<QStringList>(s->kinds));
        // The rows and the matched count of 3 travel with the copy, so a state made from it has
        // something to show before its own first load.
        QVERIFY(copy.initial);
        QCOMPARE(copy.initial->count, 3);
        DealsObjectState fresh(copy);
        // The weekly minimum of 4 is not carried over. A local order does come back as askOrder,
        // while a server sort leaves that field unset.
        QCOMPARE(fresh.minSalesPerWeek, std::nullopt);
        QCOMPARE(fresh.askOrder.value_or(QString()), sort == QLatin1String("dear") ? sort : QString());
        QCOMPARE(fresh.shown, 30);
    }
};

QUANDREL_TEST(TstDealsState);

#include "tst_deals_state.moc"
