#pragma once
// What one account's pages share: the account as held, its currency, whether the signed-in user
// may change its selling settings by hand, and the dashboard's missed-sales lines.
#include <QMap>
#include <QString>
#include <optional>

#include "models/market_account.h"
#include "platform/app_context.h"
#include "utils/json.h"

namespace quandrel {

// The account as the accounts holder holds it now; none when the id is not known.
[[nodiscard]] std::optional<MarketAccount> heldAccount(const AppContext& context, const QString& accountId);

// The account's currency ("RUB" when the account is not known) and whether the signed-in user
// may edit its selling settings by hand (an operator, the account known and not in automatic mode).
[[nodiscard]] QString accountCurrencyOf(const AppContext& context, const QString& accountId);
[[nodiscard]] bool accountEditable(const AppContext& context, const QString& accountId);

// The missed-sales lines of the dashboard's rows: account id to line; entries that are no
// object or whose id or line is no text are skipped.
[[nodiscard]] QMap<QString, QString> missedSalesLinesOf(const Json& answer);

}  // namespace quandrel
