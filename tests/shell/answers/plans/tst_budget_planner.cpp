// The budget planner over rows built in code: share caps, the top-up, pick limits, the 3 % stop,
// room, the breakdown, the why sentences, the ways of ranking and the past-pace fill at its end.
#include <QElapsedTimer>
#include <QtTest>
#include <cmath>

#include "shell/answers/plans/budget_planner.h"
#include "shell/answers/plans/plan_rows.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

using Count = std::optional<qint64>;
using MaybeText = std::optional<QString>;

// Arguments of one planBudget call. The defaults set no copy count and no room, and a price cap
// far above the prices used here, so a test names just what it changes. Designated initializers
// must follow the order of declaration, so moving a field breaks tests that name several. The
// default budget makes the share limits round: 20 000 for one skin at first, 35 000 after the
// top-up.
struct PlannerAsk {
    qint64 budget = 100'000;
    qint64 cap = 1'000'000'000;
    Count copiesEach;
    Count copiesMax;
    Count coverDays;
    bool unpaced = false;
    QString how = QStringLiteral("best");
    QList<InventoryRoom> room;
    PlanRowTest keep;
    QSet<QString> namesOut;
    PlanBudgetOptions named;
};

// copiesEach, copiesMax and coverDays share one type and stand side by side, so a swapped pair
// would still compile. namesOut goes before keep in the call but after it in the struct. The bare
// {} leaves one parameter at its default value.
BudgetPlan plannedFor(const PlannerAsk& a, const QList<BuyRecommendation>& rows) {
    return planBudget(a.budget, a.cap, a.copiesEach, a.copiesMax, a.coverDays, a.namesOut, a.unpaced, a.keep, {},
                      a.room, rows, a.how, a.named);
}

// One entry per number, read through fromJson, so a test can give several accounts different free
// counts.
QList<InventoryRoom> plannerRoom(std::initializer_list<int> free) {
    QList<InventoryRoom> out;
    for (int f : free) out.append(InventoryRoom::fromJson(Json{{"free", f}}));
    return out;
}

// Expected sentences take their amounts from moneyText, so the tests check which amount is named
// rather than how money is written.
QString planRub(qint64 minor) { return moneyText(minor, QStringLiteral("RUB")); }

// Tests compare the whole sentence, so a change of wording in the planner has to be repeated here.
// The dearer clause goes in before the closing full stop.
QString goodDealsWhy(qint64 spent, bool dearer = false) {
    return u"Хороших сделок хватило на "_qs + planRub(spent) +
           u" — остальное лучше не тратить: другие скины списка либо уже дают меньше +5% после всех комиссий, "
           u"либо их у вас столько, сколько рынок продаст за две недели"_qs +
           (dearer ? u", либо одна копия дороже остатка"_qs : QString()) + u"."_qs;
}

// The caller passes the number together with its noun, because the Russian ending changes with the
// count: 0 копий, 1 копию, 3 копии.
QString roomFullWhy(const QString& room) {
    return u"В Steam на аккаунтах места на "_qs + room + u" — больше класть некуда, остальное лучше не тратить."_qs;
}

// Rows of one price each, named in order, a pace of one copy.
QList<BuyRecommendation> plannerRows(int n, qint64 cost = 1000) {
    // With a pace of 1 and no ladder a row offers one copy, so buying all n rows costs n * cost:
    // 17 rows at the default price come to 17 000.
    QList<BuyRecommendation> out;
    for (int i = 0; i < n; ++i)
        out.append(plannerRow({.name = u"Skin %1"_qs.arg(i), .costMinor = cost, .saleMinor = cost * 2, .suggested = 1}));
    return out;
}

// A skin without a pick gives 0 as well, so comparing with a positive count also proves that the
// skin was picked.
qint64 plannedCopiesOf(const BudgetPlan& p, const QString& name) {
    for (const BudgetPick& pick : p.picks)
        if (pick.row.marketHashName == name) return pick.copies;
    return 0;
}

}  // namespace

