/*
 * Maps rarity grades, weapon groups and wear levels to colours, texts and icon names through plain
 * switches that hold no state. The switches have no default branch, so compilers can warn about an
 * enumerator left out, and the return after each one catches values outside the enum.
 */
#include "widgets/kit/rarity_look.h"

#include "l10n/skin_kit_texts.h"
#include "theme/rarity_tones.h"

namespace quandrel {

// fromRgba keeps the tone's alpha; building a QColor straight from the packed value would make it
// opaque.
QColor rarityColor(SkinRarity r) { return QColor::fromRgba(rarityTone(r)); }

// The text names match the enumerators, so the namespace is opened inside the function:
// `SkinRarity::covert` is the case, bare `covert` the text. An unknown value gives a null string.
QString rarityLabel(SkinRarity r) {
    using namespace skin_kit_texts;
    switch (r) {
    case SkinRarity::consumerGrade: return tx(consumerGrade);
    case SkinRarity::industrialGrade: return tx(industrialGrade);
    case SkinRarity::milSpec: return tx(milSpec);
    case SkinRarity::restricted: return tx(restricted);
    case SkinRarity::classified: return tx(classified);
    case SkinRarity::covert: return tx(covert);
    case SkinRarity::contraband: return tx(contraband);
    case SkinRarity::extraordinary: return tx(extraordinary);
    }
    return {};
}

QString weaponGroupLabel(WeaponCategory g) {
    using namespace skin_kit_texts;
    switch (g) {
    case WeaponCategory::rifle: return tx(rifle);
    case WeaponCategory::sniperRifle: return tx(sniperRifle);
    case WeaponCategory::smg: return tx(smg);
    case WeaponCategory::pistol: return tx(pistol);
    case WeaponCategory::shotgun: return tx(shotgun);
    case WeaponCategory::machineGun: return tx(machineGun);
    case WeaponCategory::knife: return tx(knife);
    case WeaponCategory::gloves: return tx(gloves);
    }
    return {};
}

QString weaponGroupGlyph(WeaponCategory g) {
    switch (g) {
    case WeaponCategory::rifle: return QStringLiteral("straighten");
    case WeaponCategory::sniperRifle: return QStringLiteral("gps_fixed");
    case WeaponCategory::smg: return QStringLiteral("bolt");
    case WeaponCategory::pistol: return QStringLiteral("adjust");
    case WeaponCategory::shotgun: return QStringLiteral("scatter_plot");
    case WeaponCategory::machineGun: return QStringLiteral("grain");
    case WeaponCategory::knife: return QStringLiteral("content_cut");
    case WeaponCategory::gloves: return QStringLiteral("back_hand");
    }
    // Unlike the labels, an unknown group still gets an icon to draw.
    return QStringLiteral("circle");
}

QColor wearColor(SkinExterior e) {
    switch (e) {
    case SkinExterior::factoryNew: return QColor(0x4A, 0xDE, 0x80);
    case SkinExterior::minimalWear: return QColor(0xA3, 0xE6, 0x35);
    case SkinExterior::fieldTested: return QColor(0xFA, 0xCC, 0x15);
    case SkinExterior::wellWorn: return QColor(0xFB, 0x92, 0x3C);
    case SkinExterior::battleScarred: return QColor(0xF8, 0x71, 0x71);
    }
    // An unknown wear takes the colour of fieldTested, the middle of the five.
    return QColor(0xFA, 0xCC, 0x15);
}

// Built on the first call and kept for the process, so the reference stays valid. No compiler
// warning covers this list: a new grade has to be added by hand, at its place in the order.
const QList<SkinRarity>& filterGrades() {
    static const QList<SkinRarity> grades{SkinRarity::consumerGrade, SkinRarity::industrialGrade, SkinRarity::milSpec,
                                          SkinRarity::restricted,    SkinRarity::classified,      SkinRarity::covert,
                                          SkinRarity::contraband};
    return grades;
}

}  // namespace quandrel
