#pragma once
// The session's live-event client: present only while signed in with a real token (not the
// demo's), rebuilt when the token, the signed-in state or the server address changes. The
// replaced client is disposed at once; listeners subscribe again on changed().
#include <memory>
#include <optional>

#include "platform/state_scope.h"
#include "services/ws_client.h"

namespace quandrel {

class WsClientHolder final : public Holder {
    Q_OBJECT
public:
    explicit WsClientHolder(StateScope& scope);
    ~WsClientHolder() override;

    // Built (and connected) on the first read after what it watches changed; null when
    // signed out, waiting for a second factor, or in demo mode.
    [[nodiscard]] WsClient* get();
    [[nodiscard]] int builds() const { return _builds; }

private:
    void invalidate();
    void drop();

    StateScope& _scope;
    std::optional<QString> _token;
    bool _signedIn = false;
    std::unique_ptr<WsClient> _client;
    bool _stale = true;
    int _builds = 0;
};

}  // namespace quandrel
