#pragma once
// The looks of the desktop's pieces: the taskbar, the launcher, window frames, pinned tiles, the
// shortcuts help, the economy strip and the desk's own cards, shaped like the kit's styles in
// metrics.h. The desk stands on the dark backdrop in every look, so most of its tones are fixed.
// Several pieces build their colours with QColor(QRgb), which keeps them opaque; the tones here
// are written as the pieces have always used them.
#include <QMargins>
#include <QSize>
#include <QRgb>

#include "theme/app_theme.h"
#include "theme/metrics.h"

namespace quandrel {

// The glass of the desk's cards and pinned tiles, top to bottom.
namespace deskGlass {
inline constexpr QRgb top = 0xC4161E2E;
inline constexpr QRgb bottom = 0xB80C121D;
inline constexpr QRgb edge = 0x14FFFFFF;
inline constexpr QRgb shadow = 0x55000000;
}  // namespace deskGlass

// The bar along the desk's bottom (Taskbar and its buttons).
struct TaskbarStyle {
    QRgb text = tone::lightText;
    QRgb muted = tone::muted;
    QRgb fleet = tone::cyan;  // the fleet dot before the first report
    QRgb wash = 0x12FFFFFF;   // under a hovered row or an idle task
    QRgb topLine = 0x1FFFFFFF;
    QRgb fillTopDark = 0xD80A0F18, fillBottomDark = 0xF005080D;
    QRgb fillTopLight = 0xE0141C28, fillBottomLight = 0xF00C121B;
    qreal fleetCountSize = textSize::small;
    int fleetCountWeight = 700;
    qreal taskSize = textSize::small;
    qreal noticeSize = textSize::caption;
    int noticeWeight = 600;
    QMargins rowPadding{0, 0, space::xs, 0};
    int rowGap = space::hair;
    int listGap = space::hair;
    // The layout menu: its hint and rows.
    qreal layoutRowSize = textSize::medium;
    qreal layoutHintSize = textSize::caption;
    QMargins layoutHintPadding{space::ml, space::s, space::ml, space::s};
    // The account sheet.
    QRgb sheetDark = 0xFF101723, sheetLight = 0xFFF6F8FB;
    QMargins sheetPadding{space::l, space::ml, space::l, space::ml};
    qreal mailSize = textSize::note;
    int mailGap = space::xs;
    qreal entrySize = textSize::regular;
    int entryWeight = 500;
    QMargins entryPadding{space::xxs, 0, space::xxs, 0};
    int entryGap = space::m;
};

// The launcher's items, their badges and captions.
struct LauncherStyle {
    QRgb accent = tone::cyan;
    QRgb badgeFill = tone::red;
    QRgb badgeInk = 0xFF0B0F16;
    QRgb label = 0xFFDCE4EE;
    QRgb captionPanel = 0xC7070A10;
    QRgb catcher = 0xB3040609;  // its opacity is replaced by the flight's
    qreal badgeSize = textSize::micro;
    int badgeWeight = 800;
    qreal labelSize = textSize::caption;
    qreal compactLabelSize = textSize::mini;
    int labelWeight = 700;
    qreal captionTitleSize = textSize::body;
    int captionTitleWeight = 700;
    qreal captionLineSize = textSize::note;
};

// A window frame's buttons and the glass its pages stand on.
struct WindowFrameStyle {
    QRgb maximize = 0xFFFFC24D;
    QRgb close = tone::red;
    QRgb glassLight = 0xFFEDF1F5;
    // The dark look's page surfaces on the glass.
    QRgb base = 0xFF0C121C;
    QRgb alternateBase = 0xFF141C2A;
    QRgb mid = 0xFF6C8AA8;
    qreal swapLabelSize = textSize::regular;  // the swap preview's label
    int swapLabelWeight = 600;
};

// A pinned question's tile and the column of tiles.
struct PinnedTileStyle {
    QRgb text = tone::lightText;
    QRgb muted = tone::muted;
    qreal lineSize = textSize::caption;  // an answer line and its figures
    QMargins padding{space::m, space::sm, space::m, space::sm};
    int headerGap = space::s;
    int linesIndent = 30;  // under the title, past the sign
    int linesTop = space::xxs;
    int lineGap = 3;
    int footerGap = space::xs;
    qreal titleSize = textSize::body;
    int titleWeight = 700;
    qreal footerSize = textSize::tiny;
    qreal headingSize = 16;
    int headingWeight = 800;
    qreal countSize = textSize::body;
    int headingGap = space::s;
};

// The keyboard shortcuts help over the desk.
struct ShortcutsHelpStyle {
    QRgb scrim = 0xB3040609;
    QRgb panelTop = 0xE6101C2A;
    QRgb panelBottom = 0xE00A121D;
    QRgb panelEdge = 0x12FFFFFF;
    QRgb panelShadow = 0x09000000;  // each of its ten steps
    QRgb capPlate = 0x14FFFFFF;
    QMargins padding{space::xl, space::ml, space::m, space::l};
    int gap = space::sm;
    int headGap = space::s;
    QMargins rowsPadding{0, 0, space::s, 0};  // room for the scroll bar
    int rowGap = space::sm;
    int capsAboveGap = space::xs;  // caps over their text
    int capsBesideGap = space::m;  // caps beside their text
    qreal titleSize = 16;
    int titleWeight = 800;
    qreal capSize = textSize::small;
    int capWeight = 700;
    qreal lineSize = textSize::note;
};

// The economy offer strip and the wall behind it.
struct EconomyStyle {
    QRgb wallBase = 0xFF0C121C;
    QRgb wallOuter = tone::backdrop;
    QRgb textShadow = 0xAA000000;  // the strip's text stands on the moving wall
    qreal offerSize = textSize::note;
    int rowInset = space::sm;  // the switch row's
    qreal rowTitleSize = textSize::large;
    qreal rowNoteSize = textSize::note;
};

// The desk's own cards, headings and marks.
// The desk's day strip: the day's sales and the hold beside them.
struct DayStripStyle {
    QRgb salesInk = tone::lightText;
    QRgb holdInk = 0xFFB7C6E6;
};

struct DeskCardStyle {
    QRgb headingInk = tone::lightText;
    qreal headingSize = textSize::large;
    int headingWeight = 800;
    qreal countSize = textSize::body;
    int countWeight = 600;
    qreal pillSize = textSize::note;
    int pillWeight = 700;
    qreal markSize = textSize::caption;
    qreal compactMarkSize = textSize::mini;
    int markWeight = 800;
    int markGap = space::hair;
};


// The desk chat's surface, pages, turn rows and ribbon.
struct DeskChatStyle {
    int handheldBelow = 600;  // window widths: the handheld scale under this
    int computerFrom = 900;   // the computer layout from this
    int panesFrom = 1100;     // side panes from this
    QMargins handheldInsets{8, 4, 8, 8};
    QMargins insets{24, 16, 24, 16};
    int pageMoveMs = 240;
    int entranceMs = 220;
    qreal entranceRise = 8;
    qreal onePage = 1.01;  // the farthest move still animated, in pages
    int pull = 72;         // a pull past this shows the whole conversation
    int pageMaxWidth = 880;
    QMargins handheldPagePadding{16, 16, 16, 16};
    QMargins pagePadding{32, 24, 32, 24};
    qreal plateRadius = 24;
    QRgb plateTop = 0xF00B1220;
    QRgb plateBottom = 0xF5070B14;
    QRgb plateGlow = 0x2233D6F0;
    // The removal notice.
    int noticeMs = 6000;
    int noticeWidth = 420;
    int noticeBottom = 104;
    int handheldNoticeSide = 16;
    int handheldNoticeBottom = 168;
    // The head.
    int headHeight = 48;
    int headMark = 40;
    qreal heroShare = 0.16;
    int heroMin = 96;
    int heroMax = 150;
    qreal heroReflection = 0.6;
    qreal heroBelow = 0.3;
    // A turn row.
    QRgb accent = tone::cyan;
    qreal currentRowWash = 0.12;
    int rowMinHeight = 44;
    qreal rowRadius = 16;
    int rowLead = 20;
    int rowSign = 18;
    qreal rowLabelSize = 14;
    int rowLabelLines = 2;
    qreal rowLabelLineHeight = 1.35;
    qreal rowFigureSize = 13.5;
    int rowDot = 6;
    QSize rowClose{28, 24};
    int rowCloseIcon = 16;
    int tipWaitMs = 500;
    qreal dragOpacity = 0.4;
    int dragImageWidth = 280;
    QRgb dragFill = 0xF0101826;
    QRgb text = 0xFFE8F0FA;
    QRgb dim = 0xFFA3B0C2;
    // The ribbon and its chips.
    int ribbonHeight = 48;
    qreal ribbonFade = 0.06;
    qreal currentChipWash = 0.18;
    QRgb chipFill = 0x0FFFFFFF;
    int chipMinHeight = 48;
    int chipMaxWidth = 190;
    qreal chipRadius = 16;
    int chipIcon = 16;
    qreal chipLabelSize = 13.5;
    qreal flick = 300;  // an upward flick faster than this, in px/s, removes the chip
    // The removal sheet.
    int sheetMaxWidth = 460;
    int sheetChoiceHeight = 52;
    qreal wholeTitleSize = 13.5;
    QRgb planSpend = 0xFFF2E35C;
    QRgb planProfit = 0xFF45E89A;
};

namespace style {
inline constexpr TaskbarStyle taskbar{};
inline constexpr LauncherStyle launcher{};
inline constexpr WindowFrameStyle windowFrame{};
inline constexpr PinnedTileStyle pinnedTile{};
inline constexpr ShortcutsHelpStyle shortcutsHelp{};
inline constexpr EconomyStyle economy{};
inline constexpr DayStripStyle dayStrip{};
inline constexpr DeskCardStyle deskCard{};
inline constexpr DeskChatStyle deskChat{};
}  // namespace style

}  // namespace quandrel
