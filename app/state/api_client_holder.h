#pragma once
// The session's REST client: rebuilt when the token, the server address or the language
// changes (a new user record with the same token keeps it). The replaced client is retired,
// not closed, so calls under way can finish. Callers take get() at the moment of each call.
#include <memory>
#include <optional>

#include "platform/state_scope.h"
#include "services/api_client.h"

namespace quandrel {

class HttpTransport;

class ApiClientHolder final : public Holder {
    Q_OBJECT
public:
    explicit ApiClientHolder(StateScope& scope);
    ~ApiClientHolder() override;

    // Built on the first read after what it watches changed.
    [[nodiscard]] std::shared_ptr<ApiClient> get();
    [[nodiscard]] int builds() const { return _builds; }

private:
    void invalidate();

    StateScope& _scope;
    std::optional<QString> _token;
    std::shared_ptr<ApiClient> _client;
    // The session token and the demo transport the client was built for (none: the network).
    std::optional<QString> _builtFor;
    std::weak_ptr<HttpTransport> _builtOn;
    bool _stale = true;
    int _builds = 0;
};

}  // namespace quandrel
