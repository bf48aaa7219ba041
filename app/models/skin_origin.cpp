#include "models/skin_origin.h"

#include <limits>

namespace quandrel {
namespace {

// A JSON whole number that fits a qint64; 3.0 is not one.
std::optional<qint64> wholeNumber(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) return std::nullopt;
        return static_cast<qint64>(v);
    }
    if (value.is_number_integer()) return value.get<qint64>();
    return std::nullopt;
}

QStringList namesAt(const Json& indices, const QStringList& names) {
    QStringList picked;
    for (const Json& index : indices) {
        const auto i = wholeNumber(index);
        if (!i || *i < 0 || *i >= names.size()) continue;
        const QString& name = names.at(static_cast<qsizetype>(*i));
        if (!name.isEmpty()) picked.append(name);
    }
    return picked;
}

}  // namespace

void SkinOriginMap::insert(const QString& name, SkinOrigin origin) {
    const auto at = _index.constFind(name);
    if (at != _index.constEnd()) {
        _entries[*at].second = std::move(origin);
        return;
    }
    _index.insert(name, _entries.size());
    _entries.append({name, std::move(origin)});
}

const SkinOrigin* SkinOriginMap::find(const QString& name) const {
    const auto at = _index.constFind(name);
    return at == _index.constEnd() ? nullptr : &_entries.at(*at).second;
}

std::optional<SkinOrigin> skinOriginFrom(const Json& entry, const QStringList& collections,
                                         const QStringList& cases) {
    if (!entry.is_array() || entry.size() < 2 || !entry[0].is_array() || !entry[1].is_array()) {
        return std::nullopt;
    }
    SkinOrigin origin;
    origin.collections = namesAt(entry[0], collections);
    origin.cases = namesAt(entry[1], cases);
    if (entry.size() >= 3) {
        const qint64 flags = wholeNumber(entry[2]).value_or(0);
        origin.statTrak = (flags & 1) != 0;
        origin.souvenir = (flags & 2) != 0;
    }
    if (entry.size() >= 4 && entry[3].is_number()) origin.floatMin = entry[3].get<double>();
    if (entry.size() >= 5 && entry[4].is_number()) origin.floatMax = entry[4].get<double>();
    if (entry.size() >= 6) origin.wears = static_cast<int>(wholeNumber(entry[5]).value_or(0) & 0x1F);
    return origin;
}

QStringList originNames(const Json& origins, std::string_view key) {
    QStringList names;
    if (const Json* list = jr::optArray(origins, key)) {
        names.reserve(static_cast<qsizetype>(list->size()));
        for (const Json& name : *list) names.append(name.is_string() ? toQString(name) : QString());
    }
    return names;
}

SkinOriginMap parseSkinOrigins(const Json& origins) {
    const QStringList collections = originNames(origins, "c");
    const QStringList cases = originNames(origins, "k");
    SkinOriginMap map;
    if (const Json* skins = jr::optObject(origins, "s")) {
        for (const auto& [name, entry] : skins->items()) {
            if (auto origin = skinOriginFrom(entry, collections, cases)) {
                map.insert(QString::fromStdString(name), std::move(*origin));
            }
        }
    }
    return map;
}

}  // namespace quandrel
