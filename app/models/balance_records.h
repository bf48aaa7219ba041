#pragma once
// The money on each market account (GET "/accounts/balances"), with how old a reading is.
// Amounts are whole minor units of the balance's currency and must come as JSON integers;
// only the reading's age may be any number.
#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

#include "models/failed_account.h"
#include "utils/json.h"

namespace quandrel {

class AccountBalance final {
public:
    [[nodiscard]] static AccountBalance fromJson(const Json& balance);

    [[nodiscard]] const QString& accountId() const { return _accountId; }
    [[nodiscard]] const QString& label() const { return _label; }
    // Can be spent now.
    [[nodiscard]] qint64 money() const { return _money; }
    // On hold until the sales settle.
    [[nodiscard]] qint64 hold() const { return _hold; }
    [[nodiscard]] qint64 holdCount() const { return _holdCount; }
    [[nodiscard]] const std::optional<QDateTime>& nextSettlementAt() const { return _nextSettlementAt; }
    // Sold items still to be handed over.
    [[nodiscard]] qint64 awaitingDelivery() const { return _awaitingDelivery; }
    [[nodiscard]] qint64 awaitingDeliveryCount() const { return _awaitingDeliveryCount; }
    // As sent, else money + hold; none when that does not fit.
    [[nodiscard]] const std::optional<qint64>& total() const { return _total; }
    // False: the hold could not be read.
    [[nodiscard]] bool pendingKnown() const { return _pendingKnown; }
    [[nodiscard]] const QString& currency() const { return _currency; }
    [[nodiscard]] bool hasPayPassword() const { return _hasPayPassword; }
    [[nodiscard]] const std::optional<qint64>& autoBuyDailyCapMinor() const { return _autoBuyDailyCapMinor; }
    // None: no limit.
    [[nodiscard]] const std::optional<qint64>& dailyTradeLimit() const { return _dailyTradeLimit; }
    [[nodiscard]] const std::optional<qint64>& ageMs() const { return _ageMs; }
    // The reading's age when it is older than 2 minutes.
    [[nodiscard]] std::optional<std::chrono::milliseconds> staleAge() const;

private:
    AccountBalance() = default;
    QString _accountId;
    QString _label;
    qint64 _money = 0;
    qint64 _hold = 0;
    qint64 _holdCount = 0;
    std::optional<QDateTime> _nextSettlementAt;
    qint64 _awaitingDelivery = 0;
    qint64 _awaitingDeliveryCount = 0;
    std::optional<qint64> _total;
    bool _pendingKnown = true;
    QString _currency;
    bool _hasPayPassword = false;
    std::optional<qint64> _autoBuyDailyCapMinor;
    std::optional<qint64> _dailyTradeLimit;
    std::optional<qint64> _ageMs;
};

// The whole answer: both lists are required; a row that does not read is left out of its list,
// the others kept.
class BalancesAnswer final {
public:
    [[nodiscard]] static BalancesAnswer fromJson(const Json& answer);

    [[nodiscard]] const std::vector<AccountBalance>& balances() const { return _balances; }
    // Accounts whose balance could not be read this time.
    [[nodiscard]] const std::vector<FailedAccount>& failedAccounts() const { return _failedAccounts; }

private:
    BalancesAnswer() = default;
    std::vector<AccountBalance> _balances;
    std::vector<FailedAccount> _failedAccounts;
};

// "прочитано 5 мин назад", "… 3 ч назад", "… 2 дн назад": how long ago a balance was read, in
// whole minutes (at least 1), hours or days.
[[nodiscard]] QString readingAgeText(std::chrono::milliseconds age);

}  // namespace quandrel
