#pragma once
// The business report's profit calendar: every day of the period as a square of a week-by-weekday
// heat map (painted as one widget), the same days as bars, and the best and worst day.
#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/business_report.h"

namespace quandrel {

// Where the days stand in the heat map: the weekday of the first day (Monday 1 … Sunday 7) and
// the number of week columns.
struct HeatmapGrid {
    int firstWeekday = 1;
    int weeks = 0;
    // The calendar index shown in week column w and weekday row r; none for a blank cell.
    [[nodiscard]] std::optional<int> dayAt(int week, int row, int dayCount) const;
};

// None for an empty calendar or a first day that does not read as a date.
[[nodiscard]] std::optional<HeatmapGrid> heatmapGrid(const std::vector<CalendarDay>& days);
// The largest absolute profit of the calendar, at least 1.
[[nodiscard]] qint64 heatmapScale(const std::vector<CalendarDay>& days);
// (width − label column − weeks × gap) / weeks, kept within the cell bounds.
[[nodiscard]] int heatmapCellSize(int width, int weeks);
// The opacity of a day with sales: 0.18 + 0.72 × its share of the scale, the share kept in 0.12 … 1.
[[nodiscard]] qreal heatmapOpacity(qint64 profitMinor, qint64 scale);

// The best and worst of the days with sales (the earliest of equal ones) and how many had sales.
struct CalendarExtremes {
    std::optional<int> best, worst;  // calendar indexes
    int withSales = 0;
};
[[nodiscard]] CalendarExtremes calendarExtremes(const std::vector<CalendarDay>& days);

class BusinessHeatmap final : public QWidget {
    Q_OBJECT
public:
    BusinessHeatmap(std::vector<CalendarDay> days, QString currency, HeatmapGrid grid, QWidget* parent = nullptr);

    [[nodiscard]] const HeatmapGrid& grid() const { return _grid; }
    [[nodiscard]] qint64 scale() const { return _scale; }
    [[nodiscard]] int cellSize() const { return heatmapCellSize(width(), _grid.weeks); }
    // The calendar index under a point of the widget; none off the days.
    [[nodiscard]] std::optional<int> dayAtPoint(QPoint pos) const;
    // The centre of a day's cell, for pointing at it.
    [[nodiscard]] QPoint cellCentre(int index) const;
    // A day's colour as painted now.
    [[nodiscard]] QColor cellColor(int index) const;
    // What hovering a day shows.
    [[nodiscard]] QString tipFor(int index) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    [[nodiscard]] QRect cellRect(int week, int row, int cell) const;

    std::vector<CalendarDay> _days;
    QString _currency;
    HeatmapGrid _grid;
    qint64 _scale;
};

// The calendar section ("biz-calendar"); none for an empty calendar.
[[nodiscard]] QWidget* businessCalendar(const BusinessReport& report);

}  // namespace quandrel
