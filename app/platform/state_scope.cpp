#include "platform/state_scope.h"

namespace quandrel {
namespace {
StateScope* gCurrent = nullptr;
}

StateScope::StateScope() = default;

StateScope::~StateScope() {
    // Derived holders go before the holders they were built from.
    for (auto it = _order.rbegin(); it != _order.rend(); ++it) _holders.erase(*it);
    if (gCurrent == this) gCurrent = nullptr;
}

StateScope& StateScope::current() {
    Q_ASSERT_X(gCurrent, "StateScope", "no scope installed");
    return *gCurrent;
}

StateScope* StateScope::installed() { return gCurrent; }

void StateScope::install(StateScope* scope) { gCurrent = scope; }

}  // namespace quandrel
