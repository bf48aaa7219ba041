#pragma once
// The periods a sales or price question names in words: a rolling number of days ending now
// ("за 3 месяца"), one day some days back ("позавчера"), or a window on the calendar ("на прошлой
// неделе", "с понедельника", "на выходных"), with the short Russian phrase the cards show.
#include <QDateTime>
#include <QString>
#include <optional>

namespace quandrel {

struct CalendarSpan final {
    QDateTime from;  // local midnight of the first day
    QDateTime to;    // the current time for a window that runs up to now
    QString phrase;  // "на прошлой неделе", "с понедельника", "на выходных" …
    int back = 1;    // whole days from `from` to now, rounded up, 1..366
    int until = 0;   // whole days from `to` to now, rounded down; 0 up to now
    bool upToNow = true;

    [[nodiscard]] QString toString() const;
    bool operator==(const CalendarSpan&) const = default;
};

// A rolling period: the days and the words that name it without "за " ("сутки", "3 месяца").
struct SalesPeriod final {
    int days = 1;
    QString words;
    bool operator==(const SalesPeriod&) const = default;
};

// The whole number the trimmed text is, else the value of the number word it is ("пару" 2).
[[nodiscard]] std::optional<qint64> numberIn(const QString& text);
// Never none: words that name no period give one day, "сутки".
[[nodiscard]] SalesPeriod salesPeriod(const QString& text);
// How many days back (1..60) the one day lies that the text names.
[[nodiscard]] std::optional<int> salesDaysAgo(const QString& text);
// "вчера", "позавчера", "3 дня назад".
[[nodiscard]] QString daysAgoWords(int days);
// The calendar window the text names, its days counted on the local calendar of `now`.
[[nodiscard]] std::optional<CalendarSpan> calendarSpan(const QString& text, const QDateTime& now);

}  // namespace quandrel
