/*
 * Builds the client lazily: a change of token, signed-in state or server address drops it and
 * marks it stale, and the next get() decides whether to connect a new one.
 */
#include "state/ws_client_holder.h"

#include "state/auth_controller.h"
#include "state/session_holders.h"

namespace quandrel {

WsClientHolder::WsClientHolder(StateScope& scope) : _scope(scope) {
    auto& auth = scope.get<AuthController>();
    _token = auth.state().token;
    _signedIn = auth.state().signedIn();
    connect(&auth, &Holder::changed, this, [this, &auth] {
        const auto& s = auth.state();
        // Other auth changes must not cost a working connection.
        if (s.token == _token && s.signedIn() == _signedIn) return;
        _token = s.token;
        _signedIn = s.signedIn();
        invalidate();
    });
    connect(&scope.get<ServerUrlHolder>(), &Holder::changed, this, &WsClientHolder::invalidate);
}

WsClientHolder::~WsClientHolder() { drop(); }

void WsClientHolder::drop() {
    if (!_client) return;
    _client->dispose();
    _client.reset();
}

void WsClientHolder::invalidate() {
    // Set before the signal, so a listener calling get() from changed() already receives the new
    // client.
    _stale = true;
    drop();
    Q_EMIT changed();
}

WsClient* WsClientHolder::get() {
    if (_stale) {
        // Cleared even when no client is built, so later reads return null until the next
        // invalidate().
        _stale = false;
        if (_signedIn && _token && *_token != kDemoToken) {
            _client = std::make_unique<WsClient>(WsClient::liveAddressOf(_scope.get<ServerUrlHolder>().get()), *_token);
            _client->connect();
            ++_builds;
        }
    }
    return _client.get();
}

}  // namespace quandrel
