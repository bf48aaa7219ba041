#pragma once
// Sizes of the business report, the quiet-losses overview, the recap slides and the analytics hub.
#include "theme/metrics.h"

namespace quandrel::style {

struct BusinessReportStyle {
    // From this body width the sections stand in two columns.
    int twoColumnsFrom = 1000;
    int wideMaxWidth = 1400;
    int narrowMaxWidth = 720;
    int periodColumn = 360;   // the period bar with its time line, in two columns
    int columnGap = 16;
    int sectionGap = 14;
    int pillHeight = 44;
    int busyLine = 2;
    qreal pillRadius = 12;
    qreal pillFill = 0.18;    // the chosen segment's accent fill
    int skeletonCards = 5;
    int skeletonHeight = 96;
    qreal headlineSize = 40;  // the period's profit
    qreal lineSize = 13;      // a figure line
    int boxPadding = 12;      // the exactness note
    qreal boxRadius = 10;
    qreal boxFill = 0.08;
    int pillAnimMs = 160;     // a segment's fill change
    // Figure tiles.
    int figMinHeight = 64;
    int figGap = 8;
    int figFourFrom = 520;    // four tiles a row from this width, two below it
    qreal figSize = 18;
    int figPadding = 10;
    qreal figRadius = 10;
    int traceHeight = 84;     // the headline's profit trace
    // Money path and group bars.
    int flowBarMain = 6;
    int flowBarSub = 4;
    int flowSubIndent = 16;
    qreal barOpacity = 0.75;
    QRgb lockedTone = 0xFFB7C6E6;  // the money path's trade-locked row
    int groupBar = 5;
    int groupRateColumn = 92;
    int cohortBar = 5;
    qreal heldOpacity = 0.6;
    qreal forecastSize = 20;  // "Сбылось …"
    // The calendar's heat map.
    int heatLabels = 22;      // the weekday label column
    int heatGap = 3;
    int heatCellMin = 8;
    int heatCellMax = 30;
    qreal heatBase = 0.18;    // opacity of a day with sales: base + span × intensity
    qreal heatSpan = 0.72;
    qreal heatFloor = 0.12;   // the least intensity of a day with sales
    qreal heatLabelSize = 10;
};

struct QuietLossesStyle {
    int maxWidth = 960;
    int rowGap = 14;           // between the first cards
    int titleAbove = 22;       // a section title below what precedes it
    int titleBelow = 8;
    int listLimit = 6;
    int skeletonCards = 5;
    int skeletonHeight = 80;
    qreal iconSize = 22;
    qreal figureSize = 22;     // the week's profit
};

struct RecapStyle {
    int sidePadding = 32;
    qreal markSize = 36;
    int markCircle = 84;
    qreal washCentre = 0.28;
    qreal washRim = 0.04;
    int dotHeight = 6;
    int dotWide = 20;
    int dotNarrow = 6;
    int dotGap = 3;            // each side of a dot
    int dotsBelow = 24;
    int dotAnimMs = 200;
    int swipeMin = 48;         // how far a drag goes before it turns the slide
    int mainLines = 3;
    int pageMs = 240;  // a slide moving in after a key, a wheel turn or a short swipe
    qreal mainLineHeight = 1.1;
};

struct AnalyticsHubStyle {
    int cellPer = 300;          // a column for every this many px of body
    int minColumns = 2;
    int maxColumns = 6;
    qreal cellAspect = 1.05;    // width over height
    int gap = 14;
    qreal radius = 16;
    qreal wash = 0.16;
    qreal washHovered = 0.30;
    qreal glowHovered = 0.28;
    qreal titleSize = 14;
    int tipDelayMs = 500;
    qreal hoverScale = 1.05;
};

inline constexpr BusinessReportStyle businessReport{};
inline constexpr QuietLossesStyle quietLosses{};
inline constexpr RecapStyle recap{};
inline constexpr AnalyticsHubStyle analyticsHub{};

}  // namespace quandrel::style
