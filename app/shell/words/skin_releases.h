#pragma once
// Date questions over the release data: the newest collections, the weapon cases in order, and
// the texts of dates, ages, float ranges and wear sets the origin and case cards print.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "models/skin_origin.h"
#include "models/skin_releases.h"

namespace quandrel {

using DatedName = QPair<QString, QDateTime>;

// The dated collections of the given origins, newest first (equal dates by name), at most count.
[[nodiscard]] QList<DatedName> newestCollections(const SkinReleases& releases, const SkinOriginMap& origins, int count);
// The dated weapon cases ("Case" kind), newest first or oldest first, at most count.
[[nodiscard]] QList<DatedName> weaponCases(const SkinReleases& releases, int count, bool oldest = false);
// "18.11.2019", in the date's own calendar fields.
[[nodiscard]] QString releaseDate(const QDateTime& date);
// "1 год 1 мес. назад", "44 дн. назад", "сегодня", "ещё не вышел".
[[nodiscard]] QString releaseAge(const QDateTime& released, const QDateTime& now);
// "0,00–0,07"; nothing unless both floats are known.
[[nodiscard]] std::optional<QString> floatRange(const SkinOrigin& origin);
// "FN · FT"; nothing for the mask 0.
[[nodiscard]] std::optional<QString> wearsShort(int wearMask);
// The codes not in the mask; the empty text for 0 and for all five.
[[nodiscard]] QString missingWears(int wearMask);

}  // namespace quandrel
