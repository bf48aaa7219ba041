#pragma once
// The sales object's list (its order and ages are the sales screen's, sale_order.h) and the
// buyer's mark (a repeat or blacklisted buyer), its record shared through the object cache.
#include <QDateTime>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/sales_records.h"
#include "objects/money/sales_object.h"
#include "platform/reading.h"
#include "screens/analytics/sale_order.h"
#include "theme/object_style.h"

namespace quandrel {

inline constexpr int kSalesWideFrom = 720;
// A figure's tone by its sign: a gain, nothing, a loss.
[[nodiscard]] inline QRgb salesSignTone(double v) {
    return v > 0 ? objtone::positive : v == 0 ? objtone::soft : objtone::danger;
}


class SalesBuyerMark final : public QWidget {
    Q_OBJECT
public:
    SalesBuyerMark(QString steamId, std::optional<BuyerHistory> known, QWidget* parent = nullptr);
    [[nodiscard]] const std::optional<BuyerHistory>& history() const { return _read.value(); }
    [[nodiscard]] bool marked() const;

Q_SIGNALS:
    void changed();

private:
    void draw();
    Reading<BuyerHistory> _read;
};

}  // namespace quandrel
