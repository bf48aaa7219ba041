#pragma once
// The reason chips under a disliked answer: a prompt, then one chip per reason. They stand on the
// conversation's dark card in every look, so their tones are fixed; sizes come in handheld/other pairs.
#include <QRgb>

#include "theme/answer_line_style.h"

namespace quandrel {

struct DislikeReasonStyle {
    QRgb prompt = tone::muted;
    ScaledSize promptSize{13.5, 12.5};
    QRgb chosen = tone::cyan;
    qreal chosenFill = 0.18;
    QRgb other = tone::muted;
    qreal otherFill = 0.06;
    QRgb otherInk = 0xFFFFFFFF;  // washed at otherFill
    qreal settledOpacity = 0.5;  // the chips not chosen, once one is
    int labelWeight = 600;
    ScaledSize insetSide{8, 10};
    ScaledSize insetTopBottom{6, 4};
    ScaledSize gap{4, 6};      // between items of a run
    ScaledSize runGap{0, 4};   // between runs
    int side = 6;
    int below = 8;
    int touchTarget = 44;
    int fadeMs = 200;
};

namespace style {
inline constexpr DislikeReasonStyle dislikeReason{};
}  // namespace style

}  // namespace quandrel
