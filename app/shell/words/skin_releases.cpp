/*
 * Answers date questions over the release data and prints the Russian texts for the cards. Both
 * list functions filter first, sort through sortDated and only then cut to count, so the cut drops
 * the far end of the order. The wear functions read a bit mask against one shared, constant code
 * table.
 */
#include "shell/words/skin_releases.h"

#include <QSet>
#include <QTimeZone>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// The position in this list is the bit number in the wear mask: bit 0 is FN, bit 4 is BS.
// Reordering it would relabel the masks.
const QStringList& wearCodes() {
    static const QStringList codes = {u"FN"_s, u"MW"_s, u"FT"_s, u"WW"_s, u"BS"_s};
    return codes;
}

void sortDated(QList<DatedName>& list, bool oldest) {
    std::sort(list.begin(), list.end(), [oldest](const DatedName& a, const DatedName& b) {
        // Names break equal dates in ascending order for both directions; std::sort is not stable,
        // so without this their order could vary.
        if (a.second != b.second) return oldest ? a.second < b.second : a.second > b.second;
        return a.first < b.first;
    });
}

QString twoDecimals(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }

}  // namespace

QList<DatedName> newestCollections(const SkinReleases& releases, const SkinOriginMap& origins, int count) {
    QSet<QString> names;
    for (const auto& entry : origins.entries()) {
        for (const QString& c : entry.second.collections) names.insert(c);
    }
    QList<DatedName> out;
    for (auto it = releases.collectionDates.constBegin(); it != releases.collectionDates.constEnd(); ++it) {
        if (names.contains(it.key())) out.append({it.key(), it.value()});
    }
    sortDated(out, false);
    // A negative count passes this test too and is raised to 0, giving an empty list.
    if (out.size() > count) out.resize(std::max(0, count));
    return out;
}

QList<DatedName> weaponCases(const SkinReleases& releases, int count, bool oldest) {
    QList<DatedName> out;
    for (auto it = releases.caseDates.constBegin(); it != releases.caseDates.constEnd(); ++it) {
        if (releases.caseTypes.value(it.key()) == u"Case"_s) out.append({it.key(), it.value()});
    }
    sortDated(out, oldest);
    if (out.size() > count) out.resize(std::max(0, count));
    return out;
}

QString releaseDate(const QDateTime& date) {
    const QDate d = date.date();
    return u"%1.%2.%3"_s.arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year());
}

QString releaseAge(const QDateTime& released, const QDateTime& now) {
    const qint64 seconds = released.secsTo(now);
    const qint64 days = seconds / 86400;  // toward zero: less than a day ahead is 0
    if (days < 0) return u"ещё не вышел"_s;
    if (days == 0) return u"сегодня"_s;
    if (days < 45) return QString::number(days) + u" дн. назад"_s;
    const QDate from = released.date();
    // Both dates are read in the time zone of the release, so the day comparison below is not
    // shifted by the zone of now.
    const QDate to = now.toTimeZone(released.timeZone()).date();
    qint64 months = 12 * (to.year() - from.year()) + (to.month() - from.month());
    // A month that has not reached its day does not count: 18.11.2019 to 17.12.2020 gives 13, then
    // 12, printed as "1 год назад".
    if (to.day() < from.day()) --months;
    months = std::max<qint64>(1, months);
    if (months < 12) return QString::number(months) + u" мес. назад"_s;
    const qint64 years = months / 12;
    const qint64 rest = months % 12;
    const qint64 last = years % 10, lastTwo = years % 100;
    QString word = u"лет"_s;
    // Russian plural by the last digits: 21 год, 22 года, but 11 and 12 лет.
    if (last == 1 && lastTwo != 11) {
        word = u"год"_s;
    } else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        word = u"года"_s;
    }
    QString text = QString::number(years) + u' ' + word;
    if (rest >= 1 && years <= 4) text += u' ' + QString::number(rest) + u" мес."_s;
    return text + u" назад"_s;
}

std::optional<QString> floatRange(const SkinOrigin& origin) {
    if (!origin.floatMin || !origin.floatMax) return std::nullopt;
    return twoDecimals(*origin.floatMin) + u"–"_s + twoDecimals(*origin.floatMax);
}

std::optional<QString> wearsShort(int wearMask) {
    if (wearMask == 0) return std::nullopt;
    QStringList codes;
    // Mask 5 has bits 0 and 2 set and gives "FN · FT"; bits above 4 are ignored.
    for (int bit = 0; bit < 5; ++bit) {
        if (wearMask & (1 << bit)) codes.append(wearCodes()[bit]);
    }
    return codes.join(u" · "_s);
}

QString missingWears(int wearMask) {
    // Mask 0 would otherwise list all five codes as missing.
    if (wearMask == 0) return QString();
    QStringList codes;
    for (int bit = 0; bit < 5; ++bit) {
        if (!(wearMask & (1 << bit))) codes.append(wearCodes()[bit]);
    }
    return codes.join(u" · "_s);
}

}  // namespace quandrel
