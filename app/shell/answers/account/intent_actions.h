#pragma once
// The order answers: a typed order read locally with the accounts it names, answered with a
// card whose buttons act; and the hints the conversation asks of orders.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/market_account.h"
#include "shell/answers/account/account_ref.h"
#include "shell/cards/intent_answer.h"
#include "utils/json.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] std::optional<IntentAnswer> actionIntent(const QString& heard, const QString& raw, ShellLive* live);
// Whether the text is an order the local rules answer.
[[nodiscard]] bool plansAction(const QString& text, const std::optional<AccountRefs>& accounts = std::nullopt);

// The withdrawal card: what is available and what arrives, and a button to the withdrawal.
struct WithdrawAsk final {
    std::optional<MarketAccount> account;
    std::optional<QString> currency;
    bool wholeBalance = false;
};
[[nodiscard]] IntentAnswer withdrawCard(std::optional<double> sum, ShellLive& live, const WithdrawAsk& ask = {});

// A transfer to an account added less than three days ago needs the payment password, which only
// the money panel's transfer form takes: this card opens that form filled in.
[[nodiscard]] IntentAnswer payPasswordTransferCard(ShellLive& live, const QString& currency, const QString& fromId,
                                                   qint64 amountMinor, const QString& toId, const QString& toLabel,
                                                   const QStringList& more = {});

}  // namespace quandrel
