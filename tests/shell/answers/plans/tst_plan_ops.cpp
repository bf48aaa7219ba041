// Plan edits applied to plans made by hand, and to plans of the fake server's rows: their change
// lines, refusals, frames and buttons.
#include <QtTest>

#include "plan_card_fixture.h"
#include "plan_served_rows.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_ops.h"
#include "shell/answers/plans/plan_style_edits.h"
#include "shell/words/venue_wish.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace Qt::StringLiterals;

namespace {

// One venue sells all the copies, so a pick costs price times copies. Sums are in minor units:
// 100'000 is 1,000 roubles.
BudgetPick opsPick(const QString& name, qint64 price, qint64 copies) {
    return planPick(name, {VenueCopies{u"lis-skins"_s, u"Lis-skins"_s, price, copies}});
}

// A plan held to the market pace, so edits keep its picks as they are.
PlanState opsPlan(qint64 budget, const QList<BudgetPick>& picks) {
    // The frame holds what was asked and the plan holds what was picked. The budget goes into
    // both, and the cap equals it, so an edit starts from figures that agree.
    PlanState s;
    s.frame.request = u"купи"_s;
    s.frame.budget = budget;
    s.frame.capMinor = budget;
    s.frame.onlyPace = true;
    s.plan = planOf(budget, picks);
    return s;
}

// The steps are wrapped in an answer only so that the shared stepsOf can turn them into strings,
// with the button text and its request joined by "?".
QStringList opsSteps(const PlanState& s) {
    IntentAnswer a;
    a.steps = s.steps;
    return quandrel::test::stepsOf(a);
}

// The parsed op is dereferenced at once, so the JSON must describe a valid edit; a typo in a
// test's literal is not reported here.
PlanOp opsOp(const char* json) { return *PlanOp::fromJson(parseJson(QByteArray(json))); }

}  // namespace

// Runs plan edits from their JSON form and checks the resulting state: the picks, the remembered
// frame, the change lines and the offered steps. Hand-made plans give exact sums, and plans built
// from the fake server's rows cover edits that need other offers to choose from. A refused edit is
// still a successful result with its flag set, so tests read refused and changes instead of
// expecting an error. States are passed by const reference and edits return new ones, which lets a
// test apply several edits to one starting plan.
class TstPlanOps final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    // Built on the raw pointer to the fixture's live object, so it has to be replaced in each init
    // and released before the fixture shuts down.
    std::shared_ptr<PlanCache> _cache;

    // Waits for the edit to settle and returns the new state. QVERIFY cannot be used in a function
    // that returns a value, so a failed call ends the run through qFatal, naming the op.
    PlanState apply(const PlanState& state, const char* op) {
        auto out = settle(applyPlanOp(state, opsOp(op), _cache));
        if (!out.ok()) qFatal("the edit failed: %s", op);
        return *out.value;
    }

    // The first plan of the served rows for a request.
    PlanState served(const QString& request) {
        // The session goes through the same cache that apply uses, so later edits work with the
        // rows this plan came from. The value is dereferenced twice because the settled result
        // itself wraps the state.
        PlanSpec spec;
        spec.q = request;
        auto out = settle(sessionState(_cache->session(spec)));
        if (!out.ok()) qFatal("the plan failed");
        return **out.value;
    }

