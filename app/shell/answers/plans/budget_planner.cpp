/*
 * Builds a buying plan from ranked rows, working in whole minor units of a single currency. The
 * main routine deducts picks fixed beforehand, then walks the ranked rows giving new picks a first
 * share of the budget, then grows unfinished picks up to a larger share. If the default pick count
 * stopped the walk with money to spare, both steps run again with a higher count, and an optional
 * last stage buys past the sales pace. The steps share running totals for money, room and copies,
 * so their order decides who gets what. Lastly it words why money is left and tallies the copies
 * not bought.
 */
#include "shell/answers/plans/budget_planner.h"

#include <QHash>
#include <cmath>
#include <limits>

#include "l10n/plan_budget_texts.h"
#include "shell/answers/plans/past_pace_fill.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace bt = planBudgetTexts;

// The fixed tier percent the texts name, whatever bar the plan was built with.
constexpr int kTierPercent = 5;

QString budgetText(const char* text) { return QString::fromUtf8(text); }

// Serves both as the ceiling for saturated products and as "no limit" where room is not given.
constexpr qint64 kPlannerMaxMinor = std::numeric_limits<qint64>::max();

// The whole minor units a real cap allows: floor(cap), held within qint64.
qint64 plannerCapWhole(double cap) {
    // NaN allows nothing beyond a first copy. The 9.0e18 test comes before the cast because
    // converting a double outside the qint64 range is undefined. A negative cap becomes -1, which
    // is below any outlay of zero or more, so it too refuses further copies.
    if (std::isnan(cap)) return 0;
    if (cap >= 9.0e18) return kPlannerMaxMinor;
    if (cap < 0) return -1;
    return qint64(std::floor(cap));
}

// Saturates instead of wrapping. The sign of the outlay alone picks the end of the range, so count
// must not be negative.
qint64 plannerTimes(qint64 outlay, qint64 count) {
    qint64 out = 0;
    if (__builtin_mul_overflow(outlay, count, &out)) return outlay < 0 ? std::numeric_limits<qint64>::min() : kPlannerMaxMinor;
    return out;
}

// A budget share left is compared as a real number with budget × 0.03.
bool belowThreePercent(qint64 moneyLeft, qint64 budget) { return double(moneyLeft) < double(budget) * 0.03; }

// The reader already puts salesPerWeek in place of a missing demandPerWeek.
double plannerDemandOf(const BuyRecommendation& r) { return std::isfinite(r.demandPerWeek) ? r.demandPerWeek : 0; }

// A missing or non-finite percent counts as 0: it ranks above losses and below gains, and no NaN
// reaches the sort, where it would break the ordering.
double plannerPercentOf(std::optional<double> v) { return v && std::isfinite(*v) ? *v : 0; }

// A pick that got fewer copies than its list holds. The pick is kept as an index because the picks
// list grows and its elements move. The list starts from copy 0, including copies already taken,
// so a grown pick is cut afresh from its beginning.
struct PlannerExtra {
    int pick = 0;
    CopyRuns list;
};

// n is the room free at the start, before fixed picks are deducted, not the room still left.
QString plannerRoomSentence(qint64 n) {
    return budgetText(bt::kRoomFull)
        .arg(QString::number(n), ruPlural(n, budgetText(bt::kCopyOne), budgetText(bt::kCopyFew), budgetText(bt::kCopyMany)));
}

}  // namespace

// Default count only: planBudget lets maxPicks or softPicks replace it, and may raise it later.
int maxPicksFor(const QString& how) { return how == u"cheap"_s ? 20 : 15; }

