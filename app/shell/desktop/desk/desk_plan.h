#pragma once
// One layout pass of the desk as plain values: which layers show and where, from the area's size
// and the desk's flags. The desktop places its widgets from it; tests read it without widgets.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "shell/desktop/desk/desk_layout.h"

namespace quandrel::desk {

struct DeskInputs {
    QSizeF area;              // the desk area, above the taskbar
    qreal windowWidth = 0;    // the whole window
    bool oracleOpen = false;
    int shownCount = 0;       // windows on screen
    bool windowsEmpty = true; // no window at all, minimized ones counted
    bool launcherClosed = true;
    bool economy = false;
    bool designCurrent = false;
    bool chatOnly = false;
    bool pinsExist = false;
    bool thinking = false;
    bool mayMove = true;       // the paced loops may move
    bool reflectionOn = false; // the wall's reflection switch
    qreal backHeight = 0;      // the way back to the conversation, as tall as it draws
};

struct DeskPlan {
    // ---- quantities ----
    bool compact = false;
    bool wide = false;
    qreal feedWidth = 360;     // T
    qreal phoneWidth = 0;      // Fw
    qreal phoneLeft = 0;       // Lc
    QRectF compactOrbBox;
    DeskOrb orb;               // C and S
    qreal halfRoom = 0;        // V
    qreal stripWidth = 0;      // B
    qreal orbTop = 0;
    qreal orbBottom = 0;       // Ob
    qreal stripTop = 0;        // G
    qreal traceHeight = 0;     // Ht
    QPointF backdropCentre;
    qreal backdropRadius = 0;
    qreal reflection = 0;
    bool liveEffects = false;
    bool someShown = false;

    // ---- layers (a rectangle's height of 0 means the view's own height) ----
    bool wordmark = false;
    qreal wordmarkTop = 0;
    bool eyeLine = false;
    QRectF eyeLineRect;
    bool wideStrip = false;
    QRectF wideStripRect;
    bool compactHeading = false;
    QRectF compactHeadingRect;
    bool compactColumn = false;
    QRectF compactColumnRect;
    enum class Feed { none, centred, side };
    Feed feed = Feed::none;
    QRectF feedRect;
    bool pinnedColumn = false;
    QRectF pinnedRect;
    bool orbShown = false;
    QRectF orbBox;
    bool orbFades = true;  // false while the conversation is open: always opaque
    bool caption = false;  // the idle caption under the orb
    bool lamp = false;
    qreal lampRadius = 220;
    bool scrim = false;
    bool topOrb = false;   // the conversation's orb over the scrim
    enum class Oracle { none, full, slot };
    Oracle oracle = Oracle::none;
    QRectF oracleRect;
    bool backToDorudod = false;
    qreal windowsTop = 0;  // windows stand below it: the way back covers no title bar
    // The conversation over the whole desk covers the shown windows: they stay built, unseen,
    // so nothing of theirs shows through it.
    bool windowsUnder = false;
    bool splitHandle = false;

    // ---- motion ----
    qreal deskTarget = 1;  // of the desk texts and the orb
    bool turns = true;     // the dorudod's turning clock runs
};

[[nodiscard]] DeskPlan planDesk(const DeskInputs& in);

// The taskbar stays in the tree but takes no space while this holds.
[[nodiscard]] bool taskbarHidden(const DeskInputs& in);

// The idle caption's parts: the fleet words, and the week's figure only while the room below
// the orb is 48 or less.
struct IdleCaption {
    QString caption;
    std::optional<QString> figure;
    QRgb figureColor = kGreen;
    bool compact = false;
};
[[nodiscard]] IdleCaption idleCaption(const DeskPlan& plan, qreal areaHeight, const QString& fleetWords,
                                      const std::optional<QString>& weekProfitText,
                                      std::optional<qint64> weekProfitMinor);

}  // namespace quandrel::desk
