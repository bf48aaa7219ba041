#pragma once
// Sizes and fixed tones of the sales statistics, tax report and trade rounds screens.
#include <QRgb>

#include "theme/metrics.h"

namespace quandrel {

struct SalesReportStyle {
    // Layout switches.
    int wideFrom = 1000;       // body width for the two-pane layout
    int barButtonsFrom = 520;  // window width for the app bar's icon buttons
    int leftPane = 420;
    int tableMax = 1100;
    int marginColumnFrom = 760;  // table pane width for the margin column
    // Table columns.
    int colSold = 112;
    int colCost = 112;
    int colMargin = 56;
    int colProfit = 116;
    int colWhen = 112;
    int colActions = 64;
    // Figures.
    qreal bigWide = 52;
    qreal bigNarrow = 42;
    qreal tile = 21;
    int traceHeight = 120;
    int skeletonCards = 5;
    int skeletonHeight = 76;
    int totalCardMax = 620;
    int howMs = 200;
    int segmentMs = 160;  // the period selection moving to another segment
    // Period control.
    int segmentHeight = 34;
    int moreWidth = 38;
    int moreChosenWidth = 66;
    int progressHeight = 2;
    qreal segmentFont = textSize::body;
    qreal segmentFill = 0.18;
    QRgb stripFill = 0xFF141C2A;
    // Pills and marks.
    qreal pillFont = textSize::note;
    int pillIcon = 15;
    int pillSpinner = 14;
    int barSpinner = 18;
    int moreSpinner = 20;
    int headSpinner = 16;
    int disputeSmall = 22;
    int disputeNormal = 30;
    int gavelSmall = 14;
    int gavelNormal = 17;
    int warnIcon = 18;
    int repeatIcon = 16;
    int slopeLine = 34;
    int slopeRow = 44;
    qreal headFont = textSize::caption;
    int headArrow = 13;
    qreal rowTint = 0.025;
    qreal rowTintLight = 0.5;  // white: a darker row would drop its inks below reading contrast
    qreal pillFillOpacity = 0.07;
    // Tones.
    QRgb gain = 0xFF45E89A;
    QRgb loss = 0xFFFF4F73;
    QRgb lossLine = 0xFFFF7591;
    QRgb cyan = 0xFF2EE6F0;
    QRgb held = 0xFFF2E35C;
    QRgb outlay = 0xFF5B8CFF;
    QRgb grey = 0xFFA3B0C2;
    QRgb light = 0xFFC5D0DF;
    QRgb nearWhite = 0xFFE8F0FA;
    QRgb pale = 0xFF8FB8C2;
};

namespace style {
inline constexpr SalesReportStyle salesReport{};
}  // namespace style

}  // namespace quandrel
