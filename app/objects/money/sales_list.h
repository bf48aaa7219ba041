#pragma once
// The sales object's list: sorting with missing values last, the age of a sale as read, and the
// buyer's mark (a repeat or blacklisted buyer), its record shared through the object cache.
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/sales_records.h"
#include "objects/money/sales_object.h"

namespace quandrel {

inline constexpr int kSalesWideFrom = 720;

[[nodiscard]] std::vector<RecentSale> sortedSales(std::vector<RecentSale> sales, SalesSort sort, bool descending);
// "только что", "12 мин назад", "3 ч назад", "05.03 14:07", "28.12.2025 09:30".
[[nodiscard]] QString salesWhen(const std::optional<QDateTime>& at, const QDateTime& now);

class SalesBuyerMark final : public QWidget {
    Q_OBJECT
public:
    SalesBuyerMark(QString steamId, std::optional<BuyerHistory> known, QWidget* parent = nullptr);
    [[nodiscard]] const std::optional<BuyerHistory>& history() const { return _h; }
    [[nodiscard]] bool marked() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> ask();
    void draw();
    QString _steamId;
    std::optional<BuyerHistory> _h;
};

}  // namespace quandrel