private Q_SLOTS:
    // Runs once for the class, while init and cleanup run around each test and each data row.
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        // The order matters: the fixture is reset first, then the canned rows are set on its
        // server, and only then is a cache made on the new live object.
        _f.fresh();
        _f.server().answerJson("GET", "/items/buy-recommendations", servedPlanRows());
        _cache = std::make_shared<PlanCache>(_f.live.get());
    }
    void cleanup() {
        // The cache goes first because it was built on the live object that belongs to the
        // fixture.
        _cache.reset();
        _f.done();
    }

    // The budget edit: cheaper, refused, cut walking the picks, kept.
    void budgets() {
        // The picks cost 1'000'000 + 4 × 200'000 + 12 × 50'000 = 2'400'000, exactly the budget, so
        // any lower sum forces a cut.
        const PlanState plan = opsPlan(2'400'000, {opsPick(u"A | One (Field-Tested)"_s, 1'000'000, 1),
                                                    opsPick(u"B | Two (Field-Tested)"_s, 200'000, 4),
                                                    opsPick(u"C | Three (Field-Tested)"_s, 50'000, 12)});
        // "Cheaper" takes off a quarter: 2'400'000 becomes 1'800'000.
        const PlanState cheaper = apply(plan, R"({"k":"budget","c":1})");
        QCOMPARE(cheaper.frame.budget, 1'800'000);
        // "x" is a change to the budget and "b" below is a new total. This one lands on exactly
        // zero, which is refused with all three picks left in place.
        const PlanState zero = apply(plan, R"({"k":"budget","x":-2400000})");
        QVERIFY(zero.refused);
        QCOMPARE(zero.changes, QStringList{u"бюджет должен быть больше нуля"_s});
        QCOMPARE(zero.plan.picks.size(), 3);
        // 900'000 must go. Dropping C frees 600'000 and leaves 1'800'000; B at 3 copies would
        // still cost 1'600'000 in total, so it falls to 2 and the plan ends at 1'400'000.
        const PlanState cut = apply(plan, R"({"k":"budget","b":1500000})");
        QCOMPARE(cut.changes, (QStringList{u"план урезан до "_s + rub(1'500'000), u"убран C | Three (FT)"_s,
                                           u"у B | Two (FT) 2 копии вместо 4"_s}));
        QCOMPARE(cut.plan.picks.size(), 2);
        QCOMPARE(cut.plan.budget, 1'500'000);
        // An unchanged budget is answered with an explanation, but it does not count as a refusal.
        const PlanState same = apply(plan, R"({"k":"budget","b":2400000})");
        QCOMPARE(same.changes, QStringList{u"бюджет "_s + rub(2'400'000) + u" — план стоит "_s + rub(2'400'000) +
                                           u" и в него укладывается, скины те же"_s});
        QVERIFY(!same.refused);
    }

    void removals() {
        const PlanState plan = opsPlan(3'000'000, {opsPick(u"★ Karambit | Doppler (Factory New)"_s, 1'000'000, 1),
                                                    opsPick(u"StatTrak™ AK-47 | Redline (Field-Tested)"_s, 100'000, 2)});
        const PlanState knives = apply(plan, R"({"k":"remove","t":{"k":"knife"}})");
        QCOMPARE(knives.changes, QStringList{u"убран ★ Karambit | Doppler (FN) — освободилось "_s + rub(1'000'000)});
        // The removal is remembered in the frame both as a kind and as the exact name, not just
        // carried out on the picks.
        QVERIFY(knives.frame.kindsOut.contains(u"knife"_s));
        QVERIFY(knives.frame.namesOut.contains(u"★ Karambit | Doppler (Factory New)"_s));
        // The top-up offers all the unspent money, not just what the knife freed: 3'000'000 - 2 ×
        // 100'000 = 2'800'000.
        QCOMPARE(opsSteps(knives), QStringList{u"Добрать на "_s + rub(2'800'000) + u"?добери план на остаток"_s});
        const PlanState stat = apply(plan, R"({"k":"remove","t":{"k":"stattrak"}})");
        // StatTrak is a trait of a skin and not a kind, so removing such skins must not put it
        // among the excluded kinds.
        QVERIFY(!stat.frame.kindsOut.contains(u"stattrak"_s));
        // Applied to the plan that has already lost its knife, so nothing matches and the edit is
        // refused.
        const PlanState none = apply(knives, R"({"k":"remove","t":{"k":"knife"}})");
        QVERIFY(none.refused);
        QCOMPARE(none.changes, QStringList{u"в плане нет ножей — убирать нечего"_s});
    }

    void fastAndCalm() {
        BudgetPick quick = opsPick(u"A | Quick (Field-Tested)"_s, 100'000, 1);
        // Exactly 7 sales a week still counts as fast, while the 6.9 below does not; the pair pins
        // the edge of the rule.
        quick.row.salesPerWeek = 7.0;
        BudgetPick slow = opsPick(u"B | Slow (Field-Tested)"_s, 100'000, 1);
        slow.row.salesPerWeek = 6.9;
        // Demand is lowered along with sales so that neither figure reaches the bar of 7.
        slow.row.demandPerWeek = 6.9;
        const PlanState mixed = apply(opsPlan(1'000'000, {quick, slow}), R"({"k":"fast"})");
        QCOMPARE(mixed.plan.picks.size(), 1);
        // The first change line belongs to the edit as a whole, so the removed skin is named in
        // the second.
        QCOMPARE(mixed.changes.at(1), u"убран B | Slow (FT) — освободилось "_s + rub(100'000));
        const PlanState all = apply(opsPlan(1'000'000, {quick}), R"({"k":"fast"})");
        QVERIFY(all.refused);
        // Although no pick changed and the edit was refused, the wish itself is kept in the frame.
        QVERIFY(all.frame.fast);
        QCOMPARE(all.changes.last(), u"все скины плана и так продаются за неделю"_s);
        const PlanState calm = apply(opsPlan(1'000'000, {quick}), R"({"k":"calm"})");
        QCOMPARE(calm.changes.last(), u"всплесков в плане нет — скины те же"_s);
    }

    void copies() {
        QList<BudgetPick> singles;
        for (int i = 0; i < 5; ++i) {
            singles.append(planPick(u"G | Skin %1 (Field-Tested)"_s.arg(i),
                                    {VenueCopies{u"lis-skins"_s, u"Lis-skins"_s, 100'000, 1}}));
            // The ladder holds five copies at the same price, so more copies can be bought without
            // the price rising.
            singles.last().buys.first().ladder = PriceLadder{{100'000, 5}};
            singles.last().buys.first().tierMinor = 200'000;
        }
        // Two copies of all five skins would cost 1'000'000, but 800'000 pays for only 8 at
        // 100'000 each. The edit goes as far as the money allows, reports 5 → 8, and still
        // remembers 2 as the wish.
        const PlanState each = apply(opsPlan(800'000, singles), R"({"k":"copies","n":2,"t":{"a":1}})");
        QCOMPARE(each.changes, QStringList{u"по 2 копии каждого: 5 → 8"_s});
        QCOMPARE(each.frame.copiesEach, std::optional<int>(2));
        QVERIFY(!each.refused);
        // The skin has a single copy and one fewer would leave none, so the count stays and the
        // edit is refused.
        const PlanState fewer = apply(opsPlan(800'000, singles), R"({"k":"copies","n":-1,"t":{"i":0}})");
        QVERIFY(fewer.refused);
        QCOMPARE(fewer.changes, QStringList{u"G | Skin 0 (FT): 1 копия — как и было"_s});
    }

    void risk() {
        PlanState plan = opsPlan(1'000'000, {opsPick(u"A | One (Field-Tested)"_s, 100'000, 1)});
        // A copy count set by the user outranks the risk profile: the 14 days are stored in the
        // frame, but the copies do not move and the edit counts as refused.
        plan.frame.copiesEach = 1;
        const PlanState bold = apply(plan, R"({"k":"risk","n":14})");
        QVERIFY(bold.refused);
        QCOMPARE(bold.frame.coverDays, std::optional<int>(14));
        QCOMPARE(bold.changes, QStringList{u"профиль «смело» запомнен, но вы задали число копий сами — оно и стоит"_s});
    }

    void pace() {
        PlanState careful = opsPlan(1'000'000, {opsPick(u"A | One (Field-Tested)"_s, 100'000, 1)});
        // opsPlan holds a plan to the pace by default, so this is switched off to leave only the
        // cover days, which the edit raises from 5 to 10.
        careful.frame.onlyPace = false;
        careful.frame.coverDays = 5;
        careful.frame.copiesEach = 1;
        const PlanState unpaced = apply(careful, R"({"k":"unpaced"})");
        QCOMPARE(unpaced.frame.coverDays, std::optional<int>(10));
        QVERIFY(unpaced.refused);
        // Applied to the result of the first edit, so it meets a frame where the limit has already
        // been lifted.
        const PlanState again = apply(unpaced, R"({"k":"unpaced"})");
        QCOMPARE(again.changes, QStringList{u"ограничения скорости продаж в этом плане уже нет"_s});
        const PlanState paced = apply(opsPlan(1'000'000, {}), R"({"k":"paced"})");
        QCOMPARE(paced.changes, QStringList{u"план и так только в темпе рынка"_s});
    }

    void venuesRefused() {
        PlanState plan = opsPlan(1'000'000, {opsPick(u"A | One (Field-Tested)"_s, 100'000, 1)});
        // The plan is already narrowed to one venue. Excluding it would leave an empty list, so
        // the edit is refused with its own message.
        plan.frame.venues = {u"lis-skins"_s};
        const PlanState none = apply(plan, R"({"k":"venues","vo":["lis-skins"]})");
        QVERIFY(none.refused);
        QCOMPARE(none.changes, QStringList{u"так не останется ни одной площадки — план как был"_s});
    }

    // Edits over the served rows: venues, growing and adding.
    void servedEdits() {
        const PlanState first = served(u"хочу закупиться на 10 000 ₽"_s);
        // Checked first because the edits below would show little on a plan without picks.
        QVERIFY(!first.plan.picks.isEmpty());
        // "v" lists the only venues to keep, while "vo" further down lists venues to leave out.
        const PlanState lis = apply(first, R"({"k":"venues","v":["lis-skins"]})");
        QCOMPARE(lis.changes.first(), u"только "_s + wishVenueLabel(u"lis-skins"_s));
        QCOMPARE(lis.frame.venues, QStringList{u"lis-skins"_s});
        const PlanState two = apply(first, R"({"k":"venues","v":["lis-skins","waxpeer"]})");
        QVERIFY2(two.changes.first().startsWith(u"только "_s) && two.changes.first().contains(u" и "_s),
                 qPrintable(two.changes.first()));
        const PlanState noWax = apply(first, R"({"k":"venues","vo":["waxpeer"]})");
        QCOMPARE(noWax.changes.first(), u"без "_s + wishVenueLabel(u"waxpeer"_s));
        // The request for 10 000 ₽ is 1'000'000 in minor units, so adding the same again gives
        // 2'000'000.
        const PlanState grown = apply(first, R"({"k":"budget","x":1000000})");
        QCOMPARE(grown.changes.first(), u"план вырос до "_s + rub(2'000'000));
        const PlanState knife = apply(first, R"({"k":"add","w":"нож","n":1})");
        // Whether a knife fits depends on the served prices, so both outcomes are accepted. A
        // refusal must then offer raising the budget as its first step.
        QVERIFY2(knife.changes.first().startsWith(u"добавлен ★ "_s) || knife.changes.first().startsWith(u"нож не влез"_s),
                 qPrintable(knife.changes.join(u'\n')));
        if (knife.refused) QVERIFY(opsSteps(knife).first().startsWith(u"Поднять бюджет до "_s));
    }

    // Each kind of edit over a plan without picks: a line, never a crash.
    void emptyPlan_data() {
        QTest::addColumn<QByteArray>("op");
        for (const char* op : {R"({"k":"remove","t":{"i":0}})", R"({"k":"replace","t":{"i":0}})", R"({"k":"copies","n":2})",
                               R"({"k":"fast"})", R"({"k":"calm"})", R"({"k":"budget","b":500000})", R"({"k":"fill"})",
                               R"({"k":"risk","n":5})", R"({"k":"quality","w":"фн"})", R"({"k":"stretch"})",
                               R"({"k":"unpaced"})", R"({"k":"paced"})", R"({"k":"venues","v":["avan"]})",
                               R"({"k":"add","w":"нож","n":2})"}) {
            // The JSON itself names the row, so a failing edit can be read straight from the test
            // output.
            QTest::newRow(op) << QByteArray(op);
        }
    }
    void emptyPlan() {
        QFETCH(QByteArray, op);
        PlanState empty = opsPlan(1'000'000, {});
        // The pace hold is lifted so that the edits run on an unrestricted frame and "paced" has
        // something to switch on.
        empty.frame.onlyPace = false;
        const PlanState after = apply(empty, op.constData());
        // Only the presence of a line is required; whether an edit is refused or accepted on an
        // empty plan is left open.
        QVERIFY2(!after.changes.isEmpty(), op.constData());
    }

    // A set asked without a sum always shows what it costs as its budget.
    void setWithoutBudget() {
        // The huge budget plays the part of "no sum given". Indexes count from zero, so the edit
        // removes B, and the budget must drop to the 100'000 that A costs.
        PlanState set = opsPlan(100'000'000'000, {opsPick(u"A | One (Field-Tested)"_s, 100'000, 1),
                                                   opsPick(u"B | Two (Field-Tested)"_s, 50'000, 1)});
        SetAsk ask;
        ask.text = u"сет"_s;
        set.frame.setAsk = ask;
        const PlanState after = apply(set, R"({"k":"remove","t":{"i":1}})");
        QCOMPARE(after.plan.budget, after.plan.spentMinor());
    }

    void paceTexts() {
        PaceSplit split;
        split.withinMinor = 500'000;
        QVERIFY(paceSplitLine(split, u"RUB"_s, 10).endsWith(u" — всё в темпе."_s));
        split.beyondMinor = 100'000;
        // The noun follows the number after "у": 11 takes "скинов", while 21 ends in 1 and takes
        // "скина".
        split.unknownDays = 11;
        QVERIFY(paceSplitLine(split, u"RUB"_s, 10).contains(u" (у 11 скинов срок не известен)"_s));
        split.unknownDays = 21;
        QVERIFY(paceSplitLine(split, u"RUB"_s, 10).contains(u" (у 21 скина срок не известен)"_s));
        // The same minor amount reads differently by currency: roubles are divided by 100 to give
        // 50000, dollars by 1000 to give 5000.
        QCOMPARE(stretchAsk(5'000'000, u"RUB"_s), u"добери до 50000"_s);
        QCOMPARE(stretchAsk(5'000'000, u"USD"_s), u"добери до 5000"_s);
        QCOMPARE(countPhrase(1), u"1 копия"_s);
        QCOMPARE(countPhrase(3), u"3 копии"_s);
        QCOMPARE(countPhrase(11), u"11 копий"_s);
        QCOMPARE(countPhrase(21), u"21 копия"_s);
        // The last two digits decide before the last one does: 112 ends in 12 and takes "копий",
        // although a final 2 alone would give "копии".
        QCOMPARE(countPhrase(112), u"112 копий"_s);
    }
};

QUANDREL_TEST(TstPlanOps);
#include "tst_plan_ops.moc"
