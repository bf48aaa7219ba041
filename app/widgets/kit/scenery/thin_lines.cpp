#include "widgets/kit/scenery/thin_lines.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace quandrel {
namespace {

QPen thinBandPen(const QBrush& brush) {
    QPen pen(brush, 1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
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
        p.strokePath(lines, pen);
        return;
    }
    drawThinBands(p, width, brush, [&](qreal off) {
        QPainterPath shifted;
        QPointF from;
        for (int i = 0; i < lines.elementCount(); ++i) {
            const QPainterPath::Element e = lines.elementAt(i);
            const QPointF at(e.x, e.y);
            if (e.isLineTo()) {
                const QPointF d = at - from;
                const qreal len = std::hypot(d.x(), d.y());
                if (len > 0) {
                    const QPointF normal(-d.y() / len * off, d.x() / len * off);
                    shifted.moveTo(from + normal);
                    shifted.lineTo(at + normal);
                }
            }
            from = at;
        }
        p.drawPath(shifted);
    });
}

}  // namespace quandrel
