#pragma once
// The server-insight cards the insight router returns. Each comes at once with a provisional
// title; its deferred builder reads the server and always returns a finished card, also when
// the read fails (see insight_readers.h).
#include <QtGlobal>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// Whether the market fills up with sellers at or below the user's prices (the skin board).
[[nodiscard]] IntentAnswer saturationCard(ShellLive& live);
// Which trade-up contracts would pay off now.
[[nodiscard]] IntentAnswer craftCard(ShellLive& live);
// Where listings were pushed out of the first position and what selling below the market missed.
[[nodiscard]] IntentAnswer pricingLossCard(ShellLive& live);
// Money frozen in stock, skins running out, skins that earn but are not held, the week's forecast.
[[nodiscard]] IntentAnswer capitalCard(ShellLive& live);
// Which account earns most over a week (days ≤ 7) or a month, with the inventories nearly full.
[[nodiscard]] IntentAnswer pnlByAccountCard(ShellLive& live, qint64 days);
// Where money is lost on sales over the days asked, and why.
[[nodiscard]] IntentAnswer lossCausesCard(ShellLive& live, qint64 days);

}  // namespace quandrel
