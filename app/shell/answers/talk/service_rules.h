#pragma once
// The facts about the bot's own rules: selling or waiting, pricing and its limits, exchange rates,
// checks of the buying list, who buys on the market. Tried before every other fact.
#include <QList>

#include "shell/answers/talk/intent_knowledge.h"

namespace quandrel {

// The 22 rule facts, in the order they are tried.
[[nodiscard]] const QList<Fact>& bankRules();

}  // namespace quandrel
