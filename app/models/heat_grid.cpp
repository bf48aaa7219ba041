/*
 * Sums sales buckets into a weekday-by-hour grid and picks the best hours from it. heatGridOf
 * places each bucket through heatRowOfDay; bestSaleTimes ranks the finished cells and names them
 * with heatCellName. They all share row 0 as Monday. strategyRowKeys stands apart and merges two
 * key lists without duplicates.
 */
#include "models/heat_grid.h"

#include <algorithm>

#include "l10n/selling_health_texts.h"

namespace quandrel {

std::optional<int> heatRowOfDay(qint64 dayOfWeek) {
    if (dayOfWeek < 0 || dayOfWeek > 7) return std::nullopt;
    // The server counts the week from Sunday and writes Sunday as 0 or as 7.
    if (dayOfWeek == 0 || dayOfWeek == 7) return 6;
    return int(dayOfWeek) - 1;
}

HeatGrid heatGridOf(const std::vector<SalesHeatmapBucket>& buckets) {
    HeatGrid grid;
    for (const SalesHeatmapBucket& b : buckets) {
        const std::optional<int> row = heatRowOfDay(b.dayOfWeek);
        if (!row || b.hour < 0 || b.hour > 23) {
            ++grid.skipped;
            continue;
        }
        // Adds instead of assigning, because buckets can share a cell: Sunday sent once as 0 and
        // once as 7 lands in row 6 both times.
        grid.cells[*row][b.hour] += b.count;
    }
    for (const auto& row : grid.cells)
        for (qint64 v : row) grid.max = std::max(grid.max, v);
    return grid;
}

// The row indexes the day names unchecked, so it must be a grid row, 0–6.
QString heatCellName(int row, int hour) {
    return QString::fromUtf8(sellingHealthTexts::kDayNames[row]) + QLatin1Char(' ') +
           QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
}

QStringList bestSaleTimes(const HeatGrid& grid) {
    struct Cell {
        int row;
        int hour;
        qint64 value;
    };
    std::vector<Cell> cells;
    cells.reserve(168);
    for (int row = 0; row < 7; ++row)
        for (int hour = 0; hour < 24; ++hour) cells.push_back({row, hour, grid.cells[row][hour]});
    // Equal values keep the week's order.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.value > b.value; });
    QStringList best;
    for (const Cell& c : cells) {
        // The cells are sorted largest first, so the first one without sales ends the search; an
        // empty grid gives an empty list.
        if (c.value <= 0 || best.size() == 3) break;
        best << heatCellName(c.row, c.hour);
    }
    return best;
}

QStringList strategyRowKeys(const std::vector<StrategyDimension>& own, const std::vector<StrategyDimension>& platform) {
    QStringList keys;
    for (const StrategyDimension& d : own)
        if (!keys.contains(d.key)) keys << d.key;
    for (const StrategyDimension& d : platform)
        if (!keys.contains(d.key)) keys << d.key;
    return keys;
}

}  // namespace quandrel
