// The past-pace fill: copies go one at a time to the skin that sells its next copy soonest,
// tier copies before the rest, under the first share cap and then the second.
#include <QtTest>

#include "shell/answers/plans/past_pace_fill.h"
#include "shell/answers/plans/plan_copies.h"
#include "shell/answers/plans/plan_rows.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

using Count = std::optional<qint64>;
using Cap = std::optional<double>;

// Named arguments for one call of the fill, with defaults that suit most cases. Shares are taken
// of the budget, not of the money left: 0.2 and 0.35 of 100'000 give caps of 20'000 and 35'000.
// Designated initializers must follow the order of the fields, so moving a field breaks the calls
// below that name it out of turn.
struct FillAsk {
    qint64 budget = 100'000;
    // Kept apart from the budget so that a test can run short of money without shrinking the share
    // caps.
    qint64 money = 100'000;
    QList<BudgetPick> picks;
    QList<BuyRecommendation> ranked;
    Count room;
    // An empty value switches the cap off, which differs from a cap of 0. Note that the second cap
    // is declared before the first.
    Cap second = 0.35;
    Cap first = 0.2;
    Count copiesMax;
    PlanRowTest keep;
    QSet<QString> namesOut;
    bool stretch = false;
};

// Unpacks the request into the positional call. The second cap is passed before the first; both
// have the same type, so swapping them would compile and quietly change which limit applies first.
PastPaceFill pastPaceFilled(const FillAsk& a) {
    return fillPastPace(a.budget, 1'000'000'000, a.copiesMax, std::nullopt, a.keep, a.money, 5.0, {}, a.picks, a.ranked,
                        a.room, a.second, a.first, a.namesOut, a.stretch);
}

// A skin without a pick counts as 0 copies, so callers need not know whether it was left out or
// where it stands in the list.
qint64 filledOf(const PastPaceFill& f, const QString& name) {
    for (const BudgetPick& p : f.picks)
        if (p.row.marketHashName == name) return p.copies;
    return 0;
}

// A skin selling one copy every 1 / perDay days (its beyond data), copies at cost in the tier.
BuyRecommendation pacedRow(const QString& name, qint64 beyondDays, qint64 cost = 100, qint64 sale = 1000,
                           qint64 copies = 10) {
    // One beyond copy over beyondDays gives a rate of 1 / beyondDays, so the n-th copy of the skin
    // sells after n * beyondDays days. No suggestion is set, which keeps the beyond data the sole
    // source of the pace.
    return plannerRow({.name = name, .costMinor = cost, .saleMinor = sale, .ladder = {{cost, copies}},
                    .beyondCopies = 1, .beyondDays = beyondDays, .paceCopies = 0});
}

}  // namespace

