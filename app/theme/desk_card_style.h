#pragma once
// The desk answer card, its offers row, the input line and the waiting page. Pairs are
// (handheld, computer).
#include <QRgb>

#include "theme/answer_line_style.h"

namespace quandrel {

struct DeskAnswerStyle {
    QRgb light = 0xFFE8F0FA;
    QRgb muted = 0xFFA3B0C2;
    QRgb soft = 0xFFC5D0DF;
    QRgb accent = 0xFF2EE6F0;
    QRgb danger = 0xFFFF4F73;
    QRgb good = 0xFF45E89A;
    QRgb figure = 0xFFF2E35C;
    QRgb ink = 0xFF04121A;
    QRgb stepFill = 0xFF141C2A;
    qreal faintFill = 0.07;   // white over chips
    QRgb faintInk = 0xFFFFFFFF;
    qreal litFill = 0.20;     // accent under the lit chip
    qreal dimmed = 0.40;      // a locked main action, the other thumb once rated

    ScaledSize title{21, 24};
    qreal titleLineHeight = 1.22;
    int titleWeight = 800;
    ScaledSize sign{24, 26};
    ScaledSize lines{16, 15.5};
    ScaledSize understood{13.5, 13};
    ScaledSize understoodHeight{44, 32};
    int understoodTipMs = 600;
    ScaledSize mainHeight{52, 48};
    ScaledSize mainLabel{16, 15.5};
    int mainArrow = 20;
    ScaledSize stepHeight{48, 40};
    ScaledSize stepLabel{15, 14};
    int stepGap = 8;
    int editHeight = 44;
    ScaledSize editLabel{14.5, 14};
    ScaledSize said{17, 18};
    ScaledSize figureHeight{28, 34};
    ScaledSize figureWidth{120, 180};
    ScaledSize footText{13.5, 13};
    int moreIcon = 20;
    int radius = 16;
    int gap = 10;

    // Offers
    int offerHeight = 44;
    int offerGap = 8;
    int offerEmptyGap = 8;
    qreal offerLabel = 14;
    int offerLabelMax = 240;
    int offerIcon = 15;
    int offerFreshMax = 4;
    int forgetTipMs = 900;

    // Input line
    QRgb composerFill = 0xF2101A27;  // #101A27 at 95 %
    int composerRadius = 24;
    int composerPadding = 4;
    int shadowBlur = 24;
    int shadowSpread = -4;
    int glowRoom = 12;  // the rim around the composer the glow is painted in
    QRgb shadowIdle = 0x66000000;     // black at 40 %
    QRgb shadowFocused = 0x382EE6F0;  // accent at 22 %
    int shadowMs = 160;
    ScaledSize inputText{16, 15.5};
    ScaledSize inputLines{4, 6};
    int markIcon = 20;
    int spinner = 18;
    int send = 48;
    int sendArrow = 24;
    int sendTipMs = 700;

    // Waiting page
    ScaledSize dorudod{28, 30};
    ScaledSize thinking{13.5, 13};
    ScaledSize bars{28, 34};  // the figure height h
    int titleMaxLines = 3;
    int thinkingAbove = 8;
    int barsAbove = 24;
    int tickMs = 500;
    QRgb barEdge = 0x0DFFFFFF;    // white at 5 %
    QRgb barCentre = 0x2E2EE6F0;  // accent at 18 %
};

inline constexpr DeskAnswerStyle deskAnswerSt{};

}  // namespace quandrel
