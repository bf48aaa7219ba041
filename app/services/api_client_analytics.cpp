// The server's analyses of the bot's own work and of the user's capital under "/accounts",
// and the stuck stock under "/sell-channels". Each is one GET whose query holds only the days.
#include "models/record_readers.h"
#include "services/api_client.h"

namespace quandrel {
namespace {

// Builds a query of one pair with the number in decimal, so 30 becomes days=30. The value is
// written as given, zero and negatives included.
ApiClient::Query analyticsDays(qint64 days) {
    ApiClient::Query q;
    q.append({QStringLiteral("days"), QString::number(days)});
    return q;
}

}  // namespace

// The period is fixed at 60 days, unlike the next three reports, where the caller passes it.
QCoro::Task<DecisionReport> ApiClient::getDecisionReport() {
    HttpRequest req = request("GET", QStringLiteral("/accounts/decisions"), analyticsDays(60));
    co_return co_await run(std::move(req), readDecisionReportAnswer);
}

QCoro::Task<CapitalPlan> ApiClient::getCapitalPlan(qint64 days) {
    HttpRequest req = request("GET", QStringLiteral("/accounts/capital"), analyticsDays(days));
    co_return co_await run(std::move(req), readCapitalPlanAnswer);
}

QCoro::Task<ElasticityReport> ApiClient::getElasticity(qint64 days) {
    HttpRequest req = request("GET", QStringLiteral("/accounts/elasticity"), analyticsDays(days));
    co_return co_await run(std::move(req), readElasticityAnswer);
}

QCoro::Task<RestockReport> ApiClient::getRestock(qint64 days) {
    HttpRequest req = request("GET", QStringLiteral("/accounts/restock"), analyticsDays(days));
    co_return co_await run(std::move(req), readRestockAnswer);
}

// Sends no query, so the request names no period at all; getStuckStock does the same.
QCoro::Task<std::vector<CrossMarketRow>> ApiClient::getCrossMarket() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/cross-market")), readCrossMarketAnswer);
}

// Asks the buyers path for a fixed 30 days, and readFailingSkinsAnswer turns that answer into the
// list of skins.
QCoro::Task<std::vector<SkinCompletion>> ApiClient::getFailingSkins() {
    HttpRequest req = request("GET", QStringLiteral("/accounts/buyers"), analyticsDays(30));
    co_return co_await run(std::move(req), readFailingSkinsAnswer);
}

QCoro::Task<PricingLosses> ApiClient::getPricingLosses() {
    // Fixed at 7 days, the shortest of the fixed periods here, so these figures cover a different
    // span than the 60 days of getDecisionReport.
    HttpRequest req = request("GET", QStringLiteral("/accounts/pricing-losses"), analyticsDays(7));
    co_return co_await run(std::move(req), readPricingLossesAnswer);
}

QCoro::Task<StuckStockReport> ApiClient::getStuckStock() {
    co_return co_await run(request("GET", QStringLiteral("/sell-channels/stuck-stock")), readStuckStockAnswer);
}

}  // namespace quandrel
