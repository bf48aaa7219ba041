#pragma once
// A set laid out like the game's buy menu, and which skins fit a set, its theme and one slot.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/answers/plans/plan_set.h"

namespace quandrel {

enum class SetRow { start, pistols, mid, rifles, gear };

// One position of the finished set.
struct SetSlot final {
    QString key;
    QString label;
    QStringList weapons;          // empty for gear other than the Zeus
    std::optional<QString> kind;  // "knife", "gloves", "agent"; none for weapons and the Zeus
    QList<CsSide> sides;
    SetRow row = SetRow::start;
    bool dropped = false;

    bool operator==(const SetSlot&) const = default;
};

struct SetLayout final {
    QStringList notes;  // each once, in the order they arose
    QList<SetSlot> slots;
};

// Skin key to rarity code, and skin key to the collections it belongs to (keys by setBaseName).
using SetRarities = QHash<QString, QString>;
using SetCollections = QHash<QString, QStringList>;

[[nodiscard]] SetLayout setLayoutOf(const QList<CsSide>& sides, const QList<SetChange>& changes, bool full);
[[nodiscard]] std::optional<SetRow> weaponRowOf(const QString& weapon);
// "Стартовый пистолет" … "Нож, перчатки и агент".
[[nodiscard]] QString setRowLabel(SetRow row);
[[nodiscard]] QString setSideWord(CsSide side);
// Whether the side table lets this side use the weapon.
[[nodiscard]] bool sideUses(CsSide side, const QString& weapon);
// The short key of a weapon ("ak" for AK-47); empty for a name outside the table.
[[nodiscard]] QString weaponKeyOf(const QString& weapon);
[[nodiscard]] std::optional<QString> weaponOf(const QString& marketName);
[[nodiscard]] std::optional<CsSide> agentSideOf(const QString& marketName);
// The weapon-and-finish key: "★ StatTrak™ Karambit | Doppler (Factory New)" → "Karambit | Doppler".
[[nodiscard]] QString setBaseName(const QString& marketName);
[[nodiscard]] bool fillsSlot(const SetSlot& slot, const QString& marketName, const QList<CsSide>& sides);
[[nodiscard]] bool setAllows(const SetAsk& ask, const QString& marketName);
[[nodiscard]] bool themeAllows(const SetTheme& theme, const QString& marketName, const SetRarities& rarities = {},
                               const SetCollections& collections = {});

}  // namespace quandrel
