/*
 * Keeps two connections, one to the holder for client changes and one to the current client for
 * its events.
 */
#include "state/live_events.h"

#include "state/ws_client_holder.h"

namespace quandrel {

void LiveEvents::follow(WsClientHolder& holder, std::function<void(const Json&)> heard) {
    _holder = &holder;
    _heard = std::move(heard);
    _follow = connect(&holder, &Holder::changed, this, &LiveEvents::listen);
    listen();
}

void LiveEvents::stop() {
    disconnect(_follow);
    disconnect(_subscription);
    _subscription = {};
}

void LiveEvents::listen() {
    // Cut first, so a holder that announces the same client again does not cause each event to be
    // heard twice.
    disconnect(_subscription);
    _subscription = {};
    if (WsClient* client = _holder->get())
        _subscription = connect(client, &WsClient::event, this, [this](const Json& event) { _heard(event); });
}

}  // namespace quandrel
