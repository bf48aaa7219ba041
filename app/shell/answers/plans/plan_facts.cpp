#include "shell/answers/plans/plan_facts.h"

namespace quandrel {

bool asksAboutPlan(const QString&, const OracleMemory&, const SkinNameResolver&) { return false; }

std::optional<Json> planFactsFor(const OracleMemory&) { return std::nullopt; }

std::optional<Json> planSpecForTurn(const IntentAnswer&) { return std::nullopt; }

std::optional<Json> planPicksForTurn(const IntentAnswer&, int) { return std::nullopt; }

std::optional<IntentAnswer> rebuildPlanTurn(const Json&, ShellLive*, OracleMemory*) { return std::nullopt; }

}  // namespace quandrel
