#pragma once
// The copies of a skin that can be bought across its buy choices, cheapest outlay first, and the
// market's pace: copies sold in a number of days, days needed for a number of copies, and which
// part of a plan lies beyond that pace.
#include <QList>
#include <QString>
#include <optional>

#include "shell/answers/plans/plan_records.h"

namespace quandrel {

// The wanted count that stands for "all copies". Lists are held as runs, so a rung of a billion
// copies costs no more than a rung of one.
inline constexpr qint64 kAllCopies = 1'048'576;

// Equal copies of one offer line: count copies at one price on one buy choice.
struct CopyRun final {
    int buyIndex = 0;
    qint64 priceMinor = 0;
    qint64 outlayMinor = 0;
    qint64 count = 0;
    bool operator==(const CopyRun&) const = default;
};

// A copy list held as runs, cheapest outlay first; copies are only spelled out when taken.
class CopyRuns final {
public:
    CopyRuns() = default;
    explicit CopyRuns(QList<CopyRun> runs);

    [[nodiscard]] qint64 size() const { return _ends.isEmpty() ? 0 : _ends.last(); }
    [[nodiscard]] bool isEmpty() const { return size() == 0; }
    [[nodiscard]] const QList<CopyRun>& runs() const { return _runs; }
    // The copy at position i (0 ≤ i < size()).
    [[nodiscard]] PlanCopy at(qint64 i) const;
    // The copies from position from on, at most n of them.
    [[nodiscard]] QList<PlanCopy> slice(qint64 from, qint64 n) const;
    [[nodiscard]] QList<PlanCopy> toList() const { return slice(0, size()); }
    // The outlay of the copies from position from on, at most n of them.
    [[nodiscard]] qint64 outlayOf(qint64 from, qint64 n) const;

private:
    [[nodiscard]] qsizetype runAt(qint64 i) const;
    QList<CopyRun> _runs;
    QList<qint64> _ends;  // copies up to and including each run
};

// At most wanted copies, cheapest outlay first, as runs: copies up to each choice's tier price
// (its maximum buy price with toLimit), never above capMinor.
[[nodiscard]] CopyRuns copyRunsOf(const QList<DealBuy>& buys, qint64 wanted,
                                  std::optional<qint64> capMinor = std::nullopt, bool toLimit = false);
// copyRunsOf spelled out copy by copy.
[[nodiscard]] QList<PlanCopy> planCopies(const QList<DealBuy>& buys, qint64 wanted,
                                         std::optional<qint64> capMinor = std::nullopt, bool toLimit = false);
// The takes of the first max(n, 1) copies the buy choices list, with no cap.
[[nodiscard]] QList<BuyTakes> takesFor(const QList<DealBuy>& buys, qint64 n);

// A row's queue (copies the bot's users already hold), never below 0.
[[nodiscard]] qint64 queueOf(const BuyRecommendation& row);
// Copies for a cover of days from the server's 10-day suggested count and the queue.
[[nodiscard]] qint64 copiesForCover(std::optional<qint64> suggested, qint64 queue, qint64 days);
// The row's pace count: its suggested count (1 without one), or the count for the cover days.
[[nodiscard]] qint64 paceCopiesOf(const BuyRecommendation& row, std::optional<qint64> coverDays = std::nullopt);
// Copies per day the market takes, or none.
[[nodiscard]] std::optional<double> fillPerDayOf(const BuyRecommendation& row);
// Days the market needs to sell the queue and n more copies, or none.
[[nodiscard]] std::optional<double> fillDaysFor(const BuyRecommendation& row, qint64 n);
// fillDaysFor raised to the next whole day (an exact whole day stays), or none.
[[nodiscard]] std::optional<qint64> paceDaysFor(const BuyRecommendation& row, qint64 n);
// The row's pace text ("≈+0,46% в день · продастся за ~6 дн."), or none without a velocity.
[[nodiscard]] std::optional<QString> paceOf(const BuyRecommendation& row);

struct PaceSplit final {
    qint64 beyondMinor = 0;  // outlay of the copies beyond each pick's pace count
    qint64 withinMinor = 0;
    std::optional<qint64> longestDays;  // the longest days a pick past its pace needs
    qint64 unknownDays = 0;             // picks past their pace whose days cannot be told
    bool operator==(const PaceSplit&) const = default;
};
[[nodiscard]] PaceSplit paceSplitOf(const BudgetPlan& plan, std::optional<qint64> coverDays = std::nullopt);
// The picks cut back to the market's pace; picks made only by the past-pace fill go.
[[nodiscard]] QList<BudgetPick> pacedCore(const QList<BudgetPick>& picks, std::optional<qint64> coverDays = std::nullopt);

}  // namespace quandrel
