#include "models/skin_releases.h"

#include <QTimeZone>
#include <algorithm>

namespace quandrel {
namespace {

const Json& listOr(const Json& origins, std::string_view key, const Json& empty) {
    const Json* list = jr::optArray(origins, key);
    return list ? *list : empty;
}

QHash<QString, QDateTime> dated(const Json& origins, std::string_view namesKey, std::string_view daysKey) {
    static const Json empty = Json::array();
    const Json& names = listOr(origins, namesKey, empty);
    const Json& days = listOr(origins, daysKey, empty);
    QHash<QString, QDateTime> dates;
    const std::size_t n = std::min(names.size(), days.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!names[i].is_string()) continue;
        if (auto day = releaseDay(days[i])) dates.insert(toQString(names[i]), *day);
    }
    return dates;
}

std::optional<QDateTime> earliest(const QStringList& names, const QHash<QString, QDateTime>& dates) {
    std::optional<QDateTime> first;
    for (const QString& name : names) {
        const auto at = dates.constFind(name);
        if (at != dates.constEnd() && (!first || *at < *first)) first = *at;
    }
    return first;
}

}  // namespace

std::optional<QDateTime> releaseDay(const Json& day) {
    if (!day.is_string()) return std::nullopt;
    const QString text = toQString(day);
    // Only a bare day: anything with a time of its own would not read once the time is added.
    QDateTime time = QDateTime::fromString(text + QStringLiteral("T00:00:00Z"), Qt::ISODate);
    if (!time.isValid()) return std::nullopt;
    return time.toUTC();
}

std::optional<QDateTime> SkinReleases::of(const QString& name) const {
    if (const auto at = collectionDates.constFind(name); at != collectionDates.constEnd()) return *at;
    if (const auto at = caseDates.constFind(name); at != caseDates.constEnd()) return *at;
    return std::nullopt;
}

std::optional<QDateTime> SkinReleases::releasedOf(const SkinOrigin& origin) const {
    if (auto day = earliest(origin.collections, collectionDates)) return day;
    return earliest(origin.cases, caseDates);
}

SkinReleases parseSkinReleases(const Json& origins) {
    static const Json empty = Json::array();
    SkinReleases releases;
    releases.collectionDates = dated(origins, "c", "cd");
    releases.caseDates = dated(origins, "k", "kd");
    const Json& cases = listOr(origins, "k", empty);
    const Json& types = listOr(origins, "kt", empty);
    const std::size_t n = std::min(cases.size(), types.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (cases[i].is_string() && types[i].is_string()) {
            releases.caseTypes.insert(toQString(cases[i]), toQString(types[i]));
        }
    }
    return releases;
}

}  // namespace quandrel
