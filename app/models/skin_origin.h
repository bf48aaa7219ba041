#pragma once
// Where a skin drops from, as the skin origins file lists it.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "utils/json.h"

namespace quandrel {

// Wear bits of `SkinOrigin::wears`, Factory New first.
enum SkinWearBit : int {
    wearFactoryNew = 1 << 0,
    wearMinimalWear = 1 << 1,
    wearFieldTested = 1 << 2,
    wearWellWorn = 1 << 3,
    wearBattleScarred = 1 << 4,
};

struct SkinOrigin final {
    QStringList collections;
    QStringList cases;  // cases, terminals and souvenir packages (those have "Souvenir" in the name)
    bool statTrak = false;
    bool souvenir = false;
    std::optional<double> floatMin;
    std::optional<double> floatMax;
    int wears = 0;  // SkinWearBit set; 0 when the file gives none

    bool operator==(const SkinOrigin&) const = default;
};

// Skin name ("AK-47 | Redline") to origin, in the file's order; copies share their data.
class SkinOriginMap final {
public:
    using Entry = std::pair<QString, SkinOrigin>;

    void insert(const QString& name, SkinOrigin origin);  // a repeated name keeps its first place
    [[nodiscard]] const SkinOrigin* find(const QString& name) const;
    [[nodiscard]] const QList<Entry>& entries() const { return _entries; }
    [[nodiscard]] qsizetype size() const { return _entries.size(); }
    [[nodiscard]] bool isEmpty() const { return _entries.isEmpty(); }

private:
    QList<Entry> _entries;
    QHash<QString, qsizetype> _index;
};

// One entry of the file's "s": [collection indices, case indices, flags, lowest float,
// highest float, wears]; absent unless it is a list whose first two elements are lists.
// Indices that are not whole numbers, fall outside their list or point at an empty name
// are skipped.
[[nodiscard]] std::optional<SkinOrigin> skinOriginFrom(const Json& entry, const QStringList& collections,
                                                       const QStringList& cases);

// A name list of the origins file ("c", "k"): missing is empty, another kind than a list
// throws JsonReadError; an element that is not a text keeps its place as an empty name.
[[nodiscard]] QStringList originNames(const Json& origins, std::string_view key);

// Every valid entry of "s" by skin name. Throws JsonReadError when the file is not an object,
// "c" or "k" is not a list or "s" is not an object.
[[nodiscard]] SkinOriginMap parseSkinOrigins(const Json& origins);

}  // namespace quandrel