// Exercises the fill that spends leftover money on copies past the market's pace. Each slot builds
// rows or picks, sends them through pastPaceFilled and reads back the copies per skin, the money
// and room left, and what the share cap held back. Amounts are chosen so that one rule decides the
// outcome, and changing a price or a sum of money can hand the decision to another rule. The slots
// keep no common state.
class TstPastPace final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void soonestFirst_data() {
        QTest::addColumn<qint64>("money");
        QTest::addColumn<bool>("richerB");
        QTest::addColumn<qint64>("copiesA");
        QTest::addColumn<qint64>("copiesB");
        // A sells a copy every 2 days, B every 4: A1 (2), A2 (4, the lower order wins the tie), B1 (4), A3 (6)...
        QTest::newRow("one copy") << qint64(100) << false << qint64(1) << qint64(0);
        QTest::newRow("tie by order") << qint64(200) << false << qint64(2) << qint64(0);
        QTest::newRow("then B") << qint64(300) << false << qint64(2) << qint64(1);
        // Six copies go out in the order A at 2 days, A and B at 4, A at 6, then A and B at 8,
        // which makes four of A and two of B.
        QTest::newRow("turns by days") << qint64(600) << false << qint64(4) << qint64(2);
        // A more profitable B wins the tie at 4 days.
        QTest::newRow("tie by profit") << qint64(200) << true << qint64(1) << qint64(1);
    }
    void soonestFirst() {
        QFETCH(qint64, money);
        QFETCH(bool, richerB);
        QFETCH(qint64, copiesA);
        QFETCH(qint64, copiesB);
        const PastPaceFill f =
            pastPaceFilled({.money = money, .ranked = {pacedRow("A", 2), pacedRow("B", 4, 100, richerB ? 2000 : 1000)}});
        QCOMPARE(filledOf(f, "A"), copiesA);
        QCOMPARE(filledOf(f, "B"), copiesB);
        QCOMPARE(f.moneyLeft, 0);
        QVERIFY(!f.secondCapAdded);
    }

    void unknownPaceLast() {
        const BuyRecommendation unknown = plannerRow({.name = "U", .costMinor = 100, .saleMinor = 1000, .ladder = {{100, 10}}});
        const BuyRecommendation known = pacedRow("K", 30, 100, 1000, 2);
        // The unknown skin is listed first in the ranking, yet the money goes to the one that
        // needs 30 days: a known pace, however slow, comes before an unknown one.
        const PastPaceFill some = pastPaceFilled({.money = 100, .ranked = {unknown, known}});
        QCOMPARE(filledOf(some, "K"), 1);
        QCOMPARE(filledOf(some, "U"), 0);
        // K's ladder holds just two copies, so the third hundred has nowhere else to go but U.
        const PastPaceFill more = pastPaceFilled({.money = 300, .ranked = {unknown, known}});
        QCOMPARE(filledOf(more, "K"), 2);
        QCOMPARE(filledOf(more, "U"), 1);
        // The pick is found by name because the order of the picks is not what this test fixes.
        QVERIFY(!more.picks.at(more.picks[0].row.marketHashName == "U" ? 0 : 1).paceNote);  // one copy: its pace
        // Past the pace of one copy, a skin of unknown pace gets the slow-pace note.
        const PastPaceFill two = pastPaceFilled({.money = 400, .ranked = {unknown, known}});
        QCOMPARE(filledOf(two, "U"), 2);
        const BudgetPick& u = two.picks.at(two.picks[0].row.marketHashName == "U" ? 0 : 1);
        QCOMPARE(u.paceNote, std::optional<QString>(u"сверх темпа рынка: продаётся медленно, срок не известен"_qs));
    }

    void tierCopiesFirst_data() {
        QTest::addColumn<qint64>("money");
        QTest::addColumn<qint64>("copiesA");
        QTest::addColumn<qint64>("copiesB");
        // The five B copies at 150 and A's one at 100 use up 850 exactly. If speed alone ruled,
        // A's 200 copies, due after 4 days and more, would take money before B's first at 20 days.
        QTest::newRow("tier only") << qint64(850) << qint64(1) << qint64(5);
        // The extra 200 pays for A's second copy, reached only after B's tier copies have run out.
        QTest::newRow("then the rest") << qint64(1050) << qint64(2) << qint64(5);
    }
    void tierCopiesFirst() {
        QFETCH(qint64, money);
        QFETCH(qint64, copiesA);
        QFETCH(qint64, copiesB);
        // A is faster but only its 100 copy lies in the tier (105); B's copies all do.
        const BuyRecommendation a = plannerRow({.name = "A", .costMinor = 100, .saleMinor = 1000,
                                             .ladder = {{100, 1}, {200, 5}}, .beyondCopies = 1, .beyondDays = 2,
                                             .paceCopies = 0});
        const PastPaceFill f = pastPaceFilled({.money = money, .ranked = {a, pacedRow("B", 20, 150, 1000, 5)}});
        QCOMPARE(filledOf(f, "A"), copiesA);
        QCOMPARE(filledOf(f, "B"), copiesB);
    }

    void secondCap() {
        // A skin at 19 000 whose next copy of 1 500 would pass the first cap of 20 000.
        const BuyRecommendation row = plannerRow({.name = "S", .costMinor = 1500, .saleMinor = 30'000, .suggested = 1,
                                               .ladder = {{1500, 3}, {19'000, 1}}});
        // The pick already holds the dear copy, so the three cheap rungs are what remains to buy.
        // The first would bring the skin to 20'500, over the first cap of 20'000, while all three
        // bring it to 23'500, under the second cap of 35'000.
        const BudgetPick pick = plannerPick(row, {{0, 19'000, 19'000}});
        const PastPaceFill f = pastPaceFilled({.money = 81'000, .picks = {pick}});
        QVERIFY(f.secondCapAdded);
        QCOMPARE(f.picks.size(), 1);
        QCOMPARE(f.picks[0].copies, 4);
        QCOMPARE(f.picks[0].filledCopies, 3);
        QCOMPARE(f.picks[0].outlayMinor, 23'500);
        // Filled copies are appended after those the pick came with and the list is not sorted by
        // price again, so the filled ones stay at the tail.
        QCOMPARE(f.picks[0].planned, (QList<PlanCopy>{{0, 19'000, 19'000}} + plannerCopies(0, 1500, 3)));
        QCOMPARE(f.moneyLeft, 76'500);
        QCOMPARE(f.overShareMinor, 0);

        // Without a second cap the copies stay out and count as over the share.
        const PastPaceFill kept = pastPaceFilled({.money = 81'000, .picks = {pick}, .second = std::nullopt});
        QCOMPARE(kept.picks[0].copies, 1);
        // The amount held back is the three copies at 1500, counted for one skin. It is 0 in the
        // case above because the second cap let them in.
        QCOMPARE(kept.overShareMinor, 4500);
        QCOMPARE(kept.overShareSkins, 1);
        QVERIFY(!kept.secondCapAdded);

        // In stretch mode there are no caps at all.
        const PastPaceFill open =
            pastPaceFilled({.money = 81'000, .picks = {pick}, .second = std::nullopt, .first = std::nullopt, .stretch = true});
        QCOMPARE(open.picks[0].copies, 4);
        QVERIFY(!open.secondCapAdded);
    }

    void tooDearLeavesTheWalk() {
        // A sells sooner, but its next copy costs more than is left; B gets the money.
        const PastPaceFill f = pastPaceFilled({.money = 400, .ranked = {pacedRow("A", 2, 500), pacedRow("B", 9, 300)}});
        QCOMPARE(filledOf(f, "A"), 0);
        QCOMPARE(filledOf(f, "B"), 1);
        QCOMPARE(f.moneyLeft, 100);
    }

    void roomRunsFull() {
        const BuyRecommendation capped = plannerRow({.name = "S", .costMinor = 1500, .saleMinor = 30'000, .suggested = 1,
                                                  .ladder = {{1500, 3}, {19'000, 1}}});
        const PastPaceFill f =
            pastPaceFilled({.money = 81'000, .picks = {plannerPick(capped, {{0, 19'000, 19'000}})}, .ranked = {pacedRow("B", 2)},
                    .room = 2});
        QVERIFY(f.roomFull);
        QCOMPARE(f.roomLeft, Count(0));
        QCOMPARE(filledOf(f, "B"), 2);
        QCOMPARE(filledOf(f, "S"), 1);
        QVERIFY(!f.secondCapAdded);  // no second phase once the room is full
        // S still has copies that the first cap kept out, but once the room is full they are not
        // reported as over the share, since room and not the cap is what stopped the fill.
        QCOMPARE(f.overShareMinor, 0);
        QCOMPARE(f.overShareSkins, 0);
    }

    void newSkinPicks() {
        const BuyRecommendation row =
            plannerRow({.name = "N", .costMinor = 100, .saleMinor = 1000, .suggested = 2, .ladder = {{100, 10}}});
        const PastPaceFill f = pastPaceFilled({.money = 300, .ranked = {row}});
        QCOMPARE(f.picks.size(), 1);
        const BudgetPick& p = f.picks[0];
        QCOMPARE(p.copies, 3);
        QCOMPARE(p.filledCopies, 3);
        QVERIFY(!p.allKnownTaken);
        QCOMPARE(p.expectedMinor, expectedOf(plannerCopies(0, 100, 3), 100, 10));
        // A suggestion of 2 in ten days is 0.2 a day, so 3 copies take 15 days. The third copy
        // passes the pace and brings the note for the whole pick.
        QCOMPARE(p.paceNote, std::optional<QString>(u"сверх темпа рынка: продастся за ~15 дней"_qs));
        // The copies of a skin new to the plan all count as filled, even the two within its pace,
        // so cutting back to the core removes the pick entirely.
        QVERIFY(pacedCore(f.picks).isEmpty());

        // Within the pace no note is set.
        QVERIFY(!pastPaceFilled({.money = 200, .ranked = {row}}).picks[0].paceNote);
        // A new skin in stretch mode gets the stretch warning.
        const PastPaceFill s =
            pastPaceFilled({.budget = 1000, .money = 300, .ranked = {row}, .second = {}, .first = {}, .stretch = true});
        QCOMPARE(s.picks[0].stretchNote, std::optional<QString>(u"больше пятой части бюджета: продаётся дольше"_qs));
    }

    void rowsLeftOut() {
        BuyRecommendation skipped = pacedRow("Skip", 2);
        skipped.takeVerdict = "skip";
        skipped.takeWhy = {"below_bar"};
        BuyRecommendation held = pacedRow("Held", 2);
        held.takeVerdict = "skip";
        held.takeWhy = {"crowded"};  // another reason does not keep it out
        const BuyRecommendation refused = pacedRow("Refused", 2);
        const BuyRecommendation out = pacedRow("Out", 2);
        // The four skins share one price and pace, and 10'000 would cover all 40 copies at 100.
        // Money and caps therefore cannot explain an absence, which leaves the verdict reason, the
        // keep test and the excluded names.
        const PastPaceFill f = pastPaceFilled({.money = 10'000, .ranked = {skipped, held, refused, out},
                                       .keep = [](const BuyRecommendation& r) { return r.marketHashName != "Refused"; },
                                       .namesOut = {"Out"}});
        QCOMPARE(f.picks.size(), 1);
        QCOMPARE(f.picks[0].row.marketHashName, QString("Held"));
    }

    void copiesCap() {
        const BuyRecommendation row = pacedRow("C", 2);
        const BudgetPick pick = plannerPick(row, plannerCopies(0, 100, 2));
        // The maximum covers the whole pick, including the 2 copies it came with, so there is
        // space for one more and 100 is spent.
        const PastPaceFill f = pastPaceFilled({.money = 10'000, .picks = {pick}, .copiesMax = 3});
        QCOMPARE(f.picks[0].copies, 3);
        QCOMPARE(f.picks[0].filledCopies, 1);
        QCOMPARE(f.moneyLeft, 9900);
    }

    void nothingToFill() {
        const BuyRecommendation row = plannerRow({.name = "A", .costMinor = 100, .saleMinor = 1000, .ladder = {{100, 2}}});
        const BudgetPick whole = plannerPick(row, plannerCopies(0, 100, 2));
        // The skin is passed both as a pick and as a ranked row. Its ladder of 2 copies is already
        // used up, and the ranked row must not open a second pick for the same name; money and
        // room come back unchanged.
        const PastPaceFill f = pastPaceFilled({.money = 500, .picks = {whole}, .ranked = {row}, .room = 7});
        QCOMPARE(f.picks.size(), 1);
        QCOMPARE(f.picks[0].copies, 2);
        QCOMPARE(f.moneyLeft, 500);
        QCOMPARE(f.roomLeft, Count(7));
        QVERIFY(!f.roomFull);
    }

    void stopsAtAllCopies() {
        const BuyRecommendation endless = plannerRow(
            {.name = "E", .costMinor = 1, .saleMinor = 1000, .ladder = {{1, 1'000'000'000}}, .beyondCopies = 1,
             .beyondDays = 2, .paceCopies = 0});
        // Money for 100 billion copies, a ladder of one billion and no share caps leave kAllCopies
        // as the bound that ends the fill. At a cost of 1 the money spent equals the number of
        // copies. The walk hands out copies one at a time, so without this bound it would run on
        // to the end of the ladder.
        const PastPaceFill f = pastPaceFilled({.budget = 100'000'000'000, .money = 100'000'000'000, .ranked = {endless},
                                       .second = {}, .first = {}, .stretch = true});
        QCOMPARE(f.picks.size(), 1);
        QCOMPARE(f.picks[0].copies, kAllCopies);
        QCOMPARE(f.moneyLeft, 100'000'000'000 - kAllCopies);
    }
};

QUANDREL_TEST(TstPastPace);
#include "tst_past_pace.moc"
