/*
 * Turns report figures into short lines of text: price band keys, venue ids and stock turnover.
 * bandLabel reads its bounds through bandMinor and gives the key back unchanged when one cannot be
 * read, while stockTurnsLine gives none instead.
 */
#include "screens/analytics/business_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "l10n/business_texts.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

namespace bt = businessTexts;

// Whole units as minor units; none for anything but plain digits, or past 64 bits.
std::optional<qint64> bandMinor(const QString& digits, const QString& currency) {
    if (digits.isEmpty()) return std::nullopt;
    // toLongLong alone would also take a sign or surrounding spaces.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint64 units = digits.toLongLong(&ok);
    const qint64 factor = minorUnitDivisor(currency);
    // Dividing the limit tests for overflow before the product could cause it.
    if (!ok || units > std::numeric_limits<qint64>::max() / factor) return std::nullopt;
    return units * factor;
}

}  // namespace

QString bandLabel(const QString& key, const QString& currency) {
    if (key.endsWith(QLatin1Char('+'))) {
        if (const auto a = bandMinor(key.chopped(1), currency)) return bt::bt(bt::kBandFrom) + moneyText(*a, currency);
        return key;
    }
    // A dash at the very start leaves an empty lower bound, and a second dash stays in the upper
    // one; both fail in bandMinor, so the key returns as it is.
    const qsizetype dash = key.indexOf(QLatin1Char('-'));
    if (dash < 0) return key;
    const auto a = bandMinor(key.left(dash), currency);
    const auto b = bandMinor(key.mid(dash + 1), currency);
    if (!a || !b) return key;
    // Only a lower bound written as a lone "0" reads "up to"; "00-500" is a range from zero.
    if (key.left(dash) == QLatin1String("0")) return bt::bt(bt::kBandUpTo) + moneyText(*b, currency);
    return moneyText(*a, currency) + bt::bt(bt::kBandDash) + moneyText(*b, currency);
}

QString businessVenueLabel(const QString& venueId) {
    if (venueId == QLatin1String("aim-market")) return kAimMarketName;
    return venueId;
}

std::optional<QString> stockTurnsLine(std::optional<double> turnsPerYear) {
    // NaN needs its own test, since NaN <= 0 is false.
    if (!turnsPerYear || std::isnan(*turnsPerYear) || *turnsPerYear <= 0) return std::nullopt;
    const double perWeeks = 52.0 / *turnsPerYear;
    if (perWeeks < 1) return bt::bt(bt::kTurnsFast);
    // Rounds to half weeks: 12 turns a year give 4.33 weeks, doubled 8.67, rounded 9, and 9 / 2 =
    // 4.5.
    const double weeks = std::round(perWeeks * 2) / 2;
    QString span;
    if (weeks != std::floor(weeks)) {
        span = decimalText(weeks) + bt::bt(bt::kWeeksHalf);
    } else if (weeks == 1) {
        span = bt::bt(bt::kWeekOne);
    } else {
        const auto n = qint64(std::min(weeks, 9e15));  // a turn a year past any count
        span = QString::number(n) + QLatin1Char(' ') +
               ruPlural(n, bt::bt(bt::kWeekOne), bt::bt(bt::kWeekFew), bt::bt(bt::kWeekMany));
    }
    return bt::bt(bt::kTurnsAbout) + span + bt::bt(bt::kDot);
}

}  // namespace quandrel
