#pragma once
// The sales chart, its sheet, the skin history and the copies lists.
#include <QRgb>
#include <QtGlobal>

namespace quandrel {

struct SkinStoryStyle {
    QRgb accent = 0xFF2EE6F0;
    QRgb profit = 0xFF45E89A;
    QRgb loss = 0xFFFF7591;
    QRgb estimate = 0xFFF2E35C;
    QRgb forecast = 0xFF9D7BFF;
    QRgb cost = 0xFF5B8CFF;
    QRgb muted = 0xFFA3B0C2;
    QRgb light = 0xFFE8F0FA;
    QRgb ownAsk = 0xFF9D7BFF;
    QRgb rivalAsk = 0xFFFF3DA8;
    QRgb cursorLine = 0xFFB8F6FA;
    QRgb tipFill = 0xF50B111C;   // dark, 96 %
    QRgb sheetFill = 0xFF0B111C;  // the chart sheet is dark in every look
    QRgb panelFill = 0x0FFFFFFF;  // a faint light block

    qreal labelRow = 16;
    qreal labelGap = 4;
    qreal plotTop = 10;
    qreal plotBottom = 6;
    qreal tipWidth = 184;
    qreal joinMarksBelow = 14;
    int revealMs = 600;
    int denseDots = 40;
    qreal glowRadius = 18;
    qreal chartSheetShare = 0.78;
    qreal diveSheetShare = 0.86;
    qreal leastShare = 0.40;
    qreal mostShare = 0.96;
    int tipHoverMs = 500;
    int buttonTarget = 44;
    int chartTapTarget = 24;  // the least touch box round a chart tap's child
    int pillMs = 160;
    int pillHeight = 32;
    qreal pillFill = 0.14;   // the selected pill's accent fill
    qreal pillHover = 0.05;  // added under the pointer
    qreal progressSlot = 2;  // the running line's slot under the pills
    int progressMs = 1300;
    int blitBand = 64;    // rows per copy when a cursor move repaints the plot
    int roundBatch = 10;  // round cards made at a time as the history scrolls
};

[[nodiscard]] inline const SkinStoryStyle& skinStoryStyle() {
    static const SkinStoryStyle s;
    return s;
}

}  // namespace quandrel
