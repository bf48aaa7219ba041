#pragma once
// The skin rarity and origin data, loaded once per run from the shipped files. Views watch
// it and draw nothing that needs it until it is there; a failed load leaves it absent. A holder
// of the state scope.
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

#include "models/skin_origin.h"
#include "utils/skin_name.h"

namespace quandrel {

using RarityMap = QHash<QString, SkinRarity>;
class StateScope;

class SkinDataWatch final : public QObject {
    Q_OBJECT
public:
    explicit SkinDataWatch(StateScope&) {}

    // Null while loading or after a failed load. The first call starts the load.
    [[nodiscard]] const RarityMap* rarities();
    [[nodiscard]] const SkinOriginMap* origins();

    // Replaces what is loaded (tests, and the gallery's sample data); absent clears it.
    void setRarities(std::optional<RarityMap> rarities);
    void setOrigins(std::optional<SkinOriginMap> origins);

Q_SIGNALS:
    void changed();

private:
    void loadRarities();
    void loadOrigins();
    std::optional<RarityMap> _rarities;
    std::optional<SkinOriginMap> _origins;
    bool _raritiesAsked = false, _originsAsked = false;
};

// Codes of the rarity file read into grades; unknown codes are skipped.
[[nodiscard]] RarityMap rarityMapFrom(const QHash<QString, QString>& codes);

// The entry under the parsed name's rarity key; absent without a map, a key or an entry.
[[nodiscard]] std::optional<SkinRarity> rarityOfSkin(const RarityMap* map, const QString& marketName);
[[nodiscard]] std::optional<SkinOrigin> originOfSkin(const SkinOriginMap* map, const QString& marketName);

}  // namespace quandrel
