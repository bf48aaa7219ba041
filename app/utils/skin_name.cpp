/*
 * Takes market names of skins apart by exact text matching, in two ways. SkinInfo::parse peels the
 * star, the StatTrak or Souvenir prefix and the wear off a trimmed copy, then splits the rest into
 * weapon and finish. splitName matches the name as given against one strict pattern, and
 * splitSkinName, wearCode and wearRank are built on it in turn. Both ways use the exterior table.
 * Weapon groups and rarity codes come from hash tables built on first use and not changed
 * afterwards.
 */
#include "utils/skin_name.h"

#include <QHash>
#include <array>

#include "utils/patterns.h"

namespace quandrel {
namespace {
struct ExteriorRow {
    SkinExterior value;
    const char* label;
    const char* code;
};
// The rows stand in the order of the enum, because exteriorLabel and exteriorCode index the table
// by the enum's number: fieldTested is 2 and must find row 2. A new or moved enumerator needs the
// same change here.
constexpr std::array<ExteriorRow, 5> kExteriors{{
    {SkinExterior::factoryNew, "Factory New", "FN"},
    {SkinExterior::minimalWear, "Minimal Wear", "MW"},
    {SkinExterior::fieldTested, "Field-Tested", "FT"},
    {SkinExterior::wellWorn, "Well-Worn", "WW"},
    {SkinExterior::battleScarred, "Battle-Scarred", "BS"},
}};

// Compares the whole label, case included, so "field-tested" or a label with spaces inside the
// brackets gives none.
std::optional<SkinExterior> exteriorFromLabel(const QString& label) {
    for (const auto& row : kExteriors)
        if (label == QLatin1String(row.label)) return row.value;
    return std::nullopt;
}

const QHash<QString, WeaponCategory>& weaponTable() {
    // The lambda runs on the first call only; a function-local static is initialised once even
    // when threads race for it.
    static const QHash<QString, WeaponCategory> table = [] {
        QHash<QString, WeaponCategory> t;
        auto add = [&t](WeaponCategory c, std::initializer_list<const char*> names) {
            for (const char* n : names) t.insert(QString::fromUtf8(n), c);
        };
        add(WeaponCategory::rifle, {"AK-47", "AUG", "FAMAS", "Galil AR", "M4A1-S", "M4A4", "SG 553"});
        add(WeaponCategory::sniperRifle, {"AWP", "G3SG1", "SCAR-20", "SSG 08"});
        add(WeaponCategory::smg, {"MAC-10", "MP5-SD", "MP7", "MP9", "P90", "PP-Bizon", "UMP-45"});
        add(WeaponCategory::pistol, {"CZ75-Auto", "Desert Eagle", "Dual Berettas", "Five-SeveN", "Glock-18", "P2000",
                                     "P250", "R8 Revolver", "Tec-9", "USP-S"});
        add(WeaponCategory::shotgun, {"MAG-7", "Nova", "Sawed-Off", "XM1014"});
        add(WeaponCategory::machineGun, {"M249", "Negev"});
        add(WeaponCategory::knife, {"Bayonet", "Bowie Knife", "Butterfly Knife", "Classic Knife", "Falchion Knife",
                                    "Flip Knife", "Gut Knife", "Huntsman Knife", "Karambit", "Kukri Knife",
                                    "M9 Bayonet", "Navaja Knife", "Nomad Knife", "Paracord Knife", "Shadow Daggers",
                                    "Skeleton Knife", "Stiletto Knife", "Survival Knife", "Talon Knife",
                                    "Ursus Knife"});
        add(WeaponCategory::gloves, {"Bloodhound Gloves", "Broken Fang Gloves", "Driver Gloves", "Hand Wraps",
                                     "Hydra Gloves", "Moto Gloves", "Specialist Gloves", "Sport Gloves"});
        return t;
    }();
    return table;
}

// Each prefix carries its trailing space, so cutting off its length leaves the next part at the
// very start of the text.
const QString kStarPrefix = QStringLiteral("★ ");
const QString kStatTrakPrefix = QStringLiteral("StatTrak™ ");
const QString kSouvenirPrefix = QStringLiteral("Souvenir ");
}  // namespace

// The value indexes the table unchecked, so it must be one of the five enumerators.
QString exteriorLabel(SkinExterior e) { return QString::fromLatin1(kExteriors[size_t(e)].label); }
QString exteriorCode(SkinExterior e) { return QString::fromLatin1(kExteriors[size_t(e)].code); }
int exteriorRank(SkinExterior e) { return int(e); }

// Works from the outside in: "★ StatTrak™ Karambit | Doppler (Factory New)" loses the star, then
// StatTrak, then the wear, which leaves weapon "Karambit" and finish "Doppler".
SkinInfo SkinInfo::parse(const QString& marketName) {
    SkinInfo info;
    QString t = marketName.trimmed();
    if (t.startsWith(kStarPrefix)) {
        info.star = true;
        t = t.mid(kStarPrefix.size());
    }
    // The star has to be gone by now, as startsWith sees only the beginning. Souvenir is tried
    // only when StatTrak is absent, so at most one of the two flags is set.
    if (t.startsWith(kStatTrakPrefix)) {
        info.statTrak = true;
        t = t.mid(kStatTrakPrefix.size());
    } else if (t.startsWith(kSouvenirPrefix)) {
        info.souvenir = true;
        t = t.mid(kSouvenirPrefix.size());
    }
    static const QString wearPattern = QStringLiteral("\\(([^)]+)\\)\\s*$");
    const auto m = Patterns::compile(wearPattern).match(t);
    if (m.hasMatch()) {
        // The brackets are cut off only when they hold a wear label; in "Sticker | Crown (Foil)"
        // they stay part of the finish.
        if (const auto e = exteriorFromLabel(m.captured(1))) {
            info.exterior = e;
            t = t.left(m.capturedStart()).trimmed();
        }
    }
    const QStringList pieces = t.split(QStringLiteral(" | "));
    // A plain "★ Karambit" gives one piece and a sticker named with an event gives three, so
    // weapon and finish stay absent while the flags and wear already read are kept. The first
    // piece is not checked against the weapon table.
    if (pieces.size() == 2) {
        info.weapon = pieces.at(0).trimmed();
        info.finish = pieces.at(1).trimmed();
    }
    return info;
}

// Star, StatTrak, Souvenir and wear are not part of the key, so the variants of one finish share
// it.
std::optional<QString> SkinInfo::rarityKey() const {
    if (!weapon || !finish) return std::nullopt;
    return *weapon + QStringLiteral(" | ") + *finish;
}

std::optional<WeaponCategory> SkinInfo::weaponCategory() const {
    if (!weapon) return std::nullopt;
    return weaponCategoryOf(*weapon);
}

// The lookup is exact, so the weapon must come without its prefixes, as parse leaves it:
// "Karambit" is found, "★ Karambit" is not.
std::optional<WeaponCategory> weaponCategoryOf(const QString& weapon) {
    const auto& t = weaponTable();
    if (auto it = t.constFind(weapon); it != t.constEnd()) return *it;
    return std::nullopt;
}

int knownWeaponCount() { return int(weaponTable().size()); }

std::optional<SkinRarity> SkinRarityX::fromCode(const QString& code) {
    static const QHash<QString, SkinRarity> codes{
        {QStringLiteral("c"), SkinRarity::consumerGrade}, {QStringLiteral("i"), SkinRarity::industrialGrade},
        {QStringLiteral("m"), SkinRarity::milSpec},       {QStringLiteral("r"), SkinRarity::restricted},
        {QStringLiteral("cl"), SkinRarity::classified},   {QStringLiteral("co"), SkinRarity::covert},
        {QStringLiteral("ct"), SkinRarity::contraband},   {QStringLiteral("e"), SkinRarity::extraordinary},
    };
    if (auto it = codes.constFind(code); it != codes.constEnd()) return *it;
    return std::nullopt;
}

// The name outweighs the given rarity: a starred item is covert even when its rarity is absent.
// Without a star an absent rarity stays absent, since an empty optional never equals a grade.
std::optional<SkinRarity> filterTier(std::optional<SkinRarity> rarity, const QString& marketName) {
    if (marketName.startsWith(QChar(0x2605)) || rarity == SkinRarity::extraordinary) return SkinRarity::covert;
    return rarity;
}

bool hasNoFloat(const QString& marketName) {
    for (const char* prefix : {"Sticker | ", "Patch | ", "Music Kit | ", "Charm | ", "Sealed Graffiti | "})
        if (marketName.startsWith(QLatin1String(prefix))) return true;
    return false;
}

// Stricter than parse: nothing is trimmed, so a space after the closing bracket means no label.
// The \S keeps the base from ending in a space, and a name with two spaces before the bracket
// comes back whole. Star and StatTrak stay in the base.
std::pair<QString, std::optional<QString>> splitName(const QString& marketName) {
    static const QString pattern = QStringLiteral(
        "^(.*\\S) \\((Factory New|Minimal Wear|Field-Tested|Well-Worn|Battle-Scarred)\\)$");
    const auto m = Patterns::compile(pattern).match(marketName);
    if (!m.hasMatch()) return {marketName, std::nullopt};
    return {m.captured(1), m.captured(2)};
}

std::pair<QString, std::optional<QString>> splitSkinName(const QString& marketName) {
    auto [base, label] = splitName(marketName);
    if (!label) return {base, std::nullopt};
    // The dereference relies on the pattern in splitName listing the same five labels as the
    // exterior table; keep the two lists equal.
    return {base, exteriorCode(*exteriorFromLabel(*label))};
}

std::optional<QString> wearCode(const QString& marketName) { return splitSkinName(marketName).second; }

// Goes by way of the code: "AK-47 | Redline (Field-Tested)" gives "FT", whose row value is 2. The
// 5 is one past Battle-Scarred, so an ascending sort puts names without wear last.
int wearRank(const QString& marketName) {
    const auto code = wearCode(marketName);
    if (!code) return 5;
    for (const auto& row : kExteriors)
        if (*code == QLatin1String(row.code)) return int(row.value);
    return 5;
}

}  // namespace quandrel
