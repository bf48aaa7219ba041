// A market name, as any row or typed search may carry it, through the skin-name parser and the
// name helpers built on it. A text that is no market name must give absent parts; a split name
// must put its halves back together.
#include "fuzz_support.h"
#include "utils/skin_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quandrel;
    const QString name = fuzz::textOf(data, size);
    const SkinInfo info = SkinInfo::parse(name);
    (void)info.rarityKey();
    (void)info.weaponCategory();
    if (info.exterior) {
        (void)exteriorLabel(*info.exterior);
        (void)exteriorCode(*info.exterior);
        (void)exteriorRank(*info.exterior);
    }
    (void)weaponCategoryOf(name);
    (void)SkinRarityX::fromCode(name);
    (void)filterTier(std::nullopt, name);
    for (int r = 0; r <= int(SkinRarity::extraordinary); ++r) (void)filterTier(SkinRarity(r), name);
    (void)hasNoFloat(name);
    const auto [base, label] = splitName(name);
    if (label && base + QStringLiteral(" (") + *label + QLatin1Char(')') != name)
        fuzz::broken("splitName", "\"" + name.toStdString() + "\" split as \"" + base.toStdString() + "\" and \"" +
                                      label->toStdString() + "\"");
    if (!label && base != name) fuzz::broken("splitName", "changed an unsplit name");
    (void)splitSkinName(name);
    (void)wearCode(name);
    const int rank = wearRank(name);
    if (rank < 0 || rank > 5) fuzz::broken("wearRank", std::to_string(rank));
    return 0;
}
