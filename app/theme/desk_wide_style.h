#pragma once
// Sizes of the desk chat's computer layout: the column, the pane stage and its gutters, pane heads,
// the drop edges, the layout menu and the "more" menu, in logical pixels.
#include <QRgb>

namespace quandrel {

struct DeskWideStyle {
    int headHeight = 44;
    int paneHeadHeight = 40;
    int columnGap = 8;
    qreal heroShare = 0.24;
    int heroLeast = 110, heroMost = 220;
    // The conversation column and its edge.
    int columnWidth = 340;
    int columnLeast = 260, columnMost = 520;
    int columnEdge = 24;
    int edgeMarkWidth = 3, edgeMarkHeight = 40, edgeMarkRadius = 2;
    // The pane stage.
    int gutter = 16;
    int gripLength = 40, gripThickness = 3;
    int paneRadius = 24;
    int paneGap = 8;
    int compactBelow = 600;
    int paneSignSize = 18;
    int paneSignGap = 10;
    int paneHeadLead = 6;
    qreal emptyPaneText = 13.5, emptyPaneTextHandheld = 14;
    qreal paneTitleSize = 14;
    int paneButton = 32, paneButtonIcon = 18;
    int paneInsetSide = 8, paneInsetTop = 4, paneInsetBottom = 8;
    qreal dropTextSize = 13.5;
    // Rows of the layout menu and the "more" sheet.
    int menuRowIcon = 20, menuRowLead = 16, menuRowIconGap = 12, menuRowLeast = 220;
    qreal menuRowText = 14;
    // The drop edges.
    int dropSide = 112, dropSideFoot = 96;
    int dropBottomHeight = 88, dropBottomInset = 120;
    int dropRadius = 20;
    int dropFadeMs = 120;
    // The menus.
    int layoutItemHeight = 48;
    int moreWidth = 520;
    int moreItemHeight = 52;
    int moreRadius = 24;
    // The status line.
    int statusDot = 6, statusDotGap = 8;
    qreal statusText = 13, statusTextHandheld = 13.5;
    qreal provenanceText = 12;
    // The ink of the desk's own marks, light on the dark backdrop in every look.
    QRgb ink = 0xFFE8F0FA;
    // Tones over the theme's: faint areas and the focused pane's glow.
    int faintAlpha = 18;
    int hoverAlpha = 46;
    int glowAlpha = 90;
};

namespace style {
inline constexpr DeskWideStyle deskWide{};
}  // namespace style

}  // namespace quandrel
