/*
 * Reads time wording with regular expressions tried in a fixed order, where the first hit decides
 * the answer. Rolling periods and single past days share one list of number words, whose values
 * come from numberIn. Calendar windows take another path: calendarSpan picks a first day and, for
 * a finished window, an end day from the local date, and spanOf turns these into times and
 * distances from now. The pattern and name tables are constants built on first use, so no call
 * depends on an earlier one.
 */
#include "shell/words/periods.h"

#include <QHash>
#include <QList>
#include <algorithm>

#include "shell/words/word_text.h"
#include "utils/patterns.h"
#include "utils/ru_plural.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// The closing lookahead stops a short word from matching the start of a longer one, such as "два"
// in "двадцать". The group doesn't capture, because salesPeriod and salesDaysAgo read their
// captures by number. Each word here needs an entry in numberIn, or it would match and then have
// no value.
const QString kPeriodNumberWords =
    uR"~((?:один|одну|одни|два|две|пару|пара|три|четыре|пять|шесть|семь|восемь|девять|десять)(?![\p{L}]))~"_s;

bool periodHit(const QString& pattern, const QString& text) { return rx(pattern).match(text).hasMatch(); }

// The alternatives are wrapped in one group so that the letter checks on both sides apply to each
// of them, not just to the first and the last.
QRegularExpression calendarRx(const QString& alternatives) {
    return rx(uR"~((?:^|[^\p{L}])(?:)~"_s + alternatives + uR"~()(?![\p{L}]))~"_s);
}

struct CalendarPatterns {
    QRegularExpression lastWeek, thisWeek, lastMonth, thisMonth, weekend;
};

const CalendarPatterns& calendarPatterns() {
    static const CalendarPatterns p = {
        calendarRx(u"на прошлой неделе|за прошлую неделю|прошлую неделю|прошлой неделе|на той неделе"_s),
        calendarRx(u"на этой неделе|за эту неделю|с начала недели|эту неделю"_s),
        calendarRx(u"в прошлом месяце|за прошлый месяц|прошлый месяц|прошлом месяце"_s),
        calendarRx(u"в этом месяце|за этот месяц|с начала месяца|этот месяц|этом месяце"_s),
        calendarRx(uR"~(на выходных|в выходные|за выходные|выходные|на уикенд\p{L}*|за уикенд\p{L}*)~"_s),
    };
    return p;
}

// A month named by its name: the stem its forms share and the phrase the cards show.
struct NamedMonth {
    // A regular expression fragment, not plain text: calendarSpan pastes it into a larger pattern.
    QString stem;
    QString phrase;
};

// Order matters: calendarSpan takes the month number from the position, so January must stay first
// and December last.
const QList<NamedMonth>& namedMonths() {
    static const QList<NamedMonth> months = {
        {u"январ[ьяе]"_s, u"в январе"_s},   {u"феврал[ьяе]"_s, u"в феврале"_s}, {u"март[ае]?"_s, u"в марте"_s},
        {u"апрел[ьяе]"_s, u"в апреле"_s},   {u"ма[йяе]"_s, u"в мае"_s},         {u"июн[ьяе]"_s, u"в июне"_s},
        {u"июл[ьяе]"_s, u"в июле"_s},       {u"август[ае]?"_s, u"в августе"_s}, {u"сентябр[ьяе]"_s, u"в сентябре"_s},
        {u"октябр[ьяе]"_s, u"в октябре"_s}, {u"ноябр[ьяе]"_s, u"в ноябре"_s},   {u"декабр[ьяе]"_s, u"в декабре"_s},
    };
    return months;
}

struct Weekday {
    QString pattern;
    // Same numbering as QDate::dayOfWeek(), which calendarSpan subtracts it from.
    int number;  // Monday 1
    QString phrase;
};

const QList<Weekday>& weekdays() {
    static const QList<Weekday> days = {
        {uR"~(понедельник\p{L}*)~"_s, 1, u"с понедельника"_s}, {uR"~(вторник\p{L}*)~"_s, 2, u"со вторника"_s},
        {uR"~(сред[ыуа])~"_s, 3, u"со среды"_s},               {uR"~(четверг\p{L}*)~"_s, 4, u"с четверга"_s},
        {uR"~(пятниц\p{L}*)~"_s, 5, u"с пятницы"_s},           {uR"~(суббот\p{L}*)~"_s, 6, u"с субботы"_s},
        {uR"~(воскресень\p{L}*)~"_s, 7, u"с воскресенья"_s},
    };
    return days;
}

qint64 wholeMinutes(const QDateTime& a, const QDateTime& b) { return a.secsTo(b) / 60; }

