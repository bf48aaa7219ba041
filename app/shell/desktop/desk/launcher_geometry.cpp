/*
 * Works out, from its arguments alone, where the launcher's orb and items stand and how an item
 * flies to its place. The area gives a centre and two pairs of half-axes, and fitLauncher searches
 * around them for orbits on which the item boxes keep clear of each other. Placing items and
 * checking the fit both go through onRing with the same turns, 0 inside and 0.5 outside; they have
 * to stay equal, or the check would speak for other places than the ones used.
 */
#include "shell/desktop/desk/launcher_geometry.h"

#include <QEasingCurve>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace quandrel {

LauncherGeometry LauncherGeometry::of(QSizeF area) {
    const qreal w = area.width();
    const qreal h = area.height();
    const bool narrow = w < 560;
    LauncherGeometry g;
    g.itemSize = narrow ? kCompactItem : kFullItem;
    // Half an item and 2 more are kept free at each side. An area 1000 wide allows 500 - 48 - 2 =
    // 450, capped at 290; one 400 wide allows 160, capped at 150.
    const qreal rx = std::min(w / 2 - g.itemSize / 2 - 2, narrow ? 150.0 : 290.0);
    const qreal ry = std::min(h / 2 - 75, narrow ? 250.0 : 290.0);
    // The second term holds the orbits apart when space is short: a narrow rx of 100 gives 44, not
    // 62. The floor of 70 is applied further down.
    const qreal gx = std::min((narrow ? 0.62 : 0.58) * rx, rx - 56);
    const qreal gy = std::min(0.52 * ry, ry - 84);
    // Follows the shorter inner half-axis before its floor: in 1200 by 900 that is 150.8, so the
    // orb is about 218.7.
    g.orbSize = std::clamp(1.45 * std::min(gx, gy), 96.0, 230.0);
    g.inner = QSizeF(std::max(gx, 70.0), std::max(gy, 70.0));
    g.outer = QSizeF(rx, ry);
    g.center = QPointF(w / 2, h / 2 + 29);
    return g;
}

QPointF LauncherGeometry::onRing(QSizeF halfAxes, int i, int n, qreal turn) const {
    if (n <= 0) return center;
    // The quarter turn taken off puts item 0 on top. Of 4 items, item 1 then has angle 0 and
    // stands right of the centre.
    const qreal a = (i + turn) * 2 * std::numbers::pi / n - std::numbers::pi / 2;
    return center + QPointF(halfAxes.width() * std::cos(a), halfAxes.height() * std::sin(a));
}

QList<PlacedItem> placeLauncherItems(const LauncherGeometry& geometry, const QList<ShellApp>& apps) {
    QList<const ShellApp*> main, others;
    // These pointers lead into the caller's list, which stays unchanged until the items are copied
    // below.
    for (const ShellApp& app : apps) (app.primary ? main : others).append(&app);
    QList<PlacedItem> placed;
    placed.reserve(apps.size());
    const int m = int(main.size());
    const int k = int(others.size());
    for (int i = 0; i < m; ++i) placed.append({*main[i], geometry.onRing(geometry.inner, i, m), i});
    for (int i = 0; i < k; ++i) placed.append({*others[i], geometry.onRing(geometry.outer, i, k, 0.5), m + i});
    return placed;
}

namespace {

// Makes the box of each item and fails as soon as one leaves the area or comes within 2 of
// another.
bool standsApart(const LauncherGeometry& g, QSizeF area, const QList<ItemReach>& inner, const QList<ItemReach>& outer) {
    constexpr qreal kApart = 2;
    QVarLengthArray<QRectF, 32> boxes;
    const QRectF room(QPointF(0, 0), area);
    const auto add = [&](QSizeF axes, const QList<ItemReach>& reach, qreal turn) {
        for (int i = 0; i < reach.size(); ++i) {
            const QPointF p = g.onRing(axes, i, int(reach.size()), turn);
            const QRectF box(p.x() - g.itemSize / 2, p.y() - reach[i].above, g.itemSize, reach[i].above + reach[i].below);
            if (!room.contains(box)) return false;
            boxes.append(box);
        }
        return true;
    };
    if (!add(g.inner, inner, 0) || !add(g.outer, outer, 0.5)) return false;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        // Only one box of a pair is widened, so the gap asked for is 2, not 4.
        const QRectF wider = boxes[i].adjusted(-kApart, -kApart, kApart, kApart);
        for (qsizetype j = i + 1; j < boxes.size(); ++j)
            if (wider.intersects(boxes[j])) return false;
    }
    return true;
}

}  // namespace

