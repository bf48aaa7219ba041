/*
 * Turns the venue-key figures of market accounts into balance rows for one venue, and such rows
 * into totals per currency. fromJson reads leniently: a missing or wrongly typed field becomes
 * absent or takes a default. venueBalanceRows picks the figures that belong to the venue id, and
 * venueBalanceTotals works from the rows alone, using keyRef to tell which of them are the same
 * money.
 */
#include "utils/venue_balances.h"

#include <QSet>
#include <algorithm>

namespace quandrel {
namespace {
// The pointer leads into o and must not outlive it. Null stands for a missing key or a value that
// is no object, and keyNumber and keyText pass it on as absent.
const Json* keyObject(const Json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_object() ? &*it : nullptr;
}
std::optional<double> keyNumber(const Json* o, const char* key) {
    if (!o) return std::nullopt;
    auto it = o->find(key);
    if (it == o->end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}
std::optional<QString> keyText(const Json* o, const char* key) {
    if (!o) return std::nullopt;
    auto it = o->find(key);
    if (it == o->end() || !it->is_string()) return std::nullopt;
    return toQString(*it);
}
}  // namespace

AccountVenueKeys AccountVenueKeys::fromJson(const Json& a) {
    AccountVenueKeys k;
    // An account without a role counts as owned, so venueBalanceRows keeps it.
    k.role = keyText(&a, "role").value_or(QStringLiteral("owner"));
    k.label = keyText(&a, "label").value_or(QString());
    const Json* lis = keyObject(a, "lisSkinsKey");
    const Json* aim = keyObject(a, "aimMarketKey");
    const Json* wax = keyObject(a, "waxpeerKey");
    k.lisSkinsBalanceUsd = keyNumber(lis, "balanceUsd");
    k.lisSkinsKeyRef = keyText(lis, "keyRef");
    k.aimMarketBalance = keyNumber(aim, "balance");
    k.aimMarketBalanceUsd = keyNumber(aim, "balanceUsd");
    k.aimMarketBalanceCurrency = keyText(aim, "balanceCurrency");
    k.waxpeerBalanceUsd = keyNumber(wax, "balanceUsd");
    return k;
}

QList<VenueBalanceRow> venueBalanceRows(const QList<AccountVenueKeys>& accounts, const QString& venueId) {
    QList<VenueBalanceRow> rows;
    for (const auto& a : accounts) {
        if (a.role != QLatin1String("owner")) continue;
        VenueBalanceRow r;
        r.label = a.label;
        if (venueId == QLatin1String("waxpeer")) {
            if (!a.waxpeerBalanceUsd) continue;
            r.amount = *a.waxpeerBalanceUsd;
            r.currency = QStringLiteral("USD");
        } else if (venueId == QLatin1String("aim-market")) {
            // The test is for presence, not for value: a balance of 0 is used and shown, and only
            // an absent one gives way to the USD figure.
            const auto amount = a.aimMarketBalance ? a.aimMarketBalance : a.aimMarketBalanceUsd;
            if (!amount) continue;
            r.amount = *amount;
            r.currency = a.aimMarketBalanceCurrency.value_or(QStringLiteral("USD"));
        } else if (venueId == QLatin1String("lis-skins")) {
            if (!a.lisSkinsBalanceUsd) continue;
            r.amount = *a.lisSkinsBalanceUsd;
            r.currency = QStringLiteral("USD");
            // Only this venue fills keyRef; rows of the others leave it absent and are each
            // counted in the totals.
            r.keyRef = a.lisSkinsKeyRef.value_or(kSameAmountRef);
        } else {
            continue;
        }
        rows << r;
    }
    return rows;
}

QList<QPair<QString, double>> venueBalanceTotals(const QList<VenueBalanceRow>& rows) {
    QList<VenueBalanceRow> sorted = rows;
    // Largest first, so that a shared key is counted with its largest row and the currencies come
    // out in the order promised. Equal amounts keep their input order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const VenueBalanceRow& a, const VenueBalanceRow& b) { return a.amount > b.amount; });
    QList<QPair<QString, double>> totals;
    QSet<QString> seen;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const auto& r = sorted.at(i);
        QString key;
        // The row number makes the key unique, so a row without a reference is never taken for a
        // repeat. Two same-amount rows of 12.50 and 12.504 USD both give "USD:12.50" and count
        // once.
        if (!r.keyRef) key = QStringLiteral("row:") + QString::number(i);
        else if (*r.keyRef == kSameAmountRef) key = r.currency + QLatin1Char(':') + QString::number(r.amount, 'f', 2);
        else key = *r.keyRef;
        if (seen.contains(key)) continue;
        seen.insert(key);
        // A searched list rather than a hash keeps the currencies in the order they were first
        // met.
        auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == r.currency; });
        if (it == totals.end()) totals.append({r.currency, r.amount});
        else it->second += r.amount;
    }
    return totals;
}

}  // namespace quandrel
