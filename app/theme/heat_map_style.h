#pragma once
// The weekday-by-hour map of sales: square cells sized from the width at hand, a column of day
// names before them and a row of hour marks above, and the cells' tones.
#include <QRgb>

namespace quandrel {

struct HeatMapStyle {
    int dayColumn = 32;     // the day names' column, taken off the width before the cells share it
    int cellGap = 2;
    int cellLeast = 9;
    int cellMost = 30;
    int cellRadius = 3;
    int hourRow = 18;       // the hour marks above the cells
    int hourStep = 3;       // one mark per three hours
    qreal dayText = 11.5;
    qreal hourText = 10.5;
    QRgb cell = 0xFF2EE6F0;  // at value ÷ max × fill + floor
    qreal fill = 0.82;
    qreal floor = 0.08;
    QRgb empty = 0xFFFFFFFF;  // every cell when nothing sold
    qreal emptyOpacity = 0.05;
};

namespace style {
inline const HeatMapStyle heatMap{};
}  // namespace style

}  // namespace quandrel
