#pragma once
// The pieces of the performance page: the weekly summary, a skin's row with its verdict and
// buying advice, a restock suggestion of a skin that does not earn yet, a pricing-power row and
// the sales by hour of the day.
#include <QWidget>
#include <optional>
#include <vector>

#include "l10n/app_localizations.h"
#include "models/decision_records.h"
#include "models/report_records.h"
#include "platform/app_context.h"

namespace quandrel {

class NeonFigure;

class SummaryCard final : public QWidget {
    Q_OBJECT
public:
    SummaryCard(const PerformanceSummary& summary, int days, const std::vector<SkinPerformance>& skins,
                QWidget* parent = nullptr);
    [[nodiscard]] NeonFigure* figure() const { return _figure; }
    [[nodiscard]] QColor figureColour() const { return _figureColour; }

private:
    NeonFigure* _figure;
    QColor _figureColour;
};

// The colour and label of a skin's verdict; any verdict the table does not know reads as "hold".
struct VerdictLook {
    QRgb colour;
    Text label;
};
[[nodiscard]] VerdictLook verdictLook(const QString& verdict);

// The verdict as a small bold label over a rounded fill of its colour at 15 %.
class VerdictChip final : public QWidget {
    Q_OBJECT
public:
    VerdictChip(const QString& text, QRgb colour, QWidget* parent = nullptr);
    [[nodiscard]] const QString& text() const { return _text; }
    [[nodiscard]] QRgb colour() const { return _colour; }
    // The label's colour: readable over the fill in the look shown.
    [[nodiscard]] QColor inkColour() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] QFont chipFont() const;
    QString _text;
    QRgb _colour;
};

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
    // The profit parts joined by " · "; empty with neither a weekly profit nor a margin.
    [[nodiscard]] static QString profitText(const SkinPerformance& skin);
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
    [[nodiscard]] static QString subtitleText(const PricingPower& row);
};

// A bar per hour of the day (UTC); nothing and no room when nothing sold.
class HourHistogram final : public QWidget {
    Q_OBJECT
public:
    explicit HourHistogram(std::vector<qint64> salesByHour, QWidget* parent = nullptr);
    [[nodiscard]] bool drawsBars() const { return _max > 0; }
    // Where the bar of a count stands in a row of that width, and its fill's opacity.
    [[nodiscard]] static QRectF barRect(qint64 count, qint64 max, int width, int top);
    [[nodiscard]] static qreal barOpacity(qint64 count, qint64 max);

private:
    qint64 _max = 0;
};

}  // namespace quandrel