// Qt Test runs each private slot as a test, once per row when a twin slot with the suffix _data
// adds rows. A failed QCOMPARE or QVERIFY returns from the slot, which is why the number of picks
// is checked before picks[0] is read in many of the tests.
class TstBudgetPlanner final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A third copy would make 21 000, past a fifth of the 100 000 budget, so the first pass ends
    // at 14 000. The fifth copy lands on 35 000 itself, which shows that the second limit is
    // inclusive.
    void shareCapsAndTopUp() {
        // 7 000 a copy, pace 5: 2 copies under 20 000, the top-up takes 3 more to exactly 35 000.
        const BuyRecommendation row = plannerRow(
            {.name = "A", .costMinor = 7000, .saleMinor = 10'000, .suggested = 5, .ladder = {{7000, 10}}});
        const BudgetPlan plan = plannedFor({}, {row});
        QCOMPARE(plan.picks.size(), 1);
        QCOMPARE(plan.picks[0].copies, 5);
        QCOMPARE(plan.picks[0].outlayMinor, 35'000);
        QCOMPARE(plan.picks[0].planned, plannerCopies(0, 7000, 5));
        QCOMPARE(plan.picks[0].expectedMinor, expectedOf(plannerCopies(0, 7000, 5), 7000, 10));
        QVERIFY(plan.concentrated);
        QVERIFY(!plan.filledPastPace);
        QCOMPARE(plan.currency, QString("RUB"));
        QCOMPARE(plan.why, MaybeText(goodDealsWhy(35'000)));
        // Five more copies lie within the tier beyond the market's pace.
        QCOMPARE(plan.breakdown, (LeftBreakdown{.beyondPaceMinor = 35'000, .beyondPaceSkins = 1}));
    }

    // The pace is 3 and the budget 100 000. At 30 000 the first copy passes 20 000 alone and is
    // still bought; a second would make 60 000, so two copies, 60 000, count as over the share. At
    // 15 000 the top-up reaches 30 000 and leaves one copy out. At 5 000 the pace ends the buying
    // at 15 000, before any share limit. Only a pick enlarged by the top-up makes the plan
    // concentrated.
    void firstCopyExempt_data() {
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<qint64>("copies");
        QTest::addColumn<bool>("concentrated");
        QTest::addColumn<qint64>("overShare");
        QTest::newRow("30 000: alone over both caps") << qint64(30'000) << qint64(1) << false << qint64(60'000);
        QTest::newRow("15 000: the top-up adds one") << qint64(15'000) << qint64(2) << true << qint64(15'000);
        QTest::newRow("5 000: four fit the first cap") << qint64(5'000) << qint64(3) << false << qint64(0);
    }
    void firstCopyExempt() {
        QFETCH(qint64, cost);
        QFETCH(qint64, copies);
        QFETCH(bool, concentrated);
        QFETCH(qint64, overShare);
        const BuyRecommendation row = plannerRow(
            {.name = "A", .costMinor = cost, .saleMinor = cost * 2, .suggested = 3, .ladder = {{cost, 3}}});
        const BudgetPlan plan = plannedFor({}, {row});
        QCOMPARE(plan.picks.size(), 1);
        QCOMPARE(plan.picks[0].copies, copies);
        QCOMPARE(plan.concentrated, concentrated);
        QCOMPARE(plan.breakdown->overShareMinor, overShare);
        QCOMPARE(plan.breakdown->overShareSkins, overShare > 0 ? 1 : 0);
    }

    void pickLimits() {
        PlannerAsk ask{.budget = 1'000'000};
        // Fifteen by default, then on to the fixed picks plus 120.
        const BudgetPlan open = plannedFor(ask, plannerRows(17));
        // All 17 rows are bought although the default limit is 15, because 985 000 of the 1 000
        // 000 is still there after the fifteenth.
        QCOMPARE(open.picks.size(), 17);
        QCOMPARE(open.why, MaybeText(goodDealsWhy(17'000)));
        QCOMPARE(maxPicksFor("best"), 15);
        QCOMPARE(maxPicksFor("popular"), 15);
        QCOMPARE(maxPicksFor("cheap"), 20);

        // A hard limit stops there and says so.
        ask.named.maxPicks = 15;
        // The hard limit equals the default one, so the drop from 17 picks to 15 comes from
        // setting maxPicks and not from its value. The sentence names what is left: 1 000 000 - 15
        // 000.
        const BudgetPlan hard = plannedFor(ask, plannerRows(17));
        QCOMPARE(hard.picks.size(), 15);
        QCOMPARE(hard.why, MaybeText(u"В плане 15 лучших скинов — на остаток "_qs + planRub(985'000) +
                                     u" сделки ещё есть, они в «Арбитраже» ниже этих."_qs));

        // Past the soft limit, planning goes on only while 3 % of the budget is left.
        PlannerAsk tight{.budget = 15'400};
        const BudgetPlan stopped = plannedFor(tight, plannerRows(17));
        // Fifteen picks leave 400, less than 3 % of 15 400, which is 462. Such a small rest also
        // gets no sentence.
        QCOMPARE(stopped.picks.size(), 15);
        QVERIFY(!stopped.why);
    }

    // Without fixed picks the second pass ends at 120. Ten of the 130 rows and nearly all the
    // money are left, so the sentence must say that deals remain instead of claiming that they ran
    // out.
    void secondPassEndsAtOneHundredTwenty() {
        const BudgetPlan plan = plannedFor({.budget = 100'000'000}, plannerRows(130));
        QCOMPARE(plan.picks.size(), 120);
        QCOMPARE(plan.why, MaybeText(u"В плане 120 лучших скинов — на остаток "_qs + planRub(100'000'000 - 120'000) +
                                     u" сделки ещё есть, они в «Арбитраже» ниже этих."_qs));
    }

    // Prices are equal and the scores rise from C0 to C4, so the first pick shows how a tie in
    // price is settled. The pace and the ladder would both allow 10 copies, hence the 3 comes from
    // the cheap way itself.
    void cheapWay() {
        QList<BuyRecommendation> rows;
        for (int i = 0; i < 5; ++i)
            rows.append(plannerRow({.name = u"C%1"_qs.arg(i), .costMinor = 1000, .saleMinor = 3000, .suggested = 10,
                                 .ladder = {{1000, 10}}, .score = double(i + 1)}));
        const BudgetPlan plan = plannedFor({.budget = 1'000'000, .how = "cheap"}, rows);
        QCOMPARE(plan.picks.size(), 5);
        QCOMPARE(plan.picks[0].row.marketHashName, QString("C4"));  // the best score first
        for (const BudgetPick& p : plan.picks) QCOMPARE(p.copies, 3);
        QCOMPARE(plan.breakdown, LeftBreakdown{});  // the words fixed the copies

        // A fixed copy count is not cut to three.
        const BudgetPlan each = plannedFor({.budget = 1'000'000, .copiesEach = 6, .how = "cheap"}, rows);
        // Six copies cost 6 000, far below a fifth of the budget, so the share limit plays no part
        // in this count.
        for (const BudgetPick& p : each.picks) QCOMPARE(p.copies, 6);
    }

    void copiesWords() {
        const BuyRecommendation row = plannerRow(
            {.name = "A", .costMinor = 1000, .saleMinor = 3000, .suggested = 8, .ladder = {{1000, 4}}});
        // The copies cap cuts the pace; copies each replaces it, all known copies taken.
        const BudgetPlan capped = plannedFor({.copiesMax = 2}, {row});
        // Pace 8 and four copies on the ladder would give 4; the cap of 2 leaves two known copies
        // unbought, so allKnownTaken stays false.
        QCOMPARE(capped.picks[0].copies, 2);
        QVERIFY(!capped.picks[0].allKnownTaken);
        const BudgetPlan each = plannedFor({.copiesEach = 6}, {row});
        // Six were asked for, but the ladder holds four. The pick is kept with what exists and
        // flagged instead of being dropped.
        QCOMPARE(each.picks[0].copies, 4);
        QVERIFY(each.picks[0].allKnownTaken);
        // Zero copies each is a real value, not the same as leaving the field unset: it buys
        // nothing.
        const BudgetPlan none = plannedFor({.copiesEach = 0}, {row});
        QVERIFY(none.picks.isEmpty());
    }

    // Both first prices are far over the share limits and pass as a first copy. With 97 001 spent,
    // 2 999 is below 3 % of 100 000, so Small is not tried. With 97 000 spent, 3 000 is just
    // enough; Small then leaves 2 000, too little for a sentence, so both rows expect none.
    void threePercentStop_data() {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<int>("picks");
        QTest::addColumn<QString>("why");  // empty: none
        QTest::newRow("2 999 left stops") << qint64(97'001) << 1 << QString();
        QTest::newRow("3 000 left goes on") << qint64(97'000) << 2 << QString();
    }
    void threePercentStop() {
        QFETCH(qint64, first);
        QFETCH(int, picks);
        QFETCH(QString, why);
        const QList<BuyRecommendation> rows{
            plannerRow({.name = "Big", .costMinor = first, .saleMinor = 150'000, .suggested = 1}),
            plannerRow({.name = "Small", .costMinor = 1000, .saleMinor = 2000, .suggested = 1})};
        const BudgetPlan plan = plannedFor({}, rows);
        QCOMPARE(plan.picks.size(), picks);
        QCOMPARE(plan.why.value_or(QString()), why);
        // Alone, 3 000 left is enough for a why sentence; 2 999 is not.
        const BudgetPlan alone = plannedFor({}, {rows[0]});
        // With Big as the only row nothing else can use the rest, so the same 3 % line decides
        // whether a sentence appears.
        QCOMPARE(alone.why.has_value(), first == 97'000);
        if (alone.why) QCOMPARE(*alone.why, goodDealsWhy(97'000));
    }

    // Free counts add up over the accounts: 2, 0 and 1 make three slots. A full or negative
    // account must add no copies. An empty list means no limit, unlike a list of zeros, which
    // means no room at all.
    void room_data() {
        QTest::addColumn<QList<int>>("free");
        QTest::addColumn<qint64>("copies");
        QTest::addColumn<QString>("why");
        QTest::newRow("all full") << QList<int>{0, -2} << qint64(0) << roomFullWhy(u"0 копий"_qs);
        QTest::newRow("three slots") << QList<int>{2, 0, 1} << qint64(3) << roomFullWhy(u"3 копии"_qs);
        QTest::newRow("one slot") << QList<int>{1} << qint64(1) << roomFullWhy(u"1 копию"_qs);
        QTest::newRow("no room list") << QList<int>{} << qint64(6) << goodDealsWhy(6000);
    }
    void room() {
        QFETCH(QList<int>, free);
        QFETCH(qint64, copies);
        QFETCH(QString, why);
        QList<InventoryRoom> room;
        for (int f : free) room.append(InventoryRoom::fromJson(Json{{"free", f}}));
        const BuyRecommendation row = plannerRow(
            {.name = "A", .costMinor = 1000, .saleMinor = 3000, .suggested = 5, .ladder = {{1000, 10}}});
        // Row A can give 5 copies by its pace. B has no ladder, so it gives 1 despite its pace of
        // 5. That makes the 6 copies and 6 000 of the case without a room list.
        const BudgetPlan plan = plannedFor({.room = room}, {row, plannerRow({.name = "B", .suggested = 5})});
        QCOMPARE(plan.copies(), copies);
        QCOMPARE(plan.why.value_or(QString()), why);
    }

    void dearerThanLeft() {
        const QList<BuyRecommendation> rows{plannerRow({.name = "A", .costMinor = 50'000, .saleMinor = 90'000}),
                                            plannerRow({.name = "B", .costMinor = 60'000, .saleMinor = 90'000})};
        // A takes 50 000 as an exempt first copy. B at 60 000 no longer fits in the 50 000 left,
        // which adds the clause about a dearer copy.
        const BudgetPlan plan = plannedFor({}, rows);
        QCOMPARE(plan.picks.size(), 1);
        QCOMPARE(plan.why, MaybeText(goodDealsWhy(50'000, true)));

        // Too small for any first copy: no pick, no sentence.
        const BudgetPlan tiny = plannedFor({.budget = 1}, rows);
        QVERIFY(tiny.picks.isEmpty());
        QVERIFY(!tiny.why);
        QCOMPARE(tiny.leftMinor(), 1);

        // With a fixed pick the sentence names the dearer copy.
        const BuyRecommendation fixedRow = plannerRow({.name = "F", .costMinor = 200, .saleMinor = 500});
        PlannerAsk withFixed{.budget = 1000};
        withFixed.named.fixed = {plannerPick(fixedRow, plannerCopies(0, 200, 1))};
        // The amount in the sentence counts the fixed pick's 200 as spent. Both rows cost more
        // than the 800 left, so the dearer clause is expected here too.
        const BudgetPlan kept = plannedFor(withFixed, rows);
        QCOMPARE(kept.picks.size(), 1);
        QCOMPARE(kept.why, MaybeText(goodDealsWhy(200, true)));
    }

    void rowsPassedOver() {
        BuyRecommendation zero = plannerRow({.name = "Zero", .score = 0});
        BuyRecommendation otherKind = plannerRow({.name = "Flip"});
        otherKind.bestKind = "flip";  // no Lis-skins percent: score 0
        BuyRecommendation dear = plannerRow({.name = "Dear", .costMinor = 5000, .saleMinor = 9000});
        BuyRecommendation kept = plannerRow({.name = "Kept"});
        BuyRecommendation out = plannerRow({.name = "Out"});
        BuyRecommendation refused = plannerRow({.name = "Refused"});
        BuyRecommendation noSale = plannerRow({.name = "NoSale"});
        noSale.expectedSaleMinor.reset();
        BuyRecommendation nanScore = plannerRow({.name = "NaN", .score = std::nan("")});
        BuyRecommendation paceZero = plannerRow({.name = "Pace0", .suggested = 0});
        // The cap of 4 000 lies between Dear at 5 000 and the other rows at 1 000, so it removes
        // Dear alone. The remaining rows each fail for one reason of their own.
        PlannerAsk ask{.cap = 4000, .keep = [](const BuyRecommendation& r) { return r.marketHashName != "Refused"; },
                .namesOut = {"Out"}};
        // Kept stands last, so a row that ended the planning early instead of being skipped would
        // leave the plan empty. Kept has no suggested count and is bought, while Pace0 with a
        // suggested 0 is not: unset and zero differ.
        const BudgetPlan plan =
            plannedFor(ask, {zero, otherKind, dear, out, refused, noSale, nanScore, paceZero, kept});
        QCOMPARE(plan.picks.size(), 1);
        QCOMPARE(plan.picks[0].row.marketHashName, QString("Kept"));
    }

    // A plan holds one currency, that of the first row here, and the row in the other currency is
    // left out, not converted. Swapping the rows swaps the result. Without rows the currency falls
    // back to RUB.
    void currencies() {
        const BuyRecommendation rub = plannerRow({.name = "R"});
        const BuyRecommendation usd = plannerRow({.name = "U", .currency = "USD"});
        const BudgetPlan first = plannedFor({}, {rub, usd});
        QCOMPARE(first.picks.size(), 1);
        QCOMPARE(first.currency, QString("RUB"));
        const BudgetPlan second = plannedFor({}, {usd, rub});
        QCOMPARE(second.picks.size(), 1);
        QCOMPARE(second.picks[0].row.marketHashName, QString("U"));
        QCOMPARE(second.currency, QString("USD"));
        QCOMPARE(plannedFor({}, {}).currency, QString("RUB"));
    }

    void breakdownPairs() {
        // Pace 2, 1 held by users, 10 copies in the tier: 1 held, 7 beyond the pace.
        const BuyRecommendation held = plannerRow({.name = "H", .costMinor = 1000, .saleMinor = 3000, .suggested = 2,
                                                .ladder = {{1000, 10}}, .queue = 1});
        // Pace 5 with only 2 in the tier: the 3 cheapest dearer copies (1 100, 1 200, 1 200).
        const BuyRecommendation dearer = plannerRow({.name = "D", .costMinor = 1000, .saleMinor = 3000, .suggested = 5,
                                                  .ladder = {{1000, 2}, {1100, 1}, {1200, 5}}});
        // The budget is large enough that a fifth of it, 200 000, never limits these rows. For H,
        // 2 bought, 1 held and 7 beyond the pace make up all 10 copies. For D, 1 100 + 1 200 + 1
        // 200 gives the 3 500.
        const BudgetPlan plan = plannedFor({.budget = 1'000'000}, {held, dearer});
        const LeftBreakdown expected{.beyondPaceMinor = 7000,
                                     .beyondPaceSkins = 1,
                                     .heldMinor = 1000,
                                     .heldSkins = 1,
                                     .dearerMinor = 3500,
                                     .dearerSkins = 1};
        QCOMPARE(plan.breakdown, expected);
        QCOMPARE(plannedCopiesOf(plan, "H"), 2);
        QCOMPARE(plannedCopiesOf(plan, "D"), 2);
        // D bought both copies at 1 000. The dearer rungs do not count against the flag.
        QVERIFY(plan.picks[1].allKnownTaken);

        // A copies count from the words leaves the first three pairs out.
        QCOMPARE(plannedFor({.budget = 1'000'000, .copiesMax = 9}, {held, dearer}).breakdown, LeftBreakdown{});
    }

    // The fixed row is also among the candidates, yet it must neither be picked twice nor lose its
    // first place. F at 2 000 with A and B at 1 000 each gives the 4 000 spent.
    void fixedPicksStayFirst() {
        const BuyRecommendation fixedRow = plannerRow({.name = "F", .costMinor = 2000, .saleMinor = 5000});
        PlannerAsk ask;
        ask.named.fixed = {plannerPick(fixedRow, plannerCopies(0, 2000, 1))};
        const BudgetPlan plan = plannedFor(ask, {plannerRow({.name = "A"}), fixedRow, plannerRow({.name = "B"})});
        QCOMPARE(plan.picks.size(), 3);
        QCOMPARE(plan.picks[0].row.marketHashName, QString("F"));
        QCOMPARE(plan.picks[0].copies, 1);
        QCOMPARE(plan.spentMinor(), 4000);

        // Fixed picks dearer than the budget stop the first pass at once.
        PlannerAsk over{.budget = 1000};
        over.named.fixed = {plannerPick(fixedRow, plannerCopies(0, 2000, 1))};
        // Row A costs 10 and would fit the budget alone, so a plan with one pick shows that
        // overspending stops the buying. leftMinor goes below zero here and is not clamped.
        const BudgetPlan stopped = plannedFor(over, {plannerRow({.name = "A", .costMinor = 10})});
        QCOMPARE(stopped.picks.size(), 1);
        QCOMPARE(stopped.leftMinor(), -1000);
        QVERIFY(!stopped.why);
    }

    void stretch() {
        const BuyRecommendation row = plannerRow(
            {.name = "S", .costMinor = 30'000, .saleMinor = 60'000, .suggested = 5, .ladder = {{30'000, 10}}});
        PlannerAsk ask{.named = {.barPercent = 0.0, .softPicks = 120, .stretch = true}};
        // The fixed pick starts with one copy of the same row that is offered again, so stretching
        // has to enlarge this pick and not add a second one. A fourth copy would need 120 000 and
        // does not fit the 100 000.
        ask.named.fixed = {plannerPick(row, plannerCopies(0, 30'000, 1))};
        const BudgetPlan plan = plannedFor(ask, {row});
        QCOMPARE(plan.picks.size(), 1);
        QCOMPARE(plan.picks[0].copies, 3);  // the whole budget is the cap: 90 000 of 100 000
        QCOMPARE(plan.picks[0].stretchNote, MaybeText(u"больше пятой части бюджета: продаётся дольше"_qs));
        // Even 90 % of the budget in one skin does not set concentrated here; the pick carries its
        // own note instead.
        QVERIFY(!plan.concentrated);

        // A row that clears only the lowered bar is taken with its warning.
        const BuyRecommendation thin = plannerRow({.name = "Thin", .costMinor = 1000, .saleMinor = 1130});
        // The same row is tried under two bars: with barPercent 0 it is bought and carries the
        // warning, with the default options it is refused.
        const BudgetPlan low = plannedFor({.named = {.barPercent = 0.0, .softPicks = 120, .stretch = true}}, {thin});
        QCOMPARE(low.picks.size(), 1);
        QCOMPARE(low.picks[0].stretchNote, MaybeText(u"ниже порога +5%: прибыль меньше"_qs));
        QVERIFY(plannedFor({}, {thin}).picks.isEmpty());
    }

    // The ties are the point. A and C are equal in demand and price, A and B in percent. For
    // popular and dear, A stays ahead of C although C scores higher; for cheap the score puts C
    // first. For best the list comes back as given, even with the highest score last, and an
    // unknown word does the same.
    void rankedFor_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("popular") << "popular" << QStringList{"B", "A", "C"};
        QTest::newRow("percent") << "percent" << QStringList{"C", "A", "B"};
        QTest::newRow("dear") << "dear" << QStringList{"B", "A", "C"};
        QTest::newRow("cheap") << "cheap" << QStringList{"C", "A", "B"};
        QTest::newRow("best") << "best" << QStringList{"A", "B", "C"};
        QTest::newRow("other") << "anything" << QStringList{"A", "B", "C"};
    }
    void rankedFor() {
        QFETCH(QString, how);
        QFETCH(QStringList, order);
        BuyRecommendation a = plannerRow({.name = "A", .costMinor = 100, .score = 2});
        a.demandPerWeek = 5;
        a.lisSkinsNetProfitPercent = 3;
        BuyRecommendation b = plannerRow({.name = "B", .costMinor = 300, .score = 2});
        b.demandPerWeek = 9;
        b.lisSkinsNetProfitPercent = 3;
        BuyRecommendation c = plannerRow({.name = "C", .costMinor = 100, .score = 8});
        c.demandPerWeek = 5;
        c.lisSkinsNetProfitPercent = 7;
        QStringList names;
        // The name must be qualified, because inside the class the test slot rankedFor hides the
        // function.
        for (const BuyRecommendation& r : quandrel::rankedFor({a, b, c}, how)) names << r.marketHashName;
        QCOMPARE(names, order);
    }

    // Running sums are 100, 200, 350, 500, 650. A cap of 360 admits three. The cap lets a first
    // copy through even at 50, but the money does not: 99 buys nothing. Starting from the third
    // copy, the 200 already spent counts toward the cap, so 350 and 500 fit and 650 does not. A
    // start past the fifth copy gives 0.
    void fittingCounts_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("startOutlay");
        QTest::addColumn<double>("cap");
        QTest::addColumn<qint64>("money");
        QTest::addColumn<Count>("room");
        QTest::addColumn<qint64>("fits");
        // Copies of 100, 100, 150, 150, 150.
        QTest::newRow("cap") << qint64(0) << qint64(0) << 360.0 << qint64(10'000) << Count() << qint64(3);
        QTest::newRow("first copy over the cap") << qint64(0) << qint64(0) << 50.0 << qint64(10'000) << Count()
                                                 << qint64(1);
        QTest::newRow("money") << qint64(0) << qint64(0) << 1e9 << qint64(349) << Count() << qint64(2);
        QTest::newRow("first copy over the money") << qint64(0) << qint64(0) << 1e9 << qint64(99) << Count()
                                                   << qint64(0);
        QTest::newRow("room") << qint64(0) << qint64(0) << 1e9 << qint64(10'000) << Count(4) << qint64(4);
        QTest::newRow("no room") << qint64(0) << qint64(0) << 1e9 << qint64(10'000) << Count(0) << qint64(0);
        QTest::newRow("from the third") << qint64(2) << qint64(200) << 500.0 << qint64(10'000) << Count()
                                        << qint64(2);
        QTest::newRow("past the end") << qint64(7) << qint64(0) << 1e9 << qint64(10'000) << Count() << qint64(0);
    }
    void fittingCounts() {
        QFETCH(qint64, start);
        QFETCH(qint64, startOutlay);
        QFETCH(double, cap);
        QFETCH(qint64, money);
        QFETCH(Count, room);
        QFETCH(qint64, fits);
        // Two runs stand for five copies: two at 100 and three at 150, price and outlay being
        // equal.
        const CopyRuns list({{0, 100, 100, 2}, {0, 150, 150, 3}});
        QCOMPARE(fitting(list, start, startOutlay, cap, money, room), fits);
    }

    // Only rungs above the tier of 1 050 and within the limit of 1 500 count: one copy at 1 100
    // and five at 1 200. The 1 000 rung belongs to the tier and the 1 600 rung is over the limit.
    // Asking for 50 copies therefore yields just those six, 7 100 in all.
    void dearerEstimate() {
        const DealBuy b = plannerBuy(1000, 1050, 1500, {{1000, 2}, {1100, 1}, {1200, 5}, {1600, 9}});
        QCOMPARE(dearerCopiesMinor({b}, 3, 1'000'000), 3500);
        QCOMPARE(dearerCopiesMinor({b}, 1, 1'000'000), 1100);
        QCOMPARE(dearerCopiesMinor({b}, 3, 1150), 1100);  // the cap bounds the rungs
        QCOMPARE(dearerCopiesMinor({b}, 0, 1'000'000), 0);
        QCOMPARE(dearerCopiesMinor({b}, 50, 1'000'000), 1100 + 5 * 1200);
    }

    void pastPaceAtTheEnd() {
        const BuyRecommendation row = plannerRow(
            {.name = "A", .costMinor = 1000, .saleMinor = 3000, .suggested = 2, .ladder = {{1000, 50}}});
        const BudgetPlan plan = plannedFor({.unpaced = true}, {row});
        QVERIFY(plan.filledPastPace);
        QCOMPARE(plan.picks.size(), 1);
        // 2 by the pace, the fill to 20 000 under the first cap, then to 35 000 under the second.
        QCOMPARE(plan.picks[0].copies, 35);
        QCOMPARE(plan.picks[0].filledCopies, 33);
        // The pace of 2 is a count for ten days, so 35 copies take 35 / 2 * 10 = 175 days.
        QCOMPARE(plan.picks[0].paceNote, MaybeText(u"сверх темпа рынка: продастся за ~175 дней"_qs));
        QVERIFY(plan.concentrated);
        // The ladder holds 50 copies and 35 are bought, so the share limit keeps out 15 at 1 000
        // each.
        QCOMPARE(plan.breakdown->overShareMinor, 15'000);
        QCOMPARE(plan.breakdown->overShareSkins, 1);
        QCOMPARE(plan.why, MaybeText(u"Взяты все выгодные копии, что сейчас есть (от +5% после всех комиссий по цене "
                                     u"сейчас), кроме тех, что сверх доли одного скина в бюджете — остаток "_qs +
                                     planRub(65'000) + u" лучше не тратить."_qs));

        // A fixed copy count or a pick limit turns the fill off.
        QVERIFY(!plannedFor({.copiesEach = 2, .unpaced = true}, {row}).filledPastPace);
        // One row can never reach a limit of five picks, so the fill is turned off by the limit
        // being set, not by reaching it.
        PlannerAsk limited{.unpaced = true};
        limited.named.maxPicks = 5;
        QVERIFY(!plannedFor(limited, {row}).filledPastPace);

        // Room full in the fill gives the room sentence.
        const BudgetPlan roomy = plannedFor({.unpaced = true, .room = plannerRoom({6})}, {row});
        // The pace alone would give 2 copies, so the fill had to add 4 before the six slots ran
        // out.
        QCOMPARE(roomy.copies(), 6);
        QCOMPARE(roomy.why, MaybeText(roomFullWhy(u"6 копий"_qs)));
    }

    void badInput() {
        // NaN-free absurd figures: a card or nothing, never a hang or an overflow.
        QVERIFY(plannedFor({.budget = 0}, plannerRows(3)).picks.isEmpty());
        QVERIFY(plannedFor({.budget = -500}, plannerRows(3)).picks.isEmpty());
        QVERIFY(plannedFor({}, {}).picks.isEmpty());

        // At a price of 1, neither the budget, the pace, the ladder nor a fifth of the budget, 20
        // 000 000 000, limits the count before kAllCopies does. Spending equals the count for the
        // same reason.
        const BuyRecommendation endless = plannerRow({.name = "E", .costMinor = 1, .saleMinor = 1000,
                                                   .suggested = 1'000'000'000, .ladder = {{1, 1'000'000'000}}});
        QElapsedTimer t;
        t.start();
        const BudgetPlan huge = plannedFor({.budget = 100'000'000'000}, {endless});
        QCOMPARE(huge.picks.size(), 1);
        QCOMPARE(huge.copies(), kAllCopies);
        QCOMPARE(huge.spentMinor(), kAllCopies);
        // The copies cap has to hold in the fill as well, even with unpaced set and a billion
        // copies on offer.
        const BudgetPlan hugeFill = plannedFor({.budget = 100'000'000'000, .copiesMax = 3, .unpaced = true}, {endless});
        QCOMPARE(hugeFill.copies(), 3);

        // A negative cost must not pass as a cheap deal and add money to the plan. Row P loses
        // both its venues and its unit cost, so it has no price left to plan with.
        BuyRecommendation negative = plannerRow({.name = "N", .costMinor = -5000, .saleMinor = 1000});
        BuyRecommendation noPrice = plannerRow({.name = "P"});
        noPrice.venues.clear();
        noPrice.unitCostMinor.reset();
        QVERIFY(plannedFor({}, {negative, noPrice}).picks.isEmpty());

        // All 1000 rows together cost 1 000 000, a tenth of the budget. Only bounds are checked:
        // no overspending, and at least the 120 picks of the second pass.
        const BudgetPlan many = plannedFor({.budget = 10'000'000, .unpaced = true}, plannerRows(1000));
        QVERIFY(many.spentMinor() <= 10'000'000);
        QVERIFY(many.picks.size() >= 120);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it;
// without that include the class would not link.
QUANDREL_TEST(TstBudgetPlanner);
#include "tst_budget_planner.moc"
