#pragma once
// Sizes and fixed tones of the money-insight and operator panels.
#include <QMargins>
#include <QRgb>

#include "theme/metrics.h"

namespace quandrel {

struct InsightStyle {
    int tableFrom = 600;       // the profit table from this width, cards below it
    int panelMaxWidth = 620;   // total panels and the stuck stock panel
    int labelCut = 160;        // an account's name in the table
    int spinner = 20;          // a panel's first load
    int busy = 18;             // a row's send
    int barHeight = 2;         // the thin progress line
    int icon = 20;
    int gap = space::s;
    int rowGap = space::xs;
    qreal noteSize = textSize::tiny;
    qreal lineSize = textSize::small;
    qreal nameSize = textSize::body;
    qreal verdictSize = textSize::micro;
    qreal shadeOpacity = 0.6;  // the shaded boxes of the intel cards
    QRgb cardFill = 0xFF0C121C;  // a narrow account card
    QRgb nearWhite = 0xFFE8F0FA;
    QRgb lightGrey = 0xFFC5D0DF;
    QRgb lossRed = 0xFFFF7591;
    int textLinesMin = 3;      // the win-back message field
    int textLinesMax = 8;
};

// The one-tap chip of the feedback lines and the panels' choices.
struct AnswerChipStyle {
    qreal fontSize = textSize::small;
    QMargins padding{10, 4, 10, 4};
    qreal radius = 12;
    qreal selectedFill = 0.22;
    qreal idleFill = 0.08;
    QRgb selectedInk = 0xFFE8F0FA;
    QRgb idleInk = 0xFFC5D0DF;
    qreal touch = 44;
};

namespace style {
inline constexpr InsightStyle insight{};
inline constexpr AnswerChipStyle answerChip{};
}  // namespace style

}  // namespace quandrel
