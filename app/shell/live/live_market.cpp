// The market and account queries the answer cards and panels make through the store.
#include <algorithm>
#include <cmath>

#include "shell/live/live_market.h"

#include "services/api_client.h"
#include "shell/live/live_figures.h"
#include "shell/live/shell_live_internal.h"

namespace quandrel {
namespace {

// A failing part of a combined read gives nothing; the others still count.
template <class T>
QCoro::Task<std::optional<T>> orNothing(QCoro::Task<T> task) {
    // The awaited task is a by-value parameter, so it lives in this coroutine's frame until it
    // finishes. Whatever it throws becomes none, and the caller can't tell a failed read from
    // another kind of failure.
    try {
        co_return co_await std::move(task);
    } catch (...) {
        co_return std::nullopt;
    }
}

// The key is read as Latin-1, so pass plain ASCII literals. The result can be appended to, as
// transferUsual does for its second pair.
ApiClient::Query oneQuery(const char* key, const QString& value) {
    ApiClient::Query q;
    q.append({QString::fromLatin1(key), value});
    return q;
}

// A missing or null field gives none, while a string is taken as it stands. Anything else, such as
// an id that comes as the number 42, goes through textForm instead of being lost.
std::optional<QString> issueText(const Json& issue, const char* key) {
    const auto it = issue.find(key);
    if (it == issue.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? toQString(*it) : textForm(*it);
}

}  // namespace

// The local shared_ptr keeps this client alive in the coroutine frame until the answer comes, even
// if the store changes its client meanwhile. The arguments are taken by value for the same reason:
// the caller's own may be gone by then. The other queries here follow the same pattern.
QCoro::Task<Json> LiveMarket::readJson(QString path, QList<std::pair<QString, QString>> query) {
    auto api = _api();
    co_return co_await api->getJson(std::move(path), std::move(query));
}

QCoro::Task<Json> LiveMarket::sendJson(QString method, QString path, Json data) {
    auto api = _api();
    co_return co_await api->sendJson(std::move(method), std::move(path), std::move(data));
}

QCoro::Task<SkinBoard> LiveMarket::board() {
    auto api = _api();
    co_return co_await api->getSkinBoard();
}

QCoro::Task<std::vector<MarketMover>> LiveMarket::movers() {
    auto api = _api();
    MarketTrends trends = co_await api->getMarketTrends();
    co_return std::move(trends.movers);
}

// The days are held to 1 to 90, so 0 asks for one day and 365 asks for 90.
QCoro::Task<PriceHistory> LiveMarket::priceHistory(QString skinName, qint64 days) {
    auto api = _api();
    co_return co_await api->getPriceHistory(std::move(skinName), std::clamp<qint64>(days, 1, 90));
}

// The language is taken before the request, so a switch made while the answer is on its way does
// not reach readAnswer. The lambda only borrows `answer`, which stays in this frame until the list
// is built.
QCoro::Task<QList<PriceWar>> LiveMarket::priceWars() {
    auto api = _api();
    const QString lang = api->languageCode();
    const Json answer = co_await api->getPriceWars();
    co_return liveStore::readAnswer([&answer] { return PriceWar::listFromJson(answer); }, lang);
}

QCoro::Task<QList<std::pair<QString, std::optional<qint64>>>> LiveMarket::lisPrices(QStringList skinNames) {
    QMap<QString, std::optional<ExternalPrice>> prices;
    try {
        auto api = _api();
        prices = co_await api->getExternalPrices(skinNames, QStringLiteral("RUB"));
    } catch (...) {
        // With the map empty the loop below still runs, so a failed read gives every name back
        // with no price rather than a shorter list.
        prices.clear();
    }
    QList<std::pair<QString, std::optional<qint64>>> out;
    // Walks the names asked and not the map, because a QMap is ordered by key and holds a key
    // once: the order asked and any repeated name would be lost.
    for (const QString& name : skinNames) {
        const auto it = prices.constFind(name);
        std::optional<qint64> minor;
        // A name can be absent, or present with an empty price; both must be ruled out before the
        // double dereference.
        if (it != prices.constEnd() && it->has_value()) minor = (*it)->convertedMinor();
        out.append({name, minor});
    }
    co_return out;
}

// An empty list is answered without a request. A failed read gives an empty map too, so callers
// can't tell it from skins that have no links.
QCoro::Task<QMap<QString, QMap<QString, QString>>> LiveMarket::venueLinks(QStringList skinNames) {
    if (skinNames.isEmpty()) co_return {};
    try {
        auto api = _api();
        co_return co_await api->getVenueLinks(std::move(skinNames));
    } catch (...) {
        co_return {};
    }
}

QCoro::Task<QMap<QString, double>> LiveMarket::venueRates() {
    QMap<QString, double> rates;
    try {
        auto api = _api();
        const Json answer = co_await api->getJson(QStringLiteral("/items/venue-rates"));
        const auto venues = answer.find("venues");
        if (venues == answer.end() || !venues->is_array()) co_return rates;
        for (const Json& v : *venues) {
            if (!v.is_object()) continue;
            const auto venue = v.find("venue");
            const auto rate = v.find("rate");
            // One malformed entry is skipped without costing the other venues their rates.
            if (venue == v.end() || !venue->is_string() || rate == v.end() || !rate->is_number()) continue;
            const double r = rate->get<double>();
            // Rates kept are finite and above zero, so a reader may multiply or divide by them. If
            // a venue comes twice, the later entry replaces the earlier.
            if (!std::isfinite(r) || r <= 0) continue;
            rates.insert(toQString(*venue), r);
        }
    } catch (...) {
        // A failure partway drops what was gathered, so the caller gets either the whole reading
        // or nothing.
        rates.clear();
    }
    co_return rates;
}

// Starts five independent reads, then gathers them one by one into a single record. It does not
// fail as a whole when a read does: a part that fails leaves its fields unset.
QCoro::Task<SkinFacts> LiveMarket::skinFacts(QString skinName) {
    SkinFacts facts;
    std::shared_ptr<ApiClient> api;
    try {
        api = _api();
    } catch (...) {
        co_return facts;
    }
    // All five go out at once; each failing part is left empty.
    QStringList one{skinName};
    ApiClient::BuyFilters filters;
    filters.sort = QStringLiteral("best");
    filters.search = skinName;
    // A QCoro task starts running when it is created, so all five are under way before the first
    // co_await below. Awaiting each where it is created would make the waits add up.
    auto outside = orNothing(api->getExternalPrices(one, QStringLiteral("RUB")));
    auto steam = orNothing(api->getSteamMarketPrice(skinName));
    auto found = orNothing(api->getBuyRecommendations(20, std::move(filters)));
    auto sellBoard = orNothing(api->getSkinBoard());
    auto links = orNothing(api->getVenueLinks(one));

    if (const auto prices = co_await std::move(outside)) {
        const auto it = prices->constFind(skinName);
        if (it != prices->constEnd() && it->has_value()) facts.lisPriceMinor = (*it)->convertedMinor();
    }
    if (const auto price = co_await std::move(steam); price && price->price && std::isfinite(*price->price)) {
        // Rounding is needed because the product can fall just short: 0.29 * 100 is
        // 28.999999999999996, which a plain cast would cut to 28 instead of 29.
        const double minor = std::round(*price->price * 100.0);
        // The bound stays below the 64-bit limit of about 9.22e18, past which the cast to qint64
        // is undefined.
        if (std::fabs(minor) < 9e18) facts.steamPriceMinor = qint64(minor);
    }
    if (const auto deals = co_await std::move(found)) {
        for (const BuyRecommendation& r : deals->recommendations) {
            // The search may bring back other skins as well, so only an exact name counts, and the
            // first one in the answer's order is taken.
            if (r.marketHashName == skinName) {
                facts.bestDeal = r;
                break;
            }
        }
    }
    if (const auto b = co_await std::move(sellBoard)) {
        // The currency is set even when the skin has no row on the board. The price fallback below
        // reads both this and the row, so it has to come after this block.
        facts.currency = b->currency;
        for (const SkinBoardRow& row : b->rows) {
            if (row.marketHashName == skinName) {
                facts.boardRow = row;
                break;
            }
        }
    }
    // Without the venue's own answer the board's lis-skins figure for the skin stands in, so the
    // card tells the price the skins board shows (a rouble board only: the card's is in roubles).
    if (!facts.lisPriceMinor && facts.boardRow && facts.boardRow->lisPriceMinor && facts.currency == QLatin1String("RUB"))
        facts.lisPriceMinor = facts.boardRow->lisPriceMinor;
    // QMap::value gives an empty map for a skin the answer does not mention.
    if (const auto l = co_await std::move(links)) facts.links = l->value(skinName);
    co_return facts;
}

QCoro::Task<SettlementCalendar> LiveMarket::settlementCalendar() {
    auto api = _api();
    const QString lang = api->languageCode();
    const Json answer = co_await api->getSettlements();
    co_return liveStore::readAnswer([&answer] { return SettlementCalendar::fromJson(answer); }, lang);
}

// Keeps the currency and the days but drops the account coverage counts; use settlementCalendar
// where those matter.
QCoro::Task<std::pair<QString, QList<SettlementDay>>> LiveMarket::settlements() {
    SettlementCalendar c = co_await settlementCalendar();
    co_return std::make_pair(c.currency, c.days);
}

QCoro::Task<SalesStats> LiveMarket::salesFor(qint64 days) {
    auto api = _api();
    co_return co_await api->getSalesStats(days);
}

QCoro::Task<SalesStats> LiveMarket::salesBetween(QDateTime from, QDateTime to, qint64 days) {
    auto api = _api();
    co_return co_await api->getSalesStats(days, from, to);
}

QCoro::Task<SalesWindow> LiveMarket::salesWindowSince(QDateTime since) {
    const LiveFigures& day = _figures();
    // Whole hours, cut down: 23 h 59 min counts as 23 and is answered from the day's figures
    // already held, with no request. A `since` in the future gives zero or less and takes that
    // path too.
    const qint64 hours = since.secsTo(day.now()) / 3600;
    SalesWindow out;
    if (hours < 24) {
        out.recent = day.recentSales;
        // Totals stay unset until the day's count is known. Once it is, a missing profit or
        // revenue is given as 0.
        if (day.daySold) {
            out.totals = SalesWindowTotals{*day.daySold, day.dayCurrency, day.dayProfitMinor.value_or(0),
                                           day.dayRevenueMinor.value_or(0)};
        }
        out.window = std::chrono::hours(24);
        co_return out;
    }
    // Hours are rounded up to whole days: 25 gives 48 / 24 = 2, 48 gives 71 / 24 = 2 and 49 gives
    // 3. The result is capped at 30.
    const qint64 days = std::clamp<qint64>((hours + 23) / 24, 1, 30);
    // Copied before the await, since the store's figures can change while the request runs.
    const QString wanted = day.dayCurrency;
    const SalesStats stats = co_await salesFor(days);
    std::optional<CurrencyTotal> total;
    for (const CurrencyTotal& t : stats.totals) {
        if (t.currency == wanted) {
            total = t;
            break;
        }
    }
    // The fallback may be in another currency, so readers must take the currency from the totals
    // and not assume the day's.
    if (!total) total = LiveFigures::mainTotal(stats.totals);
    if (total) out.totals = SalesWindowTotals{total->count, total->currency, total->totalNetProfit, total->totalRevenue};
    out.recent = stats.recent;
    // Tells the period really asked for, not the one wanted: for a `since` 40 days back it is 720
    // hours.
    out.window = std::chrono::hours(24 * days);
    co_return out;
}

QCoro::Task<std::optional<PortfolioTotal>> LiveMarket::portfolioTotal() {
    auto api = _api();
    const PortfolioAnswer answer = co_await api->getPortfolio();
    for (const PortfolioTotal& t : answer.totals) {
        if (t.currency == QLatin1String("RUB")) co_return t;
    }
    // With no rouble total the first one listed is used, so the caller must read its currency.
    if (!answer.totals.empty()) co_return answer.totals.front();
    co_return std::nullopt;
}

QCoro::Task<std::vector<PortfolioSnapshotPoint>> LiveMarket::portfolioHistory() {
    auto api = _api();
    co_return co_await api->getPortfolioHistory(30);
}

// These four hand over the answer as raw JSON, and a failure reaches the caller.
QCoro::Task<Json> LiveMarket::stockMoney() { co_return co_await readJson(QStringLiteral("/accounts/stock-money")); }
QCoro::Task<Json> LiveMarket::totalMoney() { co_return co_await readJson(QStringLiteral("/accounts/total-money")); }
QCoro::Task<Json> LiveMarket::myVenues() { co_return co_await readJson(QStringLiteral("/accounts/my-venues")); }
QCoro::Task<Json> LiveMarket::marketSlow() { co_return co_await readJson(QStringLiteral("/accounts/market-slow")); }

QCoro::Task<std::optional<Json>> LiveMarket::transferUsual(qint64 amountMinor, QString currency) {
    try {
        auto api = _api();
        ApiClient::Query q = oneQuery("currency", currency);
        q.append({QStringLiteral("amountMinor"), QString::number(amountMinor)});
        QCoro::Task<Json> asked = api->getJson(QStringLiteral("/accounts/transfer-usual"), std::move(q));
        // The limit is a public field, 3 seconds unless changed. Anything thrown by the request or
        // by the wait ends as none.
        co_return co_await liveStore::within(std::move(asked), transferUsualLimit);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<WhyNotSelling>> LiveMarket::whyNotSelling(QString skinName) {
    try {
        auto api = _api();
        co_return co_await api->getWhyNotSelling(std::move(skinName));
    } catch (...) {
        co_return std::nullopt;
    }
}

// Unlike whyNotSelling, a failure here is passed on, so the caller learns that the watch was not
// set.
QCoro::Task<> LiveMarket::watch(QString skinName, double minPercent) {
    auto api = _api();
    co_await api->watchSkin(std::move(skinName), minPercent);
}

QCoro::Task<> LiveMarket::dismissIssue(Json issue) {
    auto api = _api();
    const Json none = Json::object();
    // A value that is not an object is read as an empty one, and the request goes out with all
    // three fields unset. `none` is a named local because the reference must stay valid until the
    // fields are read.
    const Json& i = issue.is_object() ? issue : none;
    co_await api->dismissHealthIssue(issueText(i, "accountId"), issueText(i, "assetId"), issueText(i, "type"));
}

}  // namespace quandrel
