#include "widgets/kit/scenery/thin_lines.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QVarLengthArray>
#include <cmath>

namespace quandrel {
namespace {

QPen thinBandPen(const QBrush& brush) {
    QPen pen(brush, 1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Qt hands the spans of one line to its fill threads once they are more than about 95, which a
// line standing more than 46 device rows high reaches (two spans a row), and waits for them:
// for a one-pixel line that costs ten times the drawing. Such a line is drawn whole once per
// band of this many rows, clipped to the band, so every hand-off stays under the mark. The
// clip leaves the line's pixels as they are: Qt sets a line out on the whole device.
constexpr int kThinLineBandRows = 40;

// Draws each line of `lines` (the painter's pen already set) as Qt would draw it alone.
void drawThinLineSet(QPainter& p, const QVarLengthArray<QLineF, 64>& lines) {
    const QTransform toDevice = p.deviceTransform();
    const bool bands = toDevice.type() <= QTransform::TxScale;
    QVarLengthArray<QLineF, 64> low;
    for (const QLineF& line : lines) {
        // Qt draws a line of no length as a dot, a path's as nothing.
        if (line.p1() == line.p2()) continue;
        const QPointF a = toDevice.map(line.p1()), b = toDevice.map(line.p2());
        const qreal rows = std::abs(b.y() - a.y());
        if (!bands || rows <= std::abs(b.x() - a.x()) || rows <= kThinLineBandRows) {
            low.append(line);
            continue;
        }
        // In order: over other ink the order shows.
        if (!low.isEmpty()) p.drawLines(low.constData(), int(low.size()));
        low.clear();
        const QTransform toLogical = toDevice.inverted();
        const int left = int(std::floor(std::min(a.x(), b.x()))) - 2, right = int(std::ceil(std::max(a.x(), b.x()))) + 3;
        const int top = int(std::floor(std::min(a.y(), b.y()))) - 2, bottom = int(std::ceil(std::max(a.y(), b.y()))) + 3;
        for (int y = top; y < bottom; y += kThinLineBandRows) {
            p.save();
            p.setClipRect(toLogical.mapRect(QRectF(left, y, right - left, kThinLineBandRows)), Qt::IntersectClip);
            p.drawLine(line);
            p.restore();
        }
    }
    // One call, each line set out and handed on by itself.
    if (!low.isEmpty()) p.drawLines(low.constData(), int(low.size()));
}

// The parts of a path made of moves and lines, moved `off` device-independent pixels to the
// left of their way: lone lines, and (when `runs` is set) the runs of two or more joined lines,
// which keep their joins and their ends' caps as one path; otherwise every line is lone.
struct ThinPathParts {
    QVarLengthArray<QLineF, 64> lines;
    QPainterPath runs;
};

ThinPathParts thinPathParts(const QPainterPath& path, qreal off, bool runs) {
    ThinPathParts parts;
    const int n = path.elementCount();
    const auto shifted = [&](QPointF from, QPointF to) {
        if (off == 0) return QLineF(from, to);
        const QPointF d = to - from;
        const qreal len = std::hypot(d.x(), d.y());
        if (!(len > 0)) return QLineF(from, from);
        const QPointF normal(-d.y() / len * off, d.x() / len * off);
        return QLineF(from + normal, to + normal);
    };
    int i = 0;
    while (i < n) {
        // A subpath: a move (or the path's start) and the lines after it.
        int end = i + 1;
        while (end < n && path.elementAt(end).isLineTo()) ++end;
        const QPainterPath::Element first = path.elementAt(i);
        if (end - i == 2) {
            const QPainterPath::Element e = path.elementAt(i + 1);
            parts.lines.append(shifted(QPointF(first.x, first.y), QPointF(e.x, e.y)));
        } else if (end - i > 2) {
            QPointF from(first.x, first.y);
            for (int k = i + 1; k < end; ++k) {
                const QPainterPath::Element e = path.elementAt(k);
                const QPointF at(e.x, e.y);
                if (runs) {
                    if (k == i + 1) parts.runs.moveTo(from);
                    parts.runs.lineTo(at);
                } else {
                    parts.lines.append(shifted(from, at));
                }
                from = at;
            }
        }
        i = end;
    }
    return parts;
}

// Draws `n` bands one device pixel apart, each carrying its share of the stroke's ink.
template <typename Band>
void drawThinBands(QPainter& p, qreal width, const QBrush& brush, Band band) {
    const qreal scale = painterDensity(p);
    const qreal device = width * scale;
    const int n = std::max(1, int(std::lround(device)));
    p.save();
    p.setOpacity(p.opacity() * std::min(1.0, device / n));
    p.setPen(thinBandPen(brush));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < n; ++k) band((k - (n - 1) / 2.0) / scale);
    p.restore();
}

}  // namespace

qreal painterDensity(const QPainter& p) { return std::sqrt(std::abs(p.deviceTransform().determinant())); }

int thinBands(const QPainter& p, qreal width) {
    const qreal device = width * painterDensity(p);
    return device <= 1.0 + 1e-6 ? 0 : std::max(1, int(std::lround(device)));
}

void strokeThinEllipse(QPainter& p, QPointF centre, qreal rx, qreal ry, qreal width, const QBrush& brush) {
    if (thinBands(p, width) == 0) {
        p.save();
        p.setPen(QPen(brush, width));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, rx, ry);
        p.restore();
        return;
    }
    drawThinBands(p, width, brush, [&](qreal off) {
        if (rx + off > 0 && ry + off > 0) p.drawEllipse(centre, rx + off, ry + off);
    });
}

void strokeThinLines(QPainter& p, const QPainterPath& lines, qreal width, const QBrush& brush) {
    if (thinBands(p, width) == 0) {
        QPen pen(brush, width);
        pen.setCapStyle(Qt::RoundCap);
        const ThinPathParts parts = thinPathParts(lines, 0, true);
        if (!parts.runs.isEmpty()) p.strokePath(parts.runs, pen);
        if (parts.lines.isEmpty()) return;
        p.save();
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        drawThinLineSet(p, parts.lines);
        p.restore();
        return;
    }
    drawThinBands(p, width, brush, [&](qreal off) { drawThinLineSet(p, thinPathParts(lines, off, false).lines); });
}

}  // namespace quandrel
