#include "shell/answers/market/more_cards.h"

namespace quandrel {

std::optional<IntentAnswer> catalogIntent(const QString&, const QString&, ShellLive&) { return std::nullopt; }
std::optional<IntentAnswer> priceWarsCard(ShellLive&) { return std::nullopt; }
std::optional<IntentAnswer> lockCard(ShellLive&) { return std::nullopt; }
std::optional<IntentAnswer> calculatorCard(const QString&, ShellLive&) { return std::nullopt; }
std::optional<IntentAnswer> whyNotSellingIntent(const QString&, ShellLive&) { return std::nullopt; }

}  // namespace quandrel
