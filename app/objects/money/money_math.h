#pragma once
// The money object's arithmetic, kept apart from its views: what a withdrawal brings, when each
// account was added, the imbalance worth a hint, and the amount and limit texts of its forms.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "models/market_account.h"
#include "models/money_rules.h"

namespace quandrel {

// The amount less the market's 5 % fee, to the nearest minor unit (halves away from zero).
[[nodiscard]] qint64 receivedAfterWithdrawal(qint64 amountMinor);
// Account id → when it was added to the bot (none when the answer had no time).
using AddedTimes = QHash<QString, std::optional<QDateTime>>;
[[nodiscard]] AddedTimes createdOf(const std::vector<MarketAccount>& accounts);

// The imbalance hint of this panel is moneyImbalance (models/money_rules), beside the balances
// screen's form.

// The amount as the amount field takes it: plain digits when whole, else a decimal comma
// (2 places for RUB, 3 for the others), a point where the comma would read as a group mark.
[[nodiscard]] QString majorText(qint64 amountMinor, const QString& currency);
// 1 to 5 digits after trimming, else none.
[[nodiscard]] std::optional<qint64> dailyTradeLimitOf(const QString& text);

}  // namespace quandrel
