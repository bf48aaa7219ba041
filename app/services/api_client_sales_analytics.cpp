// How the user's skins sell and how selling strategies compare, under "/items": the sales chart
// and heatmap, unsold listings, the strategy benchmark and insights, liquidity and forecast
// scores, and the craft (trade-up) recommendations with the preparation of one craft.
#include "models/record_readers.h"
#include "services/api_client.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

using namespace apiRoutines;

// Asks the server for one statistic per call and lets a reader function build the typed result
// from the JSON answer. The calls are independent GET requests except for the craft preparation,
// which posts a JSON body. Item names travel as query values or body keys, never in the path, and
// the chart period travels as a word made from its enumerator.
QString chartPeriodName(ChartPeriod period) {
    switch (period) {
    case ChartPeriod::day: return QStringLiteral("day");
    case ChartPeriod::week: return QStringLiteral("week");
    case ChartPeriod::month: return QStringLiteral("month");
    }
    // Reached only when the value matches none of the cases, as a cast from an integer can
    // produce; the chart then shows a week. The switch has no default label, which lets a compiler
    // warn about an enumerator added later.
    return QStringLiteral("week");
}

}  // namespace

QCoro::Task<SalesChart> ApiClient::getSalesChart(QString marketHashName, ChartPeriod period) {
    Query q = queryOf("marketHashName", marketHashName);
    q.append({QStringLiteral("period"), chartPeriodName(period)});
    co_return co_await run(request("GET", QStringLiteral("/items/sales-chart"), std::move(q)), readSalesChartAnswer);
}

QCoro::Task<SalesHeatmap> ApiClient::getSalesHeatmap() {
    co_return co_await run(request("GET", QStringLiteral("/items/sales-heatmap")), readSalesHeatmapAnswer);
}

QCoro::Task<std::vector<StaleListingGroup>> ApiClient::getStaleListings() {
    // The span is fixed here: the query is days=14 for each caller.
    HttpRequest req = request("GET", QStringLiteral("/items/stale"), queryOf("days", QStringLiteral("14")));
    co_return co_await run(std::move(req), readStaleListingsAnswer);
}

QCoro::Task<StrategyBenchmark> ApiClient::getStrategyBenchmark() {
    co_return co_await run(request("GET", QStringLiteral("/items/strategy-benchmark")), readStrategyBenchmarkAnswer);
}

QCoro::Task<StrategyInsights> ApiClient::getStrategyInsights() {
    co_return co_await run(request("GET", QStringLiteral("/items/strategy-insights")), readStrategyInsightsAnswer);
}

// The result may hold no forecast even though the request succeeded, so check it before use.
QCoro::Task<std::optional<LiquidityForecast>> ApiClient::getLiquidityForecast(QString marketHashName) {
    HttpRequest req =
        request("GET", QStringLiteral("/items/liquidity-forecast"), queryOf("marketHashName", marketHashName));
    co_return co_await run(std::move(req), readLiquidityForecastAnswer);
}

QCoro::Task<ForecastScore> ApiClient::getForecastScore() {
    co_return co_await run(request("GET", QStringLiteral("/items/forecast-score")), readForecastScoreAnswer);
}

QCoro::Task<CraftRecommendations> ApiClient::getCraftRecommendations() {
    co_return co_await run(request("GET", QStringLiteral("/items/craft-recommendations")), readCraftsAnswer);
}

QCoro::Task<CraftPrepareResult> ApiClient::craftPrepare(QString accountId, QString collectionName,
                                                         QString marketHashName) {
    // The three arguments are all QString, so swapped ones would compile. The keys below decide
    // which is which; their order does not matter.
    Json body = Json::object();
    body["marketHashName"] = fromQString(marketHashName);
    body["accountId"] = fromQString(accountId);
    body["collectionName"] = fromQString(collectionName);
    co_return co_await run(withBody("POST", QStringLiteral("/items/craft-prepare"), body), CraftPrepareResult::fromJson);
}

}  // namespace quandrel
