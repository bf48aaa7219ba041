#pragma once
// Sizes of the selling-health and crafts screens and the performance page's pieces.
#include <QMargins>

namespace quandrel {

struct HealthScreenStyle {
    QMargins listPadding{16, 16, 16, 24};
    int rowGap = 10;
    int introGap = 10;   // under a list's intro note
    int cardGap = 10;    // between a card's title and its columns
    int lineGap = 4;
    int sideGap = 12;
    int rowIcon = 22;
    // The heat map: 24 squares of 16 with a margin of 1 after a 28 wide day column.
    int dayColumn = 28;
    int hourRow = 18;
    int hourLabel = 48;
    int cell = 16;
    int cellMargin = 1;
    qreal cellRadius = 3;
    qreal heatFill = 0.82;
    qreal heatFloor = 0.08;
    int gridGap = 14;
    int scrollRoom = 16;  // the sideways scroll bar under the grid
    // Crafts.
    int craftGap = 12;
    int checklistFont = 12;
    int checklistHeight = 320;
    // Performance.
    int readableWidth = 960;
    int hourColumn = 34;
    int hourBar = 8;
    qreal hourBarRadius = 2;
    int hourRowHeight = 14;
    qreal summaryFigure = 28;
};

namespace style {
inline const HealthScreenStyle healthScreen{};
}  // namespace style

}  // namespace quandrel
