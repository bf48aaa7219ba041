#pragma once
// A reader of SVG path data ("M12 3 21.5 19.5h-19Z"): moves, lines, horizontal and vertical
// lines, cubic and smooth cubic curves, quadratic and smooth quadratic curves, elliptical arcs,
// absolute and relative, and closed sub-paths. Qt has no public one. Quadratics and arcs come
// out as cubic curves, so the path holds only moves, lines and cubics.
#include <QPainterPath>
#include <QStringView>

namespace quandrel {

struct SvgPathRead {
    QPainterPath path;
    // False when the data broke off at a fault; the path then holds what came before it, as
    // SVG renderers draw it.
    bool ok = true;
    qsizetype errorAt = -1;
};

[[nodiscard]] SvgPathRead readSvgPathData(QStringView data);

// The cubic curves of an elliptical arc from `from` to `to`, each at most a quarter turn,
// appended to `path` (whose current point is `from`). Radii too small to reach are scaled up;
// a zero radius gives a straight line; equal ends give nothing.
void appendSvgArc(QPainterPath& path, QPointF from, qreal rx, qreal ry, qreal xAxisRotationDeg, bool largeArc,
                  bool sweep, QPointF to);

}  // namespace quandrel
