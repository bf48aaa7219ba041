#pragma once
// The console look of the conversation: a terminal-like column on a dark stage, with its head,
// status line, side column, entries, prompt and palette. Pairs are (handheld, computer). The look
// is always dark, whatever the app's theme.
#include <QPointF>
#include <QRgb>

#include "theme/answer_line_style.h"

namespace quandrel {

struct ConsoleStyle {
    // Tones
    QRgb accent = 0xFF2EE6F0;
    QRgb light = 0xFFE8F0FA;
    QRgb grey = 0xFFA3B0C2;
    QRgb thinking = 0xFFF2E35C;
    QRgb ready = 0xFF45E89A;
    QRgb model = 0xFFD9A8FF;
    QRgb ink = 0xFF04121A;       // text on an accent fill
    QRgb dangerText = 0xFFFF7591;
    QRgb danger = 0xFFFF4F73;
    QRgb scanGlint = 0xFFCFFBFF;

    // Surface
    int wideFrom = 960;  // a side column from this window width
    int columnMax = 940;
    ScaledSize columnSide{8, 20};
    int bridgeWidth = 290;
    int bridgeGap = 22;
    QPointF lightWide{-0.82, -0.62};
    QPointF lightNarrow{0.0, -0.7};
    qreal stageScale = 1;

    // Start screen
    qreal startShareWide = 0.27;
    qreal startShareNarrow = 0.15;
    qreal startMin = 96;
    qreal startMax = 260;
    qreal startBeam = 0.6;
    int startGapWeight = 1;
    int startListWeight = 4;
    ScaledSize helloText{20, 24};
    int helloWeight = 800;

    // Head and status line
    ScaledSize headHeight{48, 40};
    qreal headDorudod = 40;
    int statusStepMs = 500;
    qreal statusDot = 8;
    qreal statusGlow = 0.6;
    ScaledSize statusText{13.5, 12.5};
    int statusWeight = 600;

    // Side column
    qreal bridgeDorudodOne = 190;    // at most one question
    qreal bridgeDorudodFew = 150;    // two or three
    qreal bridgeDorudodMany = 118;   // four or more
    qreal bridgeBeam = 0.6;
    qreal bridgeDorudodGap = 0.32;   // of the dorudod's side
    qreal bridgeTitle = 18;
    int bridgeTitleWeight = 800;
    qreal bridgeSession = 12.5;
    int bridgeSessionWeight = 700;
    int bridgeRows = 14;
    qreal bridgeRowText = 13;
    int bridgeRowLines = 2;

    // Jumping to an entry
    int jumpMs = 320;
    qreal jumpAlign = 0.05;

    // Key hints
    qreal keyCap = 11;
    int keyCapWeight = 800;
    qreal keyWord = 11.5;
    qreal keyPlate = 0.08;

    // Entries
    int entryGap = 10;
    qreal echoTint = 0.08;
    ScaledSize echoText{15, 14};
    int echoWeight = 600;
    ScaledSize timeText{12.5, 11.5};
    ScaledSize thinkingText{13.5, 12.5};
    int scanWidth = 64;
    int scanHeight = 4;
    int scanPeriodMs = 1400;
    qreal scanRest = 0.35;
    qreal scanTrack = 0.14;
    qreal scanBeam = 0.38;
    qreal scanRadius = 2;
    ScaledSize saidText{15, 14};
    int saidGap = 8;
    ScaledSize titleText{15.5, 15};
    qreal titleLineHeight = 1.3;
    int titleWeight = 800;
    qreal glyph = 22;
    ScaledSize figureSize{22, 26};
    ScaledSize figureWidth{104, 130};
    ScaledSize summaryText{13.5, 12.5};
    qreal buyShade = 0.045;

    // Source chip
    qreal sourcePlate = 0.10;
    qreal sourceIcon = 12;
    ScaledSize sourceText{11.5, 10.5};

    // Panel frame
    qreal toneRadius = 14;
    QRgb toneTop = 0xE6121A28, toneBottom = 0xD9080D16;  // dark, lighter at the top left
    ScaledSize tonePad{12, 14};
    ScaledSize saidPad{12, 14};

    // Command buttons
    qreal cmdRadius = 9;
    qreal dangerFill = 0.16;
    qreal otherFill = 0.075;
    ScaledSize cmdHeight{44, 32};
    int cmdWindowLess = 60;
    qreal badgeText = 10.5;
    qreal badgePlateOnPrimary = 0.16;  // black
    qreal badgePlate = 0.08;           // white
    ScaledSize cmdText{13.5, 12};
    int cmdGap = 6;
    int cmdSide = 12;
    qreal markTarget = 44;

    // Prompt
    qreal promptRadius = 14;
    QRgb promptFill = 0xFF0E1521, promptRest = 0xFF070B12;  // lit by the glow, and at rest
    int promptMs = 160;
    qreal chevron = 24;
    ScaledSize fieldText{16, 15};
    ScaledSize fieldLines{5, 6};
    ScaledSize fieldPad{14, 12};
    qreal promptIcon = 20;
    qreal shotSpinner = 18;
    ScaledSize sendSide{48, 40};
    qreal sendRadius = 11;
    ScaledSize sendIcon{24, 20};
    int sendTipMs = 700;

    // Palette and chips
    ScaledSize swipeHeight{52, 40};
    int chipGap = 8;
    int emptyStrip = 6;
    ScaledSize idleHints{4, 8};
    int idleBelow = 8;
    qreal chipRadius = 9;
    qreal chipLit = 0.18;
    qreal chipFill = 0.07;
    ScaledSize chipHeight{44, 30};
    int chipSide = 10;
    qreal chipIcon = 14;
    ScaledSize chipText{13.5, 12};
    int chipLabelMax = 260;
    int forgetTipMs = 900;
};

namespace style {
inline constexpr ConsoleStyle console{};
}  // namespace style

}  // namespace quandrel
