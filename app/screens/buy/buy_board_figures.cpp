/*
 * Formats per-day figures and sums venue balances into a total with one line for each account.
 * Balances are sorted by amount, listed, and added up by currency without conversion, so the total
 * can hold several amounts joined by a plus.
 */
#include "screens/buy/buy_board_figures.h"

#include <algorithm>
#include <QSet>
#include <cmath>

#include "utils/money_text.h"
#include "utils/wide_math.h"

namespace quandrel {

namespace {

// Dollars as "$12.50", roubles as a money text, any other code as "12.50 EUR".
QString bbfAmountText(wide::Int amountMinor, const QString& currency) {
    // A sum too large for the narrow type gets the no-amount text instead of a wrapped number.
    const auto minor = wide::narrow(amountMinor);
    if (!minor) return noAmountText();
    if (currency == QLatin1String("RUB")) return moneyText(*minor, currency);
    const QString digits = QString::number(minorToMajor(*minor, currency), 'f', 2);
    if (currency == QLatin1String("USD")) return QLatin1Char('$') + digits;
    return digits + QLatin1Char(' ') + currency;
}

}  // namespace

// NaN and infinity fail the first test and are left to decimalText.
QString buyPerDayText(double value) {
    if (std::isfinite(value) && value >= 10) return QString::number(value, 'f', 0);
    return decimalText(value, 1);
}

std::optional<VenueBalanceSummary> summariseVenueBalances(const QList<VenueBalanceRow>& rows) {
    if (rows.isEmpty()) return std::nullopt;
    QList<VenueBalanceRow> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const VenueBalanceRow& a, const VenueBalanceRow& b) { return a.amountMinor > b.amountMinor; });
    QList<std::pair<QString, wide::Int>> totals;
    VenueBalanceSummary out;
    QSet<QString> counted;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const VenueBalanceRow& row = sorted.at(i);
        out.lines << row.label + QStringLiteral(": ") + bbfAmountText(row.amountMinor, row.currency);
        // Accounts that share one venue key hold one balance: listed each, summed once.
        const QString key = venueBalanceKey(row, i);
        // The rows are sorted from the largest down, so the largest of a shared key is the one
        // summed: 500 and 300 under one key give two lines and a total of 500.
        if (counted.contains(key)) continue;
        counted.insert(key);
        const auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == row.currency; });
        // Sums are kept in the wide type, so adding many large balances does not overflow 64 bits.
        if (it == totals.end()) totals.append({row.currency, wide::Int(row.amountMinor)});
        else it->second += row.amountMinor;
    }
    QStringList parts;
    for (const auto& [currency, sum] : totals) parts << bbfAmountText(sum, currency);
    out.total = parts.join(QStringLiteral(" + "));
    if (rows.size() == 1 && !rows.first().label.isEmpty()) out.total += QStringLiteral(" (") + rows.first().label + QLatin1Char(')');
    return out;
}

}  // namespace quandrel
