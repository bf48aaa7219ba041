/*
 * Gives an empty result from each reader and from the card builder, whatever the text, and never
 * touches the ShellLive pointer.
 */
#include "shell/answers/plans/budget_plans.h"

namespace quandrel {

std::optional<PlanMix> planMixOf(const QString&) { return std::nullopt; }
std::optional<SetAsk> setAskOf(const QString&) { return std::nullopt; }
QStringList setWeaponMentions(const QString&) { return {}; }
std::optional<StepTask> taskPlanOf(const QString&) { return std::nullopt; }
std::optional<IntentAnswer> taskPlanCard(const StepTask&, ShellLive*) { return std::nullopt; }

}  // namespace quandrel
