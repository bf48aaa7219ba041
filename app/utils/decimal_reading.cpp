/*
 * Reads decimal texts into digit strings and turns those into whole minor units, with no floating
 * point in between. Two readers produce the digits: one accepts group marks, the other refuses
 * them and says why. Both feed the same conversion, which pads the fraction, joins it to the whole
 * part and checks the limits. A real number is first written out as text and then takes the same
 * path.
 */
#include "utils/decimal_reading.h"

#include <charconv>
#include <cmath>

namespace quandrel {
namespace {

bool asciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool allDigits(QStringView s) {
    for (const QChar c : s)
        if (!asciiDigit(c)) return false;
    // An empty run is no number, which makes "1,,000" fail at its middle group.
    return !s.isEmpty();
}

// "1,500,000" with "," as the group mark: a first group of 1 to 3 digits, then groups of 3.
std::optional<QString> ungrouped(QStringView s, QChar mark) {
    const QList<QStringView> groups = s.split(mark);
    QString out;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView g = groups[i];
        if (!allDigits(g)) return std::nullopt;
        // "12,500" passes with groups of 2 and 3 digits; "1234,500" fails on the first group and
        // "1,50" on the second.
        if (i == 0 ? g.size() > 3 : g.size() != 3) return std::nullopt;
        out += g;
    }
    return out;
}

}  // namespace

// Counts the marks first, since their number and kinds decide which is the decimal one, and checks
// the digits last.
std::optional<DecimalDigits> readDecimalDigits(QStringView text, SingleMark single) {
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar(0x00A0) && c != QChar(0x202F)) s.append(c);
    const qsizetype commas = s.count(QLatin1Char(','));
    const qsizetype points = s.count(QLatin1Char('.'));
    DecimalDigits d;
    if (commas > 0 && points > 0) {
        const qsizetype lastComma = s.lastIndexOf(QLatin1Char(','));
        const qsizetype lastPoint = s.lastIndexOf(QLatin1Char('.'));
        // In "1.234,56" the comma stands later, so it is the decimal mark and the point groups:
        // whole "1234", fraction "56".
        const QChar decimal = lastComma > lastPoint ? QLatin1Char(',') : QLatin1Char('.');
        const QChar group = lastComma > lastPoint ? QLatin1Char('.') : QLatin1Char(',');
        // The decimal mark may stand once, so "1,234.56.7" reads as nothing.
        if (s.count(decimal) != 1) return std::nullopt;
        const qsizetype at = s.indexOf(decimal);
        const std::optional<QString> whole = ungrouped(QStringView(s).left(at), group);
        if (!whole) return std::nullopt;
        d.whole = *whole;
        d.fraction = s.mid(at + 1);
        if (d.fraction.isEmpty()) return std::nullopt;
    } else if (commas + points > 1) {
        const std::optional<QString> whole = ungrouped(s, commas > 0 ? QLatin1Char(',') : QLatin1Char('.'));
        if (!whole) return std::nullopt;
        d.whole = *whole;
    } else if (commas + points == 1) {
        // One of the two searches gives -1, so the larger result is the mark's position.
        const qsizetype at = std::max(s.indexOf(QLatin1Char(',')), s.indexOf(QLatin1Char('.')));
        const QString left = s.left(at);
        const QString right = s.mid(at + 1);
        // "5," and ",5" are no decimals.
        if (left.isEmpty() || right.isEmpty()) return std::nullopt;
        // With guess, "1,500" becomes 1500, while "0,125" and "1500,125" keep their fraction.
        const bool grouped = single == SingleMark::guess && right.size() == 3 && left.size() <= 3 &&
                             !left.startsWith(QLatin1Char('0'));
        d.whole = grouped ? left + right : left;
        if (!grouped) d.fraction = right;
    } else {
        d.whole = s;
    }
    // This check turns away signs, exponents and letters, and also a blank text, whose whole part
    // is empty.
    if (!allDigits(d.whole) || (!d.fraction.isEmpty() && !allDigits(d.fraction))) return std::nullopt;
    return d;
}

TypedDigits readTypedDigits(QStringView text) {
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar(0x00A0) && c != QChar(0x202F)) s.append(c);
    bool minus = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QChar(0x2212))) {
        minus = true;
        s.remove(0, 1);
    }
    const qsizetype commas = s.count(QLatin1Char(','));
    const qsizetype points = s.count(QLatin1Char('.'));
    // Marks are judged before digits and sign, so "-1,234.5" is reported as mixed and not as
    // negative.
    if (commas > 0 && points > 0) return {std::nullopt, TypedMarks::mixed};
    if (commas + points > 1) return {std::nullopt, TypedMarks::unreadable};
    DecimalDigits d;
    const qsizetype at = std::max(s.indexOf(QLatin1Char(',')), s.indexOf(QLatin1Char('.')));
    d.whole = at < 0 ? s : s.left(at);
    if (at >= 0) d.fraction = s.mid(at + 1);
    // ".5" and "5." read as 0.5 and 5; a mark alone is nothing
    if (d.whole.isEmpty() && d.fraction.isEmpty()) return {std::nullopt, TypedMarks::unreadable};
    if (d.whole.isEmpty()) d.whole = QStringLiteral("0");
    if (!allDigits(d.whole) || (!d.fraction.isEmpty() && !allDigits(d.fraction))) return {std::nullopt, TypedMarks::unreadable};
    // Comes after the digit check, so "-5" is negative but "-abc" is unreadable.
    if (minus) return {std::nullopt, TypedMarks::negative};
    return {d, TypedMarks::plain};
}

int currencyDecimals(const QString& currency) { return currency == QLatin1String("RUB") ? 2 : 3; }

DecimalAmount minorOfDigits(const DecimalDigits& digits, const QString& currency) {
    return minorOfDigitsAt(digits, currencyDecimals(currency));
}

DecimalAmount minorOfDigitsAt(const DecimalDigits& digits, int places) {
    // Counts the digits as written: "1.500" is refused at 2 places although its last digit is 0.
    if (digits.fraction.size() > places) return {std::nullopt, AmountRefusal::decimals};
    // Padding scales the amount without arithmetic: "12" and "5" at 2 places give "1250".
    QString all = digits.whole + digits.fraction.leftJustified(places, QLatin1Char('0'));
    while (all.size() > 1 && all.front() == QLatin1Char('0')) all.remove(0, 1);
    // 10^15 has 16 digits: anything longer is too large before it could overflow.
    if (all.size() > 16) return {std::nullopt, AmountRefusal::tooLarge};
    const qint64 minor = all.toLongLong();
    if (minor > kMostAmountMinor) return {std::nullopt, AmountRefusal::tooLarge};
    if (minor <= 0) return {std::nullopt, AmountRefusal::zero};
    return {minor, AmountRefusal::none};
}

DecimalAmount minorOfReal(double value, const QString& currency) {
    if (!std::isfinite(value) || value < 0) return {std::nullopt, AmountRefusal::notAmount};
    if (value >= 1e16) return {std::nullopt, AmountRefusal::tooLarge};
    char buffer[64];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    const QString text = QString::fromLatin1(buffer, res.ptr - buffer);
    // A point here is the decimal mark by construction; with guess, 1.125 would read as 1125.
    const std::optional<DecimalDigits> digits = readDecimalDigits(text, SingleMark::decimal);
    if (!digits) return {std::nullopt, AmountRefusal::notAmount};
    // No rounding happens here either: the sum 0.1 + 0.2 prints as 0.30000000000000004 and is
    // refused for its decimals.
    return minorOfDigits(*digits, currency);
}

}  // namespace quandrel
