#pragma once
// A first plan whose budget is split by item kind: each part filled from a list of its own kind,
// then the rest spent on the best of the ordinary list when the split says so.
#include <QCoro/QCoroTask>
#include <memory>

#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_state.h"

namespace quandrel {

QCoro::Task<PlanState> mixPlan(PlanFrame frame, std::shared_ptr<PlanCache> cache, QString echo, bool fresh);
// The deal query of one part of the split.
[[nodiscard]] DealQuery partQuery(const PlanPart& part, const PlanFrame& frame);

}  // namespace quandrel
