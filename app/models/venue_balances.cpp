/*
 * Collects one venue's balances from the owned accounts and adds them up per currency. Accounts
 * sharing a venue key each report the same money, so the totals ask venueBalanceKey for each row's
 * identity and count each identity once. An account without a figure for the venue gives no row,
 * unlike one whose balance is zero.
 */
#include "models/venue_balances.h"

#include <QSet>
#include <algorithm>

#include "utils/money_text.h"

namespace quandrel {

QList<VenueBalanceRow> venueBalanceRows(const QList<MarketAccount>& accounts, const QString& venueId) {
    QList<VenueBalanceRow> rows;
    for (const auto& a : accounts) {
        if (!a.isOwnedByMe()) continue;
        VenueBalanceRow r;
        r.label = a.label;
        if (venueId == QLatin1String("waxpeer")) {
            if (!a.waxpeerBalanceUsdMinor) continue;
            r.amountMinor = *a.waxpeerBalanceUsdMinor;
            r.currency = QStringLiteral("USD");
        } else if (venueId == QLatin1String("aim-market")) {
            // Set before the amount because the conversion below needs its divisor. Multiplying
            // first keeps precision: with divisors 1 here and 100 for dollars, 1250 becomes 1250 *
            // 1 / 100 = 12, the rest cut.
            r.currency = a.aimMarketBalanceCurrency.value_or(QStringLiteral("USD"));
            if (a.aimMarketBalanceMinor) {
                r.amountMinor = *a.aimMarketBalanceMinor;
            } else if (a.aimMarketBalanceUsdMinor) {
                // The dollar figure stands in, its number taken under the key's own currency code.
                r.amountMinor = *a.aimMarketBalanceUsdMinor * minorUnitDivisor(r.currency) /
                                minorUnitDivisor(QStringLiteral("USD"));
            } else {
                continue;
            }
        } else if (venueId == QLatin1String("lis-skins")) {
            if (!a.lisSkinsBalanceUsdMinor) continue;
            r.amountMinor = *a.lisSkinsBalanceUsdMinor;
            r.currency = QStringLiteral("USD");
            // Only this venue sets a reference; rows of the others stay without one and are never
            // merged.
            r.keyRef = a.lisSkinsKeyRef.value_or(kSameAmountRef);
        } else {
            continue;
        }
        rows << r;
    }
    return rows;
}

// The index must be unique within one pass, or rows without a reference would merge.
QString venueBalanceKey(const VenueBalanceRow& r, qsizetype index) {
    if (!r.keyRef) return QStringLiteral("row:") + QString::number(index);
    // Amounts without a reference count as one key when they agree to the cent.
    if (*r.keyRef == kSameAmountRef) return r.currency + QLatin1Char(':') + minorToPlain(r.amountMinor, r.currency);
    return *r.keyRef;
}

QList<QPair<QString, qint64>> venueBalanceTotals(const QList<VenueBalanceRow>& rows) {
    // Sorts a copy, largest first, so that a shared key counts with its largest amount. Dollar
    // rows of key A with 500 and 450 and key B with 300 total 800: the 450 is skipped.
    QList<VenueBalanceRow> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const VenueBalanceRow& a, const VenueBalanceRow& b) { return a.amountMinor > b.amountMinor; });
    QList<QPair<QString, qint64>> totals;
    QSet<QString> seen;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const auto& r = sorted.at(i);
        const QString key = venueBalanceKey(r, i);
        if (seen.contains(key)) continue;
        seen.insert(key);
        auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == r.currency; });
        if (it == totals.end()) totals.append({r.currency, r.amountMinor});
        else it->second += r.amountMinor;
    }
    return totals;
}

}  // namespace quandrel
