#include "shell/account_answers.h"

namespace quandrel {

std::optional<IntentAnswer> actionIntent(const QString&, const QString&, ShellLive*) { return std::nullopt; }
std::optional<IntentAnswer> setupIntent(const QString&, const QString&, ShellLive*) { return std::nullopt; }
std::optional<IntentAnswer> teamIntent(const QString&, ShellLive*) { return std::nullopt; }
bool plansAction(const QString&) { return false; }
IntentAnswer withSetupNote(IntentAnswer answer, ShellLive*, const QString&) { return answer; }

}  // namespace quandrel
