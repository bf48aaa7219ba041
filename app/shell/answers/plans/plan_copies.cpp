/*
 * Buy choices become a sorted list of price lines, and the cheapest of these are held as runs with
 * running totals, so that looking up, slicing or summing copies does not need the whole list
 * spelled out. The second half turns a row's suggested count and queue into a selling rate, and
 * from it into copies for a number of days or days for a number of copies. Both halves meet at the
 * end, where a plan's copies are split or cut at the pace count. That cut relies on each pick's
 * planned list keeping its order, since the first copies are the ones within pace.
 */
#include "shell/answers/plans/plan_copies.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "l10n/plan_budget_texts.h"
#include "utils/money_text.h"

using namespace Qt::StringLiterals;

namespace quandrel {

CopyRuns::CopyRuns(QList<CopyRun> runs) : _runs(std::move(runs)) {
    // Empty runs would repeat a value in _ends and stand for no position, so they go before the
    // totals are built.
    _runs.removeIf([](const CopyRun& r) { return r.count <= 0; });
    _ends.reserve(_runs.size());
    qint64 total = 0;
    for (const CopyRun& r : std::as_const(_runs)) {
        total = planAdd(total, r.count);
        _ends.append(total);
    }
}

// The first end above i marks the run holding i. With runs of 3 and 2 copies the ends are 3 and 5,
// so position 2 is in run 0 and position 3 in run 1. A position past the last copy gives
// _runs.size().
qsizetype CopyRuns::runAt(qint64 i) const {
    return std::upper_bound(_ends.cbegin(), _ends.cend(), i) - _ends.cbegin();
}

PlanCopy CopyRuns::at(qint64 i) const {
    const qsizetype r = runAt(i);
    // A negative i would land on run 0, so it needs its own test; out of range gives a default
    // PlanCopy.
    if (i < 0 || r >= _runs.size()) return {};
    const CopyRun& run = _runs.at(r);
    return PlanCopy{run.buyIndex, run.priceMinor, run.outlayMinor};
}

QList<PlanCopy> CopyRuns::slice(qint64 from, qint64 n) const {
    QList<PlanCopy> out;
    // A negative start becomes 0 while n stays as given: slice(-2, 3) returns the first three
    // copies.
    from = std::max<qint64>(from, 0);
    const qint64 end = std::min(size(), planAdd(from, std::max<qint64>(n, 0)));
    if (from >= end) return out;
    out.reserve(end - from);
    for (qsizetype r = runAt(from); r < _runs.size() && from < end; ++r) {
        const CopyRun& run = _runs.at(r);
        const qint64 stop = std::min(end, _ends.at(r));
        for (; from < stop; ++from) out.append(PlanCopy{run.buyIndex, run.priceMinor, run.outlayMinor});
    }
    return out;
}

qint64 CopyRuns::outlayOf(qint64 from, qint64 n) const {
    from = std::max<qint64>(from, 0);
    const qint64 end = std::min(size(), planAdd(from, std::max<qint64>(n, 0)));
    qint64 sum = 0;
    for (qsizetype r = from < end ? runAt(from) : _runs.size(); r < _runs.size() && from < end; ++r) {
        const qint64 stop = std::min(end, _ends.at(r));
        qint64 part = 0;
        // A product too large for qint64 counts as the largest value instead of wrapping to a
        // wrong, possibly negative, sum.
        if (__builtin_mul_overflow(stop - from, _runs.at(r).outlayMinor, &part))
            part = std::numeric_limits<qint64>::max();
        sum = planAdd(sum, part);
        from = stop;
    }
    return sum;
}

namespace {

double copyGapOf(const DealBuy& b) {
    // A NaN here would break the ordering that the sort in copyRunsOf needs, so a gap that is not
    // finite counts as 0.
    if (!b.rateCheaper || !b.rateGapPercent || !std::isfinite(*b.rateGapPercent)) return 0;
    return *b.rateGapPercent;
}

struct CopyOfferLine {
    int buyIndex = 0;
    qint64 price = 0;
    qint64 outlay = 0;
    qint64 count = 0;
    double gap = 0;
};

}  // namespace

CopyRuns copyRunsOf(const QList<DealBuy>& buys, qint64 wanted, std::optional<qint64> capMinor, bool toLimit) {
    if (wanted < 1) return {};
    QList<CopyOfferLine> lines;
    qsizetype most = 0;
    for (const DealBuy& b : buys) most += b.ladder && !b.ladder->isEmpty() ? b.ladder->size() : 1;
    lines.reserve(most);
    for (qsizetype i = 0; i < buys.size(); ++i) {
        const DealBuy& b = buys.at(i);
        const std::optional<qint64> limit = toLimit ? b.limitMinor : b.tierMinor;
        if (!limit || b.overLimit || b.costMinor < 1) continue;
        // The cap and the limit are compared with the shop price, while floor below is compared
        // with the outlay.
        const qint64 top = capMinor && *capMinor < *limit ? *capMinor : *limit;
        const std::optional<qint64> floor =
            b.expectedSaleMinor ? std::optional<qint64>(saleToCardMinor(*b.expectedSaleMinor)) : std::nullopt;
        const double gap = copyGapOf(b);
        const auto add = [&](qint64 price, qint64 count) {
            // A free or negative copy is a broken offer, never a bargain.
            if (price < 1 || count <= 0 || price > top) return;
            const qint64 outlay = b.planOutlayAt(price);
            if (outlay < 1 || (floor && outlay > *floor)) return;
            lines.append(CopyOfferLine{int(i), price, outlay, count, gap});
        };
        if (!b.ladder || b.ladder->isEmpty()) {
            add(b.costMinor, b.copiesAtPrice);
        } else {
            for (const LadderStep& rung : *b.ladder) add(rung.priceMinor, rung.copies);
        }
    }
    // On equal outlay the smaller gap goes first, then the earlier buy choice. The stable sort
    // keeps ladder order for lines that tie on all three.
    std::stable_sort(lines.begin(), lines.end(), [](const CopyOfferLine& a, const CopyOfferLine& b) {
        if (a.outlay != b.outlay) return a.outlay < b.outlay;
        if (a.gap != b.gap) return a.gap < b.gap;
        return a.buyIndex < b.buyIndex;
    });
    QList<CopyRun> runs;
    runs.reserve(lines.size());
    qint64 have = 0;
    for (const CopyOfferLine& l : lines) {
        if (have >= wanted) break;
        // The last run is shortened to fit: lines of 3 and 4 copies with 5 wanted give runs of 3
        // and 2.
        const qint64 n = std::min(l.count, wanted - have);
        runs.append(CopyRun{l.buyIndex, l.price, l.outlay, n});
        have += n;
    }
    return CopyRuns(std::move(runs));
}

QList<PlanCopy> planCopies(const QList<DealBuy>& buys, qint64 wanted, std::optional<qint64> capMinor, bool toLimit) {
    return copyRunsOf(buys, wanted, capMinor, toLimit).toList();
}

QList<BuyTakes> takesFor(const QList<DealBuy>& buys, qint64 n) {
    // Walking the runs gives the same takes as walking their copies one by one.
    const CopyRuns runs = copyRunsOf(buys, std::max<qint64>(n, 1));
    QList<BuyTakes> out;
    for (const CopyRun& r : runs.runs()) {
        auto it = std::find_if(out.begin(), out.end(), [&](const BuyTakes& t) { return t.buyIndex == r.buyIndex; });
        if (it == out.end()) {
            out.append(BuyTakes{r.buyIndex, {}});
            // Appending may move the list's storage, so the iterator is taken again.
            it = out.end() - 1;
        }
        // Only neighbouring takes of one choice at one price merge. Runs A at 100, B at 105, A at
        // 110 give A two price runs and B one.
        if (!it->runs.isEmpty() && it->runs.last().priceMinor == r.priceMinor)
            it->runs.last().count += r.count;
        else
            it->runs.append(PriceRun{r.priceMinor, r.count});
    }
    return out;
}

qint64 queueOf(const BuyRecommendation& row) {
    return row.velocity ? std::max<qint64>(row.velocity->queueCopies, 0) : 0;
}

qint64 copiesForCover(std::optional<qint64> suggested, qint64 queue, qint64 days) {
    if (!suggested) return 1;
    const qint64 s = *suggested;
    if (s < 1) return 0;
    // The suggestion is already for 10 days, so it is returned without going through floating
    // point.
    if (days == 10) return s;
    const double q = double(std::max<qint64>(queue, 0));
    // The market is taken to sell s + q copies in 10 days, the queue first. With s = 4 and q = 6,
    // 20 days sell 20 copies, which leaves 14; 5 days sell 5, less than the queue, so the result
    // is 0.
    const qint64 n = planRound(double(days) * (double(s) + q) / 10.0 - q);
    return std::max<qint64>(n, 0);
}

qint64 paceCopiesOf(const BuyRecommendation& row, std::optional<qint64> coverDays) {
    if (!coverDays) return row.suggestedCopies.value_or(1);
    return copiesForCover(row.suggestedCopies, queueOf(row), *coverDays);
}

// The figures for copies beyond the pace are tried first, then the 10-day suggestion. A queue of
// 6, a pace of 4 and 10 more copies in 40 days give 20 / 40 = 0.5 a day. A rate of 0 is not
// returned, so fillDaysFor can divide by it.
std::optional<double> fillPerDayOf(const BuyRecommendation& row) {
    const double q = double(queueOf(row));
    if (row.beyondCopies && *row.beyondCopies > 0 && row.beyondDays && *row.beyondDays >= 1 && *row.beyondDays <= 364) {
        const double e = double(row.paceCopies ? *row.paceCopies : row.suggestedCopies.value_or(0));
        const double rate = (q + e + double(*row.beyondCopies)) / double(*row.beyondDays);
        if (rate > 0) return rate;
    }
    if (row.suggestedCopies) {
        const qint64 s = *row.suggestedCopies;
        const double rate = s < 0 ? q / 10.0 : (q + double(s)) / 10.0;
        if (rate > 0) return rate;
    }
    return std::nullopt;
}

std::optional<double> fillDaysFor(const BuyRecommendation& row, qint64 n) {
    const std::optional<double> rate = fillPerDayOf(row);
    if (!rate) return std::nullopt;
    return (double(n) + double(queueOf(row))) / *rate;
}

std::optional<qint64> paceDaysFor(const BuyRecommendation& row, qint64 n) {
    const std::optional<double> days = fillDaysFor(row, n);
    // Converting a double outside the qint64 range is undefined, so huge values end here as none.
    if (!days || !std::isfinite(*days) || std::fabs(*days) > 9.0e18) return std::nullopt;
    // The small subtraction absorbs rounding noise: 6.0000000001 stays 6 days, while 6.2 becomes
    // 7.
    return qint64(std::ceil(*days - 0.000000001));
}

std::optional<QString> paceOf(const BuyRecommendation& row) {
    if (!row.velocity) return std::nullopt;
    const BuyVelocity& v = *row.velocity;
    QStringList parts;
    if (const std::optional<QString> perDay = v.perDayText()) parts << *perDay;
    parts << v.sellText();
    if (v.demandMark == u"spike"_s) parts << QString::fromUtf8(planBudgetTexts::kDemandSpike);
    else if (v.demandMark == u"falling"_s) parts << QString::fromUtf8(planBudgetTexts::kDemandFalling);
    return parts.join(QString::fromUtf8(planBudgetTexts::kPaceSeparator));
}

PaceSplit paceSplitOf(const BudgetPlan& plan, std::optional<qint64> coverDays) {
    PaceSplit out;
    for (const BudgetPick& p : plan.picks) {
        const qint64 pace = paceCopiesOf(p.row, coverDays);
        for (qsizetype i = 0; i < p.planned.size(); ++i) {
            // With a pace of 3 and five planned copies, positions 0 to 2 are within and 3 to 4
            // beyond.
            qint64& sum = i < pace ? out.withinMinor : out.beyondMinor;
            sum = planAdd(sum, p.planned.at(i).outlayMinor);
        }
        if (p.copies > pace) {
            const std::optional<qint64> days = paceDaysFor(p.row, p.copies);
            if (!days) ++out.unknownDays;
            else if (!out.longestDays || *days > *out.longestDays) out.longestDays = days;
        }
    }
    return out;
}

QList<BudgetPick> pacedCore(const QList<BudgetPick>& picks, std::optional<qint64> coverDays) {
    QList<BudgetPick> out;
    for (const BudgetPick& p : picks) {
        const qint64 own = p.copies - p.filledCopies;
        if (own <= 0) continue;
        // At least one copy of a pick's own survives, even at a pace of 0. With 8 copies, 2 of
        // them filled, and a pace of 4, own is 6 and c is 4.
        const qint64 c = std::min(own, std::max<qint64>(paceCopiesOf(p.row, coverDays), 1));
        // Nothing to cut, or too few planned copies to cut from: the pick goes through unchanged.
        if (c >= p.copies || p.planned.size() < c) {
            out.append(p);
            continue;
        }
        // The shortened pick starts from defaults, so a field that must survive the cut has to be
        // copied here; the sums are worked out again from the copies that remain.
        BudgetPick cut;
        cut.row = p.row;
        cut.buys = p.buys;
        cut.planned = p.planned.mid(0, c);
        cut.copies = c;
        for (const PlanCopy& copy : cut.planned) cut.outlayMinor = planAdd(cut.outlayMinor, copy.outlayMinor);
        const qint64 pay = p.buys.isEmpty() ? 0 : p.buys.first().payMinor();
        cut.expectedMinor = expectedOf(cut.planned, pay, planScore(p.row));
        cut.allKnownTaken = p.allKnownTaken;
        cut.stretchNote = p.stretchNote;
        cut.filledCopies = 0;
        out.append(std::move(cut));
    }
    return out;
}

}  // namespace quandrel
