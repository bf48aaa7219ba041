#pragma once
// Rights as a read list of the user's own accounts gives them, for tests of the money rules that
// are not about who may act.
#include <vector>

#include "models/balance_records.h"
#include "models/market_account.h"
#include "shell/answers/account/transfer_plan.h"

namespace quandrel::test {

inline AccountRights ownRights(const std::vector<AccountBalance>& balances) {
    std::vector<MarketAccount> accounts;
    for (const AccountBalance& b : balances) {
        MarketAccount a;
        a.id = b.accountId();
        a.role = QStringLiteral("owner");
        accounts.push_back(a);
    }
    return AccountRights::of(accounts);
}

// planTransfer over balances of the user's own accounts.
inline TransferPlan planOwnTransfer(const std::vector<AccountBalance>& balances, std::optional<double> sum,
                                    const std::optional<QString>& fromId, const QString& fromLabel, bool half,
                                    const QString& targetId, const QString& targetLabel) {
    return planTransfer(balances, sum, fromId, fromLabel, half, targetId, targetLabel, ownRights(balances));
}

}  // namespace quandrel::test
