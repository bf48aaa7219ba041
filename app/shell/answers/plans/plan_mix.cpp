#include "shell/answers/plans/plan_mix.h"

namespace quandrel {

std::optional<PlanMix> planMixOf(const QString&) { return std::nullopt; }

}  // namespace quandrel
