#pragma once
// The looks of the answer cards: the accent a card takes when its answer names none, and the
// chart line (caption, box and bar labels), shaped like the kit's styles in metrics.h.
#include <QRgb>

#include "theme/app_theme.h"
#include "theme/metrics.h"

namespace quandrel {

struct CardStyle {
    QRgb accent = tone::cyan;
};

// The chart line of an answer card (AnswerChart).
struct AnswerChartStyle {
    int barsHeight = 40;
    int lineHeight = 44;
    int captionGap = 4;  // between the caption and the box
    int labelGap = 2;    // between the box and the labels
    int labelRoom = 4;   // the least blank between two labels side by side
    int lineEndRoom = 5;  // right of a line's last point, so its disc is not cut at the card's edge
    qreal captionSize = textSize::caption;
    int captionWeight = 500;
    qreal labelSize = textSize::mini;
};

namespace style {
inline constexpr CardStyle card{};
inline constexpr AnswerChartStyle answerChart{};
}  // namespace style

}  // namespace quandrel
