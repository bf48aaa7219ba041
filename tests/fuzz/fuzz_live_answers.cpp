// The live store fed random server answers, and the router over it. The input's first line is
// what the user types; the rest is a demo file ({"answers": {"GET /path": answer, …}}) that
// answers the store's requests, as the demo server answers them. The store takes a tick, its
// readers are asked, and the typed text goes through `understand`, its deferred part included:
// every figure, word and card is made from those answers. Server failures and unreadable answers
// are the one error type; nothing else may escape, crash or wrap.
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QTimeZone>

#include "fuzz_support.h"
#include "l10n/app_localizations.h"
#include "platform/memory_secure_store.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "services/token_storage.h"
#include "shell/core/shell_app.h"
#include "shell/live/shell_live.h"
#include "shell/router/oracle_memory.h"
#include "shell/router/understand.h"

namespace {
using namespace quandrel;

struct LiveRig {
    MemorySecureStore store;
    StateScope scope;
    QList<ShellApp> sections;
    LiveRig() {
        TokenStorage::setSecureStore(&store);
        StateScope::install(&scope);
        sections = shellApps(l10n(), true, std::nullopt);
    }
};

const QDateTime& fixedNow() {
    static const QDateTime now(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());
    return now;
}

// Runs a task to its end: the demo answers at once, so a few turns of the event loop finish it.
template <class Start>
void runToEnd(const char* entry, Start start) {
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
        try {
            (void)co_await start();
        } catch (const ApiException&) {
        } catch (const JsonReadError&) {
        } catch (const std::exception& e) {
            fuzz::broken(entry, std::string("threw ") + e.what());
        } catch (...) {
            fuzz::broken(entry, "threw something that is no std::exception");
        }
        done = true;
    };
    auto task = run();
    for (int i = 0; i < 50 && !done; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!done) fuzz::broken(entry, "did not end");
}

void readWords(const ShellLive& live) {
    (void)live.sayings();
    (void)live.factsForAi();
    (void)live.marketText();
    (void)live.holdText();
    (void)live.otherBalancesWords();
    (void)live.dayProfitText();
    (void)live.weekProfitText();
    (void)live.dayCostNote();
    (void)live.weekCostNote();
    (void)live.dealsCountWords();
    (void)live.updatedAgoWords();
    (void)live.openSetupGaps();
    (void)live.errors();
    (void)live.running();
}

void readAll(ShellLive& live) {
    const QString skin = QStringLiteral("AK-47 | Redline (Field-Tested)");
    runToEnd("ShellLive::priceHistory", [&] { return live.priceHistory(skin, 30); });
    runToEnd("ShellLive::salesFor", [&] { return live.salesFor(7); });
    runToEnd("ShellLive::salesBetween", [&] { return live.salesBetween(fixedNow().addDays(-2), fixedNow(), 2); });
    runToEnd("ShellLive::salesWindowSince", [&] { return live.salesWindowSince(fixedNow().addSecs(-5 * 3600)); });
    runToEnd("ShellLive::settlements", [&] { return live.settlements(); });
    runToEnd("ShellLive::settlementCalendar", [&] { return live.settlementCalendar(); });
    runToEnd("ShellLive::portfolioTotal", [&] { return live.portfolioTotal(); });
    runToEnd("ShellLive::portfolioHistory", [&] { return live.portfolioHistory(); });
    runToEnd("ShellLive::board", [&] { return live.board(); });
    runToEnd("ShellLive::movers", [&] { return live.movers(); });
    runToEnd("ShellLive::priceWars", [&] { return live.priceWars(); });
    runToEnd("ShellLive::skinFacts", [&] { return live.skinFacts(skin); });
    runToEnd("ShellLive::lisPrices", [&] { return live.lisPrices({skin}); });
    runToEnd("ShellLive::venueRates", [&] { return live.venueRates(); });
    runToEnd("ShellLive::whyNotSelling", [&] { return live.whyNotSelling(skin); });
}

void ask(LiveRig& rig, ShellLive& live, const QString& text) {
    OracleMemory memory;
    IntentAnswer answer;
    fuzz::expectOnly<ApiException>("understand", [&] { answer = understand(text, &live, rig.sections, &memory); });
    if (answer.later) {
        const auto later = answer.later;
        runToEnd("IntentAnswer::later", [&] { return later(); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static LiveRig rig;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const qsizetype cut = bytes.indexOf('\n');
    const QString typed = QString::fromUtf8(cut < 0 ? bytes : bytes.left(cut)).left(kReadLimit);
    Json file = Json::object();
    if (cut >= 0) {
        try {
            file = parseJson(bytes.mid(cut + 1));
        } catch (const JsonReadError&) {
        }
    }
    const auto server = DemoServer::fromJson(file);
    DemoTransportSlot::install(server);
    auto client = ApiClient::create(QStringLiteral("https://demo.invalid"), "ru", QStringLiteral("demo"));
    DemoTransportSlot::clear();
    {
        ShellLive live(client, [client] { return client; });
        live.now = [] { return fixedNow(); };
        runToEnd("ShellLive::refresh", [&] { return live.refresh(); });
        readWords(live);
        readAll(live);
        readWords(live);
        if (!typed.trimmed().isEmpty()) ask(rig, live, typed);
        live.dispose();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
