/*
 * Spends the money a plan has left by adding copies one at a time, both to picks already in the
 * plan and to ranked rows outside it. Each becomes a slot with its remaining copies; walk takes
 * from the slot that comes first by days, then profit percent, then order. Copies in the price
 * tier go before the rest, under the first share cap and then, if that cap stopped a slot, under
 * the second. The walks draw on the same money, room and copy counters, and at the end the slots
 * are folded back into picks.
 */
#include "shell/answers/plans/past_pace_fill.h"

#include <QHash>
#include <cmath>
#include <limits>
#include <queue>
#include <vector>

#include "l10n/plan_budget_texts.h"
#include "shell/answers/plans/budget_planner.h"
#include "shell/answers/plans/plan_copies.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

using FillCopyKey = QPair<int, qint64>;  // buy index, price

// Candidates of one offer line: count copies, the first of them in the price tier or none.
struct FillSegment {
    int buyIndex = 0;
    qint64 priceMinor = 0;
    qint64 outlayMinor = 0;
    qint64 count = 0;
    bool inTier = false;
    qint64 taken = 0;
};

// One skin being filled. copies and outlay start from the pick's existing totals, so the limits
// see the whole holding, while taken and takenOutlay cover the fill alone. pick is an index into
// the result list, empty for a row new to the plan.
struct FillSlot {
    const BuyRecommendation* row = nullptr;  // alive for the fill
    QList<DealBuy> buys;
    QList<FillSegment> candidates;
    std::optional<qsizetype> pick;
    qint64 copies = 0;
    qint64 outlay = 0;
    QList<PlanCopy> taken;
    qint64 takenOutlay = 0;
    qsizetype cursor = 0;
    bool capped = false;
    double days = 0;
    double pct = 0;
    int order = 0;

    // cursor moves past used-up segments only. One skipped for lying outside the tier is not
    // passed, so a later walk over all copies still finds it.
    std::optional<qsizetype> nextAt(bool tierOnly) {
        while (cursor < candidates.size() && candidates.at(cursor).taken >= candidates.at(cursor).count) ++cursor;
        for (qsizetype i = cursor; i < candidates.size(); ++i) {
            const FillSegment& s = candidates.at(i);
            if (s.taken < s.count && (!tierOnly || s.inTier)) return i;
        }
        return std::nullopt;
    }

    // i must come fresh from nextAt, because the remaining count is not checked here. Returns the
    // outlay for the caller to deduct from the money.
    qint64 takeAt(qsizetype i) {
        FillSegment& s = candidates[i];
        ++s.taken;
        taken.append(PlanCopy{s.buyIndex, s.priceMinor, s.outlayMinor});
        ++copies;
        outlay = planAdd(outlay, s.outlayMinor);
        takenOutlay = planAdd(takenOutlay, s.outlayMinor);
        return s.outlayMinor;
    }

    [[nodiscard]] qint64 untakenOutlay() const {
        qint64 sum = 0;
        for (const FillSegment& s : candidates) {
            qint64 part = 0;
            // A product too large for qint64 counts as its maximum instead of wrapping.
            if (__builtin_mul_overflow(s.count - s.taken, s.outlayMinor, &part)) part = std::numeric_limits<qint64>::max();
            sum = planAdd(sum, part);
        }
        return sum;
    }
};

QHash<FillCopyKey, qint64> fillCountsOf(const QList<PlanCopy>& copies) {
    QHash<FillCopyKey, qint64> out;
    for (const PlanCopy& c : copies) ++out[FillCopyKey(c.buyIndex, c.priceMinor)];
    return out;
}

