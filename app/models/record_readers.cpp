/*
 * Gives each server answer one reader function that turns its JSON into a typed record, and lists
 * readers in a table. Every reader goes through familyRead, which checks that the answer is an
 * object, runs the record's own read and turns standard exceptions into JsonReadError. The table
 * in recordFamilies pairs a name and a path with familyEntry, which runs a reader and drops its
 * result. A caller of a reader gets the record, while a walk over the table learns only whether
 * the read threw.
 */
#include "models/record_readers.h"

#include <new>

namespace quandrel {
namespace {
// Any failure of the JSON library becomes the reading error, so callers catch one type.
template <class Read>
auto familyRead(const Json& answer, Read read) -> decltype(read(answer)) {
    // Refuses a list, a bare value or null before any key is looked up. It stands outside the try
    // block, so this error goes straight to the caller.
    if (!answer.is_object()) throw JsonReadError("the answer is not an object");
    try {
        // The return type is whatever read gives, so one helper serves records, vectors and
        // optionals alike.
        return read(answer);
    } catch (const JsonReadError&) {
        // Handlers are tried in order. This one comes first so that an error raised by the
        // record's own reader keeps its message and is not wrapped again.
        throw;
    } catch (const Json::exception& e) {
        // The library's exceptions derive from std::exception, so this handler has to stand above
        // the general one to be reached.
        throw JsonReadError(e.what());
    } catch (const std::bad_alloc&) {
        // Also a std::exception, so it too must precede the last handler. It gets a fixed text
        // because what() of bad_alloc says nothing about the answer.
        throw JsonReadError("the answer is too large");
    } catch (const std::exception& e) {
        // Takes the rest of the standard exceptions, such as a std::length_error from a container.
        // Something thrown that is not a std::exception still passes through unchanged.
        throw JsonReadError(e.what());
    }
}

// The reader is a template argument, not a call argument, so each one yields its own plain
// function taking a Json and returning nothing. That gives readers with different return types one
// shared signature that fits in the table. The record is built and thrown away; an exception from
// the reader goes on to the caller.
template <auto Reader>
void familyEntry(const Json& answer) {
    (void)Reader(answer);
}

// The demo account whose history the table reads keeps roubles.
std::vector<CheckoutHistoryEntry> readRoubleCheckoutHistory(const Json& answer) {
    // familyEntry calls its reader with the answer alone, while readCheckoutHistoryAnswer also
    // wants a currency. This wrapper fixes that second argument so the history can have a row in
    // the table.
    return readCheckoutHistoryAnswer(answer, QStringLiteral("RUB"));
}
}  // namespace

// ---- buy recommendations and the skins board ----
BuyRecommendationsResult readBuyRecommendations(const Json& a) { return familyRead(a, BuyRecommendationsResult::fromJson); }
// The fromJson functions are passed by name. A second overload of one would leave the template
// unable to pick, so a new way of reading a record needs a name of its own, as PortfolioRisk does
// with fromAnswer.
SkinBoard readSkinBoard(const Json& a) { return familyRead(a, SkinBoard::fromJson); }
VenueScorecard readVenueScorecard(const Json& a) { return familyRead(a, VenueScorecard::fromJson); }

// ---- money, portfolio, sales and reports ----
PortfolioAnswer readPortfolioAnswer(const Json& a) { return familyRead(a, PortfolioAnswer::fromJson); }
// Uses fromAnswer because the figures sit under a risk key. An answer without it is a valid read
// that gives nullopt, so callers must tell that apart from the JsonReadError of a malformed risk
// object.
std::optional<PortfolioRisk> readPortfolioRiskAnswer(const Json& a) { return familyRead(a, PortfolioRisk::fromAnswer); }
StuckStockReport readStuckStockAnswer(const Json& a) { return familyRead(a, StuckStockReport::fromJson); }
CraftRecommendations readCraftsAnswer(const Json& a) { return familyRead(a, CraftRecommendations::fromJson); }
SalesStats readSalesStatsAnswer(const Json& a) { return familyRead(a, SalesStats::fromJson); }
SalesHistoryPage readSalesHistoryAnswer(const Json& a) { return familyRead(a, SalesHistoryPage::fromJson); }
SalesChart readSalesChartAnswer(const Json& a) { return familyRead(a, SalesChart::fromJson); }
// Overview requires no key, so an empty object reads as a summary in RUB with zeros and empty
// optionals. A successful read is therefore no sign that the server sent any figures.
Overview readOverviewAnswer(const Json& a) { return familyRead(a, Overview::fromJson); }
BusinessReport readBusinessAnswer(const Json& a) { return familyRead(a, BusinessReport::fromJson); }
LossCauseReport readLossCausesAnswer(const Json& a) { return familyRead(a, LossCauseReport::fromJson); }
PnlByAccount readPnlByAccountAnswer(const Json& a) { return familyRead(a, PnlByAccount::fromJson); }
WhatIfSell readWhatIfSellAnswer(const Json& a) { return familyRead(a, WhatIfSell::fromJson); }
ChallengerShadow readChallengerShadowAnswer(const Json& a) { return familyRead(a, ChallengerShadow::fromJson); }
TradeRoundsReport readTradeRoundsAnswer(const Json& a) { return familyRead(a, TradeRoundsReport::fromJson); }
PerformanceReport readPerformanceAnswer(const Json& a) { return familyRead(a, PerformanceReport::fromJson); }
TaxReport readTaxReportAnswer(const Json& a) { return familyRead(a, TaxReport::fromJson); }
ServiceFeeStatement readServiceFeeAnswer(const Json& a) { return familyRead(a, ServiceFeeStatement::fromJson); }
// A schedule that does not read is left out inside OracleSchedules, so no error reaches familyRead
// for it and the list may be shorter than what was sent.
OracleSchedules readOracleSchedulesAnswer(const Json& a) { return familyRead(a, OracleSchedules::fromJson); }
OracleMisses readOracleMissesAnswer(const Json& a) { return familyRead(a, OracleMisses::fromJson); }

// ---- decision and capital analytics ----
DecisionReport readDecisionReportAnswer(const Json& a) { return familyRead(a, DecisionReport::fromJson); }
CapitalPlan readCapitalPlanAnswer(const Json& a) { return familyRead(a, CapitalPlan::fromJson); }
ElasticityReport readElasticityAnswer(const Json& a) { return familyRead(a, ElasticityReport::fromJson); }
RestockReport readRestockAnswer(const Json& a) { return familyRead(a, RestockReport::fromJson); }
// Passes a free function instead of a static member; familyRead needs only something callable with
// a Json. The result is the bare vector of rows, with no record around it.
std::vector<CrossMarketRow> readCrossMarketAnswer(const Json& a) { return familyRead(a, crossMarketRowsOf); }
std::vector<SkinCompletion> readFailingSkinsAnswer(const Json& a) { return familyRead(a, failingSkinsOf); }
PricingLosses readPricingLossesAnswer(const Json& a) { return familyRead(a, PricingLosses::fromJson); }

// ---- the team workspace, people and administration ----
TeamOverview readTeamOverviewAnswer(const Json& a) { return familyRead(a, TeamOverview::fromJson); }
TaskDetail readTeamTaskAnswer(const Json& a) { return familyRead(a, TaskDetail::fromJson); }
ProposalDetail readTeamProposalAnswer(const Json& a) { return familyRead(a, ProposalDetail::fromJson); }
FileDiff readTeamProposalDiffAnswer(const Json& a) { return familyRead(a, FileDiff::fromJson); }
PeopleList readPeopleAnswer(const Json& a) { return familyRead(a, PeopleList::fromJson); }
CollaboratorList readCollaboratorsAnswer(const Json& a) { return familyRead(a, CollaboratorList::fromJson); }
AdminUsers readAdminUsersAnswer(const Json& a) { return familyRead(a, AdminUsers::fromJson); }
ServiceFeeConfig readAdminServiceFeeAnswer(const Json& a) { return familyRead(a, ServiceFeeConfig::fromJson); }
WinBackReport readWinBackAnswer(const Json& a) { return familyRead(a, WinBackReport::fromJson); }
// This reader has no row in recordFamilies, so code that walks the table does not run it.
WinBackSent readWinBackSentAnswer(const Json& a) { return familyRead(a, WinBackSent::fromJson); }
HeartbeatReport readHeartbeatsAnswer(const Json& a) { return familyRead(a, HeartbeatReport::fromJson); }
RateLimitStats readRateLimitAnswer(const Json& a) { return familyRead(a, RateLimitStats::fromJson); }
ReferralStats readReferralStatsAnswer(const Json& a) { return familyRead(a, ReferralStats::fromJson); }
AuditLog readAuditLogAnswer(const Json& a) { return familyRead(a, AuditLog::fromJson); }
BlacklistedBuyers readBlacklistedBuyersAnswer(const Json& a) { return familyRead(a, BlacklistedBuyers::fromJson); }
// ---- accounts, Steam and items ----
BalancesAnswer readBalancesAnswer(const Json& a) { return familyRead(a, BalancesAnswer::fromJson); }
HealthSummary readHealthAnswer(const Json& a) { return familyRead(a, HealthSummary::fromJson); }
// The record type itself turns the whole answer into a vector here, so the reader names no key.
std::vector<SetupGap> readSetupGapsAnswer(const Json& a) { return familyRead(a, SetupGap::listFromAnswer); }
std::vector<SteamSetupView> readSteamSetupsAnswer(const Json& a) { return familyRead(a, SteamSetupView::listFrom); }
std::vector<PendingConfirmation> readConfirmationsAnswer(const Json& a) {
    return familyRead(a, PendingConfirmation::listFromAnswer);
}
std::vector<CheckoutHistoryEntry> readCheckoutHistoryAnswer(const Json& a, const QString& accountCurrency) {
    // familyRead passes a single argument, so the currency travels in the capture. Capturing by
    // reference is enough because the lambda runs and ends before this function returns.
    return familyRead(a, [&accountCurrency](const Json& o) {
        return CheckoutHistoryEntry::listFromAnswer(o, accountCurrency);
    });
}
std::vector<LogEntry> readLogsAnswer(const Json& a) {
    // With no record for the whole answer, the lambda names the list key itself. The list is
    // required, so an answer without logs throws instead of giving an empty vector.
    return familyRead(a, [](const Json& o) { return jr::reqListOf<LogEntry>(o, "logs"); });
}
std::vector<InventoryGroup> readInventoryAnswer(const Json& a) {
    return familyRead(a, [](const Json& o) { return jr::reqListOf<InventoryGroup>(o, "items"); });
}
std::vector<TrackedItem> readTrackedItemsAnswer(const Json& a) {
    // The key items is shared with the inventory and stale listing readers. The key alone
    // therefore cannot show that an answer reached the wrong reader; only the element type's own
    // checks can.
    return familyRead(a, [](const Json& o) { return jr::reqListOf<TrackedItem>(o, "items"); });
}
std::vector<PortfolioSnapshotPoint> readPortfolioHistoryAnswer(const Json& a) {
    return familyRead(a, PortfolioSnapshotPoint::listFromAnswer);
}
PriceHistory readPriceHistoryAnswer(const Json& a) { return familyRead(a, PriceHistory::fromJson); }
std::vector<Conversation> readConversationsAnswer(const Json& a) {
    return familyRead(a, [](const Json& o) { return jr::reqListOf<Conversation>(o, "conversations"); });
}

// ---- market data and sales analytics ----
MarketPrice readMarketPriceAnswer(const Json& a) { return familyRead(a, MarketPrice::fromJson); }
MarketTrends readMarketTrendsAnswer(const Json& a) { return familyRead(a, MarketTrends::fromJson); }
SteamMarketPrice readSteamMarketPriceAnswer(const Json& a) { return familyRead(a, SteamMarketPrice::fromJson); }
CrossAccountArbitrage readCrossAccountArbitrageAnswer(const Json& a) {
    return familyRead(a, CrossAccountArbitrage::fromJson);
}
QStringList readLisPurchasesAnswer(const Json& a) { return familyRead(a, lisPurchaseNames); }
SalesHeatmap readSalesHeatmapAnswer(const Json& a) { return familyRead(a, SalesHeatmap::fromJson); }
std::vector<StaleListingGroup> readStaleListingsAnswer(const Json& a) {
    return familyRead(a, [](const Json& o) { return jr::reqListOf<StaleListingGroup>(o, "items"); });
}
StrategyBenchmark readStrategyBenchmarkAnswer(const Json& a) { return familyRead(a, StrategyBenchmark::fromJson); }
StrategyInsights readStrategyInsightsAnswer(const Json& a) { return familyRead(a, StrategyInsights::fromJson); }
std::optional<LiquidityForecast> readLiquidityForecastAnswer(const Json& a) {
    // fromAnswer gives an optional, so a caller has to handle a read that succeeds without a
    // forecast as well as one that throws.
    return familyRead(a, LiquidityForecast::fromAnswer);
}
ForecastScore readForecastScoreAnswer(const Json& a) { return familyRead(a, ForecastScore::fromJson); }

const std::vector<RecordFamily>& recordFamilies() {
    // A function-local static is built on the first call, once even when threads race for it, and
    // lives to the end of the program. That is why a reference can be returned and why callers may
    // keep it. The rows are written by hand: a new reader reaches the table only when a row is
    // added here. Some paths carry fixed ids, and query values are written plainly, with the
    // spaces and the bar in AK-47 | Redline (Field-Tested) left unencoded.
    static const std::vector<RecordFamily> families{
        // ---- buy recommendations and the skins board ----
        {"buyRecommendations", "/items/buy-recommendations", familyEntry<readBuyRecommendations>},
        {"skinBoard", "/items/board", familyEntry<readSkinBoard>},
        {"venueScorecard", "/items/venue-scorecard", familyEntry<readVenueScorecard>},
        // ---- money, portfolio, sales and reports ----
        {"portfolio", "/accounts/portfolio", familyEntry<readPortfolioAnswer>},
        {"portfolioRisk", "/accounts/portfolio/risk", familyEntry<readPortfolioRiskAnswer>},
        {"stuckStock", "/sell-channels/stuck-stock", familyEntry<readStuckStockAnswer>},
        {"crafts", "/items/craft-recommendations", familyEntry<readCraftsAnswer>},
        {"salesStats", "/accounts/sales/stats", familyEntry<readSalesStatsAnswer>},
        {"salesHistory", "/accounts/sales/history", familyEntry<readSalesHistoryAnswer>},
        {"salesChart", "/items/sales-chart?marketHashName=AK-47 | Redline (Field-Tested)&period=week", familyEntry<readSalesChartAnswer>},
        {"overview", "/accounts/overview", familyEntry<readOverviewAnswer>},
        {"business", "/accounts/business", familyEntry<readBusinessAnswer>},
        {"lossCauses", "/accounts/loss-causes", familyEntry<readLossCausesAnswer>},
        {"pnlByAccount", "/accounts/pnl-by-account", familyEntry<readPnlByAccountAnswer>},
        {"whatIfSell", "/accounts/what-if-sell", familyEntry<readWhatIfSellAnswer>},
        {"challengerShadow", "/admin/challenger/shadow", familyEntry<readChallengerShadowAnswer>},
        {"tradeRounds", "/accounts/trade-rounds", familyEntry<readTradeRoundsAnswer>},
        {"performance", "/accounts/performance", familyEntry<readPerformanceAnswer>},
        {"taxReport", "/accounts/sales/tax-report", familyEntry<readTaxReportAnswer>},
        {"serviceFee", "/accounts/service-fee", familyEntry<readServiceFeeAnswer>},
        {"oracleSchedules", "/oracle/schedules", familyEntry<readOracleSchedulesAnswer>},
        {"oracleMisses", "/oracle/misses", familyEntry<readOracleMissesAnswer>},
        // ---- decision and capital analytics ----
        {"decisions", "/accounts/decisions", familyEntry<readDecisionReportAnswer>},
        {"capitalPlan", "/accounts/capital", familyEntry<readCapitalPlanAnswer>},
        {"elasticity", "/accounts/elasticity", familyEntry<readElasticityAnswer>},
        {"restock", "/accounts/restock", familyEntry<readRestockAnswer>},
        {"crossMarket", "/accounts/cross-market", familyEntry<readCrossMarketAnswer>},
        {"failingSkins", "/accounts/buyers", familyEntry<readFailingSkinsAnswer>},
        {"pricingLosses", "/accounts/pricing-losses", familyEntry<readPricingLossesAnswer>},
        // ---- the team workspace, people and administration ----
        {"teamOverview", "/team/overview", familyEntry<readTeamOverviewAnswer>},
        {"teamTask", "/team/tasks/53", familyEntry<readTeamTaskAnswer>},
        {"teamProposal", "/team/proposals/44", familyEntry<readTeamProposalAnswer>},
        {"teamProposalDiff", "/team/proposals/44/diff", familyEntry<readTeamProposalDiffAnswer>},
        {"people", "/messages/people", familyEntry<readPeopleAnswer>},
        {"collaborators", "/accounts/collaborators", familyEntry<readCollaboratorsAnswer>},
        {"adminUsers", "/admin/users", familyEntry<readAdminUsersAnswer>},
        {"adminServiceFee", "/admin/service-fee", familyEntry<readAdminServiceFeeAnswer>},
        {"winBack", "/admin/win-back", familyEntry<readWinBackAnswer>},
        {"heartbeats", "/admin/heartbeats", familyEntry<readHeartbeatsAnswer>},
        {"rateLimit", "/accounts/acc-7f3a-main/rate-limit-stats", familyEntry<readRateLimitAnswer>},
        {"referralStats", "/auth/referral-stats", familyEntry<readReferralStatsAnswer>},
        {"auditLog", "/accounts/activity", familyEntry<readAuditLogAnswer>},
        {"blacklistedBuyers", "/settings/blacklisted-buyers", familyEntry<readBlacklistedBuyersAnswer>},
        // ---- accounts, Steam and items ----
        {"balances", "/accounts/balances", familyEntry<readBalancesAnswer>},
        {"health", "/accounts/health", familyEntry<readHealthAnswer>},
        {"setupGaps", "/accounts/setup-gaps", familyEntry<readSetupGapsAnswer>},
        {"steamSetups", "/steam-setup/list", familyEntry<readSteamSetupsAnswer>},
        {"steamGuardConfirmations", "/accounts/acc-7f3a-main/steam-guard/confirmations",
         familyEntry<readConfirmationsAnswer>},
        {"checkoutHistory", "/accounts/acc-7f3a-main/checkout-history", familyEntry<readRoubleCheckoutHistory>},
        {"logs", "/accounts/acc-7f3a-main/logs", familyEntry<readLogsAnswer>},
        {"inventory", "/accounts/acc-7f3a-main/inventory", familyEntry<readInventoryAnswer>},
        {"trackedItems", "/items", familyEntry<readTrackedItemsAnswer>},
        {"portfolioHistory", "/accounts/portfolio/history", familyEntry<readPortfolioHistoryAnswer>},
        {"priceHistory", "/items/price-history?hashName=AK-47 | Redline (Field-Tested)&days=7", familyEntry<readPriceHistoryAnswer>},
        {"conversations", "/messages/conversations", familyEntry<readConversationsAnswer>},
        // ---- market data and sales analytics ----
        {"marketPrice", "/items/market-price?hashName=AK-47 | Redline (Field-Tested)", familyEntry<readMarketPriceAnswer>},
        {"marketTrends", "/items/market-trends", familyEntry<readMarketTrendsAnswer>},
        {"steamMarketPrice", "/items/steam-market-price?marketHashName=AK-47 | Redline (Field-Tested)&currency=RUB", familyEntry<readSteamMarketPriceAnswer>},
        {"crossAccountArbitrage", "/items/cross-account-arbitrage", familyEntry<readCrossAccountArbitrageAnswer>},
        {"lisPurchases", "/items/lis-purchases", familyEntry<readLisPurchasesAnswer>},
        {"salesHeatmap", "/items/sales-heatmap", familyEntry<readSalesHeatmapAnswer>},
        {"staleListings", "/items/stale", familyEntry<readStaleListingsAnswer>},
        {"strategyBenchmark", "/items/strategy-benchmark", familyEntry<readStrategyBenchmarkAnswer>},
        {"strategyInsights", "/items/strategy-insights", familyEntry<readStrategyInsightsAnswer>},
        {"liquidityForecast", "/items/liquidity-forecast", familyEntry<readLiquidityForecastAnswer>},
        {"forecastScore", "/items/forecast-score", familyEntry<readForecastScoreAnswer>},
    };
    return families;
}

}  // namespace quandrel
