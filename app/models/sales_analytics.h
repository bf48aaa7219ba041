#pragma once
// The server's analyses of how the user's skins sell: sales by weekday and hour, listings that
// sit unsold, how selling strategies compare, how fast one skin sells and how past forecasts
// turned out. Money is whole minor units beside its currency.
#include <QString>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

// The sales in one weekday-hour cell (hour in Moscow time).
struct SalesHeatmapBucket {
    qint64 dayOfWeek = 0;  // 0 is Sunday, 1 Monday … 6 Saturday
    qint64 hour = 0;
    qint64 count = 0;
    // The weekday of the cell; none for a number outside 0..6.
    [[nodiscard]] std::optional<Qt::DayOfWeek> weekday() const;
    [[nodiscard]] static SalesHeatmapBucket fromJson(const Json& object);
};

// The answer of GET "/items/sales-heatmap".
struct SalesHeatmap {
    qint64 windowDays = 0;
    std::vector<SalesHeatmapBucket> buckets;
    [[nodiscard]] static SalesHeatmap fromJson(const Json& object);
};

// The unsold listings of one skin on one account.
struct StaleListingGroup {
    QString accountLabel;
    QString marketHashName;
    qint64 staleCount = 0;
    qint64 oldestDays = 0;  // how long the oldest copy has been listed
    std::optional<qint64> floorMinor;
    QString currency;
    std::optional<double> externalReferenceUsd;
    [[nodiscard]] static StaleListingGroup fromJson(const Json& object);
};

// One side of a compared strategy setting.
struct StrategyBucket {
    QString label;
    qint64 policyCount = 0;
    qint64 salesCount = 0;
    double salesPerPolicyPerDay = 0;
    std::optional<double> avgMarginPercent;
    std::optional<qint64> score;
    std::optional<qint64> distinctUserCount;
    [[nodiscard]] static StrategyBucket fromJson(const Json& object);
};

// One compared strategy setting and its two sides.
struct StrategyDimension {
    QString key;
    QString label;
    bool protectedDimension = false;
    std::optional<StrategyBucket> a;
    std::optional<StrategyBucket> b;
    [[nodiscard]] static StrategyDimension fromJson(const Json& object);
};

// The answer of GET "/items/strategy-benchmark": the user's settings against other users'.
struct StrategyBenchmark {
    qint64 windowDays = 0;
    qint64 minDistinctUsers = 0;
    std::vector<StrategyDimension> dimensions;
    [[nodiscard]] static StrategyBenchmark fromJson(const Json& object);
};

// The answer of GET "/items/strategy-insights": the user's own settings compared.
struct StrategyInsights {
    qint64 windowDays = 0;
    std::vector<StrategyDimension> dimensions;
    [[nodiscard]] static StrategyInsights fromJson(const Json& object);
};

// How fast one skin sells.
struct LiquidityForecast {
    double medianDaysToSell = 0;
    qint64 sampleSize = 0;
    [[nodiscard]] static LiquidityForecast fromJson(const Json& object);
    // The answer's `forecast`: none when missing or null.
    [[nodiscard]] static std::optional<LiquidityForecast> fromAnswer(const Json& answer);
};

// How past forecasts turned out against what was realised. Every key may be missing.
struct ForecastScore {
    qint64 scored = 0;
    qint64 forecastNetMinor = 0;
    qint64 realisedNetMinor = 0;
    double factor = 1;
    std::optional<double> forecastDays;
    std::optional<double> realisedDays;
    std::optional<qint64> copiesSold;
    std::optional<qint64> copiesHeld;
    bool pumpShown = false;
    [[nodiscard]] static ForecastScore fromJson(const Json& object);
};

}  // namespace quandrel
