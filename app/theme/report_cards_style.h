#pragma once
// Sizes of the quiet-losses and performance cards that the two screens' own styles do not hold.
#include "theme/metrics.h"

namespace quandrel::style {

struct ReportCardsStyle {
    // The filled boxes (earnings, behaviour, the weekly summary): the highest surface colour.
    qreal boxFill = 0.6;
    qreal boxRadius = 12;
    qreal summaryFigure = 28;   // the weekly profit as a neon figure
    // The verdict chip of a skin row: its colour at 15 % under a small bold label.
    qreal chipFill = 0.15;
    qreal chipText = textSize::tiny;
    int chipPadX = 8;
    int chipPadY = 3;
    qreal chipRadius = 8;
};

inline constexpr ReportCardsStyle reportCards{};

}  // namespace quandrel::style
