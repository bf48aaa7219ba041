#pragma once
// How rarity grades, weapon groups and wear levels look: their colours, labels and glyphs.
#include <QColor>
#include <QList>
#include <QString>

#include "theme/app_theme.h"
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
inline constexpr QRgb kLisAccent = tone::green;
inline constexpr QRgb kMarketAccent = tone::cyan;
inline constexpr QRgb kSteamAccent = tone::violet;

}  // namespace quandrel
