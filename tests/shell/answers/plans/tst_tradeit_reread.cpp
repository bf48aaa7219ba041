// A first plan's card while Tradeit still reads offers: its note, the waits of its re-reads and
// the card a re-read gives.
#include <QtTest>

#include "plan_card_fixture.h"
#include "plan_served_rows.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_step_card.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace Qt::StringLiterals;

namespace {

// A pick whose Tradeit offers are not read yet and may be cheaper.
BudgetPick unreadPick(const QString& name) {
    // The pick's only copy is from Tradeit itself, so there is no dearer venue to beat. Setting
    // allKnownTaken is what makes its unread offers count, and the tier must be set as well, since
    // a buy without one is passed over.
    BudgetPick p = planPick(name, {VenueCopies{u"tradeit"_s, u"Tradeit"_s, 10'000, 1}});
    p.buys.first().ladderUnpriced = 2;
    p.buys.first().tierMinor = 12'000;
    p.allKnownTaken = true;
    return p;
}

// The names are numbered because reading times are looked up by name. Zero names gives an empty
// plan, which the tests use as the case with nothing left to read.
PlanState unreadState(int names) {
    PlanState s;
    s.frame.budget = 1'000'000;
    QList<BudgetPick> picks;
    for (int i = 0; i < names; ++i) picks.append(unreadPick(u"AK-47 | Skin %1 (Field-Tested)"_s.arg(i)));
    s.plan = planOf(1'000'000, picks);
    return s;
}

IntentAnswer withCallback() {
    IntentAnswer card;
    card.title = u"План"_s;
    // The notes test checks only that a callback is present and does not run it, so its result
    // doesn't matter. It captures nothing, so the coroutine has no closure data to outlive.
    card.again = []() -> QCoro::Task<std::optional<IntentAnswer>> { co_return std::nullopt; };
    return card;
}

}  // namespace

class TstTradeitReread final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    std::shared_ptr<PlanCache> _cache;

    std::shared_ptr<PlanSession> root(const QString& q) {
        PlanSpec spec;
        spec.q = q;
        return _cache->session(spec);
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _f.fresh();
        _f.server().answerJson("GET", "/items/buy-recommendations", servedPlanRows());
        // The cache holds a plain pointer to the fixture's live object, so it is made after
        // fresh() and, in cleanup, released before done().
        _cache = std::make_shared<PlanCache>(_f.live.get());
    }
    void cleanup() {
        // rereads() installs a wait that refers to one of its local variables. Restoring the real
        // one here, which also runs after a failed check, keeps later tests from calling into a
        // variable that is gone.
        tradeitAgainWait() = [](std::chrono::milliseconds d) { return sleepFor(d); };
        _cache.reset();
        _f.done();
    }

    void waits() {
        using std::chrono::seconds;
        // For the first wait, a reading time of 5 s is raised to 16 s, 40 s is held to 30 s and 20
        // s gives 21 s. The later wait in the last check is 25 s even with no reading time.
        QCOMPARE(tradeitWaitFor(5, 0), seconds(16));
        QCOMPARE(tradeitWaitFor(40, 0), seconds(30));
        QCOMPARE(tradeitWaitFor(20, 0), seconds(21));
        QCOMPARE(tradeitWaitFor(0, 1), seconds(25));
    }

    void notes_data() {
        QTest::addColumn<int>("names");
        QTest::addColumn<qint64>("secs");  // the reading time of the first two names
        QTest::addColumn<QString>("note");
        QTest::newRow("three, no times") << 3 << qint64(0) << u"Tradeit дочитывает 3 скина — карточка обновится сама."_s;
        QTest::newRow("one") << 1 << qint64(0) << u"Tradeit дочитывает 1 скин — карточка обновится сама."_s;
        // The noun follows Russian number forms: 21 takes "скин" like 1, 3 takes "скина" and 5
        // takes "скинов".
        QTest::newRow("twenty-one") << 21 << qint64(0) << u"Tradeit дочитывает 21 скин — карточка обновится сама."_s;
        QTest::newRow("five") << 5 << qint64(0) << u"Tradeit дочитывает 5 скинов — карточка обновится сама."_s;
        QTest::newRow("seconds") << 2 << qint64(45) << u"Tradeit дочитывает 2 скина (~45 с) — карточка обновится сама."_s;
        // Minutes are rounded up: 130 s is a little over 2 minutes and shows as 3.
        QTest::newRow("minutes") << 2 << qint64(130) << u"Tradeit дочитывает 2 скина (~3 мин) — карточка обновится сама."_s;
    }
    void notes() {
        QFETCH(int, names);
        QFETCH(qint64, secs);
        QFETCH(QString, note);
        const PlanState state = unreadState(names);
        if (secs > 0) {
            _f.live->tradeitReadingBegun = true;
            // Every name starts at 0, then the first two are overwritten with 45 and secs. The
            // note shows the longest time and not the sum: 45 and 130 give 130 s.
            for (const BudgetPick& p : state.plan.picks) _f.live->tradeitReading.insert(p.row.marketHashName, 0);
            _f.live->tradeitReading.insert(state.plan.picks.at(0).row.marketHashName, 45);
            _f.live->tradeitReading.insert(state.plan.picks.at(1).row.marketHashName, secs);
        }
        const IntentAnswer card = withTradeitReading(withCallback(), root(u"купи на 10к"_s), state);
        QCOMPARE(linesOf(card).last(), note);
        // Without a callback, or without names to read, no note.
        QVERIFY(withTradeitReading(IntentAnswer{}, root(u"купи на 10к"_s), state).lines.isEmpty());
        QVERIFY(withTradeitReading(withCallback(), root(u"купи на 10к"_s), unreadState(0)).lines.isEmpty());
    }

    void onlyFirstBudgetPlans() {
        const auto state = std::make_shared<const PlanState>(unreadState(2));
        // The accepted case comes first; the checks after it change one thing at a time, namely
        // the trailing argument, an edited session, a request for a set and a plan with nothing to
        // read.
        QVERIFY(tradeitAgainFor(root(u"купи на 10к"_s), state, {}, std::nullopt));
        QVERIFY(!tradeitAgainFor(root(u"купи на 10к"_s), state, {}, std::nullopt, 2));
        PlanOp op;
        QVERIFY(!tradeitAgainFor(planEdit(root(u"купи на 10к"_s), op), state, {}, std::nullopt));
        QVERIFY(!tradeitAgainFor(root(u"собери сет на кт за 20к"_s), state, {}, std::nullopt));
        QVERIFY(!tradeitAgainFor(root(u"купи на 10к"_s), std::make_shared<const PlanState>(unreadState(0)), {}, std::nullopt));
    }

    // The callback waits through the replaceable wait, re-reads and gives the card with the read line.
    void rereads() {
        QList<std::chrono::milliseconds> waited;
        // Recording the delay and returning at once keeps the test from really sleeping.
        tradeitAgainWait() = [&waited](std::chrono::milliseconds d) -> QCoro::Task<> {
            waited.append(d);
            co_return;
        };
        const std::shared_ptr<PlanSession> session = root(u"хочу закупиться на 10 000 ₽"_s);
        // The session's first plan is built before the callback is made, so the re-read has an
        // earlier plan to work from.
        QVERIFY(settle(sessionState(session)).ok());
        // The served list still reads these two on Tradeit.
        PlanState reading = unreadState(0);
        reading.plan.picks = {unreadPick(u"AWP | Asiimov (Field-Tested)"_s), unreadPick(u"AK-47 | Redline (Field-Tested)"_s)};
        const auto state = std::make_shared<const PlanState>(reading);
        const AgainCallback again = tradeitAgainFor(session, state, {}, u"Раньше"_s);
        QVERIFY(again);
        const auto out = settle(again());
        QVERIFY(out.ok());
        // The inner optional is separate from success: a re-read may finish well and still give no
        // card, as the callback in withCallback() does.
        QVERIFY(out.value->has_value());
        // The longest reading time is 45 s, so the first wait is held at 30 s.
        QCOMPARE(waited.first(), std::chrono::milliseconds(std::chrono::seconds(30)));
        QVERIFY2(linesOf(**out.value).first().startsWith(u"Раньше Tradeit дочитан"_s), qPrintable(linesOf(**out.value).join(u'\n')));
    }
};

QUANDREL_TEST(TstTradeitReread);
#include "tst_tradeit_reread.moc"
