#pragma once
// The looks of the stream chat: its stage and heads, the floating composer with its chips and
// tiles, and the entries of its thread. Pairs are (handheld, computer), as in the chat scale.
#include <QRgb>

#include "theme/answer_line_style.h"

namespace quandrel {

struct StreamStageStyle {
    qreal columnMax = 780;
    ScaledSize sidePad{8, 24};
    ScaledSize endPad{4, 12};
    // The docked dorudod: handheld one question or none / more; computer up to 1, 2-3, 4 and on.
    qreal dockHandheldFirst = 52, dockHandheldLater = 44;
    qreal dockFirst = 88, dockFew = 68, dockMany = 54;
    // The stage dorudod: a share of the height and of the width, clamped.
    qreal stageHandheldH = 0.19, stageHandheldW = 0.42, stageHandheldMin = 96, stageHandheldMax = 180;
    qreal stageH = 0.3, stageW = 0.5, stageMin = 120, stageMax = 280;
    qreal stageWordGap = 0.24;  // of the stage size, before "Слушаю"
    ScaledSize listenWord{26, 32};
    int listenGap = 6;
    ScaledSize greeting{15, 16};
    int greetingSide = 12;
    int tilesAbove = 18;
    qreal stageBeam = 0.7;
    qreal floatingStart = 120;
    qreal fadeExtra = 26;    // the fade strip over the floating block
    qreal listBelow = 12;    // room under the last entry beyond the floating block
    int floatingLift = 4;
    int idleListBelow = 8;
    qreal conversationTop = 8;
    qreal defaultTop = 6;
    QRgb fadeTop = 0x00040609;
    QRgb fadeBottom = 0xF2030509;
    qreal fadeSolidAt = 0.55;
    // Heads.
    ScaledSize headHeight{48, 44};
    int headLead = 6;
    ScaledSize presenceTitle{16, 15};
    int presenceGap = 2;
    qreal presenceDot = 7;
    int presenceDotGap = 6;
    ScaledSize presenceStatus{12.5, 11.5};
    int dockedRowHeight = 52;
    int dockedLead = 2, dockedAfter = 8;
    int dockedShrink = 8;  // the handheld docked dorudod is this much smaller than its size
    qreal dockedBeamComputer = 0.5;
    int dockedTop = 8, dockedBelow = 6;
    qreal dockedWordGap = 0.34;
    qreal dockedWord = 13;
};

struct StreamComposerStyle {
    QRgb fill = 0xF5101A27;
    qreal radius = 30, tallRadius = 22;
    int tallFrom = 60;  // characters past which the bar is tall
    qreal focusGlowOpacity = 0.26, focusGlowBlur = 26, focusGlowSpread = -2;
    qreal restShadowOpacity = 0.45, restShadowBlur = 22, restShadowSpread = -4;
    QRgb dropShadow = 0x80000000;
    qreal dropDown = 6, dropBlur = 16;
    int shapeMs = 180;
    int inset = 4;
    int shotSpinner = 20, shotSpinnerStroke = 2, shotSpinnerPad = 13;
    int fieldGap = 6;
    ScaledSize fieldText{16, 15.5};
    int fieldLinesHandheld = 5, fieldLines = 6;
    int fieldPadV = 15;
    int send = 48, sendIcon = 24;
    int sendTipMs = 700;
    // The round icon buttons.
    int round = 48, roundIcon = 22, roundTipMs = 500;
    QRgb roundIconColor = tone::grey;
    QRgb ink = 0xFF04121A;
    QRgb sendDown = 0xFF25C4CD;
};

struct StreamChipStyle {
    int height = 44, gap = 8, below = 8;
    qreal litFill = 0.20;  // cyan
    QRgb fill = 0xF0111A27;
    int pad = 14, icon = 15, iconGap = 6, textMax = 260;
    qreal text = 14;
    int forgetTipMs = 900;
};

struct StreamTileStyle {
    int handheldCount = 4, computerCount = 6;
    int handheldColumns = 2, computerColumns = 3;
    int gap = 10;
    qreal fill = 0.07;  // white
    qreal radius = 18;
    int padLeft = 14, padRight = 12, padV = 12;
    int icon = 20, iconGap = 10;
    ScaledSize text{14, 12.5};
    qreal lineHeight = 1.25;
};

struct StreamEntryStyle {
    int below = 18, askedBelow = 12;
    // The question bubble.
    ScaledSize askedFree{36, 80};
    qreal askedOpacity = 0.13;
    qreal askedRadius = 22, askedTail = 8;
    int askedPadH = 16, askedPadV = 11;
    ScaledSize askedText{16, 15};
    // The understood line.
    ScaledSize understoodMin{44, 30};
    int understoodRadius = 10, understoodPadH = 6, understoodPadV = 4;
    int understoodTipMs = 600;
    int sparkle = 14, sparkleGap = 6;
    ScaledSize understoodText{13, 12};
    int fixGap = 8, pencilGap = 2, pencil = 13;
    // Words.
    int wordsSide = 4;
    ScaledSize words{16.5, 16};
    // The card.
    int glyphCircle = 40, glyph = 24, glyphGap = 12;
    qreal glyphFill = 0.13;
    ScaledSize title{17, 17.5};
    qreal titleLineHeight = 1.28;
    int titleDrop = 2;
    int stripAbove = 14, stripBelow = 6;
    ScaledSize stripSize{26, 30};
    ScaledSize stripWidth{120, 150};
    int linesAbove = 8;
    int summaryAbove = 10, summaryIcon = 16, summaryGap = 6;
    ScaledSize summaryText{13.5, 12.5};
    qreal summaryLineHeight = 1.3;
    int mainAbove = 14, followAbove = 10, marksAbove = 4;
    // The main button and follow chips.
    ScaledSize mainMin{52, 46};
    qreal mainRadius = 16;
    int mainPadH = 16, mainPadV = 10;
    ScaledSize mainText{16, 15};
    int mainArrowGap = 8, mainArrow = 20;
    qreal lockedOpacity = 0.4;
    QRgb ink = 0xFF04121A;
    int followHeight = 44, followGap = 8, followPad = 16;
    qreal followDangerFill = 0.16, followFill = 0.08;
    ScaledSize followText{13.5, 12};
    QRgb followDanger = 0xFFFF7591;
    int touch = 44;
    // The pending card.
    int clockEveryMs = 500;
    int skeletonSparkle = 16, skeletonSparkleGap = 8;
    ScaledSize thinkingText{13.5, 12.5};
    ScaledSize tookText{12.5, 11.5};
    int barsAbove = 12;
    int barPeriodMs = 1600;
    qreal barRest = 0.4;
    qreal barStep = 0.12;
    qreal barWidths[3] = {0.92, 0.74, 0.50};
    int barHeight = 12, barRadius = 6, barBelow = 9;
    qreal barEdge = 0.06, barBand = 0.24;
    // The ground.
    qreal groundRadius = 24;
    QRgb groundTop = 0xF2121D2C, groundBottom = 0xF00B121C;
    qreal glowOpacity = 0.08, glowBlur = 30, glowSpread = -2;
    QRgb shadow = 0x66000000;
    qreal shadowDown = 8, shadowBlur = 18;
    int padSideHandheld = 14, padTopHandheld = 14, padBottomHandheld = 10;
    int padSide = 18, padTop = 16, padBottom = 12;
};

namespace style {
inline constexpr StreamStageStyle streamStage{};
inline constexpr StreamComposerStyle streamComposer{};
inline constexpr StreamChipStyle streamChip{};
inline constexpr StreamTileStyle streamTile{};
inline constexpr StreamEntryStyle streamEntry{};
}  // namespace style

}  // namespace quandrel
