#pragma once
// Sizes of the object frame (objects/framework/).
#include <QRgb>

namespace quandrel {

struct DeskObjectStyle {
    int spacing = 8;
    int figureSpacing = 16;
    qreal titleSize = 15;
    qreal figureLabelSize = 11;
    qreal figureValueSize = 15;
    qreal noteSize = 12.5;
    int noteIconSize = 16;
    QRgb title = 0xFFE8F0FA;
    QRgb label = 0xFFA3B0C2;
    QRgb value = 0xFFE8F0FA;
};

namespace style {
inline const DeskObjectStyle deskObject{};
}  // namespace style

}  // namespace quandrel
