#include "services/demo_dates.h"

#include <QStringList>
#include <QTimeZone>
#include <array>
#include <vector>

#include "utils/patterns.h"

namespace quandrel {
namespace {

const std::array<const char*, 12> kGenitiveMonths = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                                     "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

// Only years the story can mean; anything else that looks like a date is left alone.
bool storyYear(int year) { return year >= 2000 && year <= 2099; }

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A day written without its year: the year that puts it nearest the story's day.
QDate nearestDay(int day, int month, QDate storyDay) {
    QDate best;
    for (int year = storyDay.year() - 1; year <= storyDay.year() + 1; ++year) {
        const QDate d(year, month, day);
        if (!d.isValid()) continue;
        if (!best.isValid() || qAbs(d.daysTo(storyDay)) < qAbs(best.daysTo(storyDay))) best = d;
    }
    return best;
}

QDate mondayOfWeek(int year, int week) {
    const QDate jan4(year, 1, 4);
    return jan4.addDays(1 - jan4.dayOfWeek() + qint64(week - 1) * 7);
}

// Whether a text has the shape any date form below starts with: four digits and "-", two digits
// and ".", or a digit, a space and a letter past ASCII (a said day's month). Most of the demo's
// texts have none, and the patterns cost far more than this look; a text without one is never
// changed by them.
template <class Unit>
bool mayHoldDate(const Unit* s, qsizetype n) {
    const auto at = [s](qsizetype i) { return char16_t(s[i]); };
    const auto digit = [&](qsizetype i) { return at(i) >= u'0' && at(i) <= u'9'; };
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (!digit(i)) continue;
        const char16_t next = at(i + 1);
        // The patterns' \s takes the Unicode spaces too: any unit past ASCII after a digit may be one
        if (next >= 0x80) return true;
        if ((next == u' ' || (next >= u'\t' && next <= u'\r')) && i + 2 < n && at(i + 2) >= 0x80) return true;
        if (i + 2 < n && digit(i + 1) && at(i + 2) == u'.') return true;
        if (i + 4 < n && digit(i + 1) && digit(i + 2) && digit(i + 3) && at(i + 4) == u'-') return true;
    }
    return false;
}

bool timeKey(const std::string& key) {
    return key == "created" || (key.size() > 2 && key.compare(key.size() - 2, 2, "At") == 0);
}

}  // namespace

int DemoDates::offsetDays(QDate storyDay, const QDateTime& now) {
    if (!storyDay.isValid() || !now.isValid()) return 0;
    return int(storyDay.daysTo(now.toTimeZone(QTimeZone(10800)).date()));
}

DemoDates::DemoDates(QDate storyDay, int days) : _storyDay(storyDay), _days(storyDay.isValid() ? days : 0) {
    if (_days == 0) return;
    const QDate moved = _storyDay.addDays(_days);
    _months = (moved.year() - _storyDay.year()) * 12 + moved.month() - _storyDay.month();
}

