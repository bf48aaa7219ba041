#pragma once
// The looks of the classic conversation: the answer card, its step grid and marks, the entry
// bubbles, the head row and the input line. Pairs are (handheld, other), as in the chat scale.
#include <QRgb>

#include "theme/answer_line_style.h"

namespace quandrel {

// Sizes the chat scale names (glyph, title, marks, margins) are read from it.
struct AnswerCardStyle {
    QRgb fill = 0xE6101C2A;
    qreal radius = 18;
    qreal tailRadius = 6;  // the corner the card points from
    qreal glowOpacity = 0.07;
    int padLeft = 12, padTop = 10, padRight = 12, padBottom = 8;  // handheld
    int padH = 14, padV = 12;                                     // computer
    int glyphGap = 10;
    int titleWeight = 800;
    qreal titleLineHeight = 1.25;
    ScaledSize pinIcon{19, 17};
    ScaledSize inkRadius{22, 18};
    int touchTarget = 44;
    int linesAbove = 6;
    int noteAbove = 8;
    ScaledSize noteIcon{16, 14};
    int noteGap = 6;
    ScaledSize noteText{13.5, 12.5};
    int stepsAbove = 10;
    int stepGap = 8;
};

struct StepPillStyle {
    ScaledSize text{14, 12.5};
    int weight = 700;
    ScaledSize padV{12, 7};
    ScaledSize icon{16, 14};
    int labelRoom = 28;  // a label fits when its width plus this is within the cell
    int gap = 8;
    int marksBelow = 2;
};

struct ClassicChatStyle {
    QRgb questionFill = tone::cyan;
    QRgb ink = 0xFF04121A;
    QRgb dim = tone::muted;
    QRgb bubble = 0xE6101C2A;
    qreal bubbleRadius = 18;
    qreal bubbleTail = 6;
    qreal bubbleGlow = 0.06;
    int bubblePadH = 14, bubblePadV = 10;
    int entryBelow = 8;
    ScaledSize questionText{15, 14};
    int questionWeight = 600;
    ScaledSize questionPadV{9, 10};
    int headHeight = 48;        // handheld
    int headSlot = 44;          // handheld wipe slot
    int headSlotWide = 40;
    int headTail = 6;
    int markSpacing = 12, markSpacingWide = 8;
    qreal headIcon = 20;
    int boxFrom = 60;           // characters past which the input is a box
    qreal boxRadius = 22;
    int decorationMs = 180;
    qreal focusedEdge = 0.45;
    ScaledSize inputText{16, 15};
    ScaledSize inputPadV{14, 13};
    int inputMaxLines = 12, inputMaxLinesHandheld = 10;
    qreal toolIcon = 21;
    int sendBox = 48;
    ScaledSize sendIcon{24, 20};
    int tipDelay = 700;
    int pillGap = 6;
    ScaledSize pillRow{54, 40};
    int suggestionsMax = 10;
};

namespace style {
inline constexpr AnswerCardStyle answerCard{};
inline constexpr StepPillStyle stepPill{};
inline constexpr ClassicChatStyle classicChat{};
}  // namespace style

}  // namespace quandrel
