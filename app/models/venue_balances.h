#pragma once
// Money held on one buying venue: one row per owned account, and totals per currency that
// count a venue key shared by several accounts once.
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "models/market_account.h"

namespace quandrel {

struct VenueBalanceRow {
    qint64 amountMinor = 0;
    QString currency;
    std::optional<QString> keyRef;  // "<same-amount>": no reference known, compare by amount
    QString label;
};

inline const QString kSameAmountRef = QStringLiteral("<same-amount>");

[[nodiscard]] QList<VenueBalanceRow> venueBalanceRows(const QList<MarketAccount>& accounts, const QString& venueId);
// Currency and total in minor units, each currency once, the one with the largest single row first.
[[nodiscard]] QList<QPair<QString, qint64>> venueBalanceTotals(const QList<VenueBalanceRow>& rows);
// What makes two rows one balance: their key reference, the amount when they have the
// same-amount mark, else the row's place in its list (`index`).
[[nodiscard]] QString venueBalanceKey(const VenueBalanceRow& row, qsizetype index);

}  // namespace quandrel
