#pragma once
// The launcher's layout and flight as pure values of the desk area: the desk places its dorudod
// and the backdrop's focus by the same geometry, so both always agree with the orbits.
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "shell/core/shell_app.h"

namespace quandrel {

struct LauncherGeometry {
    QPointF center;  // of both orbits and of the dorudod
    qreal orbSize = 0;
    QSizeF inner;  // half-axes
    QSizeF outer;
    qreal itemSize = 0;

    // Items below 90 px use the compact label, art and mark.
    [[nodiscard]] bool compact() const { return itemSize < 90; }
    [[nodiscard]] static LauncherGeometry of(QSizeF area);
    // Item i of n on the ellipse of these half-axes around the centre, the first straight above
    // it and the rest clockwise; `turn` shifts every item by that share of a step.
    [[nodiscard]] QPointF onRing(QSizeF halfAxes, int i, int n, qreal turn = 0) const;

    bool operator==(const LauncherGeometry&) const = default;
};

struct PlacedItem {
    ShellApp app;
    QPointF at;  // its place on its orbit
    int index = 0;
};

// Main sections on the inner orbit in table order, then the others on the outer one half a
// step turned; indices run on from the inner items to the outer ones.
[[nodiscard]] QList<PlacedItem> placeLauncherItems(const LauncherGeometry& geometry, const QList<ShellApp>& apps);

// The usual easing curves the launcher's choreography names.
namespace launcher_ease {
[[nodiscard]] qreal out(qreal t);
[[nodiscard]] qreal in(qreal t);
[[nodiscard]] qreal inOut(qreal t);
// Overshoots 1 a little before settling on it.
[[nodiscard]] qreal outBack(qreal t);
}  // namespace launcher_ease

// Where one item stands at launcher progress t (0..1), of `count` items in all.
struct ItemFlight {
    qreal own = 0;     // c: the item's own progress
    qreal eased = 0;   // d
    QPointF point;     // the reference point, from near the centre to the orbit
    QPointF topLeft;   // of the unscaled box, itemSize wide, 44 (or 33) px above the point
    qreal scale = 1;   // about the box's centre
    qreal opacity = 0;
    bool takesPointer = false;
};
[[nodiscard]] ItemFlight launcherItemFlight(const LauncherGeometry& geometry, QPointF at, int index, int count, qreal t,
                                            bool closing);

}  // namespace quandrel
