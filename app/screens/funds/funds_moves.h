#pragma once
// What the funds screens and the money panel share about moving money: which accounts a
// collection takes from, which a transfer may go to, the words of a transfer whose outcome is not
// known, and the market's withdrawal page.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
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

// One currency's sums over the balances.
struct CurrencyTotals {
    qint64 available = 0;
    qint64 hold = 0;
    qint64 holdCount = 0;
    // Accounts whose hold could not be read.
    qint64 holdUnknown = 0;
    qint64 total = 0;
};
// By currency, in the order each currency first appears.
[[nodiscard]] std::vector<std::pair<QString, CurrencyTotals>> balanceTotalsByCurrency(const std::vector<AccountBalance>& all);
// The note under a currency's total when that many accounts have an unreadable hold.
[[nodiscard]] QString holdUnknownSumText(qint64 count);
// The words for sweep legs whose outcome is not known.
[[nodiscard]] QString sweepUnknownText(const QStringList& labels);

// The poorer and the richer account of the currency whose imbalance is worth evening out.
struct BalanceImbalance {
    AccountBalance poorer;
    AccountBalance richer;
};
[[nodiscard]] std::optional<BalanceImbalance> imbalanceSuggestion(const std::vector<AccountBalance>& all);

// A typed sum in minor units: blanks trimmed, a comma as the point, ×100 for roubles and ×1000
// otherwise; none for anything that is no finite sum above zero, or past 10^15 minor units.
[[nodiscard]] std::optional<qint64> typedTransferMinor(const QString& text, const QString& currency);

}  // namespace quandrel
