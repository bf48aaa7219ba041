#pragma once
// The plan edits: each takes the previous step's state, one edit and the session's cache, and
// gives the next state with its change lines; a refusal keeps the previous plan.
#include <QCoro/QCoroTask>
#include <memory>

#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_state.h"
#include "shell/cards/plan_session.h"
#include "shell/words/venue_wish.h"

namespace quandrel {

// Budgets read from kept recipes stop here, where no plan of money lives.
inline constexpr qint64 kPlanBudgetMost = 10'000'000'000'000;

// Applies one edit; a set asked without a sum always shows what it costs as its budget.
QCoro::Task<PlanState> applyPlanOp(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache);

// Adding skins or, for a top-up, spending what is left.
QCoro::Task<PlanState> planAddEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache);
QCoro::Task<PlanState> planReplaceEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache);
[[nodiscard]] PlanState planCopiesEdit(const PlanState& state, const PlanOp& op);
[[nodiscard]] PlanState planRemoveEdit(const PlanState& state, const PlanOp& op);
QCoro::Task<PlanState> planBudgetEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache);
[[nodiscard]] PlanState planFastCalmEdit(const PlanState& state, const PlanOp& op);
QCoro::Task<PlanState> planVenuesEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache);

// The edit's venues as a wish (only, out, back, any venue).
[[nodiscard]] VenueWish venueWishOf(const PlanOp& op);
// The labels of the venues a pick's copies are bought on, in the order first met.
[[nodiscard]] QString venuesOf(const BudgetPick& pick);
// A state that keeps the previous plan and says why.
[[nodiscard]] PlanState refusedState(const PlanState& previous, const QStringList& changes);
// The sum of the picks' outlays.
[[nodiscard]] qint64 outlayOf(const QList<BudgetPick>& picks);
// The picks' names as the plan shows them, in their order.
[[nodiscard]] QStringList pickNames(const QList<BudgetPick>& picks);

}  // namespace quandrel
