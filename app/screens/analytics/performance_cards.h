#pragma once
// The pieces of the performance page: the weekly summary, a skin's row with its verdict and
// buying advice, a restock suggestion of a skin that does not earn yet, a pricing-power row and
// the sales by hour of the day.
#include <QWidget>
#include <optional>
#include <vector>

#include "models/decision_records.h"
#include "models/report_records.h"
#include "platform/app_context.h"

namespace quandrel {

class SummaryCard final : public QWidget {
    Q_OBJECT
public:
    SummaryCard(const PerformanceSummary& summary, int days, const std::vector<SkinPerformance>& skins,
                QWidget* parent = nullptr);
};

struct VerdictLook {
    QRgb colour;
    Text label;
};
[[nodiscard]] VerdictLook verdictLook(const QString& verdict);

class PerformanceSkinRow final : public QWidget {
    Q_OBJECT
public:
    PerformanceSkinRow(const AppContext& context, const SkinPerformance& skin,
                       const std::optional<RestockSuggestion>& suggestion, QWidget* parent = nullptr);
    // Whether the row offers the restock button rather than the verdict chip.
    [[nodiscard]] static bool offersRestock(const SkinPerformance& skin, const std::optional<RestockSuggestion>& suggestion);
    // The buying advice line; empty with neither a suggestion nor a current offer.
    [[nodiscard]] static QString adviceText(const SkinPerformance& skin, const std::optional<RestockSuggestion>& suggestion);
    [[nodiscard]] static QString paceText(const SkinPerformance& skin);
};

class RestockRow final : public QWidget {
    Q_OBJECT
public:
    RestockRow(const AppContext& context, const RestockSuggestion& suggestion, QWidget* parent = nullptr);
};

class PricingPowerRow final : public QWidget {
    Q_OBJECT
public:
    PricingPowerRow(const AppContext& context, const PricingPower& row, QWidget* parent = nullptr);
};

// A bar per hour of the day (UTC); nothing and no room when nothing sold.
class HourHistogram final : public QWidget {
    Q_OBJECT
public:
    explicit HourHistogram(std::vector<qint64> salesByHour, QWidget* parent = nullptr);
    [[nodiscard]] bool drawsBars() const { return _max > 0; }

private:
    qint64 _max = 0;
};

}  // namespace quandrel
