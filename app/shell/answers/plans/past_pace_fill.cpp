#include "shell/answers/plans/past_pace_fill.h"

namespace quandrel {

PastPaceFill fillPastPace(qint64, qint64, std::optional<qint64>, std::optional<qint64>, const PlanRowTest&,
                          qint64 moneyLeft, double, const DealLinks&, const QList<BudgetPick>& picks,
                          const QList<BuyRecommendation>&, std::optional<qint64> roomLeft, std::optional<double>,
                          std::optional<double>, const QSet<QString>&, bool) {
    return PastPaceFill{false, moneyLeft, picks, roomLeft, false, 0, 0};
}

}  // namespace quandrel
