#pragma once
// The market answers the rule chain asks by name: the catalogue of releases, the trade lock and
// price wars, why a skin does not sell, and the calculator (which gives nothing yet, so the rule
// that asks goes on).
#include <QString>
#include <optional>

#include "shell/answers/market/lock_cards.h"
#include "shell/answers/market/release_answers.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] std::optional<IntentAnswer> calculatorCard(const QString& heard, ShellLive& live);
// A why-question about a skin that hangs or does not sell: the why-price card of the skin named.
[[nodiscard]] std::optional<IntentAnswer> whyNotSellingIntent(const QString& heard, ShellLive& live);

}  // namespace quandrel
