#pragma once
// The answers about the user's venues and the market's speed.
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] std::optional<IntentAnswer> clientIntent(const QString& heard, ShellLive* live);

}  // namespace quandrel
