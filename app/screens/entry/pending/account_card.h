#pragma once
// The card of one own market account while the approval is awaited: its payment password and
// Steam state, and the set-up actions it still needs. The card only calls the actions.
#include <QWidget>
#include <functional>

#include "models/market_account.h"

namespace quandrel {

struct AccountCardActions {
    std::function<void()> setPayPassword;
    std::function<void()> importMaFile;
    std::function<void()> checkPayPassword;
    std::function<void()> steamOpenId;
    std::function<void()> steamLogin;
    std::function<void()> remove;
};

class PendingAccountCard final : public QWidget {
    Q_OBJECT
public:
    PendingAccountCard(MarketAccount account, AccountCardActions actions, QWidget* parent = nullptr);
    [[nodiscard]] const MarketAccount& account() const { return _account; }

    // A saved password that is not refused; one not yet verified counts.
    [[nodiscard]] static bool payPasswordUsable(const MarketAccount& a) { return a.payPasswordUsable(); }
    [[nodiscard]] static bool payPasswordWaiting(const MarketAccount& a) {
        return a.hasPayPassword && !a.payPasswordVerified;
    }

private:
    MarketAccount _account;
};

}  // namespace quandrel
