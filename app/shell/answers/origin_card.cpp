/*
 * Gives a default-built answer whatever skin is passed.
 */
#include "shell/answers/origin_card.h"

namespace quandrel {

IntentAnswer originCard(const SkinMatch&, ShellLive&, bool) { return {}; }

}  // namespace quandrel
