#pragma once
// The question templates panel: its sheet and popover, rows, chips and the own-sum field.
#include <QRgb>

#include "theme/app_theme.h"
#include "theme/metrics.h"

namespace quandrel {

struct DeskTemplatesStyle {
    // Placement.
    int popoverWidth = 440;
    int popoverEdge = 16;
    int popoverGap = 8;             // under the mark
    int popoverLeftAlone = 24;      // without a mark
    int popoverTopAlone = 56;
    int popoverMinHeight = 200;
    int popoverMaxHeight = 760;
    int sheetMaxWidth = 560;
    qreal sheetMaxShare = 0.86;     // of the window's height
    qreal sheetRadius = 24;
    QRgb sheetScrim = 0x78000000;  // the desk under an open sheet
    qreal popoverRadius = 18;
    int entranceMs = 140;
    qreal entranceRise = 0.015;     // of the panel's height
    // Tones.
    QRgb fill = 0xF70B121C;         // #0B121C at 97 %
    QRgb edge = 0x1FFFFFFF;
    QRgb text = 0xFFE8F0FA;
    QRgb muted = tone::muted;
    QRgb soft = 0xFFC5D0DF;
    QRgb accent = tone::cyan;
    QRgb figure = tone::yellow;
    QRgb ink = tone::ink;
    QRgb openFill = 0x0FFFFFFF;     // white at 6 %
    QRgb highlightFill = 0x1F2EE6F0;  // the accent at 12 %
    QRgb chipFill = 0x12FFFFFF;     // white at 7 %
    QRgb chipOn = 0x382EE6F0;       // the accent at 22 %
    QRgb fieldBase = 0xFF18212E;
    // Type (sheet, popover).
    qreal titleSheet = 20, titlePopover = 19;
    qreal captionSheet = 13.5, captionPopover = 13;
    qreal sectionSheet = 13.5, sectionPopover = 13;
    qreal rowSheet = 16, rowPopover = 15.5;
    qreal chipText = 14;
    qreal askText = 15;
    qreal askIcon = 18;
    qreal rowIcon = 18;
    // Sizes.
    int touch = 44;
    int chipPopover = 36;
    int sumWidth = 128;
    int chipGap = 6;
    int padding = 16;
    int rowPadding = 10;
    int rowRadius = 12;
    int sectionGap = 10;
};

namespace style {
inline constexpr DeskTemplatesStyle deskTemplates{};
}

}  // namespace quandrel
