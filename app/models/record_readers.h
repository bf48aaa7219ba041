/*
 * Declares the entry points that turn a server answer, already held as Json, into a typed record
 * returned by value. Each reader is a free function that borrows the answer by const reference, so
 * this interface sets no order of calls. Failure travels as a JsonReadError and not in the return
 * value, so an empty list or empty optional is a result in its own right. The table from
 * recordFamilies gives generic code one signature over readers whose return types differ.
 */
#pragma once
// One road in per answer family: each function reads a whole server answer into its record and
// throws nothing but JsonReadError, whatever JSON it is given. The table lists every family with
// the GET path its demo answer sits under, for the tests that read every demo answer and the
// fuzz targets that feed every family.
#include <optional>
#include <vector>

#include "models/admin_records.h"
#include "models/admin_users.h"
#include "models/balance_records.h"
#include "models/business_report.h"
#include "models/buy_recommendations.h"
#include "models/collaborator_records.h"
#include "models/conversation.h"
#include "models/craft_records.h"
#include "models/decision_records.h"
#include "models/health_records.h"
#include "models/history_records.h"
#include "models/item_records.h"
#include "models/log_entry.h"
#include "models/market_records.h"
#include "models/money_insights.h"
#include "models/oracle_schedule_records.h"
#include "models/overview.h"
#include "models/person.h"
#include "models/portfolio_records.h"
#include "models/report_records.h"
#include "models/sales_chart.h"
#include "models/sales_analytics.h"
#include "models/sales_records.h"
#include "models/setup_gaps.h"
#include "models/skin_board_row.h"
#include "models/steam_records.h"
#include "models/stuck_stock.h"
#include "models/tax_fee_records.h"
#include "models/team_overview.h"
#include "models/team_proposals.h"
#include "models/venue_offer.h"
#include "utils/json.h"

