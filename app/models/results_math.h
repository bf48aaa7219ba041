#pragma once
// The small rules of the user's results: the report month the server groups by, the end of a
// vacation's last day, and a typed monthly goal. Shared by the results object and screen.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace quandrel {

// The Moscow year and month of the moment, "2026-03".
[[nodiscard]] QString resultsMonthKey(const QDateTime& moment);
// A vacation whose last day is `day` lasts to the end of that day in Moscow: 20:59:59 UTC.
[[nodiscard]] QDateTime vacationEnd(const QDate& day);
// The typed goal in whole roubles, white space (non-breaking too) removed; none unless it is
// digits only, at least 1 and small enough to send as kopecks.
[[nodiscard]] std::optional<qint64> typedGoalRoubles(const QString& typed);

}  // namespace quandrel
