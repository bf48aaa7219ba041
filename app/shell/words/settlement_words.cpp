#include "shell/words/settlement_words.h"

#include <QTimeZone>
#include <cmath>

#include "l10n/deal_words_texts.h"

namespace quandrel {
namespace {

namespace dwt = dealWordsTexts;

QDateTime localMidnight(QDate date) { return QDateTime(date, QTime(0, 0)); }

bool readsUtc(const QDateTime& t) {
    return t.timeSpec() == Qt::UTC || (t.timeSpec() == Qt::TimeZone && t.timeZone() == QTimeZone::utc());
}

// The date `t` reads in its own frame.
QDate ownDate(const QDateTime& t) { return readsUtc(t) ? t.toUTC().date() : t.toLocalTime().date(); }

}  // namespace

QDateTime settlementDateOnly(const QDateTime& t) { return localMidnight(ownDate(t)); }

// A day written in UTC is compared with the UTC date, a local day with the local one: taking
// today in UTC for a local day called tonight's date "Завтра" east of Greenwich after midnight.
QDateTime settlementToday(const QDateTime& now, const QDateTime& day) {
    return localMidnight(readsUtc(day) ? now.toUTC().date() : now.toLocalTime().date());
}

QString settlementDayWord(const QDateTime& day, const QDateTime& now) {
    const QDateTime target = settlementDateOnly(day);
    const QDateTime today = settlementToday(now, day);
    const double hours = double(today.msecsTo(target)) / 3'600'000.0;
    const qint64 n = qint64(std::round(hours / 24));
    if (n == 0) return dwt::dw(dwt::kToday);
    if (n == 1) return dwt::dw(dwt::kTomorrow);
    const QDate d = ownDate(day);
    if (!d.isValid()) return QString();
    return QString::number(d.day()) + QLatin1Char(' ') + dwt::dw(dwt::kMonthsGenitive[d.month() - 1]);
}

bool settlementDayAhead(const QDateTime& day, const QDateTime& now) {
    return settlementDateOnly(day) >= settlementToday(now, day);
}

}  // namespace quandrel
