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
// "только что", "12 мин назад", "3 ч назад", "05.03 14:07", "28.12.2025 09:30"; empty for none.
[[nodiscard]] QString salesWhen(const std::optional<QDateTime>& at, const QDateTime& now);

[[nodiscard]] QDateTime reportNow();
// Replaces the clock; none puts the system clock back.
void setReportClock(std::function<QDateTime()> clock);

}  // namespace quandrel
