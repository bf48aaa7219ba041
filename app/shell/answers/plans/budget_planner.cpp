#include "shell/answers/plans/budget_planner.h"

using namespace Qt::StringLiterals;

namespace quandrel {

BudgetPlan planBudget(qint64 budget, qint64, std::optional<qint64>, std::optional<qint64>, std::optional<qint64>,
                      const QSet<QString>&, bool, const PlanRowTest&, const DealLinks&, const QList<InventoryRoom>&,
                      const QList<BuyRecommendation>&, const QString&, const PlanBudgetOptions& named) {
    BudgetPlan plan;
    plan.budget = budget;
    plan.picks = named.fixed;
    return plan;
}

int maxPicksFor(const QString& how) { return how == u"cheap"_s ? 20 : 15; }
QList<BuyRecommendation> rankedFor(const QList<BuyRecommendation>& rows, const QString&) { return rows; }
qint64 fitting(const CopyRuns&, qint64, qint64, double, qint64, std::optional<qint64>) { return 0; }
qint64 dearerCopiesMinor(const QList<DealBuy>&, qint64, qint64) { return 0; }
std::optional<QString> stretchNoteFor(const BuyRecommendation&, const DealLinks&, qint64, qint64) { return std::nullopt; }

}  // namespace quandrel
