#pragma once
// The forecast of the profit and the comparison of this period's profit with the last one.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] IntentAnswer forecastCard(const QString& heard, ShellLive& live);
[[nodiscard]] IntentAnswer profitChangeCard(const QString& heard, ShellLive& live);

}  // namespace quandrel
