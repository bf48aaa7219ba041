#pragma once
// Release days of collections and cases, from the skin origins file.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

#include "models/skin_origin.h"
#include "utils/json.h"

namespace quandrel {

struct SkinReleases final {
    QHash<QString, QDateTime> collectionDates;
    QHash<QString, QDateTime> caseDates;
    QHash<QString, QString> caseTypes;  // "Case" marks a weapon case

    // The collection's date, else the case's date.
    [[nodiscard]] std::optional<QDateTime> of(const QString& name) const;
    // The earliest date of the skin's collections; when none is dated, of its cases.
    [[nodiscard]] std::optional<QDateTime> releasedOf(const SkinOrigin& origin) const;
};

// A release day "2019-11-18" as that day at 00:00 UTC; nullopt for anything else.
[[nodiscard]] std::optional<QDateTime> releaseDay(const Json& day);

// Reads "c"/"cd", "k"/"kd" and "k"/"kt" pair by pair up to the shorter list; pairs whose
// name is no text or whose day does not read are skipped. Throws JsonReadError when one of
// these keys holds something other than a list.
[[nodiscard]] SkinReleases parseSkinReleases(const Json& origins);

}  // namespace quandrel
