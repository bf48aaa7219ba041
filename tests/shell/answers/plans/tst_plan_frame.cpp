// The frame of a first buying request, the name tests plans share, and the plan cache's rows,
// kept ten minutes per query over the fake server.
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_frame.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace Qt::StringLiterals;

namespace {

// Builds a served row whose score is written twice, once through liveRec and once in a "best"
// object with a null kind, so the two places agree. The 100'000 is fixed, which leaves the rows of
// one test differing by name and score alone.
Json scored(const char* name, double score) {
    Json r = liveRec(name, score, 100'000);
    r["best"] = Json{{"kind", nullptr}, {"score", score}};
    return r;
}

}  // namespace

// The frame and name tests call plain functions on typed text and rows. The cache tests queue
// answers on the fake server, wait for the cache and then count the requests the server recorded,
// so a row served from memory shows up as a request that was not sent.
class TstPlanFrame final : public QObject {
    Q_OBJECT
    LiveFixture _f;

    // One entry per recommendations request, in the order the server recorded them. A request
    // without a search parameter still adds an empty string, so the size counts requests and the
    // entries tell which words were asked.
    QStringList searches() {
        QStringList out;
        for (const RecordedRequest& r : _f.server().requests()) {
            if (r.path == QLatin1String("/items/buy-recommendations"))
                out.append(r.queryValue(u"search"_s).value_or(QString()));
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // QtTest runs init and cleanup around each data row as well as each plain test, so no row
    // starts with the state another one left.
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // Budget and cap are in kopecks: 10к is 10 000 ₽, or 1'000'000. In these rows "very cheap"
    // caps a skin at a hundredth of that (10'000) and "cheap" at a twentieth (50'000), while the
    // other styles let one skin cost the whole budget.
    void frames_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("style");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<int>("rows");
        QTest::newRow("very cheap") << "купи на 10к очень дешевые" << "cheap" << qint64(1'000'000) << qint64(10'000) << 500;
        QTest::newRow("cheap") << "купи на 10к дешевые" << "cheap" << qint64(1'000'000) << qint64(50'000) << 500;
        QTest::newRow("popular") << "закупись на 20к ходовыми" << "popular" << qint64(2'000'000) << qint64(2'000'000) << 500;
        // 500 000 ₽ lifts the row limit from 500 to 1000. The next row asks for the same sum
        // carefully and drops back to 500, so the limit depends on the risk words as well as on
        // the budget.
        QTest::newRow("big budget") << "купи на 500000" << "best" << qint64(50'000'000) << qint64(50'000'000) << 1000;
        QTest::newRow("big budget, careful") << "купи на 500000 осторожно" << "best" << qint64(50'000'000) << qint64(50'000'000) << 500;
    }
    void frames() {
        QFETCH(QString, text);
        QFETCH(QString, style);
        QFETCH(qint64, budget);
        QFETCH(qint64, cap);
        QFETCH(int, rows);
        const std::optional<PlanFrame> f = planFrameOf(text);
        QVERIFY(f);
        QCOMPARE(f->style, style);
        QCOMPARE(f->budget, budget);
        QCOMPARE(f->capMinor, cap);
        QCOMPARE(f->rowsLimit(), rows);
        const DealQuery list = f->listQuery();
        QCOMPARE(list.count, 8);
        // The query takes its top price in roubles while the frame keeps kopecks, hence the
        // division: a cap of 10'000 must arrive as 100.0.
        QCOMPARE(list.maxPrice, std::optional<double>(double(cap) / 100.0));
    }

    // The way words are matched as typed: "ё" is not read as "е".
    void yoIsNotFolded() {
        // The sum is still read, so a frame comes back, but the style word goes unmatched and the
        // style falls to "best". The "very cheap" row of frames_data has the same words with "е"
        // and is matched.
        const std::optional<PlanFrame> f = planFrameOf(u"купи на 10к очень дешёвые"_s);
        QVERIFY(f);
        QVERIFY(!f->veryCheap);
        QCOMPARE(f->style, u"best"_s);
    }

    void noBudgetNoFrame() {
        // A kind and a venue are named here but no sum, and without a sum there is no frame at
        // all. A null string ends the same way.
        QVERIFY(!planFrameOf(u"купи ножи на lis-skins"_s));
        QVERIFY(!planFrameOf(QString()));
    }

    void riskAndPace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("days");
        QTest::addColumn<bool>("onlyPace");
        // Both risks are named in this row and the next. Normal wins over bold with 10 days, and
        // careful wins over bold with 5.
        QTest::newRow("normal beats bold") << "купи на 10к обычный риск, смело" << std::optional<int>(10) << false;
        QTest::newRow("careful before bold") << "купи на 10к осторожно и смело" << std::optional<int>(5) << false;
        // With no risk word the days stay unset instead of taking a default, so a caller can tell
        // "not said" from a chosen 10.
        QTest::newRow("none") << "купи на 10к" << std::optional<int>() << false;
        QTest::newRow("pace") << "купи на 10к не спеша" << std::optional<int>() << true;
        // The pace words are the same as in the row above, but the added "take everything that
        // pays" cancels them.
        QTest::newRow("pace and unpaced") << "купи на 10к не спеша, но бери всё, что выгодно" << std::optional<int>() << false;
    }
    void riskAndPace() {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, days);
        QFETCH(bool, onlyPace);
        const std::optional<PlanFrame> f = planFrameOf(text);
        QVERIFY(f);
        QCOMPARE(f->coverDays, days);
        QCOMPARE(f->onlyPace, onlyPace);
    }

    void budgetChangesMoveTheCap() {
        const PlanFrame best = *planFrameOf(u"купи на 10к"_s);
        // The cap was not typed, so it moves with the budget, from 1'000'000 to 2'000'000. A cap
        // the user typed, marked by capSaid, must stay where it was when the budget grows.
        QCOMPARE(best.copyWith({.budget = 2'000'000}).capMinor, 2'000'000);
        const PlanFrame capped = *planFrameOf(u"купи на 10к скины до 500 ₽"_s);
        QVERIFY(capped.capSaid);
        QCOMPARE(capped.copyWith({.budget = 2'000'000}).capMinor, capped.capMinor);
        // A cap passed to copyWith is taken as given, even one far below the budget.
        QCOMPARE(best.copyWith({.capMinor = 7}).capMinor, 7);
    }

    void kinds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("is");
        QTest::newRow("knife") << "★ Karambit | Doppler (Factory New)" << "knife" << true;
        // Knives and gloves both carry the star, so the star alone must not make a name a knife.
        QTest::newRow("gloves are no knife") << "★ Sport Gloves | Vice (Field-Tested)" << "knife" << false;
        QTest::newRow("wraps are gloves") << "★ Hand Wraps | Slaughter (Field-Tested)" << "gloves" << true;
        QTest::newRow("sticker") << "Sticker | s1mple (Gold) | Katowice 2019" << "sticker" << true;
        QTest::newRow("case") << "Dreams & Nightmares Case" << "case" << true;
        QTest::newRow("stattrak") << "StatTrak™ AK-47 | Redline (Field-Tested)" << "stattrak" << true;
        QTest::newRow("souvenir") << "Souvenir AWP | Dragon Lore (Factory New)" << "souvenir" << true;
        QTest::newRow("CT agent") << "Cmdr. Mae 'Dead Cold' Jamison | SWAT" << "agent" << true;
        QTest::newRow("weapon as a word") << "M4A1-S | Printstream (Field-Tested)" << "m4a1-s" << true;
        // The word stands in the finish, after the bar. The row above matches "m4a1-s" because
        // that word is the weapon itself.
        QTest::newRow("weapon in the finish only") << "AK-47 | Redline (Field-Tested)" << "redline" << false;
        // An empty word is contained in every string, so a plain substring test would match every
        // skin here. A word of nothing but symbols must match nothing either.
        QTest::newRow("empty word") << "AK-47 | Redline (Field-Tested)" << "" << false;
        QTest::newRow("only symbols") << "AK-47 | Redline (Field-Tested)" << "—!" << false;
    }
    void kinds() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, is);
        QCOMPARE(nameIsKind(name, kind), is);
    }

    void shortNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("field-tested") << "AK-47 | Redline (Field-Tested)" << "AK-47 | Redline (FT)";
        QTest::newRow("minimal wear") << "★ Karambit | Doppler (Minimal Wear)" << "★ Karambit | Doppler (MW)";
        // A closing bracket is not enough to shorten a name: "(Holo)" is no wear and stays as it
        // is.
        QTest::newRow("not a wear") << "Sticker | Team (Holo)" << "Sticker | Team (Holo)";
        QTest::newRow("no bracket") << "Dreams & Nightmares Case" << "Dreams & Nightmares Case";
    }
    void shortNames() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(planName(name), shown);
    }

    // One frame is changed step by step, so each filter has to be cleared before the next is
    // tried. If namesOut were left filled, the AK would be refused for its name and the sales
    // checks below would prove nothing.
    void framesKeepRows() {
        PlanFrame f = *planFrameOf(u"купи на 10к без ножей"_s);
        BuyRecommendation knife;
        knife.marketHashName = u"★ Karambit | Doppler (Factory New)"_s;
        BuyRecommendation ak;
        ak.marketHashName = u"AK-47 | Redline (Field-Tested)"_s;
        QVERIFY(!f.keeps(knife));
        QVERIFY(f.keeps(ak));
        f.namesOut = {ak.marketHashName};
        QVERIFY(!f.keeps(ak));
        f.namesOut.clear();
        f.fast = true;
        // 7 sales a week is the lowest figure a fast plan keeps. For the refusal below, sales and
        // demand are both put at 6.9, so neither of them reaches the limit.
        ak.salesPerWeek = 7.0;
        QVERIFY(f.keeps(ak));
        ak.salesPerWeek = 6.9;
        ak.demandPerWeek = 6.9;
        QVERIFY(!f.keeps(ak));
    }

    // Rows come from the cache for ten minutes, then are asked again; fresh asks at once.
    void rowsKeptTenMinutes() {
        _f.server().answerJson("GET", "/items/buy-recommendations", liveRecs({scored("AK-47 | Redline (Field-Tested)", 10)}));
        // The cache reads its time through a lambda holding a reference to this variable, so
        // moving "now" ages the kept rows without any waiting. The variable has to outlive the
        // cache.
        QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, QTimeZone::utc());
        PlanCache cache(_f.live.get(), [&now] { return now; });
        DealQuery q;
        q.words = {u"ak"_s};
        QCOMPARE(settle(cache.rows(q)).value->size(), 1);
        now = now.addSecs(9 * 60);
        (void)settle(cache.rows(q));
        QCOMPARE(searches().size(), 1);
        // 9 and 2 minutes make 11 since the first search, past the ten, so a second request goes
        // out.
        now = now.addSecs(2 * 60);
        (void)settle(cache.rows(q));
        QCOMPARE(searches().size(), 2);
        (void)settle(cache.rows(q, true));
        // The rows were fetched a moment ago on the test's clock, so this third request is due to
        // the fresh flag alone.
        QCOMPARE(searches().size(), 3);
        (void)settle(cache.rows(q, false, 1000));
        // Asking for 1000 rows cannot be met by what a smaller ask kept, so it searches again. The
        // ask for 500 right after it sends nothing.
        QCOMPARE(searches().size(), 4);
        (void)settle(cache.rows(q, false, 500));
        QCOMPARE(searches().size(), 4);
    }

    // A knife query without words asks once for itself and once per knife word; a failed word
    // search thins the list out, a failed own search fails it and keeps nothing.
    void knivesAskedByWord() {
        _f.server().on("GET", u"/items/buy-recommendations"_s, [](const RecordedRequest& r) {
            const QString search = r.queryValue(u"search"_s).value_or(QString());
            // One of the word searches fails on purpose. The whole ask must still succeed with the
            // rows of the others.
            if (search == u"karambit"_s) return Reply::json(Json{{"message", "no"}}, 500);
            // Gut Knife comes back here with a score of 99 and from the other searches with 12.
            // The order expected at the end puts it last, behind 30 and 20, so the row kept is the
            // one scored 12: a later duplicate does not replace it, even with a better score.
            if (search == u"bayonet"_s)
                return Reply::json(liveRecs({scored("★ Bayonet | Doppler (Factory New)", 30),
                                             scored("★ Gut Knife | Doppler (Factory New)", 99)}));
            return Reply::json(liveRecs({scored("★ Gut Knife | Doppler (Factory New)", 12),
                                         scored("★ Flip Knife | Fade (Factory New)", 20)}));
        });
        PlanCache cache(_f.live.get());
        DealQuery q;
        q.kind = u"knife"_s;
        const auto out = settle(cache.rows(q));
        QVERIFY(out.ok());
        QStringList sent = searches();
        // Sorted because the order in which the searches go out is not part of the rule. The empty
        // string is the query's own search and the other four are the knife words.
        sent.sort();
        QCOMPARE(sent, (QStringList{QString(), u"bayonet"_s, u"daggers"_s, u"karambit"_s, u"knife"_s}));
        QStringList names;
        for (const BuyRecommendation& r : *out.value) names.append(r.marketHashName);
        // Each skin once (the first row of it), highest score first.
        QCOMPARE(names, (QStringList{u"★ Bayonet | Doppler (Factory New)"_s, u"★ Flip Knife | Fade (Factory New)"_s,
                                     u"★ Gut Knife | Doppler (Factory New)"_s}));
    }

    // Two asks of one query while its search runs share that search.
    void askersShareOneSearch() {
        _f.server().answerJson("GET", "/items/buy-recommendations", liveRecs({scored("AK-47 | Redline (Field-Tested)", 10)}));
        PlanCache cache(_f.live.get());
        DealQuery q;
        q.words = {u"ak"_s};
        // Both asks are started before either is waited for. With settle the first would finish
        // and the second would be served from kept rows, which would not show that a running
        // search is shared.
        auto first = start(cache.rows(q));
        auto second = start(cache.rows(q));
        QTRY_VERIFY(first->done && second->done);
        QVERIFY(first->ok() && second->ok());
        QCOMPARE(second->value->size(), 1);
        QCOMPARE(searches().size(), 1);
    }

    void failedSearchIsNotKept() {
        // The first answer is an error and the second a good row. If the failure were kept, the
        // second ask would never reach the good answer.
        _f.server().answerSequence("GET", u"/items/buy-recommendations"_s,
                                   {Reply::json(Json{{"message", "down"}}, 500),
                                    Reply::json(liveRecs({scored("AK-47 | Redline (Field-Tested)", 10)}))});
        PlanCache cache(_f.live.get());
        DealQuery q;
        q.words = {u"ak"_s};
        QVERIFY(!settle(cache.rows(q)).ok());
        const auto again = settle(cache.rows(q));
        QVERIFY(again.ok());
        QCOMPARE(again.value->size(), 1);
    }

    // Links are asked in one call for the names not known yet; a failed ask leaves them as they were.
    void linksAskedOnceForUnknownNames() {
        const char* ak = "AK-47 | Redline (Field-Tested)";
        // Only two answers are queued for four asks: the good one serves the first ask and the
        // error serves the ask that adds an unknown name.
        _f.server().answerSequence(
            "POST", u"/items/venue-links"_s,
            {Reply::json(Json{{"links", Json{{ak, Json{{"lis", "https://lis-skins.com/ak"}}}}}}),
             Reply::json(Json{{"message", "down"}}, 500)});
        PlanCache cache(_f.live.get());
        const auto first = settle(cache.linksFor({QString::fromUtf8(ak)}));
        QVERIFY(first.ok());
        QCOMPARE(first.value->value(QString::fromUtf8(ak)).value(u"lis"_s), u"https://lis-skins.com/ak"_s);
        const auto again = settle(cache.linksFor({QString::fromUtf8(ak)}));
        const auto failed = settle(cache.linksFor({QString::fromUtf8(ak), u"AWP | Asiimov (Field-Tested)"_s}));
        const auto none = settle(cache.linksFor({}));
        QVERIFY(again.ok() && failed.ok() && none.ok());
        // The failed ask still reports success and holds the one link known before, because the
        // error concerned the AWP alone.
        QCOMPARE(failed.value->size(), 1);
        QStringList posts;
        for (const RecordedRequest& r : _f.server().requests()) {
            if (r.method == "POST") posts.append(QString::fromStdString(r.json().at("names").dump()));
        }
        // Two posts for four asks: the repeated name and the empty list send nothing. The second
        // post must not name the AK, whose link is already kept.
        QCOMPARE(posts.size(), 2);
        QVERIFY(!posts.last().contains(u"AK-47"_s));
    }

    // New picks send one links ask and a second planning; a plan of only fixed picks asks nothing.
    void planWithAsksLinksForNewPicks_data() {
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<int>("posts");
        QTest::newRow("new picks") << true << 1;
        QTest::newRow("no new picks") << false << 0;
    }
    void planWithAsksLinksForNewPicks() {
        QFETCH(bool, withRows);
        QFETCH(int, posts);
        // The sale and profit figures are added so that the planner finds the row worth buying;
        // the check on picks below needs it to be chosen.
        Json row = liveRec("AK-47 | Redline (Field-Tested)", 25.0, 100'000, 20);
        row["expectedSaleMinor"] = 150'000;
        row["netProfitMinor"] = 25'000;
        QList<BuyRecommendation> rows;
        if (withRows) rows.append(BuyRecommendation::fromJson(row));
        auto cache = std::make_shared<PlanCache>(_f.live.get());
        const auto plan = settle(planWith(*planFrameOf(u"купи на 10к"_s), rows, cache));
        QVERIFY(plan.ok());
        QCOMPARE(plan.value->picks.isEmpty(), !withRows);
        int sent = 0;
        for (const RecordedRequest& r : _f.server().requests()) sent += r.path == QLatin1String("/items/venue-links") ? 1 : 0;
        QCOMPARE(sent, posts);
        // The same 3 gives 23 for "cheap" and 18 for "best", so the style adds its own share to
        // the number passed in.
        QCOMPARE(softPicksFor(u"cheap"_s, 3), 23);
        QCOMPARE(softPicksFor(u"best"_s, 3), 18);
    }
};

QUANDREL_TEST(TstPlanFrame);
#include "tst_plan_frame.moc"
