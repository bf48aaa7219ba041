#pragma once
// The session's REST client: rebuilt when the token, the server address or the language
// changes (a new user record with the same token keeps it). The replaced client is retired,
// not closed, so calls under way can finish. Callers take get() at the moment of each call.
#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/app_context.h"
#include "platform/reading.h"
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

// A screen's read of the session's client: `ask` takes the client current as each read starts (its
// shared handle, when it hands it on; whether the read is a forced one, when it asks) and gives the
// answer. The client is held until the answer comes, so a change of user cannot close it under the read.
namespace detail {
// The one call the read's coroutine awaits, whichever of the three forms the ask takes.
template <class Ask>
auto askClient(const Ask& ask, const std::shared_ptr<ApiClient>& client, bool force) {
    if constexpr (std::is_invocable_v<const Ask&, const std::shared_ptr<ApiClient>&>) return ask(client);
    else if constexpr (std::is_invocable_v<const Ask&, ApiClient&, bool>) return ask(*client, force);
    else return ask(*client);
}
}  // namespace detail

template <class T, class Ask>
[[nodiscard]] ReadSource<T> clientRead(const AppContext& ctx, Ask ask) {
    ReadSource<T> source;
    source.get = [ctx, ask = std::move(ask)](bool force) -> QCoro::Task<T> {
        const std::shared_ptr<ApiClient> client = ctx.get<ApiClientHolder>().get();
        co_return co_await detail::askClient(ask, client, force);
    };
    return source;
}

}  // namespace quandrel
