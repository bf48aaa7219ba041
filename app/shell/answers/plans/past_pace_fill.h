#pragma once
// The past-pace fill: spends what a paced plan leaves, one copy at a time, each to the skin that
// sells its next copy soonest (the more profitable copy on a tie), until money, room or copies
// run out.
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "shell/answers/plans/plan_records.h"

namespace quandrel {

struct PastPaceFill final {
    bool secondCapAdded = false;  // the larger share cap let copies in
    qint64 moneyLeft = 0;
    QList<BudgetPick> picks;
    std::optional<qint64> roomLeft;
    bool roomFull = false;
    qint64 overShareMinor = 0;
    qint64 overShareSkins = 0;
};

// secondCap and firstCap are fractions of the budget; both absent in stretch mode.
[[nodiscard]] PastPaceFill fillPastPace(qint64 budget, qint64 capMinor, std::optional<qint64> copiesMax,
                                        std::optional<qint64> coverDays, const PlanRowTest& keep, qint64 moneyLeft,
                                        double barPercent, const DealLinks& links, const QList<BudgetPick>& picks,
                                        const QList<BuyRecommendation>& ranked, std::optional<qint64> roomLeft,
                                        std::optional<double> secondCap, std::optional<double> firstCap,
                                        const QSet<QString>& namesOut, bool stretch);
// The same over rows the caller keeps alive for the call.
[[nodiscard]] PastPaceFill fillPastPace(qint64 budget, qint64 capMinor, std::optional<qint64> copiesMax,
                                        std::optional<qint64> coverDays, const PlanRowTest& keep, qint64 moneyLeft,
                                        double barPercent, const DealLinks& links, const QList<BudgetPick>& picks,
                                        const QList<const BuyRecommendation*>& ranked, std::optional<qint64> roomLeft,
                                        std::optional<double> secondCap, std::optional<double> firstCap,
                                        const QSet<QString>& namesOut, bool stretch);

}  // namespace quandrel
