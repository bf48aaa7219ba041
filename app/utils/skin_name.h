#pragma once
// Market names of skins ("StatTrak™ AK-47 | Redline (Field-Tested)") read into their parts.
// Pure functions: a text that is no market name gives absent parts, never a failure.
#include <QString>
#include <optional>
#include <utility>

namespace quandrel {

enum class SkinExterior { factoryNew, minimalWear, fieldTested, wellWorn, battleScarred };
enum class WeaponCategory { rifle, sniperRifle, smg, pistol, shotgun, machineGun, knife, gloves };
// Rarity grades in their order; views colour and label by it.
enum class SkinRarity { consumerGrade, industrialGrade, milSpec, restricted, classified, covert, contraband, extraordinary };

[[nodiscard]] QString exteriorLabel(SkinExterior e);  // "Field-Tested"
[[nodiscard]] QString exteriorCode(SkinExterior e);   // "FT"
[[nodiscard]] int exteriorRank(SkinExterior e);       // 0 (FN) .. 4 (BS)

struct SkinInfo {
    std::optional<QString> weapon;
    std::optional<QString> finish;
    bool statTrak = false;
    bool souvenir = false;
    bool star = false;
    std::optional<SkinExterior> exterior;

    [[nodiscard]] static SkinInfo parse(const QString& marketName);
    // "Weapon | Finish": the key rarity and origin data are stored under.
    [[nodiscard]] std::optional<QString> rarityKey() const;
    [[nodiscard]] std::optional<WeaponCategory> weaponCategory() const;
    bool operator==(const SkinInfo&) const = default;
};

// The weapon names of one group (exact, as market names write them).
[[nodiscard]] std::optional<WeaponCategory> weaponCategoryOf(const QString& weapon);
[[nodiscard]] int knownWeaponCount();

namespace SkinRarityX {
// "c", "i", "m", "r", "cl", "co", "ct", "e"; anything else (also upper case) gives absent.
[[nodiscard]] std::optional<SkinRarity> fromCode(const QString& code);
}  // namespace SkinRarityX

// Star items and extraordinary ones are filtered under covert.
[[nodiscard]] std::optional<SkinRarity> filterTier(std::optional<SkinRarity> rarity, const QString& marketName);
// Stickers, patches, music kits, charms and graffiti carry no float.
[[nodiscard]] bool hasNoFloat(const QString& marketName);
// (base name, wear label) when the name ends in exactly " (Wear Label)"; else (name, absent).
[[nodiscard]] std::pair<QString, std::optional<QString>> splitName(const QString& marketName);
[[nodiscard]] std::pair<QString, std::optional<QString>> splitSkinName(const QString& marketName);
[[nodiscard]] std::optional<QString> wearCode(const QString& marketName);
// 0 for FN … 4 for BS, 5 without a wear level.
[[nodiscard]] int wearRank(const QString& marketName);

}  // namespace quandrel
