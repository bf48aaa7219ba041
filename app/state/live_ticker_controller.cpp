#include "state/live_ticker_controller.h"

#include "platform/haptics.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "state/ws_client_holder.h"

namespace quandrel {

LiveTickerController::LiveTickerController(StateScope& scope) : _scope(scope) {
    _live.follow(scope.get<WsClientHolder>(), [this](const Json& event) { handleEvent(event); });
    // A new user starts with an empty feed: one user's lines never show under another.
    connect(&scope.get<SessionUserIdHolder>(), &Holder::changed, this, [this] {
        _events.clear();
        Q_EMIT changed();
    });
}

void LiveTickerController::handleEvent(const Json& event) {
    try {
        if (!event.is_object()) return;
        const auto type = event.find("type");
        if (type == event.end() || !type->is_string()) return;
        std::optional<QString> accountId;
        if (const auto id = event.find("accountId"); id != event.end() && !id->is_null()) {
            if (!id->is_string()) return;
            accountId = toQString(*id);
        }
        std::optional<AccountRef> account;
        if (accountId && _lookup) account = _lookup(*accountId);
        const QString currency = account ? account->currency : QStringLiteral("RUB");
        const auto entry = LogEntry::fromLiveEvent(event, currency, _scope.get<LocaleHolder>().get());
        if (!entry) return;
        _events.prepend({*entry, account ? account->label : QStringLiteral("?")});
        if (_events.size() > kMaxEvents) _events.resize(kMaxEvents);
        Q_EMIT changed();
        // A sale is felt, and only while the user keeps haptics on.
        if (type->get_ref<const std::string&>() == "soldItems") Haptics::sale(_scope.get<HapticsHolder>().get());
    } catch (const std::exception&) {
        // A line that cannot be made leaves the feed as it was.
    }
}

}  // namespace quandrel
