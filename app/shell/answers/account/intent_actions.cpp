#include "shell/answers/account/intent_actions.h"

#include "shell/live/shell_live.h"

namespace quandrel {

std::optional<IntentAnswer> actionIntent(const QString&, const QString&, ShellLive*) { return std::nullopt; }
bool plansAction(const QString&, const std::optional<AccountRefs>&) { return false; }

}  // namespace quandrel
