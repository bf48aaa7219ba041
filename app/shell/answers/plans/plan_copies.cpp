#include "shell/answers/plans/plan_copies.h"

namespace quandrel {

CopyRuns::CopyRuns(QList<CopyRun> runs) : _runs(std::move(runs)) {}
PlanCopy CopyRuns::at(qint64) const { return {}; }
QList<PlanCopy> CopyRuns::slice(qint64, qint64) const { return {}; }
qint64 CopyRuns::outlayOf(qint64, qint64) const { return 0; }
qsizetype CopyRuns::runAt(qint64) const { return 0; }
CopyRuns copyRunsOf(const QList<DealBuy>&, qint64, std::optional<qint64>, bool) { return {}; }
QList<PlanCopy> planCopies(const QList<DealBuy>&, qint64, std::optional<qint64>, bool) { return {}; }
QList<BuyTakes> takesFor(const QList<DealBuy>&, qint64) { return {}; }
qint64 queueOf(const BuyRecommendation&) { return 0; }
qint64 copiesForCover(std::optional<qint64>, qint64, qint64) { return 0; }
qint64 paceCopiesOf(const BuyRecommendation&, std::optional<qint64>) { return 1; }
std::optional<double> fillPerDayOf(const BuyRecommendation&) { return std::nullopt; }
std::optional<double> fillDaysFor(const BuyRecommendation&, qint64) { return std::nullopt; }
std::optional<qint64> paceDaysFor(const BuyRecommendation&, qint64) { return std::nullopt; }
std::optional<QString> paceOf(const BuyRecommendation&) { return std::nullopt; }
PaceSplit paceSplitOf(const BudgetPlan&, std::optional<qint64>) { return {}; }
QList<BudgetPick> pacedCore(const QList<BudgetPick>& picks, std::optional<qint64>) { return picks; }

}  // namespace quandrel
