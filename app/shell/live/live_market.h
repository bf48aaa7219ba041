#pragma once
// The live store's market and account reads the answer cards and panels make: the sale board,
// movers, price history and wars, venue prices, links and rates, one skin's facts together,
// settlements, sales over a window, the portfolio, the money reads, why a skin is not selling,
// watches and dismissed issues; and the deal search with the Tradeit reading state.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "models/buy_recommendation.h"
#include "models/buy_recommendations.h"
#include "models/figures_answers.h"
#include "models/history_records.h"
#include "models/market_records.h"
#include "models/portfolio_records.h"
#include "models/sales_records.h"
#include "models/skin_board_row.h"
#include "shell/live/live_records.h"
#include "shell/words/intent_query.h"
#include "utils/json.h"

namespace quandrel {

class ApiClient;
class LiveFigures;

// Money of the day's or a window's sales in one currency.
struct SalesWindowTotals final {
    qint64 count = 0;
    QString currency;
    qint64 profitMinor = 0;
    qint64 revenueMinor = 0;
};

struct SalesWindow final {
    std::vector<RecentSale> recent;
    std::optional<SalesWindowTotals> totals;
    std::chrono::hours window{24};
};

struct DealsPage final {
    QList<BuyRecommendation> rows;
    qint64 count = 0;
    bool more = false;
};

class LiveMarket {
public:
    LiveMarket() = default;
    LiveMarket(const LiveMarket&) = delete;
    LiveMarket& operator=(const LiveMarket&) = delete;
    virtual ~LiveMarket() = default;

    // ---- requests ----
    QCoro::Task<Json> readJson(QString path, QList<std::pair<QString, QString>> query = {});
    QCoro::Task<Json> sendJson(QString method, QString path, Json data = Json::object());

    // ---- market and account queries ----
    std::chrono::milliseconds transferUsualLimit{3'000};
    QCoro::Task<SkinBoard> board();
    QCoro::Task<std::vector<MarketMover>> movers();
    QCoro::Task<PriceHistory> priceHistory(QString skinName, qint64 days);
    QCoro::Task<QList<PriceWar>> priceWars();
    // Every name asked, in the order asked; none where the price is unknown or the read failed.
    QCoro::Task<QList<std::pair<QString, std::optional<qint64>>>> lisPrices(QStringList skinNames);
    QCoro::Task<QMap<QString, QMap<QString, QString>>> venueLinks(QStringList skinNames);
    QCoro::Task<QMap<QString, double>> venueRates();
    QCoro::Task<SkinFacts> skinFacts(QString skinName);
    QCoro::Task<SettlementCalendar> settlementCalendar();
    QCoro::Task<std::pair<QString, QList<SettlementDay>>> settlements();
    QCoro::Task<SalesStats> salesFor(qint64 days);
    QCoro::Task<SalesStats> salesBetween(QDateTime from, QDateTime to, qint64 days);
    QCoro::Task<SalesWindow> salesWindowSince(QDateTime since);
    QCoro::Task<std::optional<PortfolioTotal>> portfolioTotal();
    QCoro::Task<std::vector<PortfolioSnapshotPoint>> portfolioHistory();
    QCoro::Task<Json> stockMoney();
    QCoro::Task<Json> totalMoney();
    QCoro::Task<Json> myVenues();
    QCoro::Task<Json> marketSlow();
    QCoro::Task<std::optional<Json>> transferUsual(qint64 amountMinor, QString currency);
    QCoro::Task<std::optional<WhyNotSelling>> whyNotSelling(QString skinName);
    QCoro::Task<> watch(QString skinName, double minPercent);
    QCoro::Task<> dismissIssue(Json issue);

    // ---- deal search ----
    QList<InventoryRoom> inventoryRoom;
    std::optional<ReceiveOn> receiveOn;
    QMap<QString, qint64> tradeitReading;
    bool tradeitReadingBegun = false;
    TradeitBatches tradeitBatches;

    [[nodiscard]] static std::optional<double> barFor(const DealQuery& query);
    QCoro::Task<DealQuery> withContainer(DealQuery query);
    QCoro::Task<DealsPage> findDealsPage(DealQuery query, bool verify, qint64 limit = 500);
    QCoro::Task<DealsPage> findDeals(DealQuery query, bool verify = false);
    [[nodiscard]] QStringList tradeitStillReading(const QStringList& skinNames) const;

private:
    // What the store gives: the client current at the call (failing once it is closed), the
    // object awaits are tied to, and its figures (a short sales window is the day's).
    [[nodiscard]] virtual std::shared_ptr<ApiClient> _api() const = 0;
    [[nodiscard]] virtual QObject* _owner() = 0;
    [[nodiscard]] virtual const LiveFigures& _figures() const = 0;
};

}  // namespace quandrel
