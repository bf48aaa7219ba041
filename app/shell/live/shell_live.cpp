// The store itself: lifecycle, the refresh cycle and the reads that bring the figures.
#include "shell/live/shell_live.h"

#include <QPointer>
#include <QTimer>

#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/last_figures.h"
#include "services/setup_gap_hides.h"

namespace quandrel {

// Polls the server and keeps the store's figures current. start() restores the kept figures,
// launches a refresh and arms the timer, whose ticks launch further refreshes. A read takes a
// number from ask() before sending, and its answer is stored only if answerFits() accepts that
// number, so overlapping ticks cannot put old figures over newer ones. Background reads swallow
// failures and leave the last figures standing, while readBalances() passes failures to its
// caller. After dispose(), _api() throws, which stops new requests at their first step.
QCoro::Task<QList<BuyRecommendation>> fetchDealsWorthBuying(std::shared_ptr<ApiClient> client) {
    ApiClient::BuyFilters filters;
    filters.sort = QStringLiteral("percent");
    filters.minProfitPercent = 15.0;
    filters.excludeSpiked = true;
    const BuyRecommendationsResult answer = co_await client->getBuyRecommendations(60, std::move(filters));
    co_return dealsWorthBuying(answer);
}

ShellLive::ShellLive(std::shared_ptr<ApiClient> client, ClientFn currentClient, QObject* parent)
    : LiveFigures(parent), client(std::move(client)), currentClient(std::move(currentClient)) {}

ShellLive::~ShellLive() = default;

std::shared_ptr<ApiClient> ShellLive::_api() const {
    // A closed desk speaks with nobody: neither the old user's token nor a new one's.
    if (_disposed || !client) {
        // The failure text follows the client's language, and Russian when there is no client to
        // ask.
        const QString lang = client ? client->languageCode() : QStringLiteral("ru");
        throw ApiException(failureTexts::transportFailureText(FailureKind::Cancelled, std::nullopt, lang),
                           std::nullopt);
    }
    if (currentClient) {
        try {
            // A null result or an exception from the callback is not a failure here: both fall
            // through to the store's own client.
            if (auto current = currentClient()) return current;
        } catch (...) {
        }
    }
    return client;
}

// A figure's counter starts at zero in the map, so its first request gets 1. Numbers of failed
// requests are simply skipped, since only their order matters.
quint64 ShellLive::ask(Figure figure) { return ++_sent[figure]; }

bool ShellLive::answerFits(Figure figure, quint64 sent) {
    // Ticks overlap: an answer sent before the one already applied is older news.
    quint64& applied = _applied[figure];
    // With requests 1 and 2 out, answer 2 arriving first sets `applied` to 2, and answer 1 is then
    // dropped. In the order 1, 2 both are applied.
    if (sent < applied) return false;
    // Acceptance is recorded here, before the caller stores anything, so call this only when the
    // answer is about to be applied.
    applied = sent;
    return true;
}

// ---- lifecycle ----

void ShellLive::start() {
    restoreKept();
    // The flag lets the catalogue be requested once per store, even when start() runs again during
    // the load or after it failed.
    if (!catalog && !_catalogAsked) {
        _catalogAsked = true;
        // The store is passed as an argument because a coroutine keeps its parameters, while
        // captures would vanish with the temporary lambda.
        launch([](ShellLive* self) -> QCoro::Task<> {
            try {
                auto loaded = co_await tiedTo(self, SkinCatalog::load());
                self->catalog = std::move(loaded);
            } catch (...) {
                // the features that use the catalogue do without it
            }
        }(this));
    }
    dropTimer();
    launch(refresh());
    armTimer();
}

void ShellLive::armTimer() {
    _timer = std::make_unique<QTimer>();
    _timer->setInterval(_interval);
    connect(_timer.get(), &QTimer::timeout, this, [this] { launch(refresh()); });
    _timer->start();
}

void ShellLive::dropTimer() { _timer.reset(); }

QCoro::Task<> ShellLive::refresh() {
    // Tested before the increment, so the first refresh is a full one, then the sixth and the
    // eleventh. Refreshes launched by resume() count too.
    const bool full = _ticks % 5 == 0;
    ++_ticks;
    std::vector<QCoro::Task<>> started;
    started.push_back(fetchDaySales());
    started.push_back(readFigure(Figure::health, QStringLiteral("/accounts/health"), {}, &ShellLive::takeHealth));
    if (full) {
        started.push_back(readFigure(Figure::overview, QStringLiteral("/accounts/overview"),
                                     {{QStringLiteral("days"), QStringLiteral("30")}}, &ShellLive::takeOverview));
        started.push_back(fetchBalances());
        started.push_back(fetchDeals());
        started.push_back(warmInsights());
        started.push_back(refreshSetupGaps());
    }
    // QCoro tasks start running when they are called, so the requests overlap and this loop only
    // waits for them to end.
    for (auto& task : started) co_await std::move(task);
}

void ShellLive::pause() { dropTimer(); }

void ShellLive::resume() {
    // The timer's existence marks a running store, so a repeated resume() causes neither an extra
    // refresh nor a second timer.
    if (_disposed || _timer) return;
    launch(refresh());
    armTimer();
}

void ShellLive::dispose() {
    // From here _api() throws and resume() does nothing. Requests already sent are not cancelled
    // here.
    _disposed = true;
    dropTimer();
}

// ---- the fetches of a tick ----

QCoro::Task<> ShellLive::fetchDaySales() {
    const quint64 sent = ask(Figure::daySales);
    try {
        auto api = _api();
        const SalesStats stats = co_await tiedTo(this, api->getSalesStats(1));
        if (!answerFits(Figure::daySales, sent)) co_return;
        takeDaySales(stats, now());
        _fresh();
    } catch (...) {
        // background: the last figures stay
    }
}

QCoro::Task<> ShellLive::readFigure(Figure figure, QString path, QList<std::pair<QString, QString>> query,
                                    void (ShellLive::*take)(const Json&)) {
    const quint64 sent = ask(figure);
    try {
        auto api = _api();
        const Json answer = co_await tiedTo(this, api->getJson(std::move(path), std::move(query)));
        // The handler runs inside the try, so an exception from reading a misshapen answer is
        // swallowed like a failed request.
        if (answerFits(figure, sent)) (this->*take)(answer);
    } catch (...) {
        // background: the last figures stay
    }
}

void ShellLive::takeHealth(const Json& answer) {
    _issues = _healthIssues(answer);
    issuesLoaded = true;
    _fresh();
    _changed();
}

QCoro::Task<> ShellLive::fetchBalances() {
    try {
        (void)co_await tiedTo(this, readBalances());
    } catch (...) {
    }
}

QCoro::Task<> ShellLive::fetchDeals() {
    const quint64 sent = ask(Figure::deals);
    try {
        auto api = _api();
        QList<BuyRecommendation> fetched = co_await tiedTo(this, fetchDealsWorthBuying(api));
        if (!answerFits(Figure::deals, sent)) co_return;
        deals = std::move(fetched);
        // An earlier total belongs to the replaced list; without it dealsCount() counts the new
        // one.
        dealsTotal.reset();
        _changed();
    } catch (...) {
    }
}

// ---- figures ----

QCoro::Task<std::vector<AccountBalance>> ShellLive::readBalances() {
    const quint64 sent = ask(Figure::balances);
    auto api = _api();
    BalancesAnswer answer = co_await tiedTo(this, api->getBalances());
    std::vector<AccountBalance> list = answer.balances();
    // The caller gets its own answer even when a later-sent one has already been applied and this
    // one leaves the store untouched.
    if (answerFits(Figure::balances, sent)) takeBalances(list);
    co_return list;
}

QCoro::Task<> ShellLive::refreshSetupGaps() {
    const quint64 sent = ask(Figure::setupGaps);
    try {
        // The hides are loaded before the request, so a failed load ends in the general handler
        // with no gaps requested.
        co_await tiedTo(this, holder<SetupGapHides>().load());
        auto api = _api();
        const Json answer = co_await tiedTo(this, api->getJson(QStringLiteral("/accounts/setup-gaps")));
        std::vector<SetupGap> gaps;
        if (const Json* list = jr::optArray(answer, "gaps")) {
            for (const Json& g : *list) {
                if (g.is_object()) gaps.push_back(SetupGap::fromJson(g));
            }
        }
        // An answer without a `gaps` list still gets this far and replaces the known gaps with
        // none.
        if (!answerFits(Figure::setupGaps, sent)) co_return;
        takeSetupGaps(std::move(gaps));
    } catch (const OwnerGone&) {
        // The store no longer exists, so the general handler below, which calls _changed(), must
        // not run.
        co_return;
    } catch (...) {
        // views that wait for an answer stop waiting
        _changed();
    }
}

// ---- insight warm-up ----

QCoro::Task<> ShellLive::warmInsights() {
    const QDateTime at = now();
    if (_insightsAt && _insightsAt->msecsTo(at) < 30 * 60 * 1000) co_return;
    // Stamped before the reads, so an overlapping call returns at once and failed reads also wait
    // out the half hour: a call after 29 minutes does nothing, one after 30 reads again.
    _insightsAt = at;
    const QPointer<ShellLive> self(this);
    std::vector<QCoro::Task<>> reads;
    reads.push_back(readCapital());
    reads.push_back(readAlerts());
    reads.push_back(readFigure(Figure::reinvest, QStringLiteral("/accounts/fx-reinvest"), {}, &ShellLive::takeFxReinvest));
    reads.push_back(readFigure(Figure::offers, QStringLiteral("/oracle/offers"), {}, &ShellLive::takeDorudodOffers));
    for (auto& r : reads) co_await std::move(r);
    // The reads swallow the loss of their owner, so the loop can finish after the store is
    // destroyed; hence the guarded pointer. readCapital() and readAlerts() do not signal
    // themselves, and this call announces their values.
    if (self) _changed();
}

QCoro::Task<> ShellLive::readCapital() {
    const quint64 sent = ask(Figure::capital);
    try {
        auto api = _api();
        ApiClient::Query q;
        q.append({QStringLiteral("days"), QStringLiteral("30")});
        const Json answer = co_await tiedTo(this, api->getJson(QStringLiteral("/accounts/capital"), std::move(q)));
        const Json* idle = jr::optObject(answer, "idle");
        // Leaving before answerFits() keeps the previous idle figures and does not mark this
        // answer as applied.
        if (!idle) co_return;
        const auto frozen = jr::optRounded(*idle, "frozenMinor");
        auto currency = jr::optString(*idle, "currency");
        // The currency inside `idle` wins; the answer's own one is used only when that is missing.
        if (!currency) currency = jr::optString(answer, "currency");
        if (!answerFits(Figure::capital, sent)) co_return;
        idleMinor = frozen;
        idleCurrency = currency;
    } catch (...) {
    }
}

QCoro::Task<> ShellLive::readAlerts() {
    const quint64 sent = ask(Figure::alerts);
    try {
        auto api = _api();
        const Json answer = co_await tiedTo(this, api->getJson(QStringLiteral("/subscriptions")));
        const auto active = jr::optCut(answer, "active");
        if (!answerFits(Figure::alerts, sent)) co_return;
        _activeAlerts = active;
    } catch (...) {
    }
}

}  // namespace quandrel
