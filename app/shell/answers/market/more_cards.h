#pragma once
// Cards of the answer family that a later step brings: the catalogue of releases, price wars,
// the trade lock, the calculator, why a skin does not sell and the built-in facts. Each gives
// nothing yet, and the rule that asks goes on.
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] std::optional<IntentAnswer> catalogIntent(const QString& heard, const QString& raw, ShellLive& live);
[[nodiscard]] std::optional<IntentAnswer> priceWarsCard(ShellLive& live);
[[nodiscard]] std::optional<IntentAnswer> lockCard(ShellLive& live);
[[nodiscard]] std::optional<IntentAnswer> calculatorCard(const QString& heard, ShellLive& live);
[[nodiscard]] std::optional<IntentAnswer> whyNotSellingIntent(const QString& heard, ShellLive& live);

}  // namespace quandrel
