#include "shell/answers/account/intent_team.h"

#include "shell/live/shell_live.h"

namespace quandrel {

std::optional<IntentAnswer> teamIntent(const QString&, ShellLive*) { return std::nullopt; }

}  // namespace quandrel
