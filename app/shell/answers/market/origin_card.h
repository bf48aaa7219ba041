#pragma once
// Where a skin drops from: its case or collection and when that came out.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/quality_data.h"
#include "models/skin_origin.h"
#include "models/skin_releases.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] IntentAnswer originCard(const SkinMatch& skin, ShellLive& live, bool release = false);

// The finished card from the skin's origin (none when the data does not know it), its rarity
// and the release dates; ages are counted to `now`.
[[nodiscard]] IntentAnswer originAnswer(const SkinMatch& skin, const SkinOrigin* origin, const SkinRarities& rarities,
                                        const SkinReleases& releases, bool release, const QDateTime& now);

}  // namespace quandrel
