#pragma once
// Edits of how a plan is built rather than which skins it names: the risk profile, the item
// quality, the market pace and the stretch; with the pace texts and sums the plan card shows.
#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <memory>

#include "models/quality_data.h"
#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_copies.h"
#include "shell/answers/plans/plan_state.h"
#include "shell/cards/plan_session.h"

namespace quandrel {

QCoro::Task<PlanState> planRiskEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache);
QCoro::Task<PlanState> planQualityEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache);
QCoro::Task<PlanState> planPacedEdit(PlanState state, std::shared_ptr<PlanCache> cache);
QCoro::Task<PlanState> planUnpacedEdit(PlanState state, std::shared_ptr<PlanCache> cache);
QCoro::Task<PlanState> planStretch(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache);

// Hundredths of the currency's whole unit in its minor units.
[[nodiscard]] qint64 stretchBudgetIn(qint64 hundredths, const QString& currency);

struct QualityNotes final {
    QStringList lines;
    QList<IntentStep> steps;
};
[[nodiscard]] QualityNotes qualityNotes(const ItemQuality& quality, const QString& request, const QStringList& names,
                                        const QualityData& table);
[[nodiscard]] QString paceSplitLine(const PaceSplit& split, const QString& currency, qint64 days);
// The question of the card's «Добрать до» button.
[[nodiscard]] QString stretchAsk(qint64 minor, const QString& currency);
// What the rows let the frame spend now, money aside.
[[nodiscard]] qint64 canNowMinor(const PlanFrame& frame, const QList<BuyRecommendation>& rows, const PlanCache& cache,
                                 bool unpaced = false);

}  // namespace quandrel
