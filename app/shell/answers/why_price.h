#pragma once
// Why the bot holds a skin at its price.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] IntentAnswer whyPriceCard(const SkinMatch& skin, ShellLive& live);

}  // namespace quandrel
