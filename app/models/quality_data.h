#pragma once
// What the quality filters know about every skin: grade, containers, release and the colours
// of its finish, built from the three skin data files.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/skin_origin.h"
#include "models/skin_releases.h"
#include "utils/json.h"

namespace quandrel {

// Skin name ("AK-47 | Redline") to rarity code ("co", "cl", "r", "m", "i", "c", "ct", "e").
using SkinRarities = QHash<QString, QString>;

struct FinishColours final {
    bool byFinish = false;  // judged from the paint itself, not guessed from the finish's name
    QStringList colours;    // colour keys ("red", "blue", …), each once, in file order

    bool operator==(const FinishColours&) const = default;
};

struct QualityData final {
    SkinRarities rarityByName;
    QHash<QString, QStringList> containersByName;  // collections, then cases
    QHash<QString, QDateTime> releaseByName;
    QHash<QString, FinishColours> finishColours;
    std::optional<QDateTime> newest;  // the latest of releaseByName
};

// Every top-level member whose value is a text; other members are ignored. Throws
// JsonReadError when the file is not an object.
[[nodiscard]] SkinRarities parseSkinRarities(const Json& rarities);

// "finishes": finish name to ["k" or another marker, colour keys…]; members that are not a
// non-empty list are skipped. Throws JsonReadError when "finishes" is not an object or a
// colour is not a text.
[[nodiscard]] QHash<QString, FinishColours> parseSkinColours(const Json& colours);

[[nodiscard]] QualityData buildQualityData(const SkinRarities& rarities, const SkinOriginMap& origins,
                                           const SkinReleases& releases,
                                           const QHash<QString, FinishColours>& colours);

}  // namespace quandrel
