#include "shell/answers/account/intent_actions.h"

#include "shell/live/shell_live.h"

namespace quandrel {

IntentAnswer withdrawCard(std::optional<double>, ShellLive&, const WithdrawAsk&) { return {}; }

}  // namespace quandrel
