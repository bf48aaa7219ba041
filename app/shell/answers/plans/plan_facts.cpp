#include "shell/answers/plans/plan_facts.h"

namespace quandrel {

bool asksAboutPlan(const QString&, const OracleMemory&, const SkinNameResolver&) { return false; }

std::optional<Json> planFactsFor(const OracleMemory&) { return std::nullopt; }

std::optional<Json> planSpecForTurn(const IntentAnswer&) { return std::nullopt; }

std::optional<Json> planPicksForTurn(const IntentAnswer&, int) { return std::nullopt; }

QCoro::Task<std::optional<IntentAnswer>> rebuildPlanTurn(Json, ShellLive*, OracleMemory*) { co_return std::nullopt; }

}  // namespace quandrel
