#pragma once
// Calls its owner back on every live event of one type, for as long as the owner lives, through
// whichever live-event client is current.
#include <QString>
#include <functional>

#include "state/live_events.h"

namespace quandrel {

class LiveReload final : public LiveEvents {
public:
    // No holder (no state scope): it never hears anything.
    LiveReload(WsClientHolder* holder, QString type, std::function<void()> heard, QObject* owner);
};

}  // namespace quandrel
