/*
 * Returns default-constructed cards and, from askFor, a null QString, whatever the arguments.
 */
#include "shell/answers/skin_cards.h"

namespace quandrel {

IntentAnswer skinCard(const SkinMatch&, ShellLive&) { return {}; }
IntentAnswer watchCard(const SkinMatch&, ShellLive&, double) { return {}; }
QString askFor(const SkinMatch&, const QString&) { return {}; }

}  // namespace quandrel
