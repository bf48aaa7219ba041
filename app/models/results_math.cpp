/*
 * Turns moments, days and typed text into values through pure functions that share no state.
 */
#include "models/results_math.h"

#include <QTimeZone>

namespace quandrel {
namespace {
// Kopecks of this many roubles still fit in 64 bits with room to spare.
constexpr qint64 kGoalMostRoubles = 10'000'000'000'000LL;
}  // namespace

QString resultsMonthKey(const QDateTime& moment) {
    // The offset is in seconds, so this is UTC+3: 2026-02-28 21:30 UTC is already 1 March there
    // and gives "2026-03".
    const QDate moscow = moment.toTimeZone(QTimeZone(10800)).date();
    return QString::number(moscow.year()) + QLatin1Char('-') + QStringLiteral("%1").arg(moscow.month(), 2, 10, QLatin1Char('0'));
}

QDateTime vacationEnd(const QDate& day) { return QDateTime(day, QTime(20, 59, 59), Qt::UTC); }

std::optional<qint64> typedGoalRoubles(const QString& typed) {
    QString digits;
    for (const QChar c : typed)
        if (!c.isSpace()) digits += c;
    // Fourteen digits cannot overflow toLongLong. Leading zeros count towards them, so fifteen
    // characters are refused whatever their value.
    if (digits.isEmpty() || digits.size() > 14) return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const qint64 roubles = digits.toLongLong();
    if (roubles < 1 || roubles > kGoalMostRoubles) return std::nullopt;
    return roubles;
}

}  // namespace quandrel
