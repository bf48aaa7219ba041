// Market knowledge under "/items": the buy recommendations, the skins board, price histories,
// the market's listings and moves, the Steam price and arbitrage, the venue scorecard, the price
// wars and the skins bought on Lis-skins.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "models/record_readers.h"
#include "services/api_client.h"

namespace quandrel {
namespace {

Json marketWholeAnswer(const Json& o) { return o; }

// One key and its value; built outside the coroutines, whose compiler mishandles braced lists.
ApiClient::Query marketQuery(const char* key, const QString& value) {
    ApiClient::Query q;
    q.append({QString::fromLatin1(key), value});
    return q;
}

// A real as the server reads it: the shortest decimal that reads back to the same value, with
// ".0" on whole numbers.
QString buyQueryReal(double value) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    QString out = QString::fromLatin1(text, result.ptr - text);
    if (!out.contains(QLatin1Char('.'))) out += QStringLiteral(".0");
    return out;
}

// A set of names: sorted by code unit, each once, joined with ",".
QString buyQuerySet(QStringList names) {
    names.sort(Qt::CaseSensitive);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names.join(QLatin1Char(','));
}

ApiClient::Query buyRecommendationsQuery(qint64 limit, const ApiClient::BuyFilters& f) {
    ApiClient::Query q;
    const auto real = [&q](const char* key, const std::optional<double>& value) {
        // A value that is no number filters nothing.
        if (value && std::isfinite(*value)) q.append({QString::fromLatin1(key), buyQueryReal(*value)});
    };
    const auto set = [&q](const char* key, const QStringList& names) {
        if (!names.isEmpty()) q.append({QString::fromLatin1(key), buyQuerySet(names)});
    };
    const auto flag = [&q](const char* key, bool on) {
        if (on) q.append({QString::fromLatin1(key), QStringLiteral("1")});
    };
    const auto text = [&q](const char* key, const std::optional<QString>& value) {
        if (!value) return;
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

QCoro::Task<BuyRecommendationsResult> ApiClient::getBuyRecommendations(qint64 limit) {
    BuyFilters defaults;
    co_return co_await getBuyRecommendations(limit, std::move(defaults));
}

QCoro::Task<BuyRecommendationsResult> ApiClient::getBuyRecommendations(qint64 limit, BuyFilters filters) {
    HttpRequest req =
        request("GET", QStringLiteral("/items/buy-recommendations"), buyRecommendationsQuery(limit, filters));
    co_return co_await run(std::move(req), readBuyRecommendations);
}

QCoro::Task<SkinBoard> ApiClient::getSkinBoard() {
    co_return co_await run(request("GET", QStringLiteral("/items/board")), readSkinBoard);
}

QCoro::Task<Json> ApiClient::getSkinCopies(QString marketHashName) {
    HttpRequest req = request("GET", QStringLiteral("/items/board/copies"), marketQuery("marketHashName", marketHashName));
    co_return co_await run(std::move(req), marketWholeAnswer);
}

QCoro::Task<PriceHistory> ApiClient::getPriceHistory(QString hashName, qint64 days) {
    Query q = marketQuery("hashName", hashName);
    q.append({QStringLiteral("days"), QString::number(days)});
    co_return co_await run(request("GET", QStringLiteral("/items/price-history"), std::move(q)),
                           readPriceHistoryAnswer);
}

QCoro::Task<MarketPrice> ApiClient::getMarketPrice(QString accountId, QStringList excludeAccountIds, QString hashName) {
    Query q = marketQuery("accountId", accountId);
    q.append({QStringLiteral("hashName"), hashName});
    if (!excludeAccountIds.isEmpty()) q.append({QStringLiteral("excludeAccountIds"), excludeAccountIds.join(QLatin1Char(','))});
    co_return co_await run(request("GET", QStringLiteral("/items/market-price"), std::move(q)), readMarketPriceAnswer);
}

QCoro::Task<MarketTrends> ApiClient::getMarketTrends() {
    co_return co_await run(request("GET", QStringLiteral("/items/market-trends")), readMarketTrendsAnswer);
}

QCoro::Task<SteamMarketPrice> ApiClient::getSteamMarketPrice(QString marketHashName) {
    Query q = marketQuery("marketHashName", marketHashName);
    q.append({QStringLiteral("currency"), QStringLiteral("RUB")});
    co_return co_await run(request("GET", QStringLiteral("/items/steam-market-price"), std::move(q)),
                           readSteamMarketPriceAnswer);
}

QCoro::Task<Json> ApiClient::getSteamArbitrage() {
    co_return co_await run(request("GET", QStringLiteral("/items/steam-arbitrage")), marketWholeAnswer);
}

QCoro::Task<Json> ApiClient::getPriceWars() {
    co_return co_await run(request("GET", QStringLiteral("/items/price-wars")), marketWholeAnswer);
}

QCoro::Task<CrossAccountArbitrage> ApiClient::getCrossAccountArbitrage() {
    co_return co_await run(request("GET", QStringLiteral("/items/cross-account-arbitrage")),
                           readCrossAccountArbitrageAnswer);
}

QCoro::Task<VenueScorecard> ApiClient::getVenueScorecard() {
    co_return co_await run(request("GET", QStringLiteral("/items/venue-scorecard")), readVenueScorecard);
}

QCoro::Task<QStringList> ApiClient::lisPurchasesSince(QDateTime since) {
    auto self = shared_from_this();
    HttpRequest req = request("GET", QStringLiteral("/items/lis-purchases"), marketQuery("since", writeIsoTime(since)));
    const HttpResponse response = co_await _http->fetch(std::move(req));
    const Json* answer = response.jsonObject();
    if (!answer) throw JsonReadError("the answer is not a JSON object");
    co_return readLisPurchasesAnswer(*answer);
}

}  // namespace quandrel
