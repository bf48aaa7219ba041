/*
 * Both cards are default-constructed IntentAnswers, whatever the text or live state.
 */
#include "shell/answers/profit_cards.h"

namespace quandrel {

IntentAnswer forecastCard(const QString&, ShellLive&) { return {}; }
IntentAnswer profitChangeCard(const QString&, ShellLive&) { return {}; }

}  // namespace quandrel
