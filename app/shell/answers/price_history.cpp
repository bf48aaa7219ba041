/*
 * Returns a default-constructed IntentAnswer whatever skin, text or live state comes in.
 */
#include "shell/answers/price_history.h"

namespace quandrel {

IntentAnswer historyCard(const SkinMatch&, const QString&, ShellLive&) { return {}; }

}  // namespace quandrel
