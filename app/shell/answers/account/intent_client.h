#pragma once
// The answers about the user's venues and the market's speed.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "utils/json.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] std::optional<IntentAnswer> clientIntent(const QString& heard, ShellLive* live);

// The cleaned request asks whether the market is slow now.
[[nodiscard]] bool asksMarketSlow(const QString& heard);
// The cleaned request asks which buying venues pay off for the user.
[[nodiscard]] bool asksMyVenues(const QString& heard);

// Waiting cards whose builders read the server's figure through the store.
[[nodiscard]] IntentAnswer marketSlowCard(ShellLive& live);
[[nodiscard]] IntentAnswer myVenuesCard(ShellLive& live);

// The server's non-empty "text" of each venue entry, in its order.
[[nodiscard]] QStringList myVenueLines(const Json& answer);

}  // namespace quandrel