// The candidates less the planned copies (matched by buy index and price), each line split into
// the copies that also lie in the tier list (less the planned ones) and the rest, in order.
QList<FillSegment> fillCandidates(const CopyRuns& limitRuns, const CopyRuns& tierRuns, const QList<PlanCopy>& planned) {
    QHash<FillCopyKey, qint64> without = fillCountsOf(planned);
    QHash<FillCopyKey, qint64> tierLeft;
    for (const CopyRun& r : tierRuns.runs()) tierLeft[FillCopyKey(r.buyIndex, r.priceMinor)] += r.count;
    {
        QHash<FillCopyKey, qint64> plannedInTier = without;
        for (auto it = tierLeft.begin(); it != tierLeft.end(); ++it) {
            const qint64 used = std::min(it.value(), plannedInTier.value(it.key()));
            it.value() -= used;
        }
    }
    QList<FillSegment> out;
    for (const CopyRun& r : limitRuns.runs()) {
        const FillCopyKey key(r.buyIndex, r.priceMinor);
        qint64 count = r.count;
        // Lines may share a key, so the planned count carries over: 5 planned against two lines of
        // 3 remove 3 and then 2, leaving 1 copy on the second.
        if (qint64& less = without[key]; less > 0) {
            const qint64 used = std::min(less, count);
            less -= used;
            count -= used;
        }
        if (count <= 0) continue;
        qint64& tier = tierLeft[key];
        const qint64 inTier = std::min(count, std::max<qint64>(tier, 0));
        tier -= inTier;
        if (inTier > 0) out.append(FillSegment{r.buyIndex, r.priceMinor, r.outlayMinor, inTier, true, 0});
        if (count > inTier) out.append(FillSegment{r.buyIndex, r.priceMinor, r.outlayMinor, count - inTier, false, 0});
    }
    return out;
}

// Both parts are needed: a row marked skip for some other reason may still be filled.
bool fillSkipVerdict(const BuyRecommendation& row) {
    return row.takeVerdict == u"skip"_s &&
           (row.takeWhy.contains(u"below_bar"_s) || row.takeWhy.contains(u"no_sales_at_break_even"_s));
}

std::optional<QString> fillPaceNote(const BuyRecommendation& row, qint64 n, qint64 pace) {
    namespace bt = planBudgetTexts;
    const auto text = [](const char* t) { return QString::fromUtf8(t); };
    if (n <= pace) return std::nullopt;
    const std::optional<qint64> d = paceDaysFor(row, n);
    if (!d) return text(bt::kPastPaceUnknown);
    return text(bt::kPastPaceDays)
        .arg(QString::number(*d), ruPlural(*d, text(bt::kDayOne), text(bt::kDayFew), text(bt::kDayMany)));
}

}  // namespace

PastPaceFill fillPastPace(qint64 budget, qint64 capMinor, std::optional<qint64> copiesMax,
                          std::optional<qint64> coverDays, const PlanRowTest& keep, qint64 moneyLeft,
                          double barPercent, const DealLinks& links, const QList<BudgetPick>& picks,
                          const QList<BuyRecommendation>& ranked, std::optional<qint64> roomLeft,
                          std::optional<double> secondCap, std::optional<double> firstCap,
                          const QSet<QString>& namesOut, bool stretch) {
    // The pointers refer into ranked, which outlives the call; the returned picks hold copies of
    // the rows.
    QList<const BuyRecommendation*> refs;
    refs.reserve(ranked.size());
    for (const BuyRecommendation& r : ranked) refs.append(&r);
    return fillPastPace(budget, capMinor, copiesMax, coverDays, keep, moneyLeft, barPercent, links, picks, refs,
                        roomLeft, secondCap, firstCap, namesOut, stretch);
}

