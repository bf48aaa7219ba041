// A skin data file as it might come out of a broken or edited bundle: the first byte names the
// file (rarities, origins, colours), the rest is its text. It is decoded as the skin data
// store decodes it, read by its readers and built into the quality data with the two other
// files as shipped. A reader may refuse a file only with the reading error.
#include "fuzz_support.h"
#include "models/quality_data.h"
#include "models/skin_origin.h"
#include "models/skin_releases.h"

namespace {
using namespace quandrel;

struct Shipped {
    SkinRarities rarities;
    SkinOriginMap origins;
    SkinReleases releases;
    QHash<QString, FinishColours> colours;
    Shipped() {
        const Json originsFile = parseJson(fuzz::assetBytes(QStringLiteral("data/skin_origins.json")));
        rarities = parseSkinRarities(parseJson(fuzz::assetBytes(QStringLiteral("data/skin_rarities.json"))));
        origins = parseSkinOrigins(originsFile);
        releases = parseSkinReleases(originsFile);
        colours = parseSkinColours(parseJson(fuzz::assetBytes(QStringLiteral("data/skin_colours.json"))));
    }
};

void lookUp(const QualityData& data, const SkinReleases& releases, const SkinOriginMap& origins) {
    for (const auto& [name, origin] : origins.entries()) {
        (void)releases.releasedOf(origin);
        for (const QString& container : origin.collections + origin.cases) (void)releases.of(container);
        (void)data.containersByName.value(name);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Shipped shipped;
    if (size == 0) return 0;
    const int file = data[0] % 3;
    std::optional<Json> text;
    try {
        text = parseJson(fuzz::bytesOf(data + 1, size - 1));
    } catch (const JsonReadError&) {
        return 0;
    }
    fuzz::expectOnly<JsonReadError>("skin data", [&] {
        if (file == 0) {
            const SkinRarities rarities = parseSkinRarities(*text);
            (void)buildQualityData(rarities, shipped.origins, shipped.releases, shipped.colours);
        } else if (file == 1) {
            const SkinOriginMap origins = parseSkinOrigins(*text);
            const SkinReleases releases = parseSkinReleases(*text);
            const QualityData built = buildQualityData(shipped.rarities, origins, releases, shipped.colours);
            lookUp(built, releases, origins);
        } else {
            const auto colours = parseSkinColours(*text);
            (void)buildQualityData(shipped.rarities, shipped.origins, shipped.releases, colours);
        }
    });
    return 0;
}
