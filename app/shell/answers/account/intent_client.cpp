#include "shell/answers/account/intent_client.h"

namespace quandrel {

std::optional<IntentAnswer> clientIntent(const QString&, ShellLive*) { return std::nullopt; }

}  // namespace quandrel
