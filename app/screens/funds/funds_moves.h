#pragma once
// What the funds screens and the money panel share about moving money: which accounts a
// collection takes from, which a transfer may go to, the words of a transfer whose outcome is not
// known, and the market's withdrawal page.
#include <QCoro/QCoroTask>
#include <QString>
#include <vector>

#include "models/balance_records.h"
#include "platform/app_context.h"

class QWidget;

namespace quandrel {

// Every other account, of the target's currency when the target is among the balances.
[[nodiscard]] std::vector<AccountBalance> sweepSources(const std::vector<AccountBalance>& all, const QString& targetId);
// The other accounts of the source's currency, in the given order.
[[nodiscard]] std::vector<AccountBalance> transferRecipients(const std::vector<AccountBalance>& all,
                                                             const AccountBalance& source);
// The message itself when it already tells to check the balance, else the general words; then
// that a second press sends this same transfer.
[[nodiscard]] QString transferUnknownText(const QString& message);
// The market's withdrawal page in the in-app browser, else in the system browser.
QCoro::Task<> openMarketWithdraw(AppContext context, QWidget* from);

}  // namespace quandrel