std::optional<LauncherGeometry> fitLauncher(const LauncherGeometry& given, QSizeF area, const QList<ItemReach>& inner,
                                            const QList<ItemReach>& outer) {
    if (standsApart(given, area, inner, outer)) return given;
    // A very small area can bring the outer half-axes to zero or below, and the shares below
    // divide by them.
    if (area.isEmpty() || given.outer.width() <= 0 || given.outer.height() <= 0) return std::nullopt;
    const qreal widest = std::max(given.outer.width(), area.width() / 2 - given.itemSize / 2 - 2);
    // Widths from 290 to 450 go up by about 26.7. The least step of 8 also keeps the loop moving
    // when there is nothing to widen.
    const qreal rxStep = std::max<qreal>(8, (widest - given.outer.width()) / 6);
    // The inner orbit keeps its share of the outer one first, then tries others.
    QList<QSizeF> shares{QSizeF(given.inner.width() / given.outer.width(), given.inner.height() / given.outer.height())};
    // The bounds lie just past 0.8 and 0.85, since repeated sums of 0.1 are not exact and could
    // miss the last value.
    for (qreal kx = 0.4; kx < 0.81; kx += 0.1)
        for (qreal ky = 0.45; ky < 0.86; ky += 0.1) shares.append(QSizeF(kx, ky));
    LauncherGeometry g = given;
    // Last, the centre rises: the given one stands 29 below the middle, leaving room above.
    for (const qreal rise : {0, 10, 20, 29, 40}) {
        g.center = given.center - QPointF(0, rise);
        // The first fit wins, so the nesting is the order of preference: at each height all widths
        // are tried, and at each width all shares, before the height drops by 3 %.
        for (qreal sy = 1; sy >= 0.4; sy -= 0.03) {
            for (qreal rx = given.outer.width(); rx <= widest + 0.01; rx += rxStep) {
                g.outer = QSizeF(rx, sy * given.outer.height());
                for (const QSizeF& k : shares) {
                    g.inner = QSizeF(std::max(k.width() * rx, 70.0), std::max(k.height() * g.outer.height(), 70.0));
                    if (standsApart(g, area, inner, outer)) return g;
                }
            }
        }
    }
    return std::nullopt;
}

namespace launcher_ease {
namespace {
// A cubic Bézier from (0, 0) to (1, 1) through two control points.
QEasingCurve bezier(QPointF c1, QPointF c2) {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return c;
}
qreal eased(const QEasingCurve& curve, qreal t) { return curve.valueForProgress(std::clamp(t, 0.0, 1.0)); }
}  // namespace

qreal out(qreal t) {
    // Built on the first call and shared by later ones.
    static const QEasingCurve curve = bezier(QPointF(0, 0), QPointF(0.58, 1));
    return eased(curve, t);
}
qreal in(qreal t) {
    static const QEasingCurve curve = bezier(QPointF(0.42, 0), QPointF(1, 1));
    return eased(curve, t);
}
qreal inOut(qreal t) {
    static const QEasingCurve curve = bezier(QPointF(0.42, 0), QPointF(0.58, 1));
    return eased(curve, t);
}
qreal outBack(qreal t) {
    static const QEasingCurve curve(QEasingCurve::OutBack);
    return eased(curve, t);
}
}  // namespace launcher_ease

ItemFlight launcherItemFlight(const LauncherGeometry& geometry, QPointF at, int index, int count, qreal t,
                              bool closing) {
    ItemFlight f;
    // A NaN compares false with both bounds and would slip through the clamp.
    t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
    // Starts are spread over the first half and each flight takes half the time: of 10 items, item
    // 4 leaves at t 0.2 and lands at 0.7.
    const qreal lag = count > 0 ? 0.5 * index / count : 0.0;
    f.own = std::clamp((t - lag) / 0.5, 0.0, 1.0);
    f.eased = closing ? launcher_ease::in(f.own) : launcher_ease::outBack(f.own);
    const QPointF towards = at - geometry.center;
    const qreal length = std::hypot(towards.x(), towards.y());
    // The flight begins inside the orb, on the line to the item's place. A place right on the
    // centre has no direction and starts there.
    const QPointF start = length > 0 ? geometry.center + towards / length * (0.34 * geometry.orbSize) : geometry.center;
    f.point = start + (at - start) * f.eased;
    f.topLeft = QPointF(f.point.x() - geometry.itemSize / 2, f.point.y() - (geometry.itemSize >= 90 ? 44 : 33));
    // The overshoot of outBack carries the point past its place, but the clamp keeps the scale
    // from passing 1.
    f.scale = 0.55 + 0.45 * std::clamp(f.eased, 0.0, 1.0);
    f.opacity = f.own;
    // An item takes the pointer only when it has nearly landed.
    f.takesPointer = f.own >= 0.92;
    return f;
}

}  // namespace quandrel
