#pragma once
// Moving money between the user's own accounts: the plan, leg by leg, each leg with its own
// idempotency key, and the card that offers it. Nothing moves before the card's button is pressed.
#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "models/balance_records.h"
#include "models/market_account.h"
#include "shell/answers/account/order_reading.h"
#include "shell/cards/intent_answer.h"
#include "utils/decimal_reading.h"
#include "utils/json.h"
#include "utils/wide_math.h"

namespace quandrel {

class ShellLive;
struct PlanRunner;

struct TransferLeg final {
    AccountBalance from;
    qint64 amountMinor = 0;
    QString idempotencyKey;  // replaced only when the server reports it used
};

struct TransferPlan final {
    std::optional<AccountBalance> target;
    QList<TransferLeg> legs;
    QList<std::pair<QString, QString>> skipped;  // (account label, reason)
    std::optional<QString> problem;
    bool whole = false;
    bool half = false;
    // Wide: whole balances near the integer limit sum past 64 bits.
    [[nodiscard]] wide::Int total() const;
};

// Never none: a provisional card whose builder reads the balances and plans the legs.
[[nodiscard]] IntentAnswer transferCard(const QString& raw, const ActionRead& read, ShellLive& live);
// The card for a transfer whose target is known: it reads the balances, then offers the plan.
[[nodiscard]] IntentAnswer transferToCard(ShellLive& live, const std::optional<AccountRef>& from, const AccountRef& to,
                                          std::optional<double> sum, const std::optional<QString>& currency, bool half);
// Only accounts the rights let money move on are a source or the target: never a watched one,
// nor one the accounts list does not hold.
[[nodiscard]] TransferPlan planTransfer(const std::vector<AccountBalance>& balances, std::optional<double> sum,
                                        const std::optional<QString>& fromId, const QString& fromLabel, bool half,
                                        const QString& targetId, const QString& targetLabel,
                                        const AccountRights& rights);
// The sum in minor units, exactly; none with more decimals than the currency has, at 0 or above
// 10^15 minor units.
[[nodiscard]] std::optional<qint64> minorOf(const QString& currency, double sum);
// "USD", "EUR" or "RUB" when the text names a currency.
[[nodiscard]] std::optional<QString> namedCurrency(const QString& text);
[[nodiscard]] QString transferSumWords(const std::optional<QString>& currency, double sum);
using MoneyTextFn = std::function<QString(qint64 minor, const QString& currency)>;
// The usual-transfer line from the answer of "/accounts/transfer-usual", or none.
[[nodiscard]] std::optional<QString> usualTransferLine(const std::optional<Json>& answer, const MoneyTextFn& money);

// Carries out the plan after the press: fresh balances, then each leg once, one after another.
[[nodiscard]] QCoro::Task<IntentAnswer> runTransfer(TransferPlan plan, ShellLive& live, PlanRunner runner);
struct LegsAtPress final {
    QList<TransferLeg> legs;
    QList<std::pair<QString, QString>> lines;  // (account label, reason)
};
// The legs still to run against fresh balances, and why others were dropped.
[[nodiscard]] LegsAtPress legsAtPress(const TransferPlan& plan, const std::vector<AccountBalance>& balances);

}  // namespace quandrel
