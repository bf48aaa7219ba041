/*
 * Pure conversions between minor units, account records and form text, with no state and no calls
 * to each other. Refused text gives an empty value, and the callers choose the words for it.
 */
#include "objects/money/money_math.h"

#include <QMap>
#include <cmath>

namespace quandrel {

qint64 receivedAfterWithdrawal(qint64 amountMinor) {
    // The fee is what gets rounded: 990 has a fee of 49.5, taken as 50, which leaves 940.
    return amountMinor - qint64(std::llround(double(amountMinor) * 0.05));
}

AddedTimes createdOf(const std::vector<MarketAccount>& accounts) {
    AddedTimes out;
    // If an id occurs twice, the later account wins.
    for (const MarketAccount& a : accounts)
        out.insert(a.id, a.createdAt.isValid() ? std::optional<QDateTime>(a.createdAt) : std::nullopt);
    return out;
}

QString majorText(qint64 amountMinor, const QString& currency) {
    const bool rub = currency == QLatin1String("RUB");
    const qint64 divisor = rub ? 100 : 1000;
    if (amountMinor % divisor == 0) return QString::number(amountMinor / divisor);
    // filled with a comma unless the comma would not read back as this amount
    const QString sign = amountMinor < 0 ? QStringLiteral("-") : QString();
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart. The sign
    // is kept apart since -50 / 100 is 0 and would lose it. For RUB, -1205 becomes "-12.05" before
    // amountFieldText.
    const quint64 whole = amountMinor < 0 ? quint64(0) - quint64(amountMinor) : quint64(amountMinor);
    const QString point = sign + QString::number(whole / quint64(divisor)) + QLatin1Char('.') +
                          QString::number(whole % quint64(divisor)).rightJustified(rub ? 2 : 3, QLatin1Char('0'));
    return amountFieldText(point, currency);
}

std::optional<qint64> dailyTradeLimitOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 5) return std::nullopt;
    // Only the ASCII digits pass, and five of them cannot overflow.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toLongLong();
}

}  // namespace quandrel
