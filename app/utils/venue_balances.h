#pragma once
// Money held on one buying venue: one row per owned account, and totals per currency that
// count a venue key shared by several accounts once.
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "utils/json.h"

namespace quandrel {

// The venue-key figures of one market account, as its JSON carries them.
struct AccountVenueKeys {
    QString role = QStringLiteral("owner");
    QString label;
    std::optional<double> lisSkinsBalanceUsd;
    std::optional<QString> lisSkinsKeyRef;
    std::optional<double> aimMarketBalance;
    std::optional<double> aimMarketBalanceUsd;
    std::optional<QString> aimMarketBalanceCurrency;
    std::optional<double> waxpeerBalanceUsd;
    [[nodiscard]] static AccountVenueKeys fromJson(const Json& account);
};

struct VenueBalanceRow {
    double amount = 0;
    QString currency;
    std::optional<QString> keyRef;  // "<same-amount>": no reference known, compare by amount
    QString label;
};

inline const QString kSameAmountRef = QStringLiteral("<same-amount>");

[[nodiscard]] QList<VenueBalanceRow> venueBalanceRows(const QList<AccountVenueKeys>& accounts, const QString& venueId);
// Currency and total, each currency once, the one with the largest single row first.
[[nodiscard]] QList<QPair<QString, double>> venueBalanceTotals(const QList<VenueBalanceRow>& rows);

}  // namespace quandrel
