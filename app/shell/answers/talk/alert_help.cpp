// What each warning means and what to do about it; why a bot stopped.
#include "shell/answers/talk/alert_help.h"

namespace quandrel {

std::optional<IntentAnswer> alertFirst(const QString&, ShellLive*) { return std::nullopt; }

}  // namespace quandrel
