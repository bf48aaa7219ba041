// The plan records' derived values, the row score and the expected profit of a copy list.
#include <QtTest>
#include <cmath>

#include "shell/answers/plans/plan_records.h"
#include "shell/answers/plans/plan_rows.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// Marks a table cell whose field stays unset in the row. planScore() compares it with !=, so it
// has to be an ordinary number: a NaN differs even from itself and would never be recognised.
constexpr double kScoreNone = -1e300;  // no figure
// Unlike kScoreNone this value does reach the row, because NaN != kScoreNone holds, so it tests a
// score that is present but not a number.
const double kScoreNaN = std::nan("");
}  // namespace

class TstPlanRecords final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyPlan() {
        BudgetPlan plan;
        plan.budget = 1'000'000;
        QCOMPARE(plan.spentMinor(), 0);
        QCOMPARE(plan.leftMinor(), 1'000'000);
        QCOMPARE(plan.expectedMinor(), 0);
        QCOMPARE(plan.saleProfitMinor(), 0);
        QCOMPARE(plan.copies(), 0);
    }

    // Two copies at 1000 and one at 3000 spend exactly 5000, so the first budget leaves 0. The
    // expected profit is compared with the sum over the picks, not a fixed number, so it holds
    // whatever plannerPick() works out.
    void planSums() {
        const BuyRecommendation a = plannerRow({.name = "A", .costMinor = 1000, .saleMinor = 2000});
        const BuyRecommendation b = plannerRow({.name = "B", .costMinor = 3000, .saleMinor = 5000});
        BudgetPlan plan;
        plan.budget = 5000;
        plan.picks = {plannerPick(a, plannerCopies(0, 1000, 2)), plannerPick(b, plannerCopies(0, 3000, 1))};
        QCOMPARE(plan.spentMinor(), 5000);
        QCOMPARE(plan.leftMinor(), 0);
        QCOMPARE(plan.copies(), 3);
        QCOMPARE(plan.expectedMinor(), plan.picks[0].expectedMinor + plan.picks[1].expectedMinor);
        // Only the budget changes; the sums are worked out from the picks on each call, giving
        // 4000 - 5000 = -1000. The remainder is not clamped at zero.
        plan.budget = 4000;
        QCOMPARE(plan.leftMinor(), -1000);  // picks dearer than the budget
    }

    void takes() {
        BudgetPick p;
        // The first number is the index of the buy and the second is the price that takes() groups
        // by. The third differs from it in two copies (123 and 92) and must not show up in the
        // result.
        p.planned = {{0, 100, 100}, {0, 100, 100}, {0, 120, 123}, {1, 90, 92}};
        const QList<BuyTakes> expected{{0, {{100, 2}, {120, 1}}}, {1, {{90, 1}}}};
        // Neighbouring copies at one price merge into a run of price and count: 100, 100, 120 of
        // buy 0 become {100, 2}, {120, 1}.
        QCOMPARE(p.takes(), expected);
        // A later copy back at 100 after the 120 run starts a run of its own.
        p.planned.append({0, 100, 100});
        // The appended copy comes after the one of buy 1 but still lands in the entry of buy 0.
        // Copies are gathered by buy over the whole list, while a price merges only with the last
        // run of its buy.
        const QList<BuyTakes> later{{0, {{100, 2}, {120, 1}, {100, 1}}}, {1, {{90, 1}}}};
        QCOMPARE(p.takes(), later);
        QVERIFY(BudgetPick{}.takes().isEmpty());
    }

    void saleProfit() {
        const BuyRecommendation row = plannerRow({.name = "A", .costMinor = 1000, .saleMinor = 2000});
        const BudgetPick p = plannerPick(row, {{0, 1000, 1000}, {0, 1100, 1100}});
        const qint64 toCard = saleToCardMinor(2000);
        // What reaches the card is worked out per copy from the sale price, then each copy's own
        // cost is taken off, so a dearer second copy lowers the profit by its extra 100.
        QCOMPARE(p.saleProfitMinor(), (toCard - 1000) + (toCard - 1100));

        // Without an expected sale price the value is the expected profit.
        BudgetPick noSale = p;
        noSale.buys.first().expectedSaleMinor.reset();
        noSale.expectedMinor = 777;
        QCOMPARE(noSale.saleProfitMinor(), 777);
        // A sale price of 0 is treated like an absent one. If it counted as a price, both copies
        // would come out as a total loss instead of 777.
        BudgetPick zeroSale = noSale;
        zeroSale.buys.first().expectedSaleMinor = 0;
        QCOMPARE(zeroSale.saleProfitMinor(), 777);
        // The planned copies still name buy 0, which no longer exists, so the list of buys has to
        // be checked for emptiness before its first entry is read.
        BudgetPick noBuys = p;
        noBuys.buys.clear();
        noBuys.expectedMinor = 5;
        QCOMPARE(noBuys.saleProfitMinor(), 5);
    }

    // An empty kind and a NaN figure stand for none in the table.
    void planScore_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("best");
        QTest::addColumn<double>("lis");
        QTest::addColumn<double>("score");
        QTest::newRow("no kind: best score") << QString() << double(12.5) << double(3) << 12.5;
        QTest::newRow("arbitrage") << QString("arbitrage") << double(8) << double(3) << 8.0;
        QTest::newRow("sweep") << QString("sweep") << double(7) << double(3) << 7.0;
        QTest::newRow("pump") << QString("pump") << double(6) << double(3) << 6.0;
        QTest::newRow("cycle") << QString("cycle") << double(5) << double(3) << 5.0;
        // Only arbitrage, sweep, pump and cycle, or no kind, take the best score in this table.
        // With "flip" the 50 is ignored and the lis figure 3 is the score.
        QTest::newRow("other kind uses lis") << QString("flip") << double(50) << double(3) << 3.0;
        // A kind that counts but has no best score falls back to the lis figure. The reverse does
        // not hold: in the next row the 9 stays unused and the score is 0.
        QTest::newRow("counted kind, no score") << QString("sweep") << kScoreNone << double(4) << 4.0;
        QTest::newRow("neither") << QString("flip") << double(9) << kScoreNone << 0.0;
        QTest::newRow("nothing at all") << QString() << kScoreNone << kScoreNone << 0.0;
        QTest::newRow("NaN score") << QString() << kScoreNaN << kScoreNone << 0.0;
        // The fallback depends on a missing score, not on a poor one: -2 stays although the lis
        // figure 9 is higher.
        QTest::newRow("negative kept") << QString("arbitrage") << double(-2) << double(9) << -2.0;
    }
    void planScore() {
        QFETCH(QString, kind);
        QFETCH(double, best);
        QFETCH(double, lis);
        QFETCH(double, score);
        BuyRecommendation row;
        if (!kind.isEmpty()) row.bestKind = kind;
        if (best != kScoreNone) row.bestScore = best;
        if (lis != kScoreNone) row.lisSkinsNetProfitPercent = lis;
        // The namespace is needed here: inside the class the plain name finds this slot, which
        // hides the free function.
        QCOMPARE(quandrel::planScore(row), score);
    }

    // The figures follow pay * score / 100 - (outlay - pay) for each copy, with the score in
    // percent. For "dearer copies" that is 100 - 50 = 50 a copy, 100 for two.
    void expectedOf_data() {
        QTest::addColumn<int>("copies");
        QTest::addColumn<qint64>("outlay");
        QTest::addColumn<qint64>("pay");
        QTest::addColumn<double>("score");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("empty list") << 0 << qint64(1000) << qint64(1000) << 10.0 << qint64(0);
        QTest::newRow("two at pay") << 2 << qint64(1000) << qint64(1000) << 10.0 << qint64(200);
        QTest::newRow("dearer copies") << 2 << qint64(1050) << qint64(1000) << 10.0 << qint64(100);
        // Halves round away from zero in both directions. Here 10 % of 5 is 0.5 and gives 1; in
        // the next row the copy costs 1 more than pay, so 0.5 - 1 = -0.5 gives -1.
        QTest::newRow("half up") << 1 << qint64(5) << qint64(5) << 10.0 << qint64(1);       // 0.5
        QTest::newRow("half down") << 1 << qint64(6) << qint64(5) << 10.0 << qint64(-1);    // -0.5
        QTest::newRow("loss") << 1 << qint64(1000) << qint64(1000) << -10.0 << qint64(-100);
    }
    void expectedOf() {
        QFETCH(int, copies);
        QFETCH(qint64, outlay);
        QFETCH(qint64, pay);
        QFETCH(double, score);
        QFETCH(qint64, expected);
        QList<PlanCopy> list;
        for (int i = 0; i < copies; ++i) list.append({0, outlay, outlay});
        QCOMPARE(quandrel::expectedOf(list, pay, score), expected);
    }

    // withWhy() returns a changed copy of the plan. The reason is replaced each time, while
    // budget, picks and the concentrated flag are optional arguments that keep the plan's values
    // when left out.
    void withWhy() {
        BudgetPlan plan;
        plan.budget = 100;
        plan.breakdown = LeftBreakdown{.heldMinor = 7, .heldSkins = 1};
        plan.currency = "USD";
        plan.filledPastPace = true;
        plan.why = "old";
        const BudgetPlan same = plan.withWhy(QString("new"));
        QCOMPARE(same.why, std::optional<QString>("new"));
        QCOMPARE(same.budget, 100);
        QCOMPARE(same.concentrated, false);

        const BuyRecommendation row = plannerRow({.name = "A"});
        // An empty reason clears "old" rather than keeping it. Breakdown, currency and the pace
        // flag have no argument in this call and must come through unchanged.
        const BudgetPlan edited = plan.withWhy(std::nullopt, 500, QList<BudgetPick>{plannerPick(row, plannerCopies(0, 1000, 1))}, true);
        QVERIFY(!edited.why);
        QCOMPARE(edited.budget, 500);
        QCOMPARE(edited.picks.size(), 1);
        QVERIFY(edited.concentrated);
        QCOMPARE(edited.breakdown, plan.breakdown);
        QCOMPARE(edited.currency, QString("USD"));
        QVERIFY(edited.filledPastPace);
    }

    void sumsHoldAtTheEnds() {
        // Absurd outlays must not wrap into a small or negative spend.
        BudgetPick a;
        // Adding 100 to max - 5 would pass the end of qint64, and signed overflow is undefined in
        // C++. The sum has to stop at the maximum instead.
        a.outlayMinor = std::numeric_limits<qint64>::max() - 5;
        BudgetPick b;
        b.outlayMinor = 100;
        BudgetPlan plan;
        plan.picks = {a, b};
        QCOMPARE(plan.spentMinor(), std::numeric_limits<qint64>::max());
    }
};

// The .moc include has to come after the class, because a Q_OBJECT class defined in a .cpp file
// needs its generated code compiled where the definition is visible.
QUANDREL_TEST(TstPlanRecords);
#include "tst_plan_records.moc"
