#pragma once
// The insight answers the router hands asks to: the server's account insights, the buying
// preferences and the subscriptions.
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] std::optional<IntentAnswer> insightIntent(const QString& heard, const QString& raw, ShellLive* live);

}  // namespace quandrel
