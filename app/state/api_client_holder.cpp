#include "state/api_client_holder.h"

#include "services/partner_links.h"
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
        // The partner tags come through the first client of the run; later builds ask nothing.
        std::weak_ptr<ApiClient> built = _client;
        PartnerLinks::Fetch fetch = [built]() -> QCoro::Task<Json> {
            auto client = built.lock();
            if (!client) throw std::runtime_error("client gone");
            co_return co_await client->getVenuePartners();
        };
        _scope.get<PartnerLinks>().loadOnce(std::move(fetch));
    }
    return _client;
}

}  // namespace quandrel
