/*
 * Turns parsed skin data into lookup tables keyed by skin name or finish name. The two parse
 * functions read the rarity and colour files, and buildQualityData joins their results with the
 * origins and releases.
 */
#include "models/quality_data.h"

namespace quandrel {

SkinRarities parseSkinRarities(const Json& rarities) {
    if (!rarities.is_object()) throw JsonReadError("skin rarities: not an object");
    SkinRarities map;
    map.reserve(static_cast<qsizetype>(rarities.size()));
    for (const auto& [name, code] : rarities.items()) {
        if (code.is_string()) map.insert(QString::fromStdString(name), toQString(code));
    }
    return map;
}

QHash<QString, FinishColours> parseSkinColours(const Json& colours) {
    QHash<QString, FinishColours> map;
    const Json* finishes = jr::optObject(colours, "finishes");
    if (!finishes) return map;
    for (const auto& [finish, entry] : finishes->items()) {
        if (!entry.is_array() || entry.empty()) continue;
        FinishColours read;
        read.byFinish = entry[0].is_string() && entry[0].get_ref<const std::string&>() == "k";
        // Slot 0 is the marker, so colours start at 1. The entry ["k", "red", "blue", "red"] gives
        // byFinish true and the colours red, blue.
        for (std::size_t i = 1; i < entry.size(); ++i) {
            if (!entry[i].is_string()) throw JsonReadError("skin colours: " + finish + ": colour is not a text");
            const QString colour = toQString(entry[i]);
            if (!read.colours.contains(colour)) read.colours.append(colour);
        }
        map.insert(QString::fromStdString(finish), std::move(read));
    }
    return map;
}

QualityData buildQualityData(const SkinRarities& rarities, const SkinOriginMap& origins,
                             const SkinReleases& releases, const QHash<QString, FinishColours>& colours) {
    QualityData data;
    data.rarityByName = rarities;
    data.finishColours = colours;
    data.containersByName.reserve(origins.size());
    for (const auto& [name, origin] : origins.entries()) {
        // A skin without a known release gets no entry in releaseByName and leaves newest alone,
        // but its containers are still recorded below.
        if (auto released = releases.releasedOf(origin)) {
            data.releaseByName.insert(name, *released);
            // The first date found is taken as it is, later ones only when greater.
            if (!data.newest || *released > *data.newest) data.newest = *released;
        }
        data.containersByName.insert(name, origin.collections + origin.cases);
    }
    return data;
}

}  // namespace quandrel