// Days are counted on dates: a start is the local midnight of its day, so a clock change
// between then and now never moves the window.
CalendarSpan spanOf(const QDate& fromDay, std::optional<QDate> toDay, const QString& phrase, const QDateTime& now) {
    CalendarSpan s;
    s.from = fromDay.startOfDay();
    s.phrase = phrase;
    const std::optional<QDateTime> end = toDay ? std::optional(toDay->startOfDay()) : std::nullopt;
    // An end at or after now counts as open, so `to` never lies in the future.
    s.upToNow = !end || !(*end < now);
    s.to = s.upToNow ? now : *end;
    const qint64 minutes = wholeMinutes(s.from, now);
    // Adding 1439 before dividing rounds up. From Monday 00:00 to Wednesday 15:00 is 3780 minutes,
    // and 5219 / 1440 gives 3 days. Just after midnight the division gives 0, which the clamp
    // lifts to 1.
    s.back = int(std::clamp<qint64>((minutes + 1439) / 1440, 1, 366));
    // Rounded down, so that back and until together cover the whole window. For last week seen on
    // Wednesday 15:00, back is 10 and until is 2. The upper limit keeps until below back, and
    // since back is at least 1 the clamp's range is valid.
    s.until = s.upToNow ? 0 : int(std::clamp<qint64>(wholeMinutes(s.to, now) / 1440, 0, s.back - 1));
    return s;
}

}  // namespace

QString CalendarSpan::toString() const {
    return u"CalendarSpan("_s + phrase + u", "_s + from.toString(Qt::ISODate) + u".."_s + to.toString(Qt::ISODate) +
           u", back "_s + QString::number(back) + u", until "_s + QString::number(until) + u')';
}

std::optional<qint64> numberIn(const QString& text) {
    const QString t = text.trimmed();
    // Only plain digits without a sign count as a number, so "-3" goes on to the word lookup and
    // gives none. Digits that overflow qint64 also give none, which callers must tell apart from
    // small values.
    if (!t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (ok) return v;
        return std::nullopt;
    }
    static const QHash<QString, qint64> words = {
        {u"один"_s, 1}, {u"одну"_s, 1},  {u"одни"_s, 1}, {u"два"_s, 2},    {u"две"_s, 2},
        {u"пару"_s, 2}, {u"пара"_s, 2},  {u"три"_s, 3},  {u"четыре"_s, 4}, {u"пять"_s, 5},
        {u"шесть"_s, 6}, {u"семь"_s, 7}, {u"восемь"_s, 8}, {u"девять"_s, 9}, {u"десять"_s, 10}};
    // The lookup is exact, so a number word has to arrive in lower case.
    if (auto it = words.constFind(t); it != words.constEnd()) return *it;
    return std::nullopt;
}

SalesPeriod salesPeriod(const QString& text) {
    // Must precede the test for "сегодня": "вчера и сегодня" holds both words and would otherwise
    // shrink to one day.
    if (periodHit(uR"~((?:^|[^\p{L}])вчера(?![\p{L}]))~"_s, text)) return {2, u"вчера и сегодня"_s};
    if (periodHit(uR"~((?:^|[^\p{L}])(сегодня|сутки|суток|за день)(?![\p{L}]))~"_s, text)) return {1, u"сутки"_s};
    // Up to two words may stand between "за" and the number, as in "за последние 3 месяца". The
    // number itself is required, so "за неделю" falls through to the plain unit tests further
    // down.
    static const QRegularExpression counted =
        rx(uR"~(за(?:\s+\p{L}+){0,2}?\s*(\d+|)~"_s + kPeriodNumberWords +
           uR"~()\s*(дн\p{L}*|день|сут\p{L}*|недел\p{L}*|мес\p{L}*|год\p{L}*|лет)(?![\p{L}]))~"_s);
    if (const auto m = counted.match(readablePart(text)); m.hasMatch()) {
        const std::optional<qint64> n = numberIn(m.captured(1));
        const QString unitWord = m.captured(2);
        // Days are the default unit; the branches below replace it together with the three plural
        // forms.
        int unit = 1;
        QString one = u"день"_s, few = u"дня"_s, many = u"дней"_s;
        if (unitWord.startsWith(u"недел"_s)) {
            unit = 7;
            one = u"неделю"_s, few = u"недели"_s, many = u"недель"_s;
        } else if (unitWord.startsWith(u"мес"_s)) {
            unit = 30;
            one = u"месяц"_s, few = u"месяца"_s, many = u"месяцев"_s;
        } else if (unitWord.startsWith(u"год"_s) || unitWord == u"лет"_s) {
            unit = 365;
            one = u"год"_s, few = u"года"_s, many = u"лет"_s;
        }
        // A number too large to read is more than a year.
        if (!n || *n > 365) return {365, u"год"_s};
        // "за 3 месяца" gives 3 * 30 = 90 days and the words "3 месяца", while "за 13 месяцев"
        // gives 390 and is cut to a year. Zero days becomes "сутки".
        const qint64 days = *n * unit;
        if (days <= 1) return {1, u"сутки"_s};
        if (days > 365) return {365, u"год"_s};
        return {int(days), QString::number(*n) + u' ' + ruPlural(*n, one, few, many)};
    }
    if (periodHit(uR"~((?:^|[^\p{L}])недел)~"_s, text)) return {7, u"неделю"_s};
    if (periodHit(uR"~((?:^|[^\p{L}])месяц)~"_s, text)) return {30, u"месяц"_s};
    if (periodHit(uR"~((?:^|[^\p{L}])(год|года|году)(?![\p{L}]))~"_s, text)) return {365, u"год"_s};
    return {1, u"сутки"_s};
}

