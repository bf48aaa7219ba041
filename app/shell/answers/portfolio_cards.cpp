/*
 * Answers each card request with a default-constructed IntentAnswer, without reading the live
 * state.
 */
#include "shell/answers/portfolio_cards.h"

namespace quandrel {

IntentAnswer portfolioCard(ShellLive&) { return {}; }
IntentAnswer settlementsCard(ShellLive&) { return {}; }
IntentAnswer listedCard(ShellLive&) { return {}; }

}  // namespace quandrel
