#pragma once
// The market answers the rule chain asks by name: the catalogue of releases, the trade lock and
// price wars, why a skin does not sell, and the deal calculator.
#include <QString>
#include <optional>

#include "shell/answers/market/lock_cards.h"
#include "shell/answers/market/release_answers.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// A sale alone, a purchase's break-even or a buy-and-sell pair worked out with the market's fees, in
// the currency the request names; a withdrawal of the whole balance goes to the withdrawal card.
// Nothing when the request names no deal it can read.
[[nodiscard]] std::optional<IntentAnswer> calculatorCard(const QString& heard, ShellLive& live);
// A why-question about a skin that hangs or does not sell: the why-price card of the skin named.
[[nodiscard]] std::optional<IntentAnswer> whyNotSellingIntent(const QString& heard, ShellLive& live);

}  // namespace quandrel
