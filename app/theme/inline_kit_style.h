/*
 * Gathers the sizes, opacities and tones of the inline panels into one compile-time value,
 * style::inlineKit, so a default changed here reaches the code that reads that object.
 */
#pragma once
// The pieces of the conversation's inline panels; pairs are (handheld, computer).
#include <QRgb>

#include "theme/answer_line_style.h"

namespace quandrel {

struct InlineKitStyle {
    qreal rowRadius = 12;
    int rowGap = 6;
    qreal rowTintAlpha = 0.10;
    qreal rowPlainAlpha = 0.045;
    int pillGap = 6;
    // The larger first number gives a finger more room: 40 high on a handheld, 30 on a computer.
    ScaledSize pillHeight{40, 30};
    int pillMaxWidth = 200;
    int pillPadding = 12;
    qreal pillSelectedAlpha = 0.22;
    qreal pillSelectedLift = 0.35;  // toward white
    qreal pillPlainAlpha = 0.06;
    QRgb pillPlainLabel = tone::grey;
    qreal loadingRing = 16;
    QRgb waitText = tone::muted;
    QRgb errorMark = tone::red;
    QRgb errorText = tone::grey;
    ScaledSize waitSize{14.5, 13};
    int errorLines = 3;
    qreal emptyLineHeight = 1.35;
    ScaledSize moreHeight{44, 34};
    qreal actionRadius = 10;
    ScaledSize actionHeight{44, 32};
    ScaledSize actionIcon{17, 15};
    ScaledSize actionLabel{13.5, 12.5};
    qreal actionFillAlpha = 0.14;
    QRgb actionInk = tone::ink;
    QRgb danger = tone::red;
    QRgb accent = tone::cyan;
    int sectionGap = 10;
    QRgb sectionText = tone::grey;
};

namespace style {
// Being inline, this is a single object for the whole program, so its address is the same in each
// source that includes it.
inline constexpr InlineKitStyle inlineKit{};
}  // namespace style

}  // namespace quandrel
