#pragma once
// Small values and helpers that several test files share (one definition, so sources can be
// compiled in batches).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include "models/row_marks.h"
#include "utils/json.h"

namespace quandrel::test {

// The Russian text of an answer the client could not read.
inline const QString kUnexpectedRu =
    QStringLiteral("Сервер вернул неожиданный ответ — обновите приложение или повторите через минуту");

// A JSON text of a test table, parsed.
inline Json jsonOf(const QByteArray& text) { return Json::parse(text.toStdString()); }

// Midnight UTC of a day.
inline QDateTime utcDay(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0), QTimeZone::utc()); }

// A moment of the chart tests' day, 10 March 2026 (UTC).
inline QDateTime at(int hour, int minute = 0) { return QDateTime(QDate(2026, 3, 10), QTime(hour, minute), Qt::UTC); }

// The ids of row marks, in order.
inline QStringList ids(const QList<RowMark>& marks) {
    QStringList out;
    for (const auto& m : marks) out << m.id;
    return out;
}

}  // namespace quandrel::test
