#pragma once
// The order answers: a typed order read locally with the accounts it names, answered with a
// card whose buttons act; and the hints the conversation asks of orders.
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/market_account.h"
#include "shell/answers/account/account_ref.h"
#include "shell/answers/account/order_reading.h"
#include "shell/cards/intent_answer.h"
#include "shell/answers/account/venue_buys.h"
#include "shell/cards/page_walk.h"
#include "shell/cards/plan_runner.h"
#include "utils/json.h"

namespace quandrel {

class ShellLive;

// The card of the order the request gives (typed first, then as heard), or none.
[[nodiscard]] std::optional<IntentAnswer> actionIntent(const QString& heard, const QString& raw, ShellLive* live);
// Whether the text is an order the local rules answer.
[[nodiscard]] bool plansAction(const QString& text, const std::optional<AccountRefs>& accounts = std::nullopt);
// Whether a learned lesson may answer the text: never an order that acts, nor words that stop,
// start, delete, sign out, move money or hide.
[[nodiscard]] bool lessonMayAnswer(const QString& text, const AccountRefs& accounts);

// Hiding warnings: which account, the listing when words are left over, else the confirmation
// whose button hides them one by one.
[[nodiscard]] IntentAnswer hideIssuesCard(const QString& raw, ShellLive& live);
// The best offers of the request, shown at once as a waiting card that fetches them.
[[nodiscard]] IntentAnswer openOffersCard(const QString& heard, const ActionRead& read, ShellLive& live);
// Opens the offers' pages from where the walk stopped and tells how far it got.
[[nodiscard]] QCoro::Task<IntentAnswer> openPagesNow(QList<DealBuy> buys, PlanRunner runner, QStringList names,
                                                     bool hinted = false, std::optional<PageWalk> walk = std::nullopt);

// The withdrawal card: what is available and what arrives, and a button to the withdrawal.
struct WithdrawAsk final {
    std::optional<MarketAccount> account;
    std::optional<QString> currency;
    bool wholeBalance = false;
};
[[nodiscard]] IntentAnswer withdrawCard(std::optional<double> sum, ShellLive& live, const WithdrawAsk& ask = {});
// The currency a withdrawal's sum is said in, account names left out: "USD", "EUR", "RUB", the code
// of one the market holds no money in ("UAH"), or none when no currency is said.
[[nodiscard]] std::optional<QString> withdrawCurrencyIn(const QString& text, const AccountRefs& accounts);

// A transfer to an account added less than three days ago needs the payment password, which only
// the money panel's transfer form takes: this card opens that form filled in.
[[nodiscard]] IntentAnswer payPasswordTransferCard(ShellLive& live, const QString& currency, const QString& fromId,
                                                   qint64 amountMinor, const QString& toId, const QString& toLabel,
                                                   const QStringList& more = {});

}  // namespace quandrel
