/*
 * Returns default-constructed answers, and a null QString for the window words, without reading
 * the arguments.
 */
#include "shell/answers/router_cards.h"

namespace quandrel {

IntentAnswer SalesQuestion::card(const SalesFigures&) const { return {}; }
QString windowWords(const QDateTime&, const QDateTime&) { return {}; }
IntentAnswer accountsCard(const ShellLive&) { return {}; }
IntentAnswer holdCard(const ShellLive&) { return {}; }

}  // namespace quandrel
