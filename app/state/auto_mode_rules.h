#pragma once
// Two rules about the automatic mode, derived from the session and the accounts: who may leave
// it, and whether manual money controls are offered at all. The holders recompute on every
// change of their inputs and notify only when the answer changes.
#include <vector>

#include "platform/state_scope.h"
#include "state/auth_state.h"
#include "models/market_account.h"

namespace quandrel {

// An operator with at least one account and none in the automatic mode.
[[nodiscard]] bool manualControlsAnywhere(const AuthState& session, const std::vector<MarketAccount>& accounts);
// The signed-in user is an operator.
[[nodiscard]] bool canLeaveAutoMode(const AuthState& session);

// Watched by the balances screen and the account money panel.
class ManualControlsAvailable final : public Holder {
    Q_OBJECT
public:
    explicit ManualControlsAvailable(StateScope& scope);
    [[nodiscard]] bool get() const { return _value; }

private:
    void recompute();
    StateScope& _scope;
    bool _value = false;
};

// Watched by the automatic-mode banner and the account panel.
class CanLeaveAutoMode final : public Holder {
    Q_OBJECT
public:
    explicit CanLeaveAutoMode(StateScope& scope);
    [[nodiscard]] bool get() const { return _value; }

private:
    void recompute();
    StateScope& _scope;
    bool _value = false;
};

}  // namespace quandrel
