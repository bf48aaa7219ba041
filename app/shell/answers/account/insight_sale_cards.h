#pragma once
// Two insight cards: what selling the whole stock would bring (a calculation only, nothing is
// sold) and how much room is left in the accounts' Steam inventories.
#include <optional>
#include <vector>

#include "models/money_insights.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// month: the request speaks of selling over a month, and the title says that sum.
[[nodiscard]] IntentAnswer whatIfSellCard(ShellLive& live, bool month);
[[nodiscard]] IntentAnswer inventoryRoomCard(ShellLive& live);

// The total the card is about: the one in the store's currency when it holds stock, else the
// first that does; none when no total holds any.
[[nodiscard]] std::optional<RealisableTotal> saleMainTotal(const std::vector<RealisableTotal>& totals,
                                                           const QString& storeCurrency);

}  // namespace quandrel
