#pragma once
// Figures of the buy board that the deals object shows too: the per-day pace and the money the
// user holds on one buying venue.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/venue_balances.h"

namespace quandrel {

// Whole from 10 up ("12"), else one decimal with a comma ("9,5").
[[nodiscard]] QString buyPerDayText(double value);

struct VenueBalanceSummary {
    QString total;      // per-currency totals joined with " + "
    QStringList lines;  // "label: amount", largest amount first
};
// None for no rows.
[[nodiscard]] std::optional<VenueBalanceSummary> summariseVenueBalances(const QList<VenueBalanceRow>& rows);

}  // namespace quandrel
