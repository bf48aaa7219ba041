/*
 * Returns a default-constructed card for whichever skin is given.
 */
#include "shell/answers/why_price.h"

namespace quandrel {

IntentAnswer whyPriceCard(const SkinMatch&, ShellLive&) { return {}; }

}  // namespace quandrel
