#include "shell/answers/plans/plan_edits.h"

namespace quandrel {

std::optional<IntentAnswer> planFollowUp(const QString&, ShellLive*, const OracleMemory*) { return std::nullopt; }
std::optional<IntentAnswer> newPlanCard(const QString&, ShellLive*) { return std::nullopt; }
IntentAnswer withMarketNote(IntentAnswer answer) { return answer; }

}  // namespace quandrel
