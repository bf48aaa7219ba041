#pragma once
// The trade-lock and price-war cards: each comes at once with its waiting title, and its builder
// reads the board or the price wars through the live store. A failed read fails the builder, so
// the conversation says the server could not be asked rather than that all is clear.
#include <QDateTime>
#include <QList>

#include "models/skin_board_row.h"
#include "shell/cards/intent_answer.h"
#include "shell/live/live_records.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] IntentAnswer lockCard(ShellLive& live);
[[nodiscard]] IntentAnswer priceWarsCard(ShellLive& live);

// The finished cards from what was read; waits and ages are counted to `now`.
[[nodiscard]] IntentAnswer lockAnswer(const SkinBoard& board, const QDateTime& now);
[[nodiscard]] IntentAnswer priceWarsAnswer(const QList<PriceWar>& wars, const QDateTime& now);

// How long a war has gone on: empty without a start, else " · 2 ч" or " · 3 дня".
[[nodiscard]] QString warAgeText(const std::optional<QDateTime>& since, const QDateTime& now);

}  // namespace quandrel
