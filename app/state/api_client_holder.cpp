#include "state/api_client_holder.h"

#include "services/demo_transport_slot.h"
#include "services/http_transport.h"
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
        // Already built for the new session by a read that came first: only tell.
        if (_client && !_stale && _builtFor == _token) {
            Q_EMIT changed();
            return;
        }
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
    // A view that reads while the session changes (its own slot ran before this holder's) gets
    // the new session's client, on the transport of that moment: the demo's while it is on.
    const std::optional<QString> token = _scope.get<AuthController>().state().token;
    if (_client && (token != _builtFor || _builtOn.lock() != DemoTransportSlot::installed())) _stale = true;
    if (_stale || !_client) {
        if (_client) _client->retire();
        _client = ApiClient::create(_scope.get<ServerUrlHolder>().get(), _scope.get<LocaleHolder>().get(), token,
                                    /*reportsReach=*/true);
        _stale = false;
        _builtFor = token;
        _builtOn = DemoTransportSlot::installed();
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