namespace quandrel {

// Readers return different types, so they cannot share one function pointer type. The row holds a
// pointer with a void result instead, and each row needs a function of that shape around its
// reader. A captureless lambda converts to it; one with captures does not.
struct RecordFamily {
    // A bare pointer that owns nothing: the characters must outlive the table, as string literals
    // do.
    const char* name;
    // Holds no method: code looking up "/accounts/performance" has to put "GET " in front to get
    // "GET /accounts/performance".
    const char* demoPath;  // the path of its answer in the demo file, after "GET "
    // The record is dropped, so a caller learns one thing: a normal return means the answer was
    // readable, a JsonReadError means it was not.
    void (*read)(const Json& answer);
};

// A reader without a row here is out of reach of code that walks the table, so a new reader needs
// a row as well as a declaration. The result is a reference, so the vector it names has to outlive
// the call and cannot be a plain local of the function.
[[nodiscard]] const std::vector<RecordFamily>& recordFamilies();

// ---- buy recommendations and the skins board ----
[[nodiscard]] BuyRecommendationsResult readBuyRecommendations(const Json& answer);
[[nodiscard]] SkinBoard readSkinBoard(const Json& answer);
[[nodiscard]] VenueScorecard readVenueScorecard(const Json& answer);

// ---- money, portfolio, sales and reports ----
[[nodiscard]] PortfolioAnswer readPortfolioAnswer(const Json& answer);
// An empty optional is a normal result here and differs from a failed read, which throws. Test it
// before use, since dereferencing an empty optional is undefined.
[[nodiscard]] std::optional<PortfolioRisk> readPortfolioRiskAnswer(const Json& answer);
[[nodiscard]] StuckStockReport readStuckStockAnswer(const Json& answer);
[[nodiscard]] CraftRecommendations readCraftsAnswer(const Json& answer);
[[nodiscard]] SalesStats readSalesStatsAnswer(const Json& answer);
[[nodiscard]] SalesHistoryPage readSalesHistoryAnswer(const Json& answer);
[[nodiscard]] SalesChart readSalesChartAnswer(const Json& answer);
[[nodiscard]] Overview readOverviewAnswer(const Json& answer);
[[nodiscard]] BusinessReport readBusinessAnswer(const Json& answer);
[[nodiscard]] LossCauseReport readLossCausesAnswer(const Json& answer);
[[nodiscard]] PnlByAccount readPnlByAccountAnswer(const Json& answer);
[[nodiscard]] WhatIfSell readWhatIfSellAnswer(const Json& answer);
[[nodiscard]] ChallengerShadow readChallengerShadowAnswer(const Json& answer);
// TradeRoundsReport holds its text and times by value, so it stays valid after the answer is gone.
// It may span several skins; ofSkin narrows its rounds to one afterwards.
[[nodiscard]] TradeRoundsReport readTradeRoundsAnswer(const Json& answer);
// PerformanceReport::fromJson turns a missing summary into zeros, so zero totals do not prove that
// the server sent any.
[[nodiscard]] PerformanceReport readPerformanceAnswer(const Json& answer);
[[nodiscard]] TaxReport readTaxReportAnswer(const Json& answer);
[[nodiscard]] ServiceFeeStatement readServiceFeeAnswer(const Json& answer);
[[nodiscard]] OracleSchedules readOracleSchedulesAnswer(const Json& answer);
[[nodiscard]] OracleMisses readOracleMissesAnswer(const Json& answer);

// ---- decision and capital analytics ----
[[nodiscard]] DecisionReport readDecisionReportAnswer(const Json& answer);
[[nodiscard]] CapitalPlan readCapitalPlanAnswer(const Json& answer);
[[nodiscard]] ElasticityReport readElasticityAnswer(const Json& answer);
[[nodiscard]] RestockReport readRestockAnswer(const Json& answer);
// A bare vector has no room for a status: no rows means an answer read without rows, as a failed
// read leaves by exception.
[[nodiscard]] std::vector<CrossMarketRow> readCrossMarketAnswer(const Json& answer);
[[nodiscard]] std::vector<SkinCompletion> readFailingSkinsAnswer(const Json& answer);
[[nodiscard]] PricingLosses readPricingLossesAnswer(const Json& answer);

// ---- the team workspace, people and administration ----
[[nodiscard]] TeamOverview readTeamOverviewAnswer(const Json& answer);
[[nodiscard]] TaskDetail readTeamTaskAnswer(const Json& answer);
[[nodiscard]] ProposalDetail readTeamProposalAnswer(const Json& answer);
[[nodiscard]] FileDiff readTeamProposalDiffAnswer(const Json& answer);
[[nodiscard]] PeopleList readPeopleAnswer(const Json& answer);
[[nodiscard]] CollaboratorList readCollaboratorsAnswer(const Json& answer);
[[nodiscard]] AdminUsers readAdminUsersAnswer(const Json& answer);
[[nodiscard]] ServiceFeeConfig readAdminServiceFeeAnswer(const Json& answer);
[[nodiscard]] WinBackReport readWinBackAnswer(const Json& answer);
[[nodiscard]] WinBackSent readWinBackSentAnswer(const Json& answer);
[[nodiscard]] HeartbeatReport readHeartbeatsAnswer(const Json& answer);
[[nodiscard]] RateLimitStats readRateLimitAnswer(const Json& answer);
[[nodiscard]] ReferralStats readReferralStatsAnswer(const Json& answer);
[[nodiscard]] AuditLog readAuditLogAnswer(const Json& answer);
[[nodiscard]] BlacklistedBuyers readBlacklistedBuyersAnswer(const Json& answer);
// ---- accounts, Steam and items ----
[[nodiscard]] BalancesAnswer readBalancesAnswer(const Json& answer);
[[nodiscard]] HealthSummary readHealthAnswer(const Json& answer);
[[nodiscard]] std::vector<SetupGap> readSetupGapsAnswer(const Json& answer);
[[nodiscard]] std::vector<SteamSetupView> readSteamSetupsAnswer(const Json& answer);
[[nodiscard]] std::vector<PendingConfirmation> readConfirmationsAnswer(const Json& answer);
// Each entry in its own currency, else the account's.
[[nodiscard]] std::vector<CheckoutHistoryEntry> readCheckoutHistoryAnswer(const Json& answer,
                                                                          const QString& accountCurrency);
[[nodiscard]] std::vector<LogEntry> readLogsAnswer(const Json& answer);
[[nodiscard]] std::vector<InventoryGroup> readInventoryAnswer(const Json& answer);
[[nodiscard]] std::vector<TrackedItem> readTrackedItemsAnswer(const Json& answer);
[[nodiscard]] std::vector<PortfolioSnapshotPoint> readPortfolioHistoryAnswer(const Json& answer);
[[nodiscard]] PriceHistory readPriceHistoryAnswer(const Json& answer);
[[nodiscard]] std::vector<Conversation> readConversationsAnswer(const Json& answer);

// ---- market data and sales analytics ----
[[nodiscard]] MarketPrice readMarketPriceAnswer(const Json& answer);
[[nodiscard]] MarketTrends readMarketTrendsAnswer(const Json& answer);
[[nodiscard]] SteamMarketPrice readSteamMarketPriceAnswer(const Json& answer);
[[nodiscard]] CrossAccountArbitrage readCrossAccountArbitrageAnswer(const Json& answer);
[[nodiscard]] QStringList readLisPurchasesAnswer(const Json& answer);
[[nodiscard]] SalesHeatmap readSalesHeatmapAnswer(const Json& answer);
[[nodiscard]] std::vector<StaleListingGroup> readStaleListingsAnswer(const Json& answer);
[[nodiscard]] StrategyBenchmark readStrategyBenchmarkAnswer(const Json& answer);
[[nodiscard]] StrategyInsights readStrategyInsightsAnswer(const Json& answer);
// As with the portfolio risk, the caller has to handle the empty optional apart from the
// exception.
[[nodiscard]] std::optional<LiquidityForecast> readLiquidityForecastAnswer(const Json& answer);
[[nodiscard]] ForecastScore readForecastScoreAnswer(const Json& answer);

}  // namespace quandrel
