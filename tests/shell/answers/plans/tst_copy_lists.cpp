// Copy lists across buy choices and the market's pace: counts for a cover, days for copies,
// the pace text, the split of a plan at the pace and the cut back to it.
#include <QElapsedTimer>
#include <QtTest>

#include "shell/answers/plans/plan_copies.h"
#include "shell/answers/plans/plan_rows.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
using Count = std::optional<qint64>;
using Days = std::optional<qint64>;
using CopyList = QList<PlanCopy>;
}  // namespace

// Covers the path from buy choices to a paced plan. Ladders of price and count become an ordered
// list of copies, the market's pace turns counts into days and back, and a finished plan is split
// at that pace or cut back to it. The slots build their inputs with the planner helpers and share
// no state, so they can run in any order. Prices and outlays are whole minor units, and a PlanCopy
// literal reads as index of the buy, price, outlay.
class TstCopyLists final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tierBoundsTheLadder_data() {
        QTest::addColumn<qint64>("tier");
        QTest::addColumn<qint64>("wanted");
        QTest::addColumn<CopyList>("copies");
        const CopyList two100 = plannerCopies(0, 100, 2);
        QTest::newRow("tier 110, three wanted") << qint64(110) << qint64(3) << (two100 + plannerCopies(0, 110, 1));
        // Two copies come back though three are wanted: the 110 rung lies above the tier of 105,
        // and the shortfall is not made up from dearer rungs.
        QTest::newRow("tier 105, three wanted") << qint64(105) << qint64(3) << two100;
        QTest::newRow("tier 110, all") << qint64(110) << kAllCopies << (two100 + plannerCopies(0, 110, 5));
        QTest::newRow("none wanted") << qint64(110) << qint64(0) << CopyList();
        QTest::newRow("negative wanted") << qint64(110) << qint64(-3) << CopyList();
    }
    void tierBoundsTheLadder() {
        QFETCH(qint64, tier);
        QFETCH(qint64, wanted);
        QFETCH(CopyList, copies);
        // The arguments are the price, the tier, the limit and then the ladder as price and count.
        // The limit of 200 stays above both rungs, so the tier alone decides what is listed.
        const DealBuy b = plannerBuy(100, tier, 200, {{100, 2}, {110, 5}});
        QCOMPARE(planCopies({b}, wanted), copies);
    }

    void limitAndCap() {
        // Four rungs of one copy set the three bounds apart. The tier of 105 admits 100; the limit
        // of 120 admits 100, 110 and 120, so the bound is inclusive; a cap of 110 leaves two of
        // those, and a cap of 99 leaves none.
        const DealBuy b = plannerBuy(100, 105, 120, {{100, 1}, {110, 1}, {120, 1}, {130, 1}});
        QCOMPARE(planCopies({b}, 10).size(), 1);                     // up to the tier
        QCOMPARE(planCopies({b}, 10, std::nullopt, true).size(), 3);  // up to the limit
        QCOMPARE(planCopies({b}, 10, qint64(110), true).size(), 2);   // the cap is lower
        QCOMPARE(planCopies({b}, 10, qint64(99), true).size(), 0);
    }

    void withoutLadder() {
        DealBuy b = plannerBuy(100, 105, 120);
        // With no ladder the copies all come at the buy's own price, and copiesAtPrice says how
        // many there are. Three are listed though ten are wanted, and a count of 0 lists nothing.
        b.copiesAtPrice = 3;
        QCOMPARE(planCopies({b}, 10), plannerCopies(0, 100, 3));
        QCOMPARE(planCopies({b}, 10, qint64(99)), CopyList());
        b.copiesAtPrice = 0;
        QCOMPARE(planCopies({b}, 10), CopyList());
    }

    void venuesOrderedByOutlayGapIndex() {
        DealBuy a = plannerBuy(100, 110, 200, {{100, 1}});
        DealBuy b = plannerBuy(100, 110, 200, {{100, 1}});
        DealBuy c = plannerBuy(90, 110, 200, {{90, 1}});
        b.rateCheaper = true;
        b.rateGapPercent = 2.0;
        a.rateCheaper = true;
        a.rateGapPercent = 3.0;
        // The lowest outlay goes first, so the buy at 90 leads. At an equal outlay of 100 the
        // smaller rate gap wins: 2.0 at index 1 comes before 3.0 at index 0, which shows that the
        // gap is compared before the index.
        const CopyList byGap{{2, 90, 90}, {1, 100, 100}, {0, 100, 100}};
        QCOMPARE(planCopies({a, b, c}, 5), byGap);
        // A gap counts only with the rate-cheaper flag; equal gaps go by index.
        a.rateCheaper = false;
        // The gap values 3.0 and 2.0 are still set here; clearing the flags is what takes them out
        // of the comparison and lets the index decide.
        b.rateCheaper = false;
        const CopyList byIndex{{2, 90, 90}, {0, 100, 100}, {1, 100, 100}};
        QCOMPARE(planCopies({a, b, c}, 5), byIndex);
    }

    void floorOfOneSale() {
        // What one copy brings to the card bounds every rung, however cheap the venue.
        const qint64 card = saleToCardMinor(1000);
        // Tier and limit are both put 10 above the card sum so that neither can be what stops the
        // ladder. The rung exactly at the card sum is kept and the one a unit above it is dropped,
        // so a copy that just breaks even still counts.
        const DealBuy b = plannerBuy(card - 1, card + 10, card + 10, {{card - 1, 1}, {card, 1}, {card + 1, 1}}, 1000);
        QCOMPARE(planCopies({b}, 10, std::nullopt, true), (plannerCopies(0, card - 1, 1) + plannerCopies(0, card, 1)));
    }

    void tooDearListsNothing() {
        DealBuy b = plannerBuy(100, 110, 200, {{100, 5}});
        // The overLimit flag empties the list in both modes, even though the price of 100 is well
        // below the limit of 200.
        b.overLimit = true;
        QVERIFY(planCopies({b}, 5).isEmpty());
        QVERIFY(planCopies({b}, 5, std::nullopt, true).isEmpty());
        // A missing tier is not an open bound: the tier mode lists nothing, while the mode bounded
        // by the limit still lists all five copies.
        DealBuy noTier = plannerBuy(100, std::nullopt, 200, {{100, 5}});
        QVERIFY(planCopies({noTier}, 5).isEmpty());
        QCOMPARE(planCopies({noTier}, 5, std::nullopt, true).size(), 5);
    }

    void brokenPricesListNothing() {
        // A zero price on the buy itself rules the whole buy out, although its ladder holds a
        // valid rung at 100. In the next case the buy's price is good, so just the rungs at -5 and
        // 0 are skipped.
        const DealBuy zero = plannerBuy(0, 110, 200, {{100, 5}});
        QVERIFY(planCopies({zero}, 5).isEmpty());
        const DealBuy free = plannerBuy(100, 110, 200, {{-5, 3}, {0, 3}, {100, 1}});
        QCOMPARE(planCopies({free}, 5), plannerCopies(0, 100, 1));
    }

    void tradeitMarkupRaisesOutlay() {
        DealBuy b = plannerBuy(1000, 1100, 2000, {{1000, 1}, {1001, 1}});
        TradeitRead read;
        read.read = 1;
        read.total = 2;
        // The risk percent is added to the outlay and leaves the price alone: 1000 becomes exactly
        // 1025, while 1001 gives 1026.025 and is rounded up to 1027, so a plan does not understate
        // what it spends.
        read.priceRiskPercent = 2.5;
        b.tradeitRead = read;
        const CopyList expected{{0, 1000, 1025}, {0, 1001, 1027}};  // 1026.025 raised
        QCOMPARE(planCopies({b}, 5), expected);
    }

    void hugeRungStaysRuns() {
        const DealBuy b = plannerBuy(100, 110, 200, {{100, 1'000'000'000}, {105, 1'000'000'000}});
        QElapsedTimer t;
        t.start();
        // A run holds a price and a count instead of one entry per copy, which is what makes a
        // ladder of two billion copies workable. kAllCopies fits inside the first rung, so one run
        // is enough. Turning this into a plain list of copies would exhaust memory in the case
        // below.
        const CopyRuns runs = copyRunsOf({b}, kAllCopies);
        QCOMPARE(runs.size(), kAllCopies);
        QCOMPARE(runs.runs().size(), 1);
        QCOMPARE(runs.outlayOf(0, kAllCopies), kAllCopies * 100);
        // The largest possible count is cut to what the ladder holds, 2'000'000'000, so sums over
        // the wanted count must not overflow here.
        const CopyRuns endless = copyRunsOf({b}, std::numeric_limits<qint64>::max());
        QCOMPARE(endless.size(), 2'000'000'000);
        QCOMPARE(endless.at(1'500'000'000), (PlanCopy{0, 105, 105}));
        // The slice starts at the last copy of the first run and crosses into the second, which
        // checks the zero-based offset at the border: index 999'999'999 still costs 100 and the
        // next one 105.
        QCOMPARE(endless.slice(999'999'999, 2), (CopyList{{0, 100, 100}, {0, 105, 105}}));
    }

    void takesFor() {
        const DealBuy a = plannerBuy(100, 110, 200, {{100, 2}, {110, 2}});
        const DealBuy b = plannerBuy(105, 110, 200, {{105, 1}});
        const QList<BuyTakes> three{{0, {{100, 2}}}, {1, {{105, 1}}}};
        QCOMPARE(quandrel::takesFor({a, b}, 3), three);
        const QList<BuyTakes> one{{0, {{100, 1}}}};
        QCOMPARE(quandrel::takesFor({a, b}, 0), one);  // at least one copy
        // Copies are picked by price but returned grouped by buy. The 110 rung of the first buy is
        // taken after the 105 of the second, yet it stands next to its own 100 rung.
        const QList<BuyTakes> all{{0, {{100, 2}, {110, 2}}}, {1, {{105, 1}}}};
        QCOMPARE(quandrel::takesFor({a, b}, 9), all);
    }

    void copiesForCover_data() {
        QTest::addColumn<Count>("suggested");
        QTest::addColumn<qint64>("queue");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<qint64>("copies");
        // The suggestion is a ten-day count on top of the queue, so ten days sell suggested plus
        // queue. Here that is 10 copies, five days sell 5, and the 2 already queued leave 3 to
        // buy.
        QTest::newRow("five days") << Count(8) << qint64(2) << qint64(5) << qint64(3);
        QTest::newRow("ten days is the count") << Count(8) << qint64(40) << qint64(10) << qint64(8);
        // No suggestion gives one copy, whereas a known suggestion of 0 in the next row gives
        // none: the missing value and zero must stay distinct.
        QTest::newRow("no suggestion") << Count() << qint64(2) << qint64(5) << qint64(1);
        QTest::newRow("suggested 0") << Count(0) << qint64(2) << qint64(5) << qint64(0);
        QTest::newRow("negative suggestion") << Count(-3) << qint64(0) << qint64(20) << qint64(0);
        QTest::newRow("negative queue is 0") << Count(8) << qint64(-4) << qint64(5) << qint64(4);
        // Three days sell 31 * 3 / 10 = 9.3 copies against 30 in the queue; the negative
        // difference is held at 0.
        QTest::newRow("held more than sold") << Count(1) << qint64(30) << qint64(3) << qint64(0);
        QTest::newRow("twenty days") << Count(8) << qint64(2) << qint64(20) << qint64(18);
        QTest::newRow("half rounds up") << Count(1) << qint64(0) << qint64(5) << qint64(1);  // 0.5
    }
    void copiesForCover() {
        QFETCH(Count, suggested);
        QFETCH(qint64, queue);
        QFETCH(qint64, days);
        QFETCH(qint64, copies);
        QCOMPARE(quandrel::copiesForCover(suggested, queue, days), copies);
    }

    void paceCopiesOf() {
        QCOMPARE(quandrel::paceCopiesOf(plannerRow({.name = "A", .suggested = 7})), 7);
        QCOMPARE(quandrel::paceCopiesOf(plannerRow({.name = "A"})), 1);
        // Without a suggestion the cover days change nothing and the pace stays at one copy. The
        // next call has one, and its 5 days scale the count as copiesForCover does: 10 * 5 / 10 -
        // 2 = 3.
        QCOMPARE(quandrel::paceCopiesOf(plannerRow({.name = "A"}), qint64(5)), 1);
        QCOMPARE(quandrel::paceCopiesOf(plannerRow({.name = "A", .suggested = 8, .queue = 2}), qint64(5)), 3);
    }

    void paceDays_data() {
        QTest::addColumn<Count>("suggested");
        QTest::addColumn<qint64>("queue");
        QTest::addColumn<Count>("beyond");
        QTest::addColumn<Count>("beyondDays");
        QTest::addColumn<qint64>("n");
        QTest::addColumn<Days>("days");
        QTest::newRow("exactly four days") << Count(50) << qint64(0) << Count() << Count() << qint64(20) << Days(4);
        // Fifty in ten days is 5 a day, so 21 copies need 4.2 days, and a started day counts as a
        // whole one.
        QTest::newRow("4.2 days") << Count(50) << qint64(0) << Count() << Count() << qint64(21) << Days(5);
        // The queue adds to the pace and to the wait: (8 + 2) / 10 is one copy a day, and 2 queued
        // plus 3 new copies take 5 days.
        QTest::newRow("queue sells first") << Count(8) << qint64(2) << Count() << Count() << qint64(3) << Days(5);
        // The negative suggestion counts as 0 but the queue still sets a pace: 5 / 10 is half a
        // copy a day, and 5 queued plus 5 new copies take 20 days.
        QTest::newRow("negative suggestion: queue only") << Count(-1) << qint64(5) << Count() << Count() << qint64(5)
                                                         << Days(20);
        QTest::newRow("no pace") << Count() << qint64(0) << Count() << Count() << qint64(3) << Days();
        QTest::newRow("nothing sells") << Count(0) << qint64(0) << Count() << Count() << qint64(3) << Days();
        // (queue 0 + suggested 4 + beyond 6) over 20 days: half a copy a day.
        QTest::newRow("beyond data") << Count(4) << qint64(0) << Count(6) << Count(20) << qint64(3) << Days(6);
        // A span of 365 days makes the beyond data unusable, so the pace falls back to 10 copies
        // in ten days and 3 copies take 3 days.
        QTest::newRow("beyond days out of range") << Count(10) << qint64(0) << Count(6) << Count(365) << qint64(3)
                                                  << Days(3);
    }
    void paceDays() {
        QFETCH(Count, suggested);
        QFETCH(qint64, queue);
        QFETCH(Count, beyond);
        QFETCH(Count, beyondDays);
        QFETCH(qint64, n);
        QFETCH(Days, days);
        const BuyRecommendation row = plannerRow(
            {.name = "A", .suggested = suggested, .queue = queue, .beyondCopies = beyond, .beyondDays = beyondDays});
        QCOMPARE(paceDaysFor(row, n), days);
        // Ties the two functions together: days are known exactly when a daily rate is, so callers
        // may test either one.
        QCOMPARE(fillPerDayOf(row).has_value(), days.has_value());
    }

    void paceText() {
        QVERIFY(!paceOf(plannerRow({.name = "A"})));
        BuyRecommendation row = plannerRow({.name = "A"});
        BuyVelocity v;
        v.percentPerDay = -0.5;
        v.sellDays = 6;
        v.demandMark = "spike";
        row.velocity = v;
        QCOMPARE(paceOf(row), std::optional<QString>(u"≈−0,50% в день · продастся за ~6 дн. · всплеск спроса"_qs));
        // Dropping the percent removes its part together with the separator; the text must not
        // start with a stray dot. The expected strings use the typographic minus and a decimal
        // comma, so a plain hyphen would fail.
        v.percentPerDay.reset();
        v.demandMark = "falling";
        row.velocity = v;
        QCOMPARE(paceOf(row), std::optional<QString>(u"продастся за ~6 дн. · спрос падает"_qs));
    }

    void paceSplit() {
        const BuyRecommendation known = plannerRow({.name = "A", .suggested = 3});
        const BuyRecommendation unknown = plannerRow({.name = "B"});
        BudgetPlan plan;
        plan.picks = {plannerPick(known, plannerCopies(0, 100, 5)), plannerPick(unknown, plannerCopies(0, 200, 2)),
                      plannerPick(plannerRow({.name = "C", .suggested = 10}), plannerCopies(0, 50, 2))};
        // A: 3 within, 2 beyond (5 copies at 0.3 a day: 17 days); B: pace 1, 1 beyond, days unknown.
        const PaceSplit split = paceSplitOf(plan);
        // The terms are A's 3 copies at 100, B's 1 at 200 and C's 2 at 50. C stays under its pace
        // of 10 and adds nothing to the money beyond.
        QCOMPARE(split.withinMinor, 300 + 200 + 100);
        QCOMPARE(split.beyondMinor, 200 + 200);
        QCOMPARE(split.longestDays, Days(17));
        QCOMPARE(split.unknownDays, 1);
        QCOMPARE(paceSplitOf(BudgetPlan{}), PaceSplit{});
    }

    void pacedCore() {
        const BuyRecommendation six = plannerRow({.name = "A", .costMinor = 100, .saleMinor = 200, .suggested = 6});
        // The last argument marks 2 of the 5 copies as filled past the pace. They are dropped even
        // though the pace of 6 would allow all 5, so the result is 3 copies, and outlay and
        // expected profit are worked out again for those 3.
        const BudgetPick mixed = plannerPick(six, plannerCopies(0, 100, 5), 2);
        const QList<BudgetPick> cut = quandrel::pacedCore({mixed});
        QCOMPARE(cut.size(), 1);
        QCOMPARE(cut[0].copies, 3);
        QCOMPARE(cut[0].planned, plannerCopies(0, 100, 3));
        QCOMPARE(cut[0].outlayMinor, 300);
        QCOMPARE(cut[0].filledCopies, 0);
        QVERIFY(!cut[0].paceNote);
        QCOMPARE(cut[0].expectedMinor, expectedOf(plannerCopies(0, 100, 3), 100, 10));

        // Only filled copies: the pick goes; within the pace: the same pick.
        const BudgetPick filledOnly = plannerPick(six, plannerCopies(0, 100, 4), 4);
        BudgetPick paced = plannerPick(six, plannerCopies(0, 100, 2));
        // The note serves as a marker: it survives only if a pick within the pace is passed
        // through rather than rebuilt.
        paced.paceNote = "kept";
        const QList<BudgetPick> kept = quandrel::pacedCore({filledOnly, paced});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].paceNote, std::optional<QString>("kept"));

        // The cover days set the pace: 8 a 10-day count, queue 2, 5 days → 3.
        const BuyRecommendation queued = plannerRow({.name = "Q", .suggested = 8, .queue = 2});
        QCOMPARE(quandrel::pacedCore({plannerPick(queued, plannerCopies(0, 1000, 6))}, qint64(5))[0].copies, 3);
        // A pace of 0 still keeps one copy.
        const BuyRecommendation none = plannerRow({.name = "Z", .suggested = 0});
        // The floor of one copy applies to planned copies. A pick made wholly of filled copies, as
        // above, is removed instead.
        QCOMPARE(quandrel::pacedCore({plannerPick(none, plannerCopies(0, 1000, 4))})[0].copies, 1);
    }
};

QUANDREL_TEST(TstCopyLists);
#include "tst_copy_lists.moc"
