#pragma once
// The one problem an account shows wherever accounts are listed, chosen by one fixed priority,
// and the one order of accounts in every list: those that need the user, then those held by a
// restriction the bot waits out, then the healthy ones. Pure: no request, no state.
#include <QHash>
#include <QRgb>
#include <QString>
#include <optional>
#include <vector>

#include "models/blocker.h"
#include "models/health_records.h"
#include "models/market_account.h"

namespace quandrel {

inline constexpr QRgb kProblemRed = 0xFFFF4F73;     // only the user can fix it
inline constexpr QRgb kProblemYellow = 0xFFF2E35C;  // the bot waits it out

struct AccountProblem final {
    QString text;
    QRgb color = kProblemRed;
    std::optional<QString> kind;
    std::optional<QString> actionLabel;
    std::optional<QString> actionIcon;  // present together with the label
    bool needsUser = true;
    std::optional<Blocker> blocker;

    [[nodiscard]] bool isTradeBan() const { return kind == QLatin1String("trade_restricted"); }
    bool operator==(const AccountProblem&) const = default;
};

// The blockers and issues may hold entries of any account; the account's own are picked here.
[[nodiscard]] std::optional<AccountProblem> accountProblem(const MarketAccount& account, const QList<Blocker>& blockers,
                                                           const std::vector<HealthIssue>& issues);

// The same accounts, those needing the user first, then trade bans, then the rest; list order
// within a group. An id without an entry counts as no problem.
[[nodiscard]] std::vector<MarketAccount> orderAccounts(const std::vector<MarketAccount>& accounts,
                                                       const QHash<QString, std::optional<AccountProblem>>& problems);

}  // namespace quandrel
