#include "widgets/kit/scenery/path_measure.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace quandrel {
namespace {

QPointF cubicPoint(QPointF p0, QPointF c1, QPointF c2, QPointF p1, qreal t) {
    const qreal u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1;
}

}  // namespace

PathMeasure::PathMeasure(const QPainterPath& path) {
    Contour contour;
    QPointF cur;
    const auto flush = [&] {
        if (contour.length > 0) {
            _length += contour.length;
            _contours.append(contour);
        }
        contour = Contour{};
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            flush();
            cur = e;
        } else if (e.isLineTo()) {
            Piece piece;
            piece.p0 = cur;
            piece.p1 = e;
            piece.length = QLineF(piece.p0, piece.p1).length();
            cur = e;
            if (piece.length > 0) {
                contour.pieces.append(piece);
                contour.length += piece.length;
            }
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            Piece piece;
            piece.cubic = true;
            piece.p0 = cur;
            piece.c1 = e;
            piece.c2 = path.elementAt(i + 1);
            piece.p1 = path.elementAt(i + 2);
            i += 2;
            QPointF last = piece.p0;
            for (int s = 1; s <= kSamples; ++s) {
                const QPointF q = cubicPoint(piece.p0, piece.c1, piece.c2, piece.p1, qreal(s) / kSamples);
                piece.along[s] = piece.along[s - 1] + QLineF(last, q).length();
                last = q;
            }
            piece.length = piece.along[kSamples];
            cur = piece.p1;
            if (piece.length > 0) {
                contour.pieces.append(piece);
                contour.length += piece.length;
            }
        }
    }
    flush();
}

QList<qreal> PathMeasure::contourLengths() const {
    QList<qreal> out;
    for (const Contour& c : _contours) out.append(c.length);
    return out;
}

qreal PathMeasure::tAt(const Piece& piece, qreal d) {
    if (d <= 0) return 0;
    if (d >= piece.length) return 1;
    if (!piece.cubic) return d / piece.length;
    const auto it = std::lower_bound(piece.along.begin(), piece.along.end(), d);
    const int s = int(std::max<std::ptrdiff_t>(1, it - piece.along.begin()));
    const qreal lo = piece.along[s - 1], hi = piece.along[s];
    const qreal f = hi > lo ? (d - lo) / (hi - lo) : 0;
    return (s - 1 + f) / kSamples;
}

QPointF PathMeasure::pointOf(const Piece& piece, qreal t) {
    if (!piece.cubic) return piece.p0 + t * (piece.p1 - piece.p0);
    return cubicPoint(piece.p0, piece.c1, piece.c2, piece.p1, t);
}

// The piece between t0 and t1 as a line or a cubic of its own (de Casteljau on both ends).
void PathMeasure::appendPart(QPainterPath& out, const Piece& piece, qreal t0, qreal t1) {
    if (!piece.cubic) {
        out.lineTo(pointOf(piece, t1));
        return;
    }
    // Split at t1, keep the left; then split that at t0 / t1, keep the right.
    const auto lerp = [](QPointF a, QPointF b, qreal t) { return a + t * (b - a); };
    QPointF a = piece.p0, b = piece.c1, c = piece.c2, d = piece.p1;
    if (t1 < 1) {
        const QPointF ab = lerp(a, b, t1), bc = lerp(b, c, t1), cd = lerp(c, d, t1);
        const QPointF abc = lerp(ab, bc, t1), bcd = lerp(bc, cd, t1);
        const QPointF m = lerp(abc, bcd, t1);
        b = ab;
        c = abc;
        d = m;
    }
    const qreal s = t1 > 0 ? t0 / t1 : 0;
    if (s > 0) {
        const QPointF ab = lerp(a, b, s), bc = lerp(b, c, s), cd = lerp(c, d, s);
        const QPointF abc = lerp(ab, bc, s), bcd = lerp(bc, cd, s);
        a = lerp(abc, bcd, s);
        b = bcd;
        c = cd;
    }
    Q_UNUSED(a);
    out.cubicTo(b, c, d);
}

QPainterPath PathMeasure::stretch(qreal a, qreal b) const {
    QPainterPath out;
    if (_length <= 0) return out;
    const qreal from = std::clamp(a, 0.0, 1.0) * _length;
    const qreal to = std::clamp(b, 0.0, 1.0) * _length;
    if (!(to > from)) return out;
    qreal start = 0;
    for (const Contour& contour : _contours) {
        const qreal end = start + contour.length;
        const qreal c0 = std::max(from, start) - start, c1 = std::min(to, end) - start;
        if (c1 > c0) {
            qreal pieceStart = 0;
            bool moved = false;
            for (const Piece& piece : contour.pieces) {
                const qreal pieceEnd = pieceStart + piece.length;
                const qreal d0 = std::max(c0, pieceStart) - pieceStart, d1 = std::min(c1, pieceEnd) - pieceStart;
                if (d1 > d0) {
                    const qreal t0 = tAt(piece, d0), t1 = tAt(piece, d1);
                    if (!moved) {
                        out.moveTo(pointOf(piece, t0));
                        moved = true;
                    }
                    appendPart(out, piece, t0, t1);
                }
                pieceStart = pieceEnd;
            }
        }
        start = end;
    }
    return out;
}

std::optional<QPointF> PathMeasure::pointAt(qreal share) const {
    if (_length <= 0 || share < 0 || share > 1) return std::nullopt;
    const qreal target = share * _length;
    qreal start = 0;
    for (const Contour& contour : _contours) {
        const qreal end = start + contour.length;
        if (target <= end || &contour == &_contours.last()) {
            qreal d = std::min(target - start, contour.length);
            for (const Piece& piece : contour.pieces) {
                if (d <= piece.length || &piece == &contour.pieces.last()) return pointOf(piece, tAt(piece, d));
                d -= piece.length;
            }
        }
        start = end;
    }
    return std::nullopt;
}

}  // namespace quandrel
