#pragma once
// Lines one to a few device pixels wide, drawn as side-by-side one-pixel cosmetic lines. Qt's
// raster engine fills an antialiased stroke wider than a device pixel through its general
// rasterizer, which for long lines (an orbit, the dorudod's courses on a screen of twice the
// pixels) costs ten times as much; at these widths the bands look the same. A tall line is
// drawn band by band under a clip, which keeps Qt from handing its spans to the fill threads.
#include <QBrush>
#include <QPointF>

class QPainter;
class QPainterPath;

namespace quandrel {

// Device pixels per logical pixel under the painter's transform (the screen's ratio times any
// scale the painter is under).
[[nodiscard]] qreal painterDensity(const QPainter& p);
// A stroke `width` logical pixels wide along the ellipse.
void strokeThinEllipse(QPainter& p, QPointF centre, qreal rx, qreal ry, qreal width, const QBrush& brush);
// The same along every straight piece of a path made of moves and lines (curves are not read).
void strokeThinLines(QPainter& p, const QPainterPath& lines, qreal width, const QBrush& brush);
// How many one-pixel bands a stroke of that width takes under the painter's transform; 0 means
// it is no wider than a device pixel and Qt's own thin path draws it.
[[nodiscard]] int thinBands(const QPainter& p, qreal width);

}  // namespace quandrel
