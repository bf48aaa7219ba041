#include "shell/answers/plans/task_plan.h"

namespace quandrel {

std::optional<StepTask> taskPlanOf(const QString&) { return std::nullopt; }
std::optional<IntentAnswer> taskPlanCard(const StepTask&, ShellLive*) { return std::nullopt; }

}  // namespace quandrel
