#pragma once
// The launcher's layout and flight as pure values of the desk area: the desk places its dorudod
// and the backdrop's focus by the same geometry, so both always agree with the orbits.
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

#include "shell/core/shell_app.h"

namespace quandrel {

struct LauncherGeometry {
    QPointF center;  // of both orbits and of the dorudod
    qreal orbSize = 0;
    QSizeF inner;  // half-axes
    QSizeF outer;
    qreal itemSize = 0;
    static constexpr qreal kFullItem = 96;
    static constexpr qreal kCompactItem = 76;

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

// How far an item reaches above and below its place on its orbit; it is as wide as the item.
struct ItemReach {
    qreal above = 0;
    qreal below = 0;
};

// The geometry as it is when every item, main ones on the inner orbit and the others on the
// outer one, stands inside the area and clear of the others; otherwise the nearest orbits that
// keep them so: the outer one lower first, then wider, the inner one between, and only then a
// centre a little higher. None when no such orbits exist for items of this size.
[[nodiscard]] std::optional<LauncherGeometry> fitLauncher(const LauncherGeometry& given, QSizeF area,
                                                          const QList<ItemReach>& inner, const QList<ItemReach>& outer);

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
