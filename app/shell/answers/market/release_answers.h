#pragma once
// When skins, cases and collections came out: the newest and the oldest of them from the release
// data shipped with the app, and, for one named skin or case, the origin or case card.
#include <QDateTime>
#include <QString>
#include <optional>

#include "models/skin_board_row.h"
#include "models/skin_origin.h"
#include "models/skin_releases.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// A release question, or none so the chain goes on; `heard` as the clean-up heard it, `raw` as typed.
[[nodiscard]] std::optional<IntentAnswer> catalogIntent(const QString& heard, const QString& raw, ShellLive& live);

[[nodiscard]] IntentAnswer oldestCard(ShellLive& live);
// `future`: the user asks what comes next, which nobody announces.
[[nodiscard]] IntentAnswer newestCard(ShellLive& live, bool future);

// The finished cards from the data read; ages are counted to `now`. Without a board the newest
// card goes without the user's skins.
[[nodiscard]] IntentAnswer oldestAnswer(const SkinOriginMap& origins, const SkinReleases& releases, const QDateTime& now);
[[nodiscard]] IntentAnswer newestAnswer(const SkinOriginMap& origins, const SkinReleases& releases,
                                        const std::optional<SkinBoard>& board, bool future, const QDateTime& now);
[[nodiscard]] IntentAnswer noReleaseDatesCard();

// Where a collection's skins drop from: its first case, else "сувенирные наборы" or "без кейса".
[[nodiscard]] QString fromWhat(const QString& collection, const SkinOriginMap& origins);

}  // namespace quandrel