namespace {

// The rows in the order of the way, as pointers: ranking moves no row.
QList<const BuyRecommendation*> rankedRefs(const QList<BuyRecommendation>& rows, const QString& how) {
    // The pointers refer into rows, so the caller's list must stay alive and unmodified while they
    // are used.
    QList<const BuyRecommendation*> refs;
    refs.reserve(rows.size());
    for (const BuyRecommendation& r : rows) refs.append(&r);
    using Ref = const BuyRecommendation*;
    if (how == u"popular"_s)
        return stableSorted(refs, [](Ref a, Ref b) { return plannerDemandOf(*a) > plannerDemandOf(*b); });
    if (how == u"percent"_s)
        return stableSorted(refs, [](Ref a, Ref b) {
            return plannerPercentOf(a->lisSkinsNetProfitPercent) > plannerPercentOf(b->lisSkinsNetProfitPercent);
        });
    // A row without a unit cost counts as 0 and so sinks below the priced ones.
    if (how == u"dear"_s)
        return stableSorted(refs,
                            [](Ref a, Ref b) { return a->unitCostMinor.value_or(0) > b->unitCostMinor.value_or(0); });
    // This way ranks by planScore, highest first, and not by price.
    if (how == u"cheap"_s) {
        // The score is worked out once per row, not once per comparison.
        QHash<Ref, double> score;
        for (Ref r : refs) score.insert(r, planScore(*r));
        return stableSorted(refs, [&](Ref a, Ref b) { return score.value(a) > score.value(b); });
    }
    // An unrecognised way keeps the incoming order.
    return refs;
}

}  // namespace

QList<BuyRecommendation> rankedFor(const QList<BuyRecommendation>& rows, const QString& how) {
    QList<BuyRecommendation> out;
    out.reserve(rows.size());
    for (const BuyRecommendation* r : rankedRefs(rows, how)) out.append(*r);
    return out;
}

// Counts how many more copies can be bought from position start on. The cap is held against the
// pick's whole outlay including startOutlay, while moneyLeft is held against the new copies only.
// With a cap of 2000 and runs of 3 at 900 and 5 at 1000, the first copy brings the outlay to 900,
// (2000 - 900) / 900 allows one more, and the result is 2.
qint64 fitting(const CopyRuns& list, qint64 start, qint64 startOutlay, double cap, qint64 moneyLeft,
               std::optional<qint64> roomLeft) {
    // Whole runs at a time: copies of one run cost the same, so the first refused copy of a run
    // ends the count just as a walk copy by copy would.
    const qint64 capWhole = plannerCapWhole(cap);
    qint64 accepted = 0;
    qint64 running = startOutlay;
    qint64 pos = std::max<qint64>(start, 0);
    const qint64 size = list.size();
    const auto roomFor = [&]() -> qint64 { return roomLeft ? *roomLeft - accepted : kPlannerMaxMinor; };
    if (pos == 0 && size > 0) {
        // The first copy of a skin may exceed the share cap on its own.
        const PlanCopy first = list.at(0);
        // Only the share cap is waived here; room and money still bind. A first copy of 2500 under
        // a cap of 2000 is accepted, and byCap is then 0 for later priced copies, so the result is
        // 1.
        if (roomFor() < 1 || first.outlayMinor > moneyLeft) return 0;
        running = planAdd(running, first.outlayMinor);
        accepted = 1;
        pos = 1;
    }
    const QList<CopyRun>& runs = list.runs();
    qint64 runStart = 0;
    for (const CopyRun& run : runs) {
        const qint64 runEnd = runStart + run.count;
        // Runs wholly before pos were bought earlier. A run that pos falls inside is used from pos
        // on.
        if (runEnd <= pos) {
            runStart = runEnd;
            continue;
        }
        const qint64 avail = runEnd - std::max(pos, runStart);
        const qint64 o = run.outlayMinor;
        qint64 k = avail;
        // A priced run is limited by division. A run with zero outlay cannot be divided by, so it
        // is taken whole unless the cap or the money is already overrun.
        if (o > 0) {
            const qint64 byCap = capWhole >= running ? (capWhole - running) / o : 0;
            const qint64 spent = running - startOutlay;
            const qint64 byMoney = moneyLeft >= spent ? (moneyLeft - spent) / o : 0;
            k = std::min({k, byCap, byMoney});
        } else if (running > capWhole || running - startOutlay > moneyLeft) {
            k = 0;
        }
        k = std::max<qint64>(0, std::min(k, roomFor()));
        accepted += k;
        running = planAdd(running, plannerTimes(o, k));
        pos += k;
        // A run taken only in part ends the count, so later runs are not tried even if they would
        // fit.
        if (k < avail) break;
        runStart = runEnd;
    }
    return accepted;
}

