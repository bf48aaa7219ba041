// Market knowledge under "/items": the buy recommendations, the skins board, price histories,
// the market's listings and moves, the Steam price and arbitrage, the venue scorecard, the price
// wars and the skins bought on Lis-skins.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "models/record_readers.h"
#include "services/api_client.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

using namespace apiRoutines;

// A set of names: sorted by code unit, each once, joined with ",".
QString buyQuerySet(QStringList names) {
    // Sorting has to come first, because std::unique removes repeats only where they are
    // neighbours: b, a, b becomes a, b, b and then "a,b". The list is a copy, so the caller's
    // order is untouched, and equal sets give the same text.
    names.sort(Qt::CaseSensitive);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names.join(QLatin1Char(','));
}

// Sort and limit are sent in any case; the other filters appear only when they are set. The order
// of the calls below is the order in the query, so a minUnitCost of 2.5 with onlyRising alone
// gives sort, minUnitCost, onlyRising, limit.
ApiClient::Query buyRecommendationsQuery(qint64 limit, const ApiClient::BuyFilters& f) {
    ApiClient::Query q;
    const auto real = [&q](const char* key, const std::optional<double>& value) {
        // A value that is no number filters nothing.
        if (value && std::isfinite(*value)) q.append({QString::fromLatin1(key), queryRealText(*value)});
    };
    // An empty list leaves the filter out and so means "no restriction", not "match nothing".
    const auto set = [&q](const char* key, const QStringList& names) {
        if (!names.isEmpty()) q.append({QString::fromLatin1(key), buyQuerySet(names)});
    };
    // A flag that is off is not sent at all, the same convention as forceFlag uses.
    const auto flag = [&q](const char* key, bool on) {
        if (on) q.append({QString::fromLatin1(key), QStringLiteral("1")});
    };
    const auto text = [&q](const char* key, const std::optional<QString>& value) {
        if (!value) return;
        // Trimming comes before the test, so a search of spaces filters nothing, and a real one is
        // sent without the spaces around it.
        const QString trimmed = value->trimmed();
        if (!trimmed.isEmpty()) q.append({QString::fromLatin1(key), trimmed});
    };
    q.append({QStringLiteral("sort"), f.sort});
    real("minProfitPerCopy", f.minProfitPerCopy);
    real("minUnitCost", f.minUnitCost);
    real("maxUnitCost", f.maxUnitCost);
    real("minSalesPerWeek", f.minSalesPerWeek);
    real("minProfitPercent", f.minProfitPercent);
    set("rarities", f.rarities);
    set("venues", f.venues);
    flag("onlyRising", f.onlyRising);
    flag("excludeTracked", f.excludeTracked);
    flag("excludeSpiked", f.excludeSpiked);
    flag("onlyPump", f.onlyPump);
    flag("onlySwap", f.onlySwap);
    flag("onlyFlip", f.onlyFlip);
    flag("onlyCycle", f.onlyCycle);
    flag("noSweep", f.noSweep);
    q.append({QStringLiteral("limit"), QString::number(limit)});
    set("kinds", f.kinds);
    text("search", f.search);
    flag("onlyWatched", f.onlyWatched);
    text("collection", f.collection);
    flag("verify", f.verify);
    return q;
}

}  // namespace

// Passing a BuyFilters as second argument selects the other overload, so this does not call
// itself. Any value that BuyFilters presets still reaches the query.
QCoro::Task<BuyRecommendationsResult> ApiClient::getBuyRecommendations(qint64 limit) {
    BuyFilters defaults;
    co_return co_await getBuyRecommendations(limit, std::move(defaults));
}

QCoro::Task<BuyRecommendationsResult> ApiClient::getBuyRecommendations(qint64 limit, BuyFilters filters) {
    HttpRequest req =
        request("GET", QStringLiteral("/items/buy-recommendations"), buyRecommendationsQuery(limit, filters));
    // The query is complete before the first wait, so the filters are not needed once the request
    // is on its way.
    co_return co_await run(std::move(req), readBuyRecommendations);
}

