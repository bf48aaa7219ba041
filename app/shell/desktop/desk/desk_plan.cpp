/*
 * Derives the desk's layout in one pass: the sizes and the room around the orb come first, then
 * the layers that depend on them, then the motion flags. The order matters, because later rules
 * read earlier fields of the same plan: the scrim decides on the orb above it, and the way back
 * sets where the windows and the narrow conversation start. The taskbar rule works from the inputs
 * alone, while the idle caption reads the orb of a finished plan.
 */
#include "shell/desktop/desk/desk_plan.h"

#include <algorithm>
#include <cmath>

namespace quandrel::desk {

DeskPlan planDesk(const DeskInputs& in) {
    DeskPlan p;
    const qreal w = std::max<qreal>(0, in.area.width());
    const qreal h = std::max<qreal>(0, in.area.height());
    const bool someShown = in.shownCount > 0;
    const bool closed = in.launcherClosed;
    p.someShown = someShown;
    p.compact = isCompact(w, h);
    p.wide = isWide(w);
    p.feedWidth = w >= 1600 ? 420 : 360;
    p.phoneWidth = std::max<qreal>(0, std::min<qreal>(w - 24, 560));
    p.phoneLeft = (w - p.phoneWidth) / 2;
    p.compactOrbBox = QRectF(p.phoneLeft - 4, 6, 92, 92);
    p.orb = deskOrb(QSizeF(w, h));
    const qreal cx = p.orb.cx;
    const qreal s = p.orb.size;
    const qreal pinsRoom = in.pinsExist ? 320 : 0;
    // The room beside the orb, the tighter side counting: pins take 320 on the left (20 of margin,
    // 300 of width), the feed its width plus 20 on the right. With w = 1400, cx = 700 and no pins
    // the sides are 688 and 308, so the strip could have 616 and is capped at 540.
    p.halfRoom = std::max<qreal>(0, std::min(cx - pinsRoom - 12, w - p.feedWidth - 20 - cx - 12));
    p.stripWidth = std::min<qreal>(2 * p.halfRoom, 540);
    p.orbTop = p.orb.cy - s / 2;
    p.orbBottom = p.orb.cy + s / 2;
    p.stripTop = p.orbBottom + 80;
    // With h = 800 a strip top of 600 leaves a trace of 108; at 650 only 58 remain, under 64, and
    // the trace is dropped.
    const qreal trace = h - p.stripTop - 92;
    p.traceHeight = trace >= 64 ? std::min<qreal>(trace, 110) : 0;
    p.backdropCentre = p.compact ? p.compactOrbBox.center() : QPointF(cx, p.orb.cy);
    p.backdropRadius = (p.compact ? 92 : s) * 0.5;
    p.reflection = (in.reflectionOn && !in.economy && !p.compact && s >= 150) ? 1 : 0;
    p.liveEffects = in.mayMove && !in.economy && (in.designCurrent || !in.oracleOpen || someShown);

    const bool open = in.oracleOpen;
    // Holds only when the orb's top is past 138, so that the wordmark starts below 84.
    p.wordmark = !open && !p.compact && p.orbTop - 54 > 84;
    p.wordmarkTop = p.orbTop - 54;

    p.eyeLine = !open && !p.compact;
    if (p.wide) {
        const qreal half = std::max<qreal>(p.halfRoom, 160);
        p.eyeLineRect = QRectF(cx - half, p.orbBottom + 30, 2 * half, 0);
    } else {
        p.eyeLineRect = QRectF(12, p.orbBottom + 30, std::max<qreal>(0, w - 24), 0);
    }

    p.wideStrip = p.wide && !open && !someShown && closed && p.stripWidth >= 300 && h - p.stripTop > 70;
    p.wideStripRect = QRectF(cx - p.stripWidth / 2, p.stripTop, p.stripWidth, 0);

    const bool phoneDesk = p.compact && !open && !someShown && closed;
    p.compactHeading = phoneDesk;
    // The compact orb's box ends at phoneLeft + 88 across and at 98 down; the heading keeps 8 from
    // its side and the column 8 from its bottom.
    p.compactHeadingRect = QRectF(p.phoneLeft + 96, 6, std::max<qreal>(0, p.phoneWidth - 96), 92);
    p.compactColumn = phoneDesk;
    p.compactColumnRect = QRectF(p.phoneLeft, 106, p.phoneWidth, std::max<qreal>(0, h - 106));

    // At 1500 wide the 680 slot runs from 410 to 1090, clear of the pins, which end at 320, and of
    // the feed, which starts at 1120.
    const bool besideOracle = !open || (w >= 1500 && !in.chatOnly);
    if (!someShown && closed && besideOracle) {
        if (p.wide) {
            p.feed = DeskPlan::Feed::side;
            p.feedRect = QRectF(w - 20 - p.feedWidth, 86, p.feedWidth, std::max<qreal>(0, h - 86 - 16));
        } else if (!open && !p.compact && h - (p.orbBottom + 70) > 150) {
            p.feed = DeskPlan::Feed::centred;
            const qreal top = p.orbBottom + 70;
            const qreal colW = std::min<qreal>(520, std::max<qreal>(0, w - 24));
            p.feedRect = QRectF((w - colW) / 2, top, colW, std::max<qreal>(0, h - 8 - top));
        }
    }
    p.pinnedColumn = in.pinsExist && p.wide && !someShown && closed && besideOracle;
    p.pinnedRect = QRectF(20, 86, 300, std::max<qreal>(0, h - 86 - 16));

    // Under 600 the conversation over the whole desk carries its own dorudod in its head: the
    // desk's would stand right above it.
    const bool fullOnPhone = open && !in.designCurrent && w < 600;
    // An open launcher hides the desk's orb, and so do shown windows unless the conversation is
    // open.
    p.orbShown = closed && (!someShown || open) && !fullOnPhone;
    const OracleGeometry g = oracleGeometry(QSizeF(w, h), in.chatOnly);
    if (open) {
        p.orbBox = QRectF(g.orbLeft, g.orbTop, g.orb, g.orb);
        p.orbFades = false;
    } else if (p.compact) {
        p.orbBox = p.compactOrbBox;
    } else {
        p.orbBox = QRectF(cx - s / 2, p.orbTop, s, s);
    }
    p.caption = !someShown && !open && !p.compact;

    p.lamp = p.liveEffects;
    p.lampRadius = w >= 900 ? 300 : 220;
    p.scrim = open && someShown;
    p.topOrb = p.scrim && !fullOnPhone;
    p.backToDorudod = !in.designCurrent && someShown;
    // The way back stands at 10 from the top; 6 more keep its shadow off the windows' edge.
    if (p.backToDorudod) p.windowsTop = std::ceil(10 + in.backHeight + 6);

    if (open && !in.designCurrent) {
        // Over the shown windows too, behind the scrim: the ask field it focuses is never hidden.
        p.oracle = DeskPlan::Oracle::full;
        p.windowsUnder = someShown;
        // Below the conversation's orb, which the view leaves no room for; under 600, where the
        // view's head holds the dorudod, from the top, or below the way back when it shows.
        const qreal top = w < 600 ? p.windowsTop : g.top;
        p.oracleRect = QRectF(0, top, w, std::max<qreal>(0, h - top));
    } else if (open) {
        p.oracle = DeskPlan::Oracle::slot;
        const qreal slotW = w < 600 ? w - 12 : std::min<qreal>(in.chatOnly ? 960 : 680, w - 20);
        const qreal left = w < 600 ? 6 : (w - slotW) / 2;
        const qreal bottom = w < 600 ? 4 : 8;
        p.oracleRect = QRectF(left, g.top, std::max<qreal>(0, slotW), std::max<qreal>(0, h - g.top - bottom));
    }
    p.splitHandle = (w < 720 || h < 480) && in.shownCount == 2;

    p.deskTarget = someShown ? 0 : 1;
    // With the launcher closed, the clock stops while windows are shown or designCurrent is off;
    // thinking lifts only the economy stop, not this one.
    const bool stillA = (someShown || !in.designCurrent) && closed;
    const bool stillB = in.economy && !in.thinking;
    p.turns = !(stillA || stillB);
    return p;
}

bool taskbarHidden(const DeskInputs& in) {
    const bool someShown = in.shownCount > 0;
    // Measured on the whole window, not the desk area, and it hides the taskbar even when windows
    // exist.
    if (in.oracleOpen && in.windowWidth < 600) return true;
    if (in.chatOnly && in.oracleOpen && in.windowsEmpty) return true;
    // Minimized windows keep the taskbar: it is their only way back.
    return !in.designCurrent && !someShown && in.windowsEmpty;
}

IdleCaption idleCaption(const DeskPlan& plan, qreal areaHeight, const QString& fleetWords,
                        const std::optional<QString>& weekProfitText, std::optional<qint64> weekProfitMinor) {
    IdleCaption c;
    c.caption = fleetWords;
    // With a height of 800, an orb bottom of 720 leaves 40 and lets the figure in; 700 leaves 60
    // and does not.
    if (areaHeight - (plan.orbBottom + 40) <= 48) c.figure = weekProfitText;
    // A missing or zero profit takes the green.
    c.figureColor = weekProfitMinor && *weekProfitMinor < 0 ? kRed : kGreen;
    c.compact = plan.orb.size < 150;
    return c;
}

}  // namespace quandrel::desk