// Prices n copies that sit above the tier price but within the venue's limit and capMinor. It
// gathers up to 4n candidates in venue order, then adds the n with the lowest outlay: for n = 2,
// one copy at 300 and five at 320 give 620. With fewer candidates than n it returns the sum of
// those found.
qint64 dearerCopiesMinor(const QList<DealBuy>& buys, qint64 n, qint64 capMinor) {
    if (n < 1) return 0;
    // The bound is tested before multiplying, so n * 4 cannot overflow for a huge n.
    const qint64 wanted = n > kAllCopies * 4 ? kAllCopies * 16 : n * 4;
    struct Noted {
        qint64 outlay;
        qint64 count;
    };
    QList<Noted> noted;
    qint64 total = 0;
    for (const DealBuy& b : buys) {
        if (total >= wanted) break;
        if (!b.limitMinor || b.overLimit || !b.ladder) continue;
        const qint64 top = std::min(capMinor, *b.limitMinor);
        for (const LadderStep& rung : *b.ladder) {
            if (total >= wanted) break;
            if (rung.copies <= 0 || rung.priceMinor > top) continue;
            if (b.tierMinor && rung.priceMinor <= *b.tierMinor) continue;
            const qint64 take = std::min(rung.copies, wanted - total);
            noted.append(Noted{b.outlayAt(rung.priceMinor), take});
            total += take;
        }
    }
    // Rungs are filtered by price but chosen by outlay, which outlayAt works out per venue, so
    // candidates from different venues must be sorted together.
    std::stable_sort(noted.begin(), noted.end(), [](const Noted& a, const Noted& b) { return a.outlay < b.outlay; });
    qint64 sum = 0;
    qint64 left = n;
    for (const Noted& x : noted) {
        if (left <= 0) break;
        const qint64 k = std::min(left, x.count);
        sum = planAdd(sum, plannerTimes(x.outlay, k));
        left -= k;
    }
    return sum;
}

// The bar test comes first, so a pick that is both below the bar and above a fifth of the budget
// gets the bar note.
std::optional<QString> stretchNoteFor(const BuyRecommendation& row, const DealLinks& links, qint64 outlayMinor,
                                      qint64 budget) {
    if (buyChoices(row, links, 5.0).isEmpty()) return budgetText(bt::kStretchBelowBar).arg(kTierPercent);
    if (double(outlayMinor) > double(budget) * 0.2) return budgetText(bt::kStretchShare);
    return std::nullopt;
}

