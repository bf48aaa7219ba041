/*
 * Takes day and month after converting to local time, zero-padded: "03.05".
 */
#include "utils/hold_day.h"

namespace quandrel {

QString holdNextDayText(const QDateTime& at) {
    const QDate day = at.toLocalTime().date();
    return QStringLiteral("%1.%2").arg(day.day(), 2, 10, QLatin1Char('0')).arg(day.month(), 2, 10, QLatin1Char('0'));
}

}  // namespace quandrel
