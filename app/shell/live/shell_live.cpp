// The store itself: lifecycle, the refresh cycle, the restore of kept figures and the figures
// the ticks bring.
#include "shell/live/shell_live.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/last_figures.h"
#include "services/setup_gap_hides.h"
#include "services/skin_data.h"

namespace quandrel {
namespace {

std::vector<Json> issueObjectsOf(const Json& answer) {
    std::vector<Json> out;
    if (const Json* list = jr::optArray(answer, "issues")) {
        for (const Json& i : *list) {
            if (i.is_object()) out.push_back(i);
        }
    }
    return out;
}

bool laterThan(const QDateTime& a, const std::optional<QDateTime>& b) { return !b || a > *b; }

}  // namespace

QList<BuyRecommendation> dealsWorthBuying(const BuyRecommendationsResult& answer) {
    QList<BuyRecommendation> kept;
    for (const BuyRecommendation& r : answer.recommendations) {
        if (r.lisSkinsNetProfitPercent.value_or(0) >= 15.0) kept << r;
    }
    std::stable_sort(kept.begin(), kept.end(), [](const BuyRecommendation& a, const BuyRecommendation& b) {
        return a.lisSkinsNetProfitPercent.value_or(0) > b.lisSkinsNetProfitPercent.value_or(0);
    });
    return kept;
}

QCoro::Task<QList<BuyRecommendation>> fetchDealsWorthBuying(std::shared_ptr<ApiClient> client) {
    ApiClient::BuyFilters filters;
    filters.sort = QStringLiteral("percent");
    filters.minProfitPercent = 15.0;
    filters.excludeSpiked = true;
    const BuyRecommendationsResult answer = co_await client->getBuyRecommendations(60, std::move(filters));
    co_return dealsWorthBuying(answer);
}

ShellLive::ShellLive(std::shared_ptr<ApiClient> client, ClientFn currentClient, QObject* parent)
    : QObject(parent), client(std::move(client)), currentClient(std::move(currentClient)) {}

ShellLive::~ShellLive() = default;

std::shared_ptr<ApiClient> ShellLive::_api() const {
    // A closed desk speaks with nobody: neither the old user's token nor a new one's.
    if (_disposed || !client) {
        const QString lang = client ? client->languageCode() : QStringLiteral("ru");
        throw ApiException(failureTexts::transportFailureText(FailureKind::Cancelled, std::nullopt, lang),
                           std::nullopt);
    }
    if (currentClient) {
        try {
            if (auto current = currentClient()) return current;
        } catch (...) {
        }
    }
    return client;
}

void ShellLive::_changed() {
    if (!_disposed) Q_EMIT changed();
}

void ShellLive::_fresh() { updatedAt = now(); }

quint64 ShellLive::ask(Figure figure) { return ++_sent[figure]; }

bool ShellLive::answerFits(Figure figure, quint64 sent) {
    // Ticks overlap: an answer sent before the one already applied is older news.
    quint64& applied = _applied[figure];
    if (sent < applied) return false;
    applied = sent;
    return true;
}

// ---- lifecycle ----

void ShellLive::start() {
    restoreKept();
    if (!catalog && !_catalogAsked) {
        _catalogAsked = true;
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
    const bool full = _ticks % 5 == 0;
    ++_ticks;
    std::vector<QCoro::Task<>> started;
    started.push_back(fetchDaySales());
    started.push_back(fetchHealth());
    if (full) {
        started.push_back(fetchOverview());
        started.push_back(fetchBalances());
        started.push_back(fetchDeals());
        started.push_back(warmInsights());
        started.push_back(refreshSetupGaps());
    }
    for (auto& task : started) co_await std::move(task);
}

void ShellLive::pause() { dropTimer(); }

void ShellLive::resume() {
    if (_disposed || _timer) return;
    launch(refresh());
    armTimer();
}

void ShellLive::dispose() {
    _disposed = true;
    dropTimer();
}

void ShellLive::setAccounts(std::vector<MarketAccount> list, int unreadCount) {
    if (list == accounts && unreadCount == unread) return;
    accounts = std::move(list);
    unread = unreadCount;
    // Never during the caller's build: the listeners hear of it on the next turn.
    if (_accountsNoticePending) return;
    _accountsNoticePending = true;
    QTimer::singleShot(0, this, [this] {
        _accountsNoticePending = false;
        _changed();
    });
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

QCoro::Task<> ShellLive::fetchHealth() {
    const quint64 sent = ask(Figure::health);
    try {
        auto api = _api();
        const Json answer = co_await tiedTo(this, api->getJson(QStringLiteral("/accounts/health")));
        if (!answerFits(Figure::health, sent)) co_return;
        issues = issueObjectsOf(answer);
        issuesLoaded = true;
        _fresh();
        _changed();
    } catch (...) {
    }
}

QCoro::Task<> ShellLive::fetchOverview() {
    const quint64 sent = ask(Figure::overview);
    try {
        auto api = _api();
        ApiClient::Query q;
        q.append({QStringLiteral("days"), QStringLiteral("30")});
        const Json answer = co_await tiedTo(this, api->getJson(QStringLiteral("/accounts/overview"), std::move(q)));
        if (!answerFits(Figure::overview, sent)) co_return;
        takeOverview(answer);
    } catch (...) {
    }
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
        dealsTotal.reset();
        _changed();
    } catch (...) {
    }
}

// ---- figures ----

std::optional<CurrencyTotal> ShellLive::mainTotal(const std::vector<CurrencyTotal>& totals) {
    const CurrencyTotal* best = nullptr;
    for (const CurrencyTotal& t : totals) {
        if (!best || t.count > best->count) best = &t;
    }
    if (!best) return std::nullopt;
    return *best;
}

void ShellLive::takeDaySales(const SalesStats& stats, std::optional<QDateTime> at) {
    dayAt = at.value_or(now());
    const auto main = mainTotal(stats.totals);
    daySold = main ? main->count : 0;
    dayRevenueMinor = main ? main->totalRevenue : 0;
    dayProfitMinor = main ? main->totalNetProfit : 0;
    dayCosted = main ? main->costedCount : 0;
    dayEstimated = main ? main->estimatedCostCount : 0;
    if (main) dayCurrency = main->currency;
    recentSales = stats.recent;
    _changed();
}

void ShellLive::takeOverview(const Json& overview) {
    if (!overview.is_object()) return;
    try {
        // Read whole before anything changes: a misshapen number leaves the week as it was.
        const auto profit = jr::optCut(overview, "profitPerWeekMinor");
        const auto sold = jr::optCut(overview, "weekSoldCount");
        const auto costed = jr::optCut(overview, "weekCostedCount");
        const auto estimated = jr::optCut(overview, "weekEstimatedCostCount");
        const auto currency = jr::optString(overview, "currency");
        weekProfitMinor = profit;
        weekSold = sold;
        weekCosted = costed;
        weekEstimated = estimated;
        if (currency) weekCurrency = *currency;
    } catch (const JsonReadError&) {
        return;
    }
    _changed();
}

QCoro::Task<std::vector<AccountBalance>> ShellLive::readBalances() {
    const quint64 sent = ask(Figure::balances);
    auto api = _api();
    BalancesAnswer answer = co_await tiedTo(this, api->getBalances());
    std::vector<AccountBalance> list = answer.balances();
    if (answerFits(Figure::balances, sent)) takeBalances(list);
    co_return list;
}

void ShellLive::takeBalances(std::vector<AccountBalance> list) {
    balances = std::move(list);
    if (balances.empty()) {
        // An empty list from a user with accounts is a failed read: the sums stay. Without
        // accounts there is no money to show.
        if (!accounts.empty()) return;
        if (!marketMinor && !holdMinor && otherCurrencyMinor.isEmpty()) return;
        marketMinor.reset();
        holdMinor.reset();
        otherCurrencyMinor.clear();
        _changed();
        return;
    }
    QList<std::pair<QString, int>> perCurrency;
    for (const AccountBalance& b : balances) {
        auto it = std::find_if(perCurrency.begin(), perCurrency.end(),
                               [&b](const auto& p) { return p.first == b.currency(); });
        if (it == perCurrency.end()) perCurrency.append({b.currency(), 1});
        else ++it->second;
    }
    auto main = perCurrency.cbegin();
    for (auto it = perCurrency.cbegin(); it != perCurrency.cend(); ++it) {
        if (it->second > main->second) main = it;
    }
    mainCurrency = main->first;
    qint64 market = 0, hold = 0;
    QList<std::pair<QString, qint64>> others;
    for (const AccountBalance& b : balances) {
        if (b.currency() == mainCurrency) {
            market += b.money();
            hold += b.hold();
            continue;
        }
        auto it = std::find_if(others.begin(), others.end(), [&b](const auto& p) { return p.first == b.currency(); });
        if (it == others.end()) others.append({b.currency(), b.money()});
        else it->second += b.money();
    }
    marketMinor = market;
    holdMinor = hold;
    otherCurrencyMinor = std::move(others);
    _changed();
}

QCoro::Task<> ShellLive::refreshSetupGaps() {
    const quint64 sent = ask(Figure::setupGaps);
    try {
        co_await tiedTo(this, holder<SetupGapHides>().load());
        auto api = _api();
        const Json answer = co_await tiedTo(this, api->getJson(QStringLiteral("/accounts/setup-gaps")));
        std::vector<SetupGap> gaps;
        if (const Json* list = jr::optArray(answer, "gaps")) {
            for (const Json& g : *list) {
                if (g.is_object()) gaps.push_back(SetupGap::fromJson(g));
            }
        }
        if (!answerFits(Figure::setupGaps, sent)) co_return;
        takeSetupGaps(std::move(gaps));
    } catch (const OwnerGone&) {
        co_return;
    } catch (...) {
        // views that wait for an answer stop waiting
        _changed();
    }
}

void ShellLive::takeSetupGaps(std::vector<SetupGap> gaps) {
    _setupGaps = std::move(gaps);
    _changed();
}

void ShellLive::restoreKept() {
    const LastFigures& kept = holder<LastFigures>();
    std::optional<QDateTime> newest;
    if (const auto day = kept.peek(QStringLiteral("daySales")); day && !daySold) {
        try {
            const SalesStats stats = SalesStats::fromJson(day->second);
            takeDaySales(stats, day->first);
            if (laterThan(day->first, newest)) newest = day->first;
        } catch (...) {
        }
    }
    if (const auto overview = kept.peek(QStringLiteral("overview")); overview && !weekProfitMinor) {
        takeOverview(overview->second);
    }
    if (const auto money = kept.peek(QStringLiteral("balances")); money && !marketMinor) {
        try {
            std::vector<AccountBalance> list;
            if (const Json* entries = jr::optArray(money->second, "balances")) {
                for (const Json& b : *entries) list.push_back(AccountBalance::fromJson(b));
            }
            takeBalances(std::move(list));
        } catch (...) {
        }
    }
    if (const auto health = kept.peek(QStringLiteral("health")); health && !issuesLoaded) {
        try {
            issues = issueObjectsOf(health->second);
            issuesLoaded = true;
            if (laterThan(health->first, newest)) newest = health->first;
        } catch (...) {
        }
    }
    if (const auto gaps = kept.peek(QStringLiteral("setupGaps")); gaps && !_setupGaps) {
        try {
            std::vector<SetupGap> list;
            if (const Json* entries = jr::optArray(gaps->second, "gaps")) {
                for (const Json& g : *entries) {
                    if (g.is_object()) list.push_back(SetupGap::fromJson(g));
                }
            }
            _setupGaps = std::move(list);
        } catch (...) {
        }
    }
    if (const auto kDeals = kept.peek(QStringLiteral("deals")); kDeals && deals.isEmpty()) {
        try {
            const BuyRecommendationsResult answer = BuyRecommendationsResult::fromJson(kDeals->second);
            const auto rowsTotal = jr::optCut(kDeals->second, "rowsTotal");
            deals = dealsWorthBuying(answer);
            dealsTotal = rowsTotal && *rowsTotal > deals.size() ? rowsTotal : std::nullopt;
        } catch (...) {
        }
    }
    if (newest) updatedAt = newest;
    _changed();
}

// ---- insight warm-up ----

QCoro::Task<> ShellLive::warmInsights() {
    const QDateTime at = now();
    if (_insightsAt && _insightsAt->msecsTo(at) < 30 * 60 * 1000) co_return;
    _insightsAt = at;
    const QPointer<ShellLive> self(this);
    std::vector<QCoro::Task<>> reads;
    reads.push_back(readCapital());
    reads.push_back(readAlerts());
    reads.push_back(readReinvest());
    reads.push_back(readOffers());
    for (auto& r : reads) co_await std::move(r);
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
        if (!idle) co_return;
        const auto frozen = jr::optRounded(*idle, "frozenMinor");
        auto currency = jr::optString(*idle, "currency");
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
        activeAlerts = active;
    } catch (...) {
    }
}

QCoro::Task<> ShellLive::readReinvest() {
    const quint64 sent = ask(Figure::reinvest);
    try {
        auto api = _api();
        const Json answer = co_await tiedTo(this, api->getJson(QStringLiteral("/accounts/fx-reinvest")));
        if (!answerFits(Figure::reinvest, sent)) co_return;
        takeFxReinvest(answer);
    } catch (...) {
    }
}

QCoro::Task<> ShellLive::readOffers() {
    const quint64 sent = ask(Figure::offers);
    try {
        auto api = _api();
        const Json answer = co_await tiedTo(this, api->getJson(QStringLiteral("/oracle/offers")));
        if (!answerFits(Figure::offers, sent)) co_return;
        takeDorudodOffers(answer);
    } catch (...) {
    }
}

void ShellLive::takeFxReinvest(const Json& answer) {
    std::optional<ReinvestOffer> offer;
    const auto r = answer.is_object() ? answer.find("reinvest") : answer.end();
    if (answer.is_object() && r != answer.end() && r->is_object()) {
        const auto text = r->find("text");
        const auto askText = r->find("ask");
        if (text != r->end() && text->is_string() && askText != r->end() && askText->is_string()) {
            try {
                ReinvestOffer o;
                o.ask = toQString(*askText);
                o.freedMinor = jr::optRounded(*r, "freedMinor").value_or(0);
                o.text = toQString(*text);
                const auto subtitle = r->find("subtitle");
                if (subtitle != r->end() && subtitle->is_string()) o.subtitle = toQString(*subtitle);
                const auto title = r->find("title");
                o.title = title != r->end() && title->is_string() ? toQString(*title) : o.text;
                offer = o;
            } catch (const JsonReadError&) {
                return;  // a misshapen amount leaves the offer as it was
            }
        }
    }
    reinvestOffer = offer;
    _changed();
}

void ShellLive::takeDorudodOffers(const Json& answer) {
    offers = DorudodOffer::listFromJson(answer);
    _changed();
}

// ---- getters ----

bool ShellLive::loaded() const { return daySold || weekProfitMinor || marketMinor || !issues.empty(); }

int ShellLive::running() const {
    return int(std::count_if(accounts.begin(), accounts.end(), [](const MarketAccount& a) { return a.running; }));
}

int ShellLive::errors() const {
    return int(std::count_if(issues.begin(), issues.end(), [](const Json& i) {
        const auto s = i.find("severity");
        return s != i.end() && s->is_string() && s->get_ref<const std::string&>() == "error";
    }));
}

bool ShellLive::inTeam() const {
    return teamRole && (*teamRole == QLatin1String("owner") || *teamRole == QLatin1String("developer") ||
                        *teamRole == QLatin1String("member"));
}

std::vector<SetupGap> ShellLive::setupGaps() const { return _setupGaps ? *_setupGaps : setupGapsFromAccounts(accounts); }

std::vector<SetupGap> ShellLive::openSetupGaps() const {
    std::vector<SetupGap> open;
    auto& hides = holder<SetupGapHides>();
    for (const SetupGap& g : setupGaps()) {
        if (g.required() || !hides.hidden(g.key())) open.push_back(g);
    }
    return open;
}

std::vector<SetupGap> ShellLive::purchaseKeyGaps() const {
    std::vector<SetupGap> first, rest;
    for (const SetupGap& g : setupGaps()) {
        if (!g.required()) continue;
        (g.id().startsWith(QLatin1String("lis_skins_key")) ? first : rest).push_back(g);
    }
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// ---- requests ----

QCoro::Task<Json> ShellLive::readJson(QString path, QList<std::pair<QString, QString>> query) {
    auto api = _api();
    co_return co_await api->getJson(std::move(path), std::move(query));
}

QCoro::Task<Json> ShellLive::sendJson(QString method, QString path, Json data) {
    auto api = _api();
    co_return co_await api->sendJson(std::move(method), std::move(path), std::move(data));
}

// ---- skin data ----

QCoro::Task<SkinRarities> ShellLive::skinRarities() { return SkinData::shared().skinRarities(); }
QCoro::Task<SkinOriginMap> ShellLive::skinOrigins() { return SkinData::shared().skinOrigins(); }
QCoro::Task<SkinReleases> ShellLive::skinReleases() { return SkinData::shared().skinReleases(); }
QCoro::Task<QualityData> ShellLive::qualityData() { return SkinData::shared().qualityData(); }
const QualityData& ShellLive::qualityNow() { return SkinData::shared().qualityNow(); }

}  // namespace quandrel
