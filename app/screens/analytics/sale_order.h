#pragma once
// What the sales screen and the sales object share of a list of sales: the table's sort (values
// missing last in both directions), a sale's age as read, and the one clock the report screens
// read (tests fix it).
#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

#include "models/sales_records.h"

namespace quandrel {

enum class SalesSort { name, sold, cost, profit, when };

// The loaded sales in that order; names compare lower-cased, a missing one as empty.
[[nodiscard]] std::vector<RecentSale> sortedSales(std::vector<RecentSale> sales, SalesSort sort, bool descending);
// The same order as the sales' places in the list, for a view that reads them where they are.
[[nodiscard]] std::vector<std::size_t> salesOrder(const std::vector<RecentSale>& sales, SalesSort sort, bool descending);
// The same with each sale's saleSortName made before (by place), as a view that sorts often keeps them.
[[nodiscard]] std::vector<std::size_t> salesOrder(const std::vector<RecentSale>& sales, SalesSort sort, bool descending,
                                                  const std::vector<QString>& sortNames);
// What a sale's name sorts by: lower-cased, a missing one empty.
[[nodiscard]] QString saleSortName(const RecentSale& sale);
// "только что", "12 мин назад", "3 ч назад", "05.03 14:07", "28.12.2025 09:30"; empty for none.
[[nodiscard]] QString salesWhen(const std::optional<QDateTime>& at, const QDateTime& now);

[[nodiscard]] QDateTime reportNow();
// Replaces the clock; none puts the system clock back.
void setReportClock(std::function<QDateTime()> clock);

}  // namespace quandrel
