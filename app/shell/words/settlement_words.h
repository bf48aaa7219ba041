#pragma once
// Days on which held money becomes available, named relative to today ("Сегодня", "Завтра",
// "5 марта"), and the days still ahead. Today is taken in the frame the day itself is written
// in: a UTC day against the UTC date, a local day against the local date.
#include <QDateTime>
#include <QList>
#include <QString>

namespace quandrel {

// The calendar date of `t` as `t` itself reads it (UTC fields for a UTC value), as local midnight.
[[nodiscard]] QDateTime settlementDateOnly(const QDateTime& t);
// Today's date in the frame of `day`, as local midnight.
[[nodiscard]] QDateTime settlementToday(const QDateTime& now, const QDateTime& day);

[[nodiscard]] QString settlementDayWord(const QDateTime& day, const QDateTime& now);
// The day is today or later.
[[nodiscard]] bool settlementDayAhead(const QDateTime& day, const QDateTime& now);

// The records (anything with a `date`) whose day is today or later, in the given order.
template <class Day>
[[nodiscard]] QList<Day> settlementDaysAhead(const QList<Day>& days, const QDateTime& now) {
    QList<Day> ahead;
    for (const Day& d : days) {
        if (settlementDayAhead(d.date, now)) ahead.append(d);
    }
    return ahead;
}

}  // namespace quandrel
