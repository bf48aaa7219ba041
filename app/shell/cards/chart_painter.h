#pragma once
// The small chart inside an answer card: a line with a shaded area under it for a series over
// time, or a row of bars for a few values side by side. It draws into a canvas of the size it is
// handed, in logical pixels, origin at the top left.
#include <QColor>
#include <QList>
#include <QSizeF>

#include "theme/app_theme.h"

class QPainter;

namespace quandrel {

struct AnswerChartPainter final {
    QList<double> points;  // oldest or first first; values that are not finite are skipped
    QColor color = QColor::fromRgba(tone::cyan);
    bool bars = false;
    // Negative bars; the view passes the loss red as the look shows it.
    QColor lossColor = QColor::fromRgba(tone::red);

    void paint(QPainter& p, QSizeF canvas) const;
    // True when the other painter would draw differently: colour, bars flag or any value
    // (two NaNs at one place count as the same value).
    [[nodiscard]] bool differsFrom(const AnswerChartPainter& other) const;

    // Series longer than this are thinned to the first, lowest, highest and last value of each
    // pixel column before the line is built: the picture stays the same and the cost stays
    // bounded by the width.
    static constexpr int kThinFactor = 4;
};

// The finite values of a list, in their order.
[[nodiscard]] QList<double> finiteValues(const QList<double>& values);

}  // namespace quandrel
