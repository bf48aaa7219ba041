#pragma once
// Sizes of the rows the report objects (Steam arbitrage, business) draw with the hub pieces.
#include <QRgb>

#include "theme/object_style.h"

namespace quandrel {

namespace objtone {
inline constexpr QRgb dimGrey = 0xFF7C8799;
}  // namespace objtone

struct HubRowStyle {
    qreal name = 14.5;        // a skin's name, bold
    qreal line = 12.5;        // the text lines under it
    qreal mainFigure = 19;    // the row's figure at its right
    qreal smallFigure = 11.5; // the dim line under that figure
    int lineSpacing = 3;
    int columnGap = 12;
    int sectionGap = 14;
    int rateBar = 4;          // the thin bar under a group's line
    int rateBarRadius = 2;
    qreal rateBarGround = 0.08;
    int rateBarGap = 8;
};

namespace style {
inline const HubRowStyle hubRow{};
}  // namespace style

}  // namespace quandrel
