#pragma once
// The sizes of the app's looks: spacing, radius and type-size scales, and the style of each kit
// widget. A style holds sizes and fixed tones only; a colour that depends on the look (light,
// dark, outdoor) is read from AppTheme::current() when painting, never kept in a style.
#include <QMargins>
#include <QRgb>

namespace quandrel {

// Gaps between views and padding around them, logical pixels.
namespace space {
inline constexpr int hair = 2;
inline constexpr int xxs = 4;
inline constexpr int xs = 6;
inline constexpr int s = 8;
inline constexpr int sm = 10;
inline constexpr int m = 12;
inline constexpr int ml = 14;
inline constexpr int l = 16;
inline constexpr int lx = 18;
inline constexpr int xl = 20;
inline constexpr int xlx = 22;
inline constexpr int xxl = 24;
inline constexpr int xxxl = 28;
inline constexpr int huge = 32;
}  // namespace space

// Paddings inside panels and columns.
namespace inset {
inline constexpr QMargins page{space::l, space::l, space::l, space::xxl};  // a screen's scrolling column
inline constexpr QMargins panel{space::l, space::ml, space::l, space::ml};
inline constexpr QMargins compactPanel{space::m, space::sm, space::m, space::sm};
inline constexpr QMargins textPanel{space::l, space::m, space::l, space::m};
inline constexpr QMargins scrollPanel{space::l, space::m, space::s, space::m};  // room for the scroll bar
inline constexpr QMargins banner{space::ml, space::ml, space::ml, space::ml};
inline constexpr QMargins slides{space::s, 0, space::s, space::xxxl};
inline constexpr QMargins dialog{space::xxl, space::xlx, space::xxl, space::xl};  // inside a sheet's panel
}  // namespace inset

// Corner radii, logical pixels.
namespace radius {
inline constexpr qreal small = 8;
inline constexpr qreal control = 10;  // buttons, fields, notices
inline constexpr qreal callout = 12;  // a tinted box round a warning or a code
inline constexpr qreal iconBox = 18;
}  // namespace radius

// Type sizes beside the text styles of AppTheme, logical pixels.
namespace textSize {
inline constexpr qreal micro = 10;
inline constexpr qreal mini = 10.5;
inline constexpr qreal tiny = 11;
inline constexpr qreal caption = 11.5;
inline constexpr qreal small = 12;
inline constexpr qreal note = 12.5;
inline constexpr qreal body = 13;
inline constexpr qreal medium = 13.5;
inline constexpr qreal regular = 14;
inline constexpr qreal large = 15;
inline constexpr qreal larger = 15.5;
inline constexpr qreal title = 18;
inline constexpr qreal heading = 20;
inline constexpr qreal headline = 22;
inline constexpr qreal banner = 24;
inline constexpr qreal stat = 26;
inline constexpr qreal display = 28;
inline constexpr qreal hero = 34;
}  // namespace textSize

// Fixed tones of single pieces (the shared ones are in tone:: of app_theme.h).
namespace tone {
inline constexpr QRgb backdrop = 0xFF05070B;     // the shell's base behind the glow
inline constexpr QRgb veil = 0x8C05070B;         // the backdrop's veil over the glow
inline constexpr QRgb onBright = 0xFF05070B;     // text on a bright fill
inline constexpr QRgb gold = 0xFFFFE9A8;         // the warm end of a medal glow
inline constexpr QRgb star = 0xFFE4AE39;         // the ★ of knives and gloves
inline constexpr QRgb statTrak = 0xFFCF6A32;
inline constexpr QRgb souvenir = 0xFFFFD700;
inline constexpr QRgb checkInk = 0xFF04121A;     // the tick on an accent box
inline constexpr QRgb softError = 0xFFFF7591;    // error text on dark panels
}  // namespace tone

// The kit's buttons (KitButton).
struct ButtonStyle {
    int height = 44;
    int textHeight = 40;  // text buttons are lower
    qreal radius = radius::control;
    int iconSize = 18;
    int iconGap = space::s;
    int padding = 40;      // both sides together
    int textPadding = 24;  // both sides together, text buttons
    int minWidth = 64;
    qreal fontSize = textSize::regular;
    int fontWeight = 600;
    qreal spinnerSize = 16;
    qreal spinnerLine = 2;
    int inset = 1;  // between the widget's edge and the drawn shape
};

// The round icon button of title bars (IconButton).
struct IconButtonStyle {
    int size = 40;
    qreal iconSize = 22;
};

// The kit's text field (TextField): a label, the rounded edit box, a note and an error line.
struct TextFieldStyle {
    int height = 44;
    qreal radius = radius::control;
    int padding = space::m;  // inside the box, left and right
    int gap = space::xxs;
    int border = 1;
    int focusBorder = 2;
    qreal readOnlyBorder = 0.4;  // the border's opacity on a read-only field
    qreal inputSize = textSize::large;
    qreal labelSize = textSize::body;
    int labelWeight = 500;
    qreal noteSize = textSize::small;
};

// The notice at the bottom of the window.
struct NoticeStyle {
    QMargins padding{space::l, space::sm, space::m, space::sm};
    qreal radius = radius::control;
    int maxWidth = 560;
    int sideGap = space::l;
    int bottom = space::xxl;
};

// Modal sheets and dialogs: the panel the sheet draws behind their content.
struct SheetStyle {
    QRgb scrim = 0x8C000000;
    qreal radius = 16;
    int edge = space::l;  // the least room to the window's edges
    int maxWidth = 440;
};

// Popup menus marked as the kit's (KitStyle::markMenu).
struct MenuStyle {
    qreal radius = radius::small;
    int border = 1;
    int verticalPadding = space::xxs;
    int itemHeight = 48;
    int iconLeft = 5;        // the icon box's left edge in a row
    int iconSize = 18;
    int textLeft = 32;       // where a row's text starts beside icons
    int plainTextLeft = 12;  // the same in a menu without icons
    int itemRight = space::lx;
    qreal selectedOpacity = 0.12;
    qreal fontSize = textSize::medium;
    int fontWeight = 500;
    int headerHeight = 30;
    int headerPadding = space::ml;
    qreal headerSize = textSize::small;
    int headerWidth = 260;
};

// Tooltips: a rounded dark box with light text in every look.
struct TooltipStyle {
    qreal radius = radius::control;
    int padding = space::xs;
    qreal fontSize = textSize::small;
};

// The empty or failed view of a screen (EmptyState).
struct EmptyStateStyle {
    int padding = space::huge;
    int iconBox = 64;
    int iconSize = 28;
    qreal iconRadius = radius::iconBox;
    int iconGap = space::xl;  // between the box and the title
    int messageGap = space::xs;
    int actionGap = space::xl;
};

// The ring around a focused control, and the gap between it and a filled control's body.
struct FocusRingStyle {
    qreal width = 2;
    qreal gap = 2;
};

namespace style {
inline constexpr FocusRingStyle focusRing{};
inline constexpr ButtonStyle defaultButton{};
// A lower button with bolder text, as the failed view's retry.
inline constexpr ButtonStyle compactButton{.height = 37, .padding = 43, .fontWeight = 700, .inset = 0};
inline constexpr IconButtonStyle iconButton{};
// A small close control inside a strip (the economy offer).
inline constexpr IconButtonStyle compactIconButton{28, 17};
inline constexpr TextFieldStyle defaultField{};
inline constexpr NoticeStyle notice{};
inline constexpr SheetStyle sheet{};
inline constexpr MenuStyle menu{};
inline constexpr TooltipStyle tooltip{};
inline constexpr EmptyStateStyle emptyState{};
}  // namespace style

}  // namespace quandrel