std::optional<int> salesDaysAgo(const QString& text) {
    if (periodHit(uR"~((?:^|[^\p{L}])позавчера)~"_s, text)) return 2;
    // The number is optional, so "день назад" matches as well and means one day. The character
    // before the match may not be a digit, so a match can't begin in the middle of a number.
    static const QRegularExpression ago =
        rx(uR"~((?:^|[^\p{L}\d])(?:(\d+|)~"_s + kPeriodNumberWords +
           uR"~()\s*)?(?:дн\p{L}*|день|сут\p{L}*)\s+назад(?![\p{L}]))~"_s);
    if (const auto m = ago.match(readablePart(text)); m.hasMatch()) {
        qint64 n = 1;
        if (m.hasCaptured(1)) {
            const QString g = m.captured(1);
            if (const auto v = numberIn(g)) n = *v;
            else if (g.front().isDigit()) n = 60;  // digits too many to read: far back
        }
        // Zero is lifted to 1, and 100 days are cut to 60.
        return int(std::clamp<qint64>(n, 1, 60));
    }
    // "вчера" beside "сегодня", or in "со вчера", names a stretch of time and not one day, so it
    // gives none here.
    if (periodHit(uR"~((?:^|[^\p{L}])вчера)~"_s, text) && !periodHit(u"(сегодня|со вчера|с вчера|вчера и)"_s, text))
        return 1;
    return std::nullopt;
}

QString daysAgoWords(int days) {
    if (days == 1) return u"вчера"_s;
    if (days == 2) return u"позавчера"_s;
    return QString::number(days) + u' ' + ruPlural(days, u"день"_s, u"дня"_s, u"дней"_s) + u" назад"_s;
}

std::optional<CalendarSpan> calendarSpan(const QString& text, const QDateTime& now) {
    const QString t = lowerWords(text);
    const QDateTime local = now.toLocalTime();
    const QDate today = local.date();
    // dayOfWeek() runs from 1 to 7, so a Wednesday goes back 2 days and a Monday stays where it
    // is.
    const QDate monday = today.addDays(-(today.dayOfWeek() - 1));
    const CalendarPatterns& p = calendarPatterns();
    if (p.lastWeek.match(t).hasMatch()) return spanOf(monday.addDays(-7), monday, u"на прошлой неделе"_s, local);
    if (p.thisWeek.match(t).hasMatch()) return spanOf(monday, std::nullopt, u"на этой неделе"_s, local);
    const QDate firstOfMonth(today.year(), today.month(), 1);
    if (p.lastMonth.match(t).hasMatch())
        return spanOf(firstOfMonth.addMonths(-1), firstOfMonth, u"в прошлом месяце"_s, local);
    if (p.thisMonth.match(t).hasMatch()) return spanOf(firstOfMonth, std::nullopt, u"в этом месяце"_s, local);
    // "за октябрь", "в мае": the last such month that has begun, this one up to now.
    for (qsizetype i = 0; i < namedMonths().size(); ++i) {
        const NamedMonth& month = namedMonths().at(i);
        if (!rx(uR"~((?:^|[^\p{L}])(?:за|в|во)\s+(?:)~"_s + month.stem + uR"~()(?![\p{L}]))~"_s).match(t).hasMatch()) continue;
        const int number = int(i) + 1;
        // In March, "за октябрь" has 10 > 3 and so means October of the previous year. A start
        // chosen this way lies less than a year back, within the limit of 366 days in spanOf.
        const QDate first(number <= today.month() ? today.year() : today.year() - 1, number, 1);
        if (first == firstOfMonth) return spanOf(first, std::nullopt, month.phrase, local);
        return spanOf(first, first.addMonths(1), month.phrase, local);
    }
    for (const Weekday& day : weekdays()) {
        const QRegularExpression re =
            rx(uR"~((?:^|[^\p{L}])(?:(?:с|со|since)\s+)~"_s + day.pattern + uR"~()(?![\p{L}]))~"_s);
        if (re.match(t).hasMatch()) {
            // Adding 7 keeps the remainder from going negative. On a Wednesday, "с пятницы" gives
            // (3 - 5 + 7) % 7 = 5 days back; the same weekday gives 0, a window from today's
            // midnight.
            const int back = (today.dayOfWeek() - day.number + 7) % 7;
            return spanOf(today.addDays(-back), std::nullopt, day.phrase, local);
        }
    }
    // On Saturday and Sunday this is the running weekend, open up to now. On other days it is the
    // last finished one, from Saturday's midnight to Monday's.
    if (p.weekend.match(t).hasMatch()) {
        const QString phrase = u"на выходных"_s;
        if (today.dayOfWeek() == 6) return spanOf(today, std::nullopt, phrase, local);
        if (today.dayOfWeek() == 7) return spanOf(today.addDays(-1), std::nullopt, phrase, local);
        return spanOf(monday.addDays(-2), monday, phrase, local);
    }
    return std::nullopt;
}

}  // namespace quandrel
