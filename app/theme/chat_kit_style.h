#pragma once
// The chat kit's shared views (keys, input, corner menu, head mark, stage, dorudod, clock, chip
// row, streaming text, run fold) and the compact answer objects. Pairs are (handheld, other).
#include <QRgb>

#include "theme/answer_line_style.h"

namespace quandrel {

struct ChatKitStyle {
    QRgb accent = 0xFF2EE6F0;
    QRgb light = 0xFFE8F0FA;
    QRgb grey = 0xFFA3B0C2;
    QRgb secondary = 0xFFC5D0DF;
    QRgb money = 0xFFF2E35C;
    QRgb profit = 0xFF45E89A;
    QRgb loss = 0xFFFF4F73;
    QRgb magenta = 0xFFFF2E97;

    // Input line
    qreal fieldLineHeight = 1.3;

    // Head mark
    int markBoxHandheld = 44;
    int markBoxComputer = 32;
    int markPadHandheld = 12;
    qreal markHoverFill = 0.08;
    int markTipMs = 500;

    // Corner menu
    QRgb cornerSheet = 0xF70B121C;
    int cornerMaxWidth = 460;
    int cornerRadius = 22;
    int cornerListPad = 10;
    int cornerRowMin = 52;
    qreal cornerTitle = 15;
    qreal cornerNote = 12.5;
    QRgb logoutIcon = 0xFFFF7591;
    qreal cornerIcon = 22;

    // Stage
    QRgb stageTop = 0xFF060A12;
    QRgb stageMid = 0xFF03050A;
    QRgb stageBottom = 0xFF020308;
    qreal stageMidAt = 0.55;
    qreal stageLightRadius = 0.55;
    qreal stageLightOpacity = 0.1;
    QRgb stageLightMid = 0x0019F0FF;
    qreal stageLightMidAt = 0.45;
    qreal stageGlowRadius = 0.6;
    qreal stageGlowX = 0.85;
    qreal stageGlowY = 1.02;
    qreal stageGlowOpacity = 0.06;

    // Dorudod
    int dorudodHit = 44;

    // Streaming text
    qreal streamLineHeight = 1.45;
    qreal streamCursor = 1.15;

    // Run fold
    int foldRadius = 10;
    ScaledSize foldMinHeight{44, 34};
    int foldSide = 6;
    qreal foldChevron = 20;
    int foldGap = 4;
    ScaledSize foldText{14.5, 13.5};

    // Swipe row
    int swipeDragFrom = 4;
};

// The compact answer objects.
struct CompactObjectsStyle {
    // Figure strip
    qreal valueFactor = 0.86;
    qreal leastShare = 0.6;
    int shareGap = 24;
    int captionGap = 4;
    int stackGap = 10;
    int stackSide = 12;
    qreal stackCaptionPlus = 1.5;
    ScaledSize chipText{12.5, 11.5};
    ScaledSize captionText{12.5, 11.5};
    int tailExtra = 22;
    int valueChipGap = 10;
    int chipSide = 9;
    int chipTopBottom = 4;
    qreal chipFill = 0.14;

    // Buy and deal panels
    int panelRadius = 12;
    int panelSide = 11;
    int buyTopBottom = 9;
    int buyAround = 4;
    int dealTopBottom = 8;
    int dealAround = 3;
    qreal dealShade = 0.045;
    ScaledSize buyBase{13.5, 12.5};
    ScaledSize nameText{14.5, 14};
    ScaledSize countText{14, 13};
    int headGap = 10;
    int chipsTop = 7;
    int chipGap = 6;
    int goneTop = 5;
    int figuresTop = 7;
    int figuresGap = 14;
    int figuresRowGap = 3;
    int noteTop = 5;
    ScaledSize venueBase{13, 12};
    qreal venueArrow = 13;
    int venueArrowGap = 4;
    int venueRadius = 9;
    int venueSide = 9;
    int venueTopBottom = 6;
    ScaledSize venueMin{44, 30};
    ScaledSize dealBase{13, 12};
    int dealPriceTop = 3;
    int dealFactsTop = 4;
    int foldedGap = 2;
};

namespace style {
inline constexpr ChatKitStyle chatKit{};
inline constexpr CompactObjectsStyle compactObjects{};
}  // namespace style

}  // namespace quandrel
