#pragma once
// The card an empty conversation opens with: a short summary of the day from the figures the
// live store already holds. It makes no server call; what the store lacks is left out.
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] IntentAnswer briefingCard(const ShellLive& live);

}  // namespace quandrel