PastPaceFill fillPastPace(qint64 budget, qint64 capMinor, std::optional<qint64> copiesMax,
                          std::optional<qint64> coverDays, const PlanRowTest& keep, qint64 moneyLeft,
                          double barPercent, const DealLinks& links, const QList<BudgetPick>& picks,
                          const QList<const BuyRecommendation*>& ranked, std::optional<qint64> roomLeft,
                          std::optional<double> secondCap, std::optional<double> firstCap,
                          const QSet<QString>& namesOut, bool stretch) {
    QList<BudgetPick> out = picks;
    std::vector<FillSlot> slots;
    QSet<QString> noted;
    qint64 planCopiesNow = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const BudgetPick& p = out.at(i);
        // Recorded before the keep test, so a pick that fails it cannot come back as a ranked row.
        noted.insert(p.row.marketHashName);
        planCopiesNow = planAdd(planCopiesNow, p.copies);
        if (keep && !keep(p.row)) continue;
        const QList<FillSegment> cands = fillCandidates(copyRunsOf(p.buys, kAllCopies, capMinor, true),
                                                        copyRunsOf(p.buys, kAllCopies, capMinor, false), p.planned);
        if (cands.isEmpty()) continue;
        FillSlot s;
        // Points into picks rather than out, because out is appended to later and may move its
        // elements.
        s.row = &picks.at(i).row;
        s.buys = p.buys;
        s.candidates = cands;
        s.pick = i;
        s.copies = p.copies;
        s.outlay = p.outlayMinor;
        slots.push_back(std::move(s));
    }
    for (const BuyRecommendation* rowRef : ranked) {
        const BuyRecommendation& row = *rowRef;
        if (noted.contains(row.marketHashName) || namesOut.contains(row.marketHashName) || (keep && !keep(row)))
            continue;
        const QList<DealBuy> buys = buyChoices(row, links, barPercent);
        if (buys.isEmpty() || fillSkipVerdict(row) || buys.first().costMinor > capMinor) continue;
        const QList<FillSegment> cands = fillCandidates(copyRunsOf(buys, kAllCopies, capMinor, true),
                                                        copyRunsOf(buys, kAllCopies, capMinor, false), {});
        if (cands.isEmpty()) continue;
        // Recorded only once the row has candidates, so among rows of the same name the first
        // usable one wins.
        noted.insert(row.marketHashName);
        FillSlot s;
        s.row = rowRef;
        s.buys = buys;
        s.candidates = cands;
        slots.push_back(std::move(s));
    }
    if (slots.empty()) return PastPaceFill{false, moneyLeft, out, roomLeft, false, 0, 0};
    // Picks of the plan get lower numbers than ranked rows, so they win full ties.
    for (size_t i = 0; i < slots.size(); ++i) slots[i].order = int(i);

    bool roomFull = false;
    // An inventory holds a thousand copies; past 2^20 in one plan the fill has nothing to add.
    qint64 copiesLeft = std::max<qint64>(kAllCopies - planCopiesNow, 0);

    // Says whether the slot can take another copy and refreshes its sort keys for that copy, so it
    // has to run again after each take.
    const auto arm = [&](FillSlot& s, bool tierOnly, std::optional<double> cap) {
        const std::optional<qsizetype> next = s.nextAt(tierOnly);
        if (!next) return false;
        if (copiesMax && s.copies >= *copiesMax) return false;
        const qint64 o = s.candidates.at(*next).outlayMinor;
        // The first copy is exempt, so a skin dearer than its share can still enter. With a cap of
        // 2000, an outlay of 1500 and a next copy at 600, 2100 is over and the slot is marked;
        // exactly 2000 would pass.
        if (cap && s.copies >= 1 && double(s.outlay) + double(o) > *cap) {
            s.capped = true;
            return false;
        }
        const std::optional<double> days = fillDaysFor(*s.row, s.copies + 1);
        // Unknown days sort behind realistic known ones yet grow with each copy, so such slots
        // take turns: with 0 and 3 copies they get 1000000001 and 1000000004.
        s.days = days && std::isfinite(*days) ? *days : double(s.copies) + 1'000'000'001.0;
        const std::optional<qint64> sale = s.buys.isEmpty() ? std::nullopt : s.buys.first().expectedSaleMinor;
        // Profit as a share of the outlay: 1150 back on 1000 gives 0.15. Without an expected sale
        // it is 0.
        s.pct = sale && o > 0 ? double(saleToCardMinor(*sale) - o) / double(o) : 0.0;
        return true;
    };

    const auto walk = [&](bool tierOnly, std::optional<double> cap) {
        // priority_queue serves its greatest element first, so this answers whether a comes later
        // than b, which puts the fewest days on top.
        const auto after = [&](int a, int b) {
            const FillSlot& x = slots[size_t(a)];
            const FillSlot& y = slots[size_t(b)];
            if (x.days != y.days) return x.days > y.days;
            if (x.pct != y.pct) return x.pct < y.pct;
            return x.order > y.order;
        };
        std::priority_queue<int, std::vector<int>, decltype(after)> queue(after);
        for (size_t i = 0; i < slots.size(); ++i)
            if (arm(slots[i], tierOnly, cap)) queue.push(int(i));
        while (!queue.empty()) {
            // Reached only while a slot is still waiting, so roomFull is not set when the slots
            // simply run out. Unknown room never stops the walk.
            if (roomLeft && *roomLeft < 1) {
                roomFull = true;
                return;
            }
            if (copiesLeft < 1) return;
            FillSlot& s = slots[size_t(queue.top())];
            const int index = queue.top();
            // The slot leaves the queue before its keys change; altering them while it is queued
            // would break the heap order.
            queue.pop();
            const std::optional<qsizetype> next = s.nextAt(tierOnly);
            if (!next) continue;
            // Money only falls, so this copy stays out of reach, but another slot may have a
            // cheaper one.
            if (moneyLeft < s.candidates.at(*next).outlayMinor) continue;
            moneyLeft = planAdd(moneyLeft, -s.takeAt(*next));
            if (roomLeft) roomLeft = *roomLeft - 1;
            --copiesLeft;
            if (arm(s, tierOnly, cap)) queue.push(index);
        }
    };

    const std::optional<double> firstCapMinor =
        firstCap ? std::optional<double>(*firstCap * double(budget)) : std::nullopt;
    walk(true, firstCapMinor);
    if (!roomFull && moneyLeft > 0) walk(false, firstCapMinor);

    bool secondAdded = false;
    const bool anyCapped = std::any_of(slots.begin(), slots.end(), [](const FillSlot& s) { return s.capped; });
    if (!roomFull && moneyLeft >= 1 && secondCap && anyCapped) {
        // Cleared so that the flags read below tell which slots the second cap stopped.
        for (FillSlot& s : slots) s.capped = false;
        const qint64 before = moneyLeft;
        const double capMinor2 = *secondCap * double(budget);
        walk(true, capMinor2);
        if (!roomFull && moneyLeft > 0) walk(false, capMinor2);
        secondAdded = moneyLeft < before;
    }

    qint64 overShareMinor = 0;
    qint64 overShareSkins = 0;
    for (FillSlot& s : slots) {
        // When room ran out, nothing is reported as over the share. A capped slot whose copies
        // were all taken adds zero and is not counted.
        if (s.capped && !roomFull) {
            const qint64 rest = s.untakenOutlay();
            overShareMinor = planAdd(overShareMinor, rest);
            if (rest > 0) ++overShareSkins;
        }
        if (s.taken.isEmpty()) continue;
        const qint64 pace = paceCopiesOf(*s.row, coverDays);
        const qint64 pay = s.buys.isEmpty() ? 0 : s.buys.first().payMinor();
        const double score = planScore(*s.row);
        const qint64 n = s.taken.size();
        if (!s.pick) {
            BudgetPick p;
            p.row = *s.row;
            p.copies = n;
            p.buys = s.buys;
            p.outlayMinor = s.takenOutlay;
            p.expectedMinor = expectedOf(s.taken, pay, score);
            p.planned = s.taken;
            p.allKnownTaken = false;
            if (stretch) p.stretchNote = stretchNoteFor(*s.row, links, s.takenOutlay, budget);
            p.paceNote = fillPaceNote(*s.row, n, pace);
            p.filledCopies = n;
            // New picks go to the end, so the indexes held in pick stay valid.
            out.append(std::move(p));
        } else {
            const BudgetPick& old = out.at(*s.pick);
            BudgetPick p = old;
            p.planned = old.planned + s.taken;
            p.copies = p.planned.size();
            p.outlayMinor = planAdd(old.outlayMinor, s.takenOutlay);
            p.expectedMinor = expectedOf(p.planned, pay, score);
            // The note speaks of the total: with 4 planned, 3 added and a pace of 5, it is written
            // anew for 7 copies.
            p.paceNote = p.copies <= pace ? old.paceNote : fillPaceNote(*s.row, p.copies, pace);
            p.filledCopies = old.filledCopies + n;
            out[*s.pick] = std::move(p);
        }
    }
    return PastPaceFill{secondAdded, moneyLeft, out, roomLeft, roomFull, overShareMinor, overShareSkins};
}

}  // namespace quandrel
