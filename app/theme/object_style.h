/*
 * Constant data for painting object panels: fixed ARGB tones in objtone, and three structs whose
 * default member values are the sizes. Code reads the sizes through the shared instances in
 * style::, so a new default reaches each reader of that member. The tones are raw values that do
 * not follow the look by themselves.
 */
#pragma once
// The palette and sizes of object panels (objects/): every panel takes its tones from here, and
// its two-size choices as a handheld / other pair picked by the chat scale of its place.
#include <QRgb>

#include "theme/answer_line_style.h"

namespace quandrel {

namespace objtone {
inline constexpr QRgb accent = 0xFF2EE6F0;
inline constexpr QRgb danger = 0xFFFF4F73;
inline constexpr QRgb softRed = 0xFFFF7591;
inline constexpr QRgb positive = 0xFF45E89A;
inline constexpr QRgb warning = 0xFFF2E35C;
inline constexpr QRgb light = 0xFFE8F0FA;
inline constexpr QRgb soft = 0xFFC5D0DF;
inline constexpr QRgb grey = 0xFFA3B0C2;
inline constexpr QRgb ink = 0xFF04121A;
inline constexpr QRgb dangerInk = 0xFF04060A;
inline constexpr QRgb violet = 0xFF9D7BFF;
inline constexpr QRgb pink = 0xFFFF3DA8;
inline constexpr QRgb blue = 0xFF5B8CFF;
inline constexpr QRgb paleBlue = 0xFFB7C6E6;
// The leading F7 is the alpha, 247 of 255 or about 97 % opaque, so a little of what lies behind
// shows through. The other tones here start with FF and cover fully.
inline constexpr QRgb sheetGround = 0xF70B121C;
inline constexpr QRgb pageTop = 0xFF0D1622;
inline constexpr QRgb pageGround = 0xFF070C14;
}  // namespace objtone

struct ObjectFrameStyle {
    // In each pair the handheld size comes first: 13.5 on a handheld, 12.5 elsewhere.
    ScaledSize subtitle{13.5, 12.5};
    int markIcon = 18;
    int spinner = 16;
    // Unlike the text sizes and button heights, the chips are the smaller ones on a handheld.
    ScaledSize chipSize{28, 34};
    ScaledSize chipLeast{120, 170};
    int figureGap = 8;
    int sectionGap = 16;
    int footGap = 24;
    int footSpacing = 8;
    int primaryIcon = 19;
    ScaledSize primaryLabel{16, 15};
    ScaledSize primaryHeight{52, 46};
    // The same pair as primaryHeight; changing only one of them makes the two differ in size.
    ScaledSize moreSide{52, 46};
    qreal moreGround = 0.07;
    qreal disabledOpacity = 0.4;
    int sheetRadius = 24;
    int sheetWidth = 560;
    // A fraction, not pixels: 0.8 of a height of 900 is 720.
    qreal sheetHeightShare = 0.8;
    int sheetTileLeast = 52;
    qreal sheetTileLabel = 15;
    qreal sheetTileHint = 12.5;
};

struct ObjectPieceStyle {
    ScaledSize heading{16, 15};
    ScaledSize value{15.5, 14.5};
    ScaledSize valueNote{13, 12};
    ScaledSize body{14, 13};
    int noteIcon = 16;
    int groupGap = 8;
    int groupSpacing = 10;
    ScaledSize buttonIcon{17, 15};
    int buttonSpinner = 15;
    ScaledSize buttonLabel{14, 13};
    // The handheld half of the heights and sides in this struct stays at 44 or more, room enough
    // for a finger, while the other half goes down to 32.
    ScaledSize buttonHeight{44, 34};
    int buttonPad = 12;
    int buttonRadius = 10;
    qreal buttonEnabledGround = 0.14;
    qreal buttonDisabledGround = 0.07;
    int wrapGap = 8;
    qreal fieldGround = 0.06;
    qreal fieldErrorGround = 0.09;
    int fieldRadius = 10;
    ScaledSize switchHeight{52, 44};
    ScaledSize chipLeast{44, 32};
    int chipMaxWidth = 260;
    int chipGap = 6;
    qreal chipSelectedGround = 0.22;
    qreal chipGround = 0.06;
    ScaledSize foldHead{44, 34};
    int chevron = 20;
    int foldIndent = 8;
    int rowRadius = 14;
    int rowGap = 6;
    qreal rowTint = 0.10;
    qreal rowOpen = 0.07;
    qreal rowClosed = 0.045;
    ScaledSize rowLeast{52, 44};
    int dot = 9;
    int panelRadius = 16;
    qreal panelTint = 0.06;
    ScaledSize closeSide{44, 34};
};

struct ObjectPageStyle {
    ScaledSize title{19, 22};
    int backLeast = 44;
    qreal backGround = 0.08;
    int maxWidth = 1440;
    // Here the handheld value is the smaller one, as for the page title: a narrow screen gives up
    // less width.
    ScaledSize margin{12, 28};
    int sheetMaxWidth = 760;
    qreal sheetHeightShare = 0.88;
    int sheetTitle = 18;
};

namespace style {
// Empty braces keep the defaults above, and inline makes all source files share one object.
inline const ObjectFrameStyle objectFrame{};
inline const ObjectPieceStyle objectPiece{};
inline const ObjectPageStyle objectPage{};
}  // namespace style

}  // namespace quandrel
