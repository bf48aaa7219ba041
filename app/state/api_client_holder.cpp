#include "state/api_client_holder.h"

#include "state/auth_controller.h"
#include "state/session_holders.h"

namespace quandrel {

ApiClientHolder::ApiClientHolder(StateScope& scope) : _scope(scope) {
    auto& auth = scope.get<AuthController>();
    _token = auth.state().token;
    connect(&auth, &Holder::changed, this, [this, &auth] {
        // Only the token matters; a refreshed user record keeps the client.
        if (auth.state().token == _token) return;
        _token = auth.state().token;
        invalidate();
    });
    // The address and the language rebuild on every set, also to the same value.
    connect(&scope.get<ServerUrlHolder>(), &Holder::changed, this, &ApiClientHolder::invalidate);
    connect(&scope.get<LocaleHolder>(), &Holder::changed, this, &ApiClientHolder::invalidate);
}

ApiClientHolder::~ApiClientHolder() {
    if (_client) _client->retire();
}

void ApiClientHolder::invalidate() {
    _stale = true;
    Q_EMIT changed();
}

std::shared_ptr<ApiClient> ApiClientHolder::get() {
    if (_stale || !_client) {
        if (_client) _client->retire();
        _client = ApiClient::create(_scope.get<ServerUrlHolder>().get(), _scope.get<LocaleHolder>().get(), _token,
                                    /*reportsReach=*/true);
        _stale = false;
        ++_builds;
    }
    return _client;
}

}  // namespace quandrel
