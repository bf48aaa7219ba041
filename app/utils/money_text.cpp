/*
 * Turns whole minor units into text and typed or server text back into minor units, and works out
 * sale fees and shares. Amounts stay integers while they are formatted: the sign is set aside, the
 * unsigned magnitude is split into whole part and hundredths, and the sign goes back in front.
 * Text and real amounts pass through double, so those paths check for finite values and range
 * before they cast. Rouble amounts count 100 minor units to the major one and every other currency
 * 1000, and the conversions share that one divisor.
 */
#include "utils/money_text.h"

#include <cmath>
#include <limits>

namespace quandrel {
namespace {
constexpr QChar kMinus(0x2212);
constexpr QChar kThin(0x202F);
constexpr QChar kNbsp(0x00A0);

// Negates in unsigned arithmetic because the lowest qint64 has no positive counterpart and a
// signed negation would overflow.
quint64 magnitude(qint64 v) {
    return v < 0 ? quint64(0) - quint64(v) : quint64(v);
}

QString twoDigits(quint64 v) {
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

// Exactly `digits` decimals of a non-negative finite value, "." as the point.
QString fixed(double value, int digits) {
    return QString::number(value, 'f', digits < 0 ? 0 : digits);
}

// Grouped whole part and "," decimals of a fixed text.
QString groupedFixed(const QString& fixedText) {
    const qsizetype dot = fixedText.indexOf(QLatin1Char('.'));
    if (dot < 0) return groupDigits(fixedText);
    return groupDigits(fixedText.left(dot)) + QLatin1Char(',') + fixedText.mid(dot + 1);
}

bool readsAsZero(const QString& fixedText) {
    for (QChar c : fixedText)
        if (c != QLatin1Char('0') && c != QLatin1Char('.')) return false;
    return true;
}
}  // namespace

qint64 minorUnitDivisor(const QString& currency) {
    return currency == QLatin1String("RUB") ? 100 : 1000;
}

QString minorToPlain(qint64 amountMinor, const QString& currency) {
    const quint64 a = magnitude(amountMinor);
    const auto d = quint64(minorUnitDivisor(currency));
    quint64 hundredths = a;
    // Thousandths are rounded to hundredths, halves up: 1235 gives 1 * 100 + (23500 + 500) / 1000
    // = 124, so "1.24". Splitting off the whole part first keeps the multiplication by 100 within
    // 64 bits.
    if (d != 100) hundredths = a / d * 100 + ((a % d) * 100 + d / 2) / d;
    QString out = amountMinor < 0 ? QStringLiteral("-") : QString();
    return out + QString::number(hundredths / 100) + QLatin1Char('.') + twoDigits(hundredths % 100);
}

QString minorToField(qint64 amountMinor, const QString& currency) {
    const auto d = quint64(minorUnitDivisor(currency));
    // The short form is used only when it loses nothing: 1230 thousandths give "1.23", while 1235
    // falls through and keeps its third decimal as "1.235".
    if (d == 100 || amountMinor % 10 == 0) return minorToPlain(amountMinor, currency);
    const quint64 a = magnitude(amountMinor);
    QString out = amountMinor < 0 ? QStringLiteral("-") : QString();
    return out + QString::number(a / d) + QLatin1Char('.') + QString::number(a % d).rightJustified(3, QLatin1Char('0'));
}

double minorToMajor(qint64 amountMinor, const QString& currency) {
    return double(amountMinor) / double(minorUnitDivisor(currency));
}

std::optional<qint64> parseServerAmountToMinorUnits(const QString& text, const QString& currency) {
    QString t = text.trimmed();
    // Either decimal mark is accepted. A text with both, such as "1,234.5", becomes "1.234.5" and
    // fails to parse instead of being misread.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0) return std::nullopt;
    const auto minor = majorToMinorUnits(v, currency);
    // A text too small to make one minor unit is no amount, as zero is not.
    if (!minor || *minor < 1) return std::nullopt;
    return minor;
}

std::optional<qint64> majorToMinorUnits(double amount, const QString& currency) {
    if (!std::isfinite(amount)) return std::nullopt;
    const double scaled = std::round(amount * double(minorUnitDivisor(currency)));  // halves away from zero
    // The bound sits just under 2^63, about 9.22e18, since casting a double outside the qint64
    // range is undefined.
    if (scaled >= 9.2e18 || scaled <= -9.2e18) return std::nullopt;
    return qint64(scaled);
}

QString currencySymbol(const QString& currency) {
    if (currency == QLatin1String("RUB")) return QStringLiteral("₽");
    if (currency == QLatin1String("USD")) return QStringLiteral("$");
    if (currency == QLatin1String("EUR")) return QStringLiteral("€");
    return currency;
}

QString groupDigits(const QString& digits) {
    const qsizetype len = digits.size();
    QString out;
    out.reserve(len + len / 3);
    for (qsizetype i = 0; i < len; ++i) {
        // Counts from the right end, so the first group may be short: "1234567" breaks before
        // indexes 1 and 4. The input must be bare digits, as a sign would be counted as one.
        if (i > 0 && (len - i) % 3 == 0) out += kThin;
        out += digits.at(i);
    }
    return out;
}

QString moneyText(qint64 amountMinor, const QString& currency, MoneyStyle style) {
    QString sign;
    if (amountMinor < 0) sign = kMinus;
    else if (style.showSign && amountMinor > 0) sign = QStringLiteral("+");
    const quint64 a = magnitude(amountMinor);
    if (currency == QLatin1String("RUB")) {
        const QString tail = QString(kNbsp) + QStringLiteral("₽");
        if (a == 0) return QStringLiteral("0") + tail;
        const quint64 kopecks = a % 100;
        // From 100 roubles up, kopecks are rounded away unless the exact style asks for them:
        // 12350 shows 124, or 123,50 when exact. Smaller amounts keep both decimals in either
        // style.
        if (a >= 10000 && (!style.exact || kopecks == 0))
            return sign + groupDigits(QString::number((a + 50) / 100)) + tail;
        return sign + groupDigits(QString::number(a / 100)) + QLatin1Char(',') + twoDigits(kopecks) + tail;
    }
    // The plain form of |a|: whole part grouped, hundredths after a comma.
    const QString plain = a > quint64(std::numeric_limits<qint64>::max())
                              ? minorToPlain(std::numeric_limits<qint64>::min(), currency).mid(1)
                              : minorToPlain(qint64(a), currency);
    // The sign is added only here, so the plain text must carry none; for the lowest qint64 it was
    // made from the negative amount and its "-" cut off.
    QString text = sign + groupedFixed(plain);
    const QString symbol = currencySymbol(currency);
    if (!symbol.isEmpty()) text += kNbsp + symbol;
    return text;
}

QString wideMoneyText(wide::Int amountMinor, const QString& currency, MoneyStyle style) {
    const std::optional<qint64> fits = wide::narrow(amountMinor);
    return fits ? moneyText(*fits, currency, style) : noAmountText();
}

QString noAmountText() { return QStringLiteral("—"); }

QString priceText(qint64 amountMinor, const QString& currency) {
    return moneyText(amountMinor, currency, {.exact = true});
}

QString percentText(double value, int digits, bool showSign) {
    if (!std::isfinite(value)) return QStringLiteral("—");
    digits = qBound(0, digits, 12);
    double scale = 1.0;
    for (int i = 0; i < digits; ++i) scale *= 10;
    const double scaled = std::round(value * scale);
    // A finite value can still overflow to infinity once multiplied by the scale.
    if (!std::isfinite(scaled)) return QStringLiteral("—");
    const double c = scaled / scale;
    // Tested after rounding, so -0.04 at one digit gives "0%" with no sign and no decimals.
    if (c == 0) return QStringLiteral("0%");
    QString sign;
    if (c < 0) sign = kMinus;
    else if (showSign) sign = QStringLiteral("+");
    QString body = fixed(std::fabs(c), digits);
    body.replace(QLatin1Char('.'), QLatin1Char(','));
    return sign + body + QLatin1Char('%');
}

QString decimalText(double value, int digits) {
    if (!std::isfinite(value)) return QStringLiteral("—");
    const QString t = fixed(std::fabs(value), digits);
    const QString body = groupedFixed(t);
    // The minus is dropped when the digits shown are all zero: -0.004 at two digits reads "0,00".
    return (value < 0 && !readsAsZero(t)) ? QString(kMinus) + body : body;
}

QString countText(qint64 n) {
    const quint64 a = magnitude(n);
    // Four-digit counts stay unbroken; grouping starts at 10000.
    if (a < 10000) return QString::number(n);
    return (n < 0 ? QString(kMinus) : QString()) + groupDigits(QString::number(a));
}

QString usdText(qint64 cents) {
    const quint64 a = magnitude(cents);
    const QString body = groupDigits(QString::number(a / 100)) + QLatin1Char(',') + twoDigits(a % 100);
    return (cents < 0 ? QString(kMinus) : QString()) + body + QStringLiteral(" $");
}

QString rateText(double rate) {
    if (!std::isfinite(rate)) return noAmountText();
    // Starts from four decimals and trims trailing zeros down to two: 92.5 gives "92,50" and
    // 92.123 gives "92,123".
    QString t = fixed(rate, 4);
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(QLatin1Char('.')) - 1 > 2) t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<qint64> centsOf(const QString& text) {
    // Past 2^53 a double no longer holds every whole number.
    constexpr double kMostCents = 9007199254740992.0;
    QString t;
    t.reserve(text.size());
    // Spaces are dropped inside the text too, so a grouped "1 234,50" reads as 123450 cents.
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar(0x00A0) && c != QChar(0x202F)) t += c;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0) return std::nullopt;
    const double cents = std::round(v * 100.0);  // halves away from zero
    // A text that rounds to less than one cent, such as "0,004", gives nothing, as zero does.
    if (!(cents >= 1.0) || cents > kMostCents) return std::nullopt;
    return qint64(cents);
}

