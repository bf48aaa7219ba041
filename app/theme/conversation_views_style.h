#pragma once
// The small views of the conversation: step and suggestion pills, thumbs and copy marks, the
// typed-in title, the waiting line, folded questions, the pill strip, the head's two segments and
// the hints toggle. Pairs are (handheld, other).
#include <QRgb>

#include "theme/answer_line_style.h"

namespace quandrel {

struct ConversationViewsStyle {
    QRgb accent = 0xFF2EE6F0;
    QRgb dim = 0xFFA3B0C2;
    QRgb ink = 0xFF04121A;
    QRgb light = 0xFFE8F0FA;
    QRgb good = 0xFF45E89A;
    QRgb bad = 0xFFFF4F73;

    // Pills
    qreal pillFill = 0.08;
    ScaledSize pillText{14, 12.5};
    ScaledSize pillIcon{16, 14};
    int pillIconGap = 5;
    int pillLeftIcon = 10;
    int pillSideWide = 14;
    int pillSide = 13;
    ScaledSize pillPadTop{12, 7};
    int pillWideLines = 4;
    qreal pillWideLineHeight = 1.2;
    int pillUnboundedText = 280;
    int pillMinHandheld = 20;
    int forgetTipMs = 900;
    QRgb markHoverInk = 0x12FFFFFF;
    QRgb wash = 0xFFFFFFFF;  // the white that pills and segments are washed with

    // Marks (thumbs and copy)
    ScaledSize markInk{22, 16};
    qreal otherChosenOpacity = 0.4;
    int markTipMs = 500;
    int copyNoticeMs = 2000;

    // Typed-in title
    int typeMsPerChar = 12;
    int typeMinMs = 120;
    int typeMaxMs = 450;

    // Waiting line and dots
    int thinkingGap = 8;
    ScaledSize thinkingText{13.5, 12.5};
    qreal dot = 7;
    qreal dotSide = 2.5;
    qreal dotAbove = 4;
    int dotsPeriodMs = 1000;
    qreal dotsRest = 0;

    // Folded text
    int foldedLines = 10;
    int foldGap = 4;
    int toggleWeight = 800;
    int togglePad = 4;

    // Pill strip
    ScaledSize stripHeight{54, 40};
    int stripAbove = 2;
    ScaledSize stripGap{8, 6};

    // Segments
    qreal segmentsFill = 0.07;
    int segmentsInsetTouch = 2;
    int segmentsInset = 4;
    ScaledSize segmentText{14, 13};
    int segmentWeight = 700;
    int segmentSideWide = 18;   // handheld window at least segmentWideFrom wide
    int segmentSideNarrow = 12;
    int segmentSideComputer = 16;
    int segmentWideFrom = 360;
    ScaledSize segmentPadV{10, 7};

    // Hints toggle
    qreal hintsIcon = 21;
    qreal hintsInk = 22;
};

namespace style {
inline constexpr ConversationViewsStyle conversationViews{};
}  // namespace style

}  // namespace quandrel
