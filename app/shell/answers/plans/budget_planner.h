#pragma once
// The budget planner: a budget, the server's deal rows and the limits read from a request become
// a buying plan. Pure: no server call, no stored state, the same plan for the same input.
#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>
#include <optional>

#include "models/inventory_room.h"
#include "shell/answers/plans/plan_copies.h"
#include "shell/answers/plans/plan_records.h"

namespace quandrel {

// The named values of planBudget.
struct PlanBudgetOptions final {
    double barPercent = 5.0;    // least profit percent after all fees a buy choice must clear
    QList<BudgetPick> fixed;    // picks already in the plan; they stay first
    std::optional<int> maxPicks;   // hard limit on picks, fixed ones included
    std::optional<int> softPicks;  // soft limit: past it planning may go on to fixed + 120
    bool stretch = false;          // the share caps become the whole budget
};

// how: "best", "cheap", "popular", "percent" or "dear".
[[nodiscard]] BudgetPlan planBudget(qint64 budget, qint64 capMinor, std::optional<qint64> copiesEach,
                                    std::optional<qint64> copiesMax, std::optional<qint64> coverDays,
                                    const QSet<QString>& namesOut, bool unpaced, const PlanRowTest& keep,
                                    const DealLinks& links, const QList<InventoryRoom>& room,
                                    const QList<BuyRecommendation>& rows, const QString& how,
                                    const PlanBudgetOptions& named = {});

// 20 for "cheap", 15 for every other way.
[[nodiscard]] int maxPicksFor(const QString& how);
// The rows in the order of the way; equal keys keep their order.
[[nodiscard]] QList<BuyRecommendation> rankedFor(const QList<BuyRecommendation>& rows, const QString& how);

// Sorted by less; elements that compare equal keep their incoming order.
template <typename T, typename Less>
[[nodiscard]] QList<T> stableSorted(QList<T> list, Less less) {
    std::stable_sort(list.begin(), list.end(), less);
    return list;
}

// How many copies from position start on fit: the running outlay (from startOutlay) stays within
// cap except for the copy at position 0, the added outlay within moneyLeft, and fewer copies than
// roomLeft when it is known.
[[nodiscard]] qint64 fitting(const CopyRuns& list, qint64 start, qint64 startOutlay, double cap, qint64 moneyLeft,
                             std::optional<qint64> roomLeft);
// An estimate of the outlay of the n cheapest copies above the price tier.
[[nodiscard]] qint64 dearerCopiesMinor(const QList<DealBuy>& buys, qint64 n, qint64 capMinor);
// The stretch-mode warning for a pick of the row costing outlayMinor of budget, or none.
[[nodiscard]] std::optional<QString> stretchNoteFor(const BuyRecommendation& row, const DealLinks& links,
                                                    qint64 outlayMinor, qint64 budget);

}  // namespace quandrel
