// The tree of plan sessions in one cache: one session per recipe, one shared build, a failed
// build tried again, and the budget a session reports.
#include <QtTest>

#include "plan_served_rows.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_cache.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace Qt::StringLiterals;

namespace {

// A recipe with the request text alone and no edits, which makes its session a root.
PlanSpec sessionSpec(const QString& q) {
    PlanSpec s;
    s.q = q;
    return s;
}

// Every call gives an equal edit, so applying it twice to one session has to lead to the same
// child.
PlanOp sessionFastOp() {
    PlanOp op;
    op.kind = PlanOpKind::fast;
    return op;
}

}  // namespace

class TstPlanSession final : public QObject {
    Q_OBJECT
    LiveFixture _f;

    // Counts the row searches the server has recorded since the fixture was renewed. Tests compare
    // the count before and after a step to see whether it asked for rows again.
    int searches() {
        int n = 0;
        for (const RecordedRequest& r : _f.server().requests()) n += r.path == QLatin1String("/items/buy-recommendations");
        return n;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Each test gets a renewed fixture before its answer is set. A later answerJson() for the same
    // path replaces this one, as failedBuildTriedAgain() relies on.
    void init() {
        _f.fresh();
        _f.server().answerJson("GET", "/items/buy-recommendations", servedPlanRows());
    }
    void cleanup() { _f.done(); }

    void oneSessionPerSpec() {
        auto cache = std::make_shared<PlanCache>(_f.live.get());
        const std::shared_ptr<PlanSession> first = cache->session(sessionSpec(u"купи на 10к"_s));
        // The spec is made anew and the pointers are compared, so sessions are found by the
        // content of the recipe and not by the spec object.
        QCOMPARE(cache->session(sessionSpec(u"купи на 10к"_s)), first);
        const std::shared_ptr<PlanSession> child = planEdit(first, sessionFastOp());
        QCOMPARE(child->parent, first);
        QCOMPARE(child->cache, cache);
        QCOMPARE(planEdit(first, sessionFastOp()), child);
        // Ancestors are made first.
        const std::shared_ptr<PlanSession> deep = cache->session(sessionSpec(u"купи на 20к"_s).plus(sessionFastOp()).plus(sessionFastOp()));
        // Two edits up from the deep session is the recipe without edits. Asking the cache for it
        // returns the very session that was made on the way down, not a second one.
        QCOMPARE(deep->parent->parent, cache->session(sessionSpec(u"купи на 20к"_s)));
        // The vector keeps all 41 sessions alive, so the count below cannot stay low merely
        // because they have expired.
        std::vector<std::shared_ptr<PlanSession>> shown;
        for (int i = 0; i < 41; ++i) shown.push_back(cache->session(sessionSpec(u"купи на %1к"_s.arg(100 + i))));
        // The test still holds the first session, yet the cache no longer finds it: older entries
        // are dropped by number even while in use. This lookup also adds a session of its own
        // before the count is checked.
        QVERIFY(cache->session(sessionSpec(u"купи на 10к"_s)) != first);
        QVERIFY(cache->sessionCount() <= 41);
    }

    // Sessions hold their cache and the cache holds them only weakly: once no card shows a
    // session of it, the cache and its rows go.
    void sessionsNoCardShowsGo() {
        auto cache = std::make_shared<PlanCache>(_f.live.get());
        const std::weak_ptr<PlanCache> held = cache;
        std::shared_ptr<PlanSession> first = cache->session(sessionSpec(u"купи на 10к"_s));
        std::shared_ptr<PlanSession> child = planEdit(first, sessionFastOp());
        // Drops the test's own reference; from here the cache lives only through the sessions that
        // point to it.
        cache.reset();
        QVERIFY(!held.expired());
        first.reset();
        QVERIFY(!held.expired());  // the child holds its parent, and both the cache
        child.reset();
        QVERIFY(held.expired());
    }

    // Asked twice at once, one build; undone and said again, no build at all.
    void sharedBuilds() {
        auto cache = std::make_shared<PlanCache>(_f.live.get());
        const std::shared_ptr<PlanSession> root = cache->session(sessionSpec(u"хочу закупиться на 10 000 ₽"_s));
        // Both requests are made before either is settled, so the second cannot simply find a
        // finished plan.
        auto a = sessionState(root);
        auto b = sessionState(root);
        const auto one = settle(std::move(a));
        const auto two = settle(std::move(b));
        QVERIFY(one.ok() && two.ok());
        // The values are shared pointers, so this demands one and the same state object. Two
        // builds with equal contents would fail.
        QCOMPARE(*one.value, *two.value);
        const std::shared_ptr<PlanSession> child = planEdit(root, sessionFastOp());
        QVERIFY(settle(sessionState(child)).ok());
        // Counted after the child is built, so that only searches caused by the repeated edit
        // could raise the number.
        const int asked = searches();
        QVERIFY(settle(sessionState(planEdit(root, sessionFastOp()))).ok());
        QCOMPARE(searches(), asked);
    }

    // A recipe said again once no card holds its session comes built, within the rows' ten minutes
    // and not after; the kept plans hold no session, so the cache still goes with its sessions.
    void recipeSaidAgainComesBuilt() {
        QDateTime at(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
        // The clock reads the local variable by reference, so the test moves time by assigning to
        // it. The variable is declared before the cache and therefore outlives it.
        auto cache = std::make_shared<PlanCache>(_f.live.get(), [&at] { return at; });
        const std::weak_ptr<PlanCache> held = cache;
        std::shared_ptr<PlanSession> root = cache->session(sessionSpec(u"хочу закупиться на 10 000 ₽"_s));
        std::weak_ptr<PlanSession> first;
        {
            // The inner scope lets go of the only strong reference to the edited session. The root
            // does not hold its children, so the weak pointer expires.
            const std::shared_ptr<PlanSession> edited = planEdit(root, sessionFastOp());
            first = edited;
            QVERIFY(settle(sessionState(edited)).ok());
        }
        QVERIFY(first.expired());
        std::shared_ptr<PlanSession> again = planEdit(root, sessionFastOp());
        // The plan is there before sessionState() is called, so it came from what the cache keeps
        // and not from a new build.
        QVERIFY(again->built);
        QVERIFY(!again->built->plan.picks.isEmpty());
        // The session has to go before the clock moves: while it is held, the same edit would
        // return it with its plan still in place.
        again.reset();
        // Moves the time by exactly the limit. At that moment the kept plan no longer counts, so
        // the bound is exclusive.
        at = at.addSecs(PlanCache::kRowsKeptSecs);
        again = planEdit(root, sessionFastOp());
        QVERIFY(!again->built);
        QVERIFY(settle(sessionState(again)).ok());
        cache.reset();
        root.reset();
        again.reset();
        QVERIFY(held.expired());
    }

    void failedBuildTriedAgain() {
        _f.server().answerJson("GET", "/items/buy-recommendations", Json{{"message", "boom"}}, 500);
        auto cache = std::make_shared<PlanCache>(_f.live.get());
        const std::shared_ptr<PlanSession> root = cache->session(sessionSpec(u"хочу закупиться на 10 000 ₽"_s));
        QVERIFY(!settle(sessionState(root)).ok());
        // A failure must clear the running build as well as leave no plan. If the failed build
        // stayed in place, later calls would join it and never ask the server again.
        QVERIFY(!root->built && !root->building);
        _f.server().answerJson("GET", "/items/buy-recommendations", servedPlanRows());
        QVERIFY(settle(sessionState(root)).ok());
        QVERIFY(root->built);
    }

    void noPlan() {
        auto cache = std::make_shared<PlanCache>(_f.live.get());
        const std::shared_ptr<PlanSession> none = cache->session(sessionSpec(u"привет"_s));
        QVERIFY(!settle(sessionState(none)).ok());
        // The request names no sum. The session notes this as -1 in firstBudget, apart from an
        // unset value, and budgetNow() reports it as no budget rather than as a negative one.
        QCOMPARE(budgetNow(*none), std::nullopt);
        QCOMPARE(none->firstBudget, std::optional<qint64>(-1));
    }

    void budgets() {
        auto cache = std::make_shared<PlanCache>(_f.live.get());
        const std::shared_ptr<PlanSession> root = cache->session(sessionSpec(u"купи на 10к"_s));
        // 10к is 10 000 roubles, or 1 000 000 in minor units, and it is known from the text before
        // anything is built.
        QCOMPARE(budgetNow(*root), std::optional<qint64>(1'000'000));
        PlanOp raise;
        raise.kind = PlanOpKind::budget;
        raise.x = 500'000;
        const std::shared_ptr<PlanSession> child = planEdit(root, raise);
        // Until the child is built it reports the budget it started from. Only the build applies
        // the edit: 1 000 000 + 500 000 = 1 500 000.
        QCOMPARE(budgetNow(*child), std::optional<qint64>(1'000'000));
        QVERIFY(settle(sessionState(child)).ok());
        QCOMPARE(budgetNow(*child), std::optional<qint64>(1'500'000));
    }

    // Re-reading builds a root again from fresh rows; its children keep their plans.
    void reread() {
        auto cache = std::make_shared<PlanCache>(_f.live.get());
        const std::shared_ptr<PlanSession> root = cache->session(sessionSpec(u"хочу закупиться на 10 000 ₽"_s));
        const auto before = settle(sessionState(root));
        QVERIFY(before.ok());
        const int asked = searches();
        const auto again = settle(sessionReread(root));
        QVERIFY(again.ok());
        QVERIFY(searches() > asked);
        // The pointers are compared, so a re-read must make a new state even when the served rows
        // are the same, and the session must then hold that new state.
        QVERIFY(*again.value != *before.value);
        QCOMPARE(root->built, *again.value);
    }
};

QUANDREL_TEST(TstPlanSession);
#include "tst_plan_session.moc"
