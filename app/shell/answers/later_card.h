#pragma once
// A waiting card that a read over the store replaces once it is done.
#include <QPointer>

#include "shell/cards/intent_answer.h"
#include "shell/live/shell_live.h"

namespace quandrel {

// The card with `later` set to the finish over the store, given the values after it; the store
// is held weakly, so a finish that starts after it is gone sees none.
template <typename Finish, typename... Extra>
[[nodiscard]] IntentAnswer withLater(IntentAnswer waiting, ShellLive* live, Finish finish, Extra... extra) {
    const QPointer<ShellLive> store(live);
    waiting.later = [store, finish, extra...] { return finish(store, extra...); };
    return waiting;
}

}  // namespace quandrel