QCoro::Task<SkinBoard> ApiClient::getSkinBoard() {
    co_return co_await run(request("GET", QStringLiteral("/items/board")), readSkinBoard);
}

QCoro::Task<Json> ApiClient::getSkinCopies(QString marketHashName) {
    HttpRequest req = request("GET", QStringLiteral("/items/board/copies"), queryOf("marketHashName", marketHashName));
    co_return co_await run(std::move(req), wholeAnswer);
}

// The days are written as a plain number: 0 goes out as "0" and not as "all".
QCoro::Task<PriceHistory> ApiClient::getPriceHistory(QString hashName, qint64 days) {
    Query q = queryOf("hashName", hashName);
    q.append({QStringLiteral("days"), QString::number(days)});
    co_return co_await run(request("GET", QStringLiteral("/items/price-history"), std::move(q)),
                           readPriceHistoryAnswer);
}

QCoro::Task<MarketPrice> ApiClient::getMarketPrice(QString accountId, QStringList excludeAccountIds, QString hashName) {
    Query q = queryOf("accountId", accountId);
    q.append({QStringLiteral("hashName"), hashName});
    // The ids are joined in the order given, without the sorting and removal of repeats that
    // buyQuerySet does, and the parameter is left out when there are none.
    if (!excludeAccountIds.isEmpty()) q.append({QStringLiteral("excludeAccountIds"), excludeAccountIds.join(QLatin1Char(','))});
    co_return co_await run(request("GET", QStringLiteral("/items/market-price"), std::move(q)), readMarketPriceAnswer);
}

QCoro::Task<MarketTrends> ApiClient::getMarketTrends() {
    co_return co_await run(request("GET", QStringLiteral("/items/market-trends")), readMarketTrendsAnswer);
}

QCoro::Task<SteamMarketPrice> ApiClient::getSteamMarketPrice(QString marketHashName) {
    Query q = queryOf("marketHashName", marketHashName);
    // The currency is fixed to roubles and is not the caller's choice.
    q.append({QStringLiteral("currency"), QStringLiteral("RUB")});
    co_return co_await run(request("GET", QStringLiteral("/items/steam-market-price"), std::move(q)),
                           readSteamMarketPriceAnswer);
}

QCoro::Task<Json> ApiClient::getSteamArbitrage() {
    co_return co_await run(request("GET", QStringLiteral("/items/steam-arbitrage")), wholeAnswer);
}

QCoro::Task<Json> ApiClient::getPriceWars() {
    co_return co_await run(request("GET", QStringLiteral("/items/price-wars")), wholeAnswer);
}

QCoro::Task<CrossAccountArbitrage> ApiClient::getCrossAccountArbitrage() {
    co_return co_await run(request("GET", QStringLiteral("/items/cross-account-arbitrage")),
                           readCrossAccountArbitrageAnswer);
}

QCoro::Task<VenueScorecard> ApiClient::getVenueScorecard() {
    co_return co_await run(request("GET", QStringLiteral("/items/venue-scorecard")), readVenueScorecard);
}

QCoro::Task<QStringList> ApiClient::lisPurchasesSince(QDateTime since) {
    // The client is used directly below through _http, so it has to stay alive over the wait; this
    // pointer in the frame sees to that.
    auto self = shared_from_this();
    HttpRequest req = request("GET", QStringLiteral("/items/lis-purchases"), queryOf("since", writeIsoTime(since)));
    // The fetch is awaited directly and not through run, so its exceptions reach the caller as
    // they are, and the answer has to be checked by hand below.
    const HttpResponse response = co_await _http->fetch(std::move(req));
    // The pointer leads into the response, which must therefore stay a named local until the
    // reading is done. It is null for anything but a JSON object, a bare list included.
    const Json* answer = response.jsonObject();
    if (!answer) throw JsonReadError("the answer is not a JSON object");
    co_return readLisPurchasesAnswer(*answer);
}

}  // namespace quandrel