QString approxMark(std::optional<qint64> sales, std::optional<qint64> costed, std::optional<qint64> estimated) {
    if (estimated && *estimated > 0) return QStringLiteral("~");
    if (sales && costed && *costed < *sales) return QStringLiteral("~");
    return QString();
}

std::optional<QString> costNote(std::optional<qint64> sales, std::optional<qint64> costed,
                                std::optional<qint64> estimated) {
    // An absent count never triggers a note; both counts must be known to say that some sales lack
    // a cost.
    const bool partlyCosted = sales && costed && *costed < *sales;
    const bool someEstimated = estimated && *estimated > 0;
    if (!partlyCosted && !someEstimated) return std::nullopt;
    QStringList parts;
    if (partlyCosted)
        parts << QStringLiteral("посчитано по ") + QString::number(*costed) + QStringLiteral(" из ") +
                     QString::number(*sales) + QLatin1Char(' ') +
                     ruPlural(*sales, QStringLiteral("продажи"), QStringLiteral("продаж"), QStringLiteral("продаж")) +
                     QStringLiteral(": у остальных закупка неизвестна");
    if (someEstimated) parts << QStringLiteral("у ") + QString::number(*estimated) + QStringLiteral(" закупка по оценке");
    return parts.join(QStringLiteral(", "));
}

qint64 marketSaleFeeMinor(qint64 v) {
    if (v <= 0) return 0;
    constexpr qint64 feeParts = 500;  // round(0.05 × 10 000)
    // Five percent rounded up to a whole minor unit: 101 gives (50500 + 9999) / 10000 = 6. The
    // 128-bit product keeps large amounts from overflowing.
    return qint64((__int128(v) * feeParts + 9999) / 10000);
}

qint64 saleKeptMinor(qint64 v) {
    if (v <= 0) return 0;
    return v - marketSaleFeeMinor(v);
}

qint64 saleToCardMinor(qint64 v) {
    const qint64 k = saleKeptMinor(v);
    if (k <= 0) return 0;
    // A second five percent comes off what the fee left, this time rounded to nearest: 101 keeps
    // 95, loses 5 (from 4.75) and ends at 90.
    return k - qint64(std::llround(double(k) * 0.05));
}

qint64 outlayFromShelfCost(qint64 c) {
    const double v = std::round(double(c) * 1.0101010101010102);
    // Results out of range are pinned to the qint64 limits, so the caller gets a number even then.
    if (v >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (v <= -9.2e18) return std::numeric_limits<qint64>::min();
    return qint64(v);
}

}  // namespace quandrel
