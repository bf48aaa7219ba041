#pragma once
// The market questions of the chain: one skin, a case or collection, the user's own sales and stock.
#include <QString>
#include <optional>

#include "shell/intent_answer.h"

namespace quandrel {

class ShellLive;

// match: the skin the chain resolved from the heard text. Nothing when no market rule fits.
[[nodiscard]] std::optional<IntentAnswer> marketIntent(const QString& heard, const QString& raw, ShellLive& live,
                                                       const std::optional<SkinMatch>& match);

}  // namespace quandrel
