#pragma once
// The cards of what the user holds: the portfolio, the settlement dates and the items on sale.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] IntentAnswer portfolioCard(ShellLive& live);
[[nodiscard]] IntentAnswer settlementsCard(ShellLive& live);
[[nodiscard]] IntentAnswer listedCard(ShellLive& live);

}  // namespace quandrel
