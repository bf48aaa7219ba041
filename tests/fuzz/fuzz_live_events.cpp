// A live-event frame as the server sends it: read by the live-event client's frame reading and,
// when it is an event, taken by the live feed (in both languages, for a known and an unknown
// account) and made a log line directly, as the feed does.
#include "fuzz_support.h"
#include "models/log_entry.h"
#include "platform/memory_secure_store.h"
#include "platform/state_scope.h"
#include "services/token_storage.h"
#include "services/ws_client.h"
#include "state/live_ticker_controller.h"
#include "state/session_holders.h"

namespace {
struct Feed {
    quandrel::MemorySecureStore store;
    quandrel::StateScope scope;
    Feed() {
        quandrel::TokenStorage::setSecureStore(&store);
        quandrel::StateScope::install(&scope);
        scope.get<quandrel::LiveTickerController>().setAccountLookup(
            [](const QString& id) -> std::optional<quandrel::LiveTickerController::AccountRef> {
                if (id == QLatin1String("a1")) return quandrel::LiveTickerController::AccountRef{"Основной", "USD"};
                return std::nullopt;
            });
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quandrel;
    static Feed feed;
    const std::optional<Json> event = WsClient::readFrame(fuzz::textOf(data, size));
    if (!event) return 0;
    if (!event->is_object()) fuzz::broken("WsClient::readFrame", "gave a value that is no object");
    auto& ticker = feed.scope.get<LiveTickerController>();
    auto& locale = feed.scope.get<LocaleHolder>();
    for (const char* language : {"ru", "en"}) {
        locale.set(QString::fromLatin1(language));
        ticker.handleEvent(*event);
        for (const char* currency : {"RUB", "USD", ""}) {
            fuzz::expectOnly<JsonReadError>("LogEntry::fromLiveEvent", [&] {
                if (const auto line = LogEntry::fromLiveEvent(*event, QString::fromLatin1(currency),
                                                               QString::fromLatin1(language)))
                    (void)line->level();
            });
        }
    }
    return 0;
}
