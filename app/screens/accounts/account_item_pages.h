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
// may edit its selling settings by hand (an operator, the account his to act on by the accounts
// holder's rights, so never a watched one nor any while the list is not read, and not in
// automatic mode).
[[nodiscard]] QString accountCurrencyOf(const AppContext& context, const QString& accountId);
[[nodiscard]] bool accountEditable(const AppContext& context, const QString& accountId);
// Whether the user may act on the account at all (AccountRights of the accounts holder), and the
// reason shown where its actions are left out: none while he may.
[[nodiscard]] bool accountActable(const AppContext& context, const QString& accountId);
[[nodiscard]] std::optional<QString> accountBarredText(const AppContext& context, const QString& accountId);

// The missed-sales lines of the dashboard's rows: account id to line; entries that are no
// object or whose id or line is no text are skipped.
[[nodiscard]] QMap<QString, QString> missedSalesLinesOf(const Json& answer);

}  // namespace quandrel
