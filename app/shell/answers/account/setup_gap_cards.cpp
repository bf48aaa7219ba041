#include "shell/answers/account/setup_cards.h"

namespace quandrel {

IntentAnswer setupGapsCard(ShellLive*, const std::vector<SetupGap>&) { return markedSetup({}); }

IntentAnswer setupGapCard(const SetupGap&, ShellLive*) { return markedSetup({}); }

QString setupShortName(const SetupGap&) { return {}; }

std::optional<SetupFix> fixFor(const QString&) { return std::nullopt; }

}  // namespace quandrel
