#pragma once
// The section list page and the pill back to the conversation.
#include <QRgb>

#include "theme/app_theme.h"

namespace quandrel {

struct SectionListStyle {
    int compactBelow = 600;
    int maxWidth = 640;
    int margin = 24;
    qreal headingCompact = 22;
    qreal heading = 24;
    int rowHeight = 56;
    qreal rowRadius = 14;
    int rowGap = 8;
    qreal icon = 24;
    qreal title = 16;
    qreal description = 13;
    QRgb descriptionTone = tone::muted;
    int backSide = 44;
    int fadeMs = 180;
    // The pill.
    QRgb pillArrow = tone::cyan;
    qreal pillLabel = 15;
    qreal pillHint = 12;
    QRgb pillHintTone = tone::muted;
    int pillPadding = 14;
};

namespace style {
inline constexpr SectionListStyle sectionList{};
}  // namespace style

}  // namespace quandrel
