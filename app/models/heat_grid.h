#pragma once
// The weekday-by-hour grid of sales that the selling-health views draw, Monday first, and the
// benchmark's row keys. Shared by the selling-health object and screen.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "models/sales_analytics.h"

namespace quandrel {

// The grid row of a server weekday: 1 is Monday; both 0 and 7 are Sunday; none off 0–7.
[[nodiscard]] std::optional<int> heatRowOfDay(qint64 dayOfWeek);

// Weekday rows, Monday first, by 24 hours. A bucket whose day is off 0–7 or hour off 0–23 has
// no cell and is counted as skipped.
struct HeatGrid final {
    std::array<std::array<qint64, 24>, 7> cells{};
    qint64 max = 0;
    int skipped = 0;
};
[[nodiscard]] HeatGrid heatGridOf(const std::vector<SalesHeatmapBucket>& buckets);
// "Пн 09:00" for the best cells with sales, at most three, largest first.
[[nodiscard]] QStringList bestSaleTimes(const HeatGrid& grid);
[[nodiscard]] QString heatCellName(int row, int hour);

// The keys of the user's own dimensions in their order, then the platform's not among them.
[[nodiscard]] QStringList strategyRowKeys(const std::vector<StrategyDimension>& own,
                                          const std::vector<StrategyDimension>& platform);

}  // namespace quandrel
