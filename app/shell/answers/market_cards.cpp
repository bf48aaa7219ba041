/*
 * Gives a default-built answer from each card function, reading neither text nor store.
 */
#include "shell/answers/market_cards.h"

namespace quandrel {

IntentAnswer topSkinsCard(const QString&, ShellLive&) { return {}; }
IntentAnswer moversCard(const QString&, ShellLive&) { return {}; }
IntentAnswer sitesCard(const QString&) { return {}; }

}  // namespace quandrel
