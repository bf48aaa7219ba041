#pragma once
// The insight answers the router hands asks to: the server's account insights, the buying
// preferences and the subscriptions.
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// heard: the router's cleaned text; raw: the request as the router received it. Runs no server
// call itself: the cards it returns fetch their figures in their builders.
[[nodiscard]] std::optional<IntentAnswer> insightIntent(const QString& heard, const QString& raw, ShellLive* live);
// The days a loss or profit question asks about: 90 for a quarter, 7 for a week, else 30.
[[nodiscard]] int insightPeriodDays(const QString& plainLower);

}  // namespace quandrel
