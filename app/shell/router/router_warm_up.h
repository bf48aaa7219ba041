#pragma once
// The rule chain compiles its patterns on first use, which made the first typed request of a run
// take most of a frame budget several times over. Reading a few throwaway asks once the app is
// idle compiles them before anyone types.
#include <QList>
#include <QStringList>

#include "shell/core/shell_app.h"

namespace quandrel {

class ShellLive;

// Asks that together walk the whole chain: two that no rule takes (in both scripts, so the other
// keyboard layout is tried too), a skin price, a period of sales and two asks in one message.
[[nodiscard]] QStringList routerWarmUpAsks();

// Reads routerWarmUpAsks() with a memory of its own, so the conversation's memory is untouched;
// the cards are dropped and their deferred parts never run, so nothing is fetched.
void warmUpRouter(ShellLive* live, const QList<ShellApp>& sections);

}  // namespace quandrel
