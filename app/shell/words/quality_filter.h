#pragma once
// The quality filter over deal rows and the texts that word a quality back to the user.
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/buy_recommendation.h"
#include "models/quality_data.h"
#include "shell/words/item_quality.h"

namespace quandrel {

// "AK-47 | Redline" of "StatTrak™ AK-47 | Redline (Field-Tested)".
[[nodiscard]] QString qualityBase(const QString& marketName);
[[nodiscard]] std::optional<QString> finishOf(const QString& marketName);
// Absent for starred items and names without " | ".
[[nodiscard]] std::optional<QString> qualityWeaponOf(const QString& marketName);

// Whether the item passes; the pick is the row's Lis-skins pick (best float, stickered copies).
[[nodiscard]] bool qualityKeeps(const ItemQuality& quality, const QString& marketName, const QualityData& data,
                                const std::optional<LisPick>& pick);
[[nodiscard]] bool qualityKeeps(const ItemQuality& quality, const QString& marketName, const QualityData& data,
                                const BuyRecommendation& row);

// "Поняла: …" with the notes on how colour, float, stickers and phase were judged.
[[nodiscard]] QString qualityLine(const ItemQuality& quality, bool coloursGuessedByName);
// Whether a colour wish was judged by a finish's name for at least one of the names.
[[nodiscard]] bool coloursByName(const ItemQuality& quality, const QStringList& marketNames, const QualityData& data);
// (button label, question) asking for the grade a single colour stands for.
[[nodiscard]] std::optional<QPair<QString, QString>> otherRarityAsk(const ItemQuality& quality, const QString& request);
[[nodiscard]] QString otherReadingLabel(const ItemQuality& quality);
[[nodiscard]] std::optional<QString> otherReadingAsk(const ItemQuality& quality, const QString& request);
// The colour's Russian name in the genitive: "красного".
[[nodiscard]] QString colourOf(const QString& colourKey);

}  // namespace quandrel
