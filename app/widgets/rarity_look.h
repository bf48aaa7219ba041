#pragma once
// How rarity grades, weapon groups and wear levels look: their colours, labels and glyphs.
#include <QColor>
#include <QList>
#include <QString>

#include "utils/skin_name.h"

namespace quandrel {

[[nodiscard]] QColor rarityColor(SkinRarity rarity);
// In the current language.
[[nodiscard]] QString rarityLabel(SkinRarity rarity);
[[nodiscard]] QString weaponGroupLabel(WeaponCategory group);
// A Material icon name.
[[nodiscard]] QString weaponGroupGlyph(WeaponCategory group);
[[nodiscard]] QColor wearColor(SkinExterior exterior);

// The grades a rarity filter offers, in order (never extraordinary).
[[nodiscard]] const QList<SkinRarity>& filterGrades();

// Venue accents of the skin links.
inline constexpr QRgb kLisAccent = 0xFF45E89A;
inline constexpr QRgb kMarketAccent = 0xFF2EE6F0;
inline constexpr QRgb kSteamAccent = 0xFF9D7BFF;

}  // namespace quandrel
