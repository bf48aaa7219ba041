#pragma once
// Two analytics answers: the trade rounds (each copy bought on a venue and sold on the market,
// forecast against outcome; GET "/accounts/trade-rounds") and the performance report (each
// skin's pace, margin and verdict, and the bot's pricing power; GET "/accounts/performance").
// Money is whole minor units of the record's currency; percentages are reals.
#include <QDateTime>
#include <QString>
#include <optional>
#include <tuple>
#include <vector>

#include "utils/hash_fields.h"
#include "utils/json.h"

namespace quandrel {

struct TradeRound {
    QString marketHashName;
    QString accountLabel = QStringLiteral("?");
    QString currency = QStringLiteral("RUB");
    QDateTime boughtAt;
    QDateTime soldAt;
    qint64 costMinor = 0;
    QString costSource = QStringLiteral("receipt");
    QString buyVenue = QStringLiteral("lis-skins");
    std::optional<qint64> forecastNetSaleMinor;
    std::optional<QString> forecastSource;
    qint64 actualNetSaleMinor = 0;
    qint64 buyerPaidMinor = 0;
    std::optional<double> forecastRoiPercent;
    std::optional<qint64> forecastProfitMinor;
    double actualRoiPercent = 0;
    qint64 actualProfitMinor = 0;
    std::optional<double> forecastDays;
    double actualDays = 0;
    [[nodiscard]] static TradeRound fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(marketHashName, accountLabel, currency, boughtAt, soldAt, costMinor, costSource, buyVenue,
                        forecastNetSaleMinor, forecastSource, actualNetSaleMinor, buyerPaidMinor, forecastRoiPercent,
                        forecastProfitMinor, actualRoiPercent, actualProfitMinor, forecastDays, actualDays);
    }
};

struct SkinRecord {
    QString marketHashName;
    std::optional<QString> currency;
    qint64 rounds = 0;
    qint64 profitMinor = 0;
    double avgActualRoiPercent = 0;
    std::optional<double> avgForecastRoiPercent;
    std::optional<double> accuracy;
    double medianDays = 0;
    double roiPerDayPercent = 0;
    double lossShare = 0;
    std::vector<double> recentRoiPercent;
    [[nodiscard]] static SkinRecord fromJson(const Json& object);
};

struct RoundsTotal {
    QString currency;
    qint64 rounds = 0;
    qint64 forecasted = 0;  // rounds that had a forecast
    qint64 profitMinor = 0;
    double avgActualRoiPercent = 0;
    std::optional<double> avgForecastRoiPercent;
    double medianDays = 0;
    [[nodiscard]] static RoundsTotal fromJson(const Json& object);
};

struct TradeRoundsReport {
    qint64 days = 0;
    std::vector<RoundsTotal> totals;
    std::vector<SkinRecord> skins;
    qint64 totalRounds = 0;
    std::vector<TradeRound> rounds;
    // The report with only one skin's rounds. An answer that also holds other skins' rounds
    // cannot tell how many this skin has beyond the page: its count becomes the rounds kept.
    [[nodiscard]] TradeRoundsReport ofSkin(const QString& marketHashName) const;
    [[nodiscard]] static TradeRoundsReport fromJson(const Json& object);
};

struct PerformanceSummary {
    qint64 totalProfitPerWeek = 0;  // minor units
    qint64 skinsEarning = 0;
    qint64 skinsDead = 0;
    qint64 deadCopies = 0;
    qint64 buyMore = 0;
    [[nodiscard]] static PerformanceSummary fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(totalProfitPerWeek, skinsEarning, skinsDead, deadCopies, buyMore);
    }
};

// How the bot's sale prices compare with the market for one skin.
struct PricingPower {
    QString marketHashName;
    qint64 matchedSales = 0;
    double medianPremiumPct = 0;
    double aboveMarketShare = 0;
    [[nodiscard]] static PricingPower fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(marketHashName, matchedSales, medianPremiumPct, aboveMarketShare);
    }
};

// The best current buying offer for a skin.
struct BuyNow {
    qint64 saleMinor = 0;
    std::optional<QString> bestVenue;
    std::optional<double> bestPercent;
    std::optional<qint64> lisCeilingMinor;
    bool worthBuying = false;
    // The venue's display name; empty without a venue, an unknown code as it is.
    [[nodiscard]] QString venueLabel() const;
    [[nodiscard]] static BuyNow fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(saleMinor, bestVenue, bestPercent, lisCeilingMinor, worthBuying);
    }
};

struct SkinPerformance {
    QString marketHashName;
    QString currency = QStringLiteral("RUB");
    qint64 sales = 0;
    bool costEstimated = false;
    std::optional<double> netMarginPct;
    double salesPerWeek = 0;
    std::optional<double> marketSalesPerWeek;
    qint64 listed = 0;
    std::optional<double> daysOfStock;
    std::optional<qint64> profitPerWeek;  // minor units
    QString verdict = QStringLiteral("hold");  // views know "buy_more", "stop", "reduce"
    std::optional<BuyNow> buyNow;
    [[nodiscard]] static SkinPerformance fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(marketHashName, currency, sales, costEstimated, netMarginPct, salesPerWeek, marketSalesPerWeek,
                        listed, daysOfStock, profitPerWeek, verdict, buyNow);
    }
};

struct PerformanceReport {
    std::vector<SkinPerformance> skins;
    std::vector<PricingPower> pricingPower;
    std::vector<qint64> salesByHour;
    PerformanceSummary summary;
    [[nodiscard]] static PerformanceReport fromJson(const Json& object);
};

}  // namespace quandrel
