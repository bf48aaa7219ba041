#include "shell/desktop/desk/launcher_geometry.h"

#include <QEasingCurve>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace quandrel {

LauncherGeometry LauncherGeometry::of(QSizeF area) {
    const qreal w = area.width();
    const qreal h = area.height();
    const bool narrow = w < 560;
    LauncherGeometry g;
    g.itemSize = narrow ? 76 : 96;
    const qreal rx = std::min(w / 2 - g.itemSize / 2 - 2, narrow ? 150.0 : 290.0);
    const qreal ry = std::min(h / 2 - 75, narrow ? 250.0 : 290.0);
    const qreal gx = std::min((narrow ? 0.62 : 0.58) * rx, rx - 56);
    const qreal gy = std::min(0.52 * ry, ry - 84);
    g.orbSize = std::clamp(1.45 * std::min(gx, gy), 96.0, 230.0);
    g.inner = QSizeF(std::max(gx, 70.0), std::max(gy, 70.0));
    g.outer = QSizeF(rx, ry);
    g.center = QPointF(w / 2, h / 2 + 29);
    return g;
}

QPointF LauncherGeometry::onRing(QSizeF halfAxes, int i, int n, qreal turn) const {
    if (n <= 0) return center;
    const qreal a = (i + turn) * 2 * std::numbers::pi / n - std::numbers::pi / 2;
    return center + QPointF(halfAxes.width() * std::cos(a), halfAxes.height() * std::sin(a));
}

QList<PlacedItem> placeLauncherItems(const LauncherGeometry& geometry, const QList<ShellApp>& apps) {
    QList<const ShellApp*> main, others;
    for (const ShellApp& app : apps) (app.primary ? main : others).append(&app);
    QList<PlacedItem> placed;
    placed.reserve(apps.size());
    const int m = int(main.size());
    const int k = int(others.size());
    for (int i = 0; i < m; ++i) placed.append({*main[i], geometry.onRing(geometry.inner, i, m), i});
    for (int i = 0; i < k; ++i) placed.append({*others[i], geometry.onRing(geometry.outer, i, k, 0.5), m + i});
    return placed;
}

namespace launcher_ease {
qreal out(qreal t) {
    static const auto curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}
qreal in(qreal t) {
    static const auto curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
        return c;
    }();
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}
qreal inOut(qreal t) {
    static const auto curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}
qreal outBack(qreal t) {
    static const QEasingCurve curve(QEasingCurve::OutBack);
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}
}  // namespace launcher_ease

ItemFlight launcherItemFlight(const LauncherGeometry& geometry, QPointF at, int index, int count, qreal t,
                              bool closing) {
    ItemFlight f;
    t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
    const qreal lag = count > 0 ? 0.5 * index / count : 0.0;
    f.own = std::clamp((t - lag) / 0.5, 0.0, 1.0);
    f.eased = closing ? launcher_ease::in(f.own) : launcher_ease::outBack(f.own);
    const QPointF towards = at - geometry.center;
    const qreal length = std::hypot(towards.x(), towards.y());
    const QPointF start = length > 0 ? geometry.center + towards / length * (0.34 * geometry.orbSize) : geometry.center;
    f.point = start + (at - start) * f.eased;
    f.topLeft = QPointF(f.point.x() - geometry.itemSize / 2, f.point.y() - (geometry.itemSize >= 90 ? 44 : 33));
    f.scale = 0.55 + 0.45 * std::clamp(f.eased, 0.0, 1.0);
    f.opacity = f.own;
    f.takesPointer = f.own >= 0.92;
    return f;
}

}  // namespace quandrel
