#pragma once
// The sales chart of one skin over one period kind (GET "/items/sales-chart"): single sales,
// the buckets that sum them up, totals, how far the stored history reaches and where the
// figures come from. Times are held in local time; money is minor units of `currency`.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "models/assistant_records.h"
#include "utils/json.h"

namespace quandrel {

struct ChartSale {
    QDateTime at;
    qint64 priceMinor = 0;
    [[nodiscard]] static ChartSale fromJson(const Json& object);
};

struct ChartBucket {
    QDateTime at;  // the bucket's start
    qint64 ms = 0;  // its span
    qint64 medianMinor = 0;
    std::optional<qint64> minMinor;
    std::optional<qint64> maxMinor;
    qint64 count = 0;
    bool daily = false;  // from the bot's own daily median
    [[nodiscard]] static ChartBucket fromJson(const Json& object);
};

struct SalesChart {
    ChartPeriod period = ChartPeriod::week;
    QString currency = QStringLiteral("RUB");
    QDateTime from;
    QDateTime to;
    std::vector<ChartSale> sales;
    std::vector<ChartBucket> buckets;
    qint64 count = 0;
    qint64 alfaCount = 0;  // in the market's count, not in the bot's figures
    std::optional<qint64> medianMinor;
    std::optional<double> changePercent;
    std::optional<QDateTime> salesFrom;
    bool complete = false;
    qint64 storedDays = 0;
    std::optional<qint64> ourAskMinor;
    std::optional<qint64> rivalAskMinor;
    QString kind = QStringLiteral("market");  // or "stored"
    qint64 ageSeconds = 0;

    [[nodiscard]] bool hasDayBuckets() const;
    [[nodiscard]] bool isEmpty() const { return sales.empty() && buckets.empty(); }
    // Nothing at all is known about the skin's sales.
    [[nodiscard]] bool unknown() const;
    [[nodiscard]] static SalesChart fromJson(const Json& object);
    // A value that must be a text holding an ISO-8601 time, in local time; anything else fails.
    [[nodiscard]] static QDateTime at(const Json& value, std::string_view key);
};

}  // namespace quandrel