QString DemoDates::shiftText(const QString& text) const {
    if (_days == 0 || text.size() < 5) return text;
    if (!mayHoldDate(reinterpret_cast<const char16_t*>(text.utf16()), text.size())) return text;
    const auto moved = [this](QDate d) { return d.addDays(_days); };
    QString out = text;
    // ISO days first: the month and week patterns below never match inside one.
    out = replaceMatches(out, rx(QStringLiteral("(?<![\\d.])(\\d{4})-(\\d{2})-(\\d{2})(?!\\d)")), [&](const auto& m) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!d.isValid() || !storyYear(d.year())) return m.captured(0);
        return moved(d).toString(QStringLiteral("yyyy-MM-dd"));
    });
    out = replaceMatches(out, rx(QStringLiteral("(?<![\\d.])(\\d{4})-W(\\d{2})(?!\\d)")), [&](const auto& m) {
        const int year = m.captured(1).toInt();
        const int week = m.captured(2).toInt();
        if (!storyYear(year) || week < 1 || week > 53) return m.captured(0);
        int movedYear = 0;
        const int movedWeek = moved(mondayOfWeek(year, week)).weekNumber(&movedYear);
        return QStringLiteral("%1-W%2").arg(movedYear).arg(twoDigits(movedWeek));
    });
    if (_months != 0) {
        out = replaceMatches(out, rx(QStringLiteral("(?<![\\d.])(\\d{4})-(\\d{2})(?![-\\d])")), [&](const auto& m) {
            const int year = m.captured(1).toInt();
            const int month = m.captured(2).toInt();
            if (!storyYear(year) || month < 1 || month > 12) return m.captured(0);
            const QDate d = QDate(year, month, 1).addMonths(_months);
            return QStringLiteral("%1-%2").arg(d.year()).arg(twoDigits(d.month()));
        });
    }
    out = replaceMatches(out, rx(QStringLiteral("(?<![\\d.])(\\d{2})\\.(\\d{2})\\.(\\d{4})(?![\\d.])")), [&](const auto& m) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (!d.isValid() || !storyYear(d.year())) return m.captured(0);
        return moved(d).toString(QStringLiteral("dd.MM.yyyy"));
    });
    // "15.12 05:12": a day and a month only where a time follows, so figures like 12.14 stay.
    out = replaceMatches(out, rx(QStringLiteral("(?<![\\d.])(\\d{2})\\.(\\d{2})(?= \\d{2}:\\d{2})")), [&](const auto& m) {
        const QDate d = nearestDay(m.captured(1).toInt(), m.captured(2).toInt(), _storyDay);
        if (!d.isValid()) return m.captured(0);
        return moved(d).toString(QStringLiteral("dd.MM"));
    });
    static const QStringList names = [] {
        QStringList list;
        for (const char* name : kGenitiveMonths) list << QString::fromUtf8(name);
        return list;
    }();
    static const QString said =
        QStringLiteral("(?<!\\d)(\\d{1,2})(\\s)(%1)(?:(\\s)(\\d{4})(\\s)года)?(?!\\p{L})").arg(names.join('|'));
    out = replaceMatches(out, rx(said), [&](const auto& m) {
        const int month = int(names.indexOf(m.captured(3))) + 1;
        const int day = m.captured(1).toInt();
        const bool withYear = !m.captured(5).isEmpty();
        const QDate d = withYear ? QDate(m.captured(5).toInt(), month, day) : nearestDay(day, month, _storyDay);
        if (!d.isValid() || !storyYear(d.year())) return m.captured(0);
        const QDate to = moved(d);
        QString t = QString::number(to.day()) + m.captured(2) + names.at(to.month() - 1);
        if (withYear) t += m.captured(4) + QString::number(to.year()) + m.captured(6) + QStringLiteral("года");
        return t;
    });
    return out;
}

void DemoDates::shiftJson(Json& value) const {
    if (_days == 0) return;
    // Walked without recursion: the file is ours, but a demo file of any nesting stays safe.
    std::vector<Json*> pending{&value};
    while (!pending.empty()) {
        Json* v = pending.back();
        pending.pop_back();
        if (v->is_string()) {
            const auto& bytes = v->get_ref<const std::string&>();
            // Looked at in its bytes first: most texts are left as they are, unconverted.
            if (!mayHoldDate(reinterpret_cast<const unsigned char*>(bytes.data()), qsizetype(bytes.size()))) continue;
            const QString text = toQString(*v);
            const QString moved = shiftText(text);
            if (moved != text) *v = fromQString(moved);
        } else if (v->is_object()) {
            for (auto it = v->begin(); it != v->end(); ++it) {
                if (it->is_number_integer() && timeKey(it.key())) {
                    const qint64 t = it->get<qint64>();
                    if (t >= 1'000'000'000LL && t < 100'000'000'000LL) *it = t + qint64(_days) * 86'400;
                    else if (t >= 1'000'000'000'000LL && t < 100'000'000'000'000LL) *it = t + qint64(_days) * 86'400'000;
                } else if (it->is_structured() || it->is_string()) {
                    pending.push_back(&*it);
                }
            }
        } else if (v->is_array()) {
            for (Json& element : *v) pending.push_back(&element);
        }
    }
}

}  // namespace quandrel
