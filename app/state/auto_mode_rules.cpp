/*
 * Evaluates two rules as plain functions and wraps each in a holder that caches the last answer.
 * Each constructor computes its first value, then subscribes to its inputs. A later change runs
 * recompute, which reads those inputs afresh from the scope.
 */
#include "state/auto_mode_rules.h"

#include <algorithm>

#include "state/accounts_controller.h"
#include "state/auth_controller.h"

namespace quandrel {

// The empty check is needed because none_of is true for an empty range. For an operator, accounts
// with autoMode false and true give false, and two with false give true.
bool manualControlsAnywhere(const AuthState& session, const std::vector<MarketAccount>& accounts) {
    if (!canLeaveAutoMode(session) || accounts.empty()) return false;
    return std::none_of(accounts.begin(), accounts.end(), [](const MarketAccount& a) { return a.autoMode; });
}

bool canLeaveAutoMode(const AuthState& session) { return session.user && session.user->isOperator; }

ManualControlsAvailable::ManualControlsAvailable(StateScope& scope) : _scope(scope) {
    _value = manualControlsAnywhere(scope.get<AuthController>().state(), scope.get<AccountsHolder>().state().accounts);
    connect(&scope.get<AuthController>(), &Holder::changed, this, &ManualControlsAvailable::recompute);
    connect(&scope.get<AccountsHolder>(), &Holder::changed, this, &ManualControlsAvailable::recompute);
}

void ManualControlsAvailable::recompute() {
    const bool value =
        manualControlsAnywhere(_scope.get<AuthController>().state(), _scope.get<AccountsHolder>().state().accounts);
    if (value == _value) return;
    // Stored before the signal, so a listener that calls get() reads the new answer.
    _value = value;
    Q_EMIT changed();
}

CanLeaveAutoMode::CanLeaveAutoMode(StateScope& scope) : _scope(scope) {
    _value = canLeaveAutoMode(scope.get<AuthController>().state());
    connect(&scope.get<AuthController>(), &Holder::changed, this, &CanLeaveAutoMode::recompute);
}

void CanLeaveAutoMode::recompute() {
    const bool value = canLeaveAutoMode(_scope.get<AuthController>().state());
    if (value == _value) return;
    _value = value;
    Q_EMIT changed();
}

}  // namespace quandrel
