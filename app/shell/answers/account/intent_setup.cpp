#include "shell/answers/account/intent_setup.h"

namespace quandrel {

std::optional<IntentAnswer> setupIntent(const QString&, const QString&, ShellLive*) { return std::nullopt; }
IntentAnswer withSetupNote(IntentAnswer answer, ShellLive*, const QString&) { return answer; }

}  // namespace quandrel