// Amounts are in minor units. copiesEach replaces the pace outright, whereas copiesMax only lowers
// it. namesOut and the names of fixed picks are passed over when new rows are taken.
BudgetPlan planBudget(qint64 budget, qint64 capMinor, std::optional<qint64> copiesEach,
                      std::optional<qint64> copiesMax, std::optional<qint64> coverDays, const QSet<QString>& namesOut,
                      bool unpaced, const PlanRowTest& keep, const DealLinks& links, const QList<InventoryRoom>& room,
                      const QList<BuyRecommendation>& rows, const QString& how, const PlanBudgetOptions& named) {
    const bool stretch = named.stretch;
    // The caps are shares of the budget for one pick: 20% when first taken and 35% when topped up.
    // A stretch plan may put the whole budget into one pick.
    const double firstCap = stretch ? 1.0 : 0.2;
    const double secondCap = stretch ? 1.0 : 0.35;
    const bool cheap = how == u"cheap"_s;
    const bool filledPastPace = unpaced && !named.maxPicks && !copiesEach;
    const bool wordsFix = copiesEach || copiesMax || cheap;
    // An explicit maxPicks wins over softPicks, which wins over the default. Fixed picks count
    // towards the limit, since picks starts out holding them.
    int pickLimit = named.maxPicks ? *named.maxPicks : named.softPicks ? *named.softPicks : maxPicksFor(how);

    // An empty room list means room is unknown and sets no limit, while a list with nothing free
    // gives 0 and blocks buying. Entries with negative free room are left out so they don't eat
    // into the others: 30, -2 and 5 give 35.
    std::optional<qint64> roomTotal;
    if (!room.isEmpty()) {
        qint64 sum = 0;
        for (const InventoryRoom& r : room)
            if (r.free() > 0) sum = planAdd(sum, r.free());
        roomTotal = sum;
    }

    // One plan sums one currency: rows priced in another are passed over.
    const QString currency = !named.fixed.isEmpty() ? rowCurrency(named.fixed.first().row)
                             : !rows.isEmpty()      ? rowCurrency(rows.first())
                                                    : u"RUB"_s;

    qint64 moneyLeft = budget;
    std::optional<qint64> roomLeft = roomTotal;
    QList<BudgetPick> picks = named.fixed;
    QSet<QString> skip = namesOut;
    // A plan never holds more than kAllCopies copies in all, room or not.
    qint64 copiesLeft = kAllCopies;
    for (const BudgetPick& p : named.fixed) {
        skip.insert(p.row.marketHashName);
        moneyLeft = planAdd(moneyLeft, -p.outlayMinor);
        if (roomLeft) roomLeft = planAdd(*roomLeft, -p.copies);
        copiesLeft = planAdd(copiesLeft, -p.copies);
    }
    QSet<QString> analysed;
    QList<PlannerExtra> extra;
    bool limitHit = false;
    bool roomFull = false;
    bool dearerFlag = false;
    bool toppedUp = false;
    LeftBreakdown left;

    QList<const BuyRecommendation*> ranked;
    for (const BuyRecommendation* r : rankedRefs(rows, how))
        if (rowCurrency(*r) == currency) ranked.append(r);
    // Shared by both takeRows rounds. A return leaves it on the row that stopped the walk, so the
    // next round retries that row, while rows passed by with continue are not seen again.
    qsizetype cursor = 0;

    const auto boundOf = [&]() -> std::optional<qint64> {
        // Fixed picks can drive copiesLeft below zero, hence the clamp.
        const qint64 c = std::max<qint64>(copiesLeft, 0);
        return roomLeft ? std::min(*roomLeft, c) : c;
    };

    // Only a stretch plan lets fixed picks grow: their lists are rebuilt at the sales pace and
    // queued for topUp.
    if (stretch) {
        for (qsizetype i = 0; i < picks.size(); ++i) {
            const BudgetPick& p = picks.at(i);
            CopyRuns list = copyRunsOf(p.buys, paceCopiesOf(p.row, coverDays), capMinor);
            if (p.copies < list.size()) extra.append(PlannerExtra{int(i), std::move(list)});
        }
    }

    const auto takeRows = [&] {
        for (; cursor < ranked.size(); ++cursor) {
            if (belowThreePercent(moneyLeft, budget)) return;
            const BuyRecommendation& row = *ranked.at(cursor);
            const double score = planScore(row);
            // Written as !(score > 0) so that a NaN score is refused as well.
            if (!(score > 0) || skip.contains(row.marketHashName) || (keep && !keep(row))) continue;
            const QList<DealBuy> buys = buyChoices(row, links, named.barPercent);
            if (buys.isEmpty() || buys.first().costMinor > capMinor) continue;
            const qint64 pay = buys.first().payMinor();
            if (pay <= 0) continue;
            const qint64 pace = paceCopiesOf(row, coverDays);
            // Tallies what the pace leaves out, before the pace and money tests, so rows that get
            // no pick count too. The analysed set stops a row retried after the pick limit from
            // being counted twice.
            if (!wordsFix && !filledPastPace && row.suggestedCopies && !analysed.contains(row.marketHashName)) {
                analysed.insert(row.marketHashName);
                const CopyRuns all = copyRunsOf(buys, kAllCopies, capMinor);
                const qint64 t = all.size();
                const qint64 p = std::max<qint64>(pace, 0);
                // With t = 12 copies on offer, pace p = 5 and a queue of 3, k is 8 and from is 5:
                // copies 5 to 7 count as held and 8 to 11 as beyond pace.
                const qint64 k = std::min(t, planAdd(queueOf(row), p));
                const qint64 from = std::min(t, p);
                if (k > from) {
                    left.heldMinor = planAdd(left.heldMinor, all.outlayOf(from, k - from));
                    ++left.heldSkins;
                }
                if (t > k) {
                    left.beyondPaceMinor = planAdd(left.beyondPaceMinor, all.outlayOf(k, t - k));
                    ++left.beyondPaceSkins;
                }
                if (t < p) {
                    const qint64 d = dearerCopiesMinor(buys, p - t, capMinor);
                    if (d > 0) {
                        left.dearerMinor = planAdd(left.dearerMinor, d);
                        ++left.dearerSkins;
                    }
                }
            }
            if (pace <= 0) continue;
            qint64 wanted = copiesEach ? *copiesEach : copiesMax ? std::min(pace, *copiesMax) : pace;
            // A row too dear for the remaining money is skipped rather than ending the walk, as a
            // later row may cost less. Testing this before room and pick limit means such a row
            // sets neither of those flags.
            if (moneyLeft < pay) {
                dearerFlag = true;
                continue;
            }
            if (roomLeft && *roomLeft < 1) {
                roomFull = true;
                return;
            }
            if (picks.size() >= pickLimit) {
                limitHit = true;
                return;
            }
            limitHit = false;
            if (cheap && !copiesEach) wanted = std::min<qint64>(wanted, 3);
            CopyRuns list = copyRunsOf(buys, wanted, capMinor);
            if (list.isEmpty()) continue;
            const qint64 n = fitting(list, 0, 0, double(budget) * firstCap, moneyLeft, boundOf());
            if (n == 0) continue;
            BudgetPick pick;
            pick.row = row;
            pick.copies = n;
            pick.buys = buys;
            pick.outlayMinor = list.outlayOf(0, n);
            pick.planned = list.slice(0, n);
            pick.expectedMinor = expectedOf(pick.planned, pay, score);
            // True only when the offers ran out, not the money or cap: with 6 wanted and 4 listed,
            // taking 4 sets it and taking 3 does not.
            pick.allKnownTaken = list.size() < wanted && n == list.size();
            if (stretch) pick.stretchNote = stretchNoteFor(row, links, pick.outlayMinor, budget);
            moneyLeft = planAdd(moneyLeft, -pick.outlayMinor);
            if (roomLeft) roomLeft = *roomLeft - n;
            copiesLeft -= n;
            // picks.size() is the index the new pick is about to get, so this must run before the
            // append.
            if (n < list.size()) extra.append(PlannerExtra{int(picks.size()), std::move(list)});
            picks.append(std::move(pick));
        }
    };

    const auto topUp = [&] {
        if (belowThreePercent(moneyLeft, budget) || roomFull) return;
        for (qsizetype e = 0; e < extra.size();) {
            const PlannerExtra& x = extra.at(e);
            const BudgetPick& old = picks.at(x.pick);
            // The old outlay goes in as the starting point, so the larger cap covers the pick as a
            // whole.
            const qint64 g =
                fitting(x.list, old.copies, old.outlayMinor, double(budget) * secondCap, moneyLeft, boundOf());
            if (g <= 0) {
                ++e;
                continue;
            }
            BudgetPick grown = old;
            grown.copies = old.copies + g;
            grown.planned = x.list.slice(0, grown.copies);
            grown.outlayMinor = x.list.outlayOf(0, grown.copies);
            // Gives back the old outlay and charges the full new one, so money falls by the
            // difference alone.
            moneyLeft = planAdd(planAdd(moneyLeft, old.outlayMinor), -grown.outlayMinor);
            if (roomLeft) roomLeft = *roomLeft - g;
            copiesLeft -= g;
            toppedUp = true;
            const qint64 pay = grown.buys.isEmpty() ? 0 : grown.buys.first().payMinor();
            grown.expectedMinor = expectedOf(grown.planned, pay, planScore(grown.row));
            if (stretch && !grown.stretchNote)
                grown.stretchNote = stretchNoteFor(grown.row, links, grown.outlayMinor, budget);
            grown.filledCopies = 0;
            // Must be read before grown is moved away and before the entry x refers to is removed.
            // After a removal e stays put, because the next entry slides into its place.
            const bool whole = grown.copies >= x.list.size();
            picks[x.pick] = std::move(grown);
            if (whole)
                extra.removeAt(e);
            else
                ++e;
        }
    };

    takeRows();
    topUp();
    // Picks already made are topped up before the limit is raised, so they grow first and further
    // skins share what remains. With 2 fixed picks the new limit is 122. An explicit maxPicks is
    // not raised.
    if (limitHit && !named.maxPicks && !belowThreePercent(moneyLeft, budget) && !roomFull) {
        pickLimit = int(named.fixed.size()) + 120;
        takeRows();
        topUp();
    }

    // The fill continues from the current picks, money and room, and its results replace them. It
    // also reports the over-share tally, which is why the tally further down is skipped for such
    // plans.
    if (filledPastPace && !roomFull && moneyLeft >= 1) {
        const PastPaceFill fill = fillPastPace(
            budget, capMinor, copiesMax, coverDays, keep, moneyLeft, named.barPercent, links, picks, ranked, roomLeft,
            stretch ? std::nullopt : std::optional<double>(0.35), stretch ? std::nullopt : std::optional<double>(0.2),
            skip, stretch);
        picks = fill.picks;
        moneyLeft = fill.moneyLeft;
        roomLeft = fill.roomLeft;
        if (fill.secondCapAdded) toppedUp = true;
        if (fill.roomFull) roomFull = true;
        left.overShareMinor = fill.overShareMinor;
        left.overShareSkins = fill.overShareSkins;
    }

    // Catches room used up exactly by the last purchase, which no later row was there to notice.
    if (roomLeft && *roomLeft < 1) roomFull = true;

    const auto money = [&](qint64 v) { return moneyText(v, currency); };
    const qint64 n = roomTotal.value_or(0);
    std::optional<QString> why;
    // A remainder under 3% of the budget gets no explanation. Otherwise one reason is chosen: in a
    // paced plan the pick limit comes before full room, and the general sentence needs at least
    // one pick.
    if (!belowThreePercent(moneyLeft, budget)) {
        if (filledPastPace) {
            if (roomFull) {
                why = plannerRoomSentence(n);
            } else if (!picks.isEmpty()) {
                QString s = budgetText(bt::kAllTakenHead).arg(kTierPercent);
                if (left.overShareMinor >= 1) s += budgetText(bt::kAllTakenOverShare);
                if (dearerFlag) s += budgetText(bt::kAllTakenDearer);
                s += budgetText(bt::kAllTakenTail).arg(money(moneyLeft));
                why = s;
            }
        } else if (limitHit) {
            why = budgetText(bt::kPickLimit).arg(QString::number(picks.size()), money(moneyLeft));
        } else if (roomFull) {
            why = plannerRoomSentence(n);
        } else if (!picks.isEmpty()) {
            QString s = budgetText(bt::kGoodDealsHead)
                            .arg(money(planAdd(budget, -moneyLeft)), QString::number(kTierPercent));
            if (dearerFlag) s += budgetText(bt::kGoodDealsDearer);
            s += budgetText(bt::kGoodDealsTail);
            why = s;
        }
    }

    // Counts listed copies that picks did not get: a list of 8 with 5 taken adds the outlay of the
    // last 3. With the room full nothing is added, since share was then not the only bar.
    if (!filledPastPace && !roomFull) {
        for (const PlannerExtra& x : extra) {
            if (x.pick >= picks.size()) continue;
            const qint64 have = picks.at(x.pick).copies;
            if (have >= x.list.size()) continue;
            left.overShareMinor = planAdd(left.overShareMinor, x.list.outlayOf(have, x.list.size() - have));
            ++left.overShareSkins;
        }
    }

    BudgetPlan plan;
    plan.budget = budget;
    plan.picks = std::move(picks);
    plan.breakdown = left;
    plan.why = why;
    plan.currency = !plan.picks.isEmpty() ? rowCurrency(plan.picks.first().row) : currency;
    // A stretch plan is not marked concentrated even when topped up, as it has no smaller first
    // share to exceed.
    plan.concentrated = toppedUp && !stretch;
    plan.filledPastPace = filledPastPace;
    return plan;
}

}  // namespace quandrel
