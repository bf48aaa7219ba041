/*
 * Turns SVG path data into a painter path in one left-to-right pass. The main loop finds the
 * command letter, or repeats the last one when more numbers follow, and hands it to a step that
 * reads all its arguments before it touches the path. A fault therefore leaves the path as the
 * last complete command left it. The current point, the sub-path's start and the last control
 * points carry over between steps, since relative and smooth commands build on them. Quadratics
 * and arcs are turned into cubics on the way.
 */
#include "widgets/kit/scenery/svg_path_data.h"

#include <QTransform>
#include <cmath>
#include <optional>

namespace quandrel {
namespace {

constexpr qreal kPathPi = 3.14159265358979323846;

class PathDataReader final {
public:
    explicit PathDataReader(QStringView data) : _d(data) {}

    SvgPathRead read() {
        SvgPathRead out;
        QChar command;
        skipSpace();
        while (_pos < _d.size()) {
            const QChar c = _d[_pos];
            // Taken before the arguments are read, so a fault is reported at its command letter,
            // or at the first argument of a repeated command, not at the bad number itself.
            const qsizetype at = _pos;
            if (c.isLetter()) {
                command = c;
                ++_pos;
                // The data must open with a move.
                if (!_moved && command.toLower() != u'm') return failed(out, at);
            } else if (command.isNull() || command.toLower() == u'z') {
                return failed(out, at);
            }
            // A non-letter reaches this with the previous command still set, so "L1 1 2 2" draws
            // two lines. A close takes no arguments and cannot repeat this way.
            if (!step(command)) return failed(out, at);
            // Further pairs after a move are lines of the same kind.
            if (command == u'M') command = u'L';
            else if (command == u'm') command = u'l';
            skipSpace();
        }
        out.path = _path;
        return out;
    }

private:
    SvgPathRead failed(SvgPathRead& out, qsizetype at) {
        out.path = _path;
        out.ok = false;
        out.errorAt = at;
        return out;
    }

    void skipSpace() {
        while (_pos < _d.size() && isSpace(_d[_pos])) ++_pos;
    }
    static bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
    // White space with at most one comma between two arguments.
    void skipSeparator() {
        skipSpace();
        if (_pos < _d.size() && _d[_pos] == u',') {
            ++_pos;
            skipSpace();
        }
    }

    // Takes the longest run that forms a number, so no separator is needed where a sign or second
    // point starts the next one: "10-5" gives 10 and -5, "1.5.5" gives 1.5 and .5. A lone sign or
    // point, or a value too large for a double, gives none.
    std::optional<qreal> number() {
        skipSeparator();
        const qsizetype begin = _pos;
        qsizetype i = _pos;
        if (i < _d.size() && (_d[i] == u'+' || _d[i] == u'-')) ++i;
        qsizetype digits = 0;
        while (i < _d.size() && _d[i].isDigit()) ++i, ++digits;
        if (i < _d.size() && _d[i] == u'.') {
            ++i;
            while (i < _d.size() && _d[i].isDigit()) ++i, ++digits;
        }
        if (digits == 0) return std::nullopt;
        if (i < _d.size() && (_d[i] == u'e' || _d[i] == u'E')) {
            qsizetype j = i + 1;
            if (j < _d.size() && (_d[j] == u'+' || _d[j] == u'-')) ++j;
            qsizetype expDigits = 0;
            while (j < _d.size() && _d[j].isDigit()) ++j, ++expDigits;
            // "2e" followed by no digits is not an exponent; the number ends before the e.
            if (expDigits > 0) i = j;
        }
        bool ok = false;
        const qreal v = _d.sliced(begin, i - begin).toDouble(&ok);
        if (!ok || !std::isfinite(v)) return std::nullopt;
        _pos = i;
        return v;
    }

    // Arc flags are one digit each and may run together ("a1 1 0 01 2 2").
    std::optional<bool> flag() {
        skipSeparator();
        if (_pos >= _d.size()) return std::nullopt;
        const QChar c = _d[_pos];
        if (c != u'0' && c != u'1') return std::nullopt;
        // Exactly one character is taken; number() would read "01" as a single value and shift the
        // arguments after it.
        ++_pos;
        return c == u'1';
    }

    std::optional<QPointF> point(bool relative) {
        const auto x = number();
        if (!x) return std::nullopt;
        const auto y = number();
        if (!y) return std::nullopt;
        // The current point moves only once a command is complete, so all three points of a
        // relative cubic count from the curve's start, not from each other.
        return relative ? _cur + QPointF(*x, *y) : QPointF(*x, *y);
    }

    // A drawing command right after a close starts its sub-path at the closed one's start.
    void reopen() {
        // Called after the arguments have parsed, so a faulty command leaves no stray move behind.
        if (_closed) {
            _path.moveTo(_cur);
            _closed = false;
        }
    }

    bool step(QChar command) {
        const bool rel = command.isLower();
        const char16_t c = command.toUpper().unicode();
        // Only the curve cases fill these. They replace the remembered ones at the end, so any
        // other command in between makes a following smooth curve start without a reflection.
        std::optional<QPointF> cubicCtrl, quadCtrl;
        switch (c) {
        case u'M': {
            const auto p = point(rel);
            if (!p) return false;
            _path.moveTo(*p);
            // The current point begins at the origin, so an opening "m" acts like "M".
            _cur = _start = *p;
            _moved = true;
            _closed = false;
            break;
        }
        case u'L': {
            const auto p = point(rel);
            if (!p) return false;
            reopen();
            _path.lineTo(*p);
            _cur = *p;
            break;
        }
        case u'H': {
            const auto x = number();
            if (!x) return false;
            reopen();
            _cur.setX(rel ? _cur.x() + *x : *x);
            _path.lineTo(_cur);
            break;
        }
        case u'V': {
            const auto y = number();
            if (!y) return false;
            reopen();
            _cur.setY(rel ? _cur.y() + *y : *y);
            _path.lineTo(_cur);
            break;
        }
        case u'C': {
            const auto c1 = point(rel);
            const auto c2 = c1 ? point(rel) : std::nullopt;
            const auto p = c2 ? point(rel) : std::nullopt;
            if (!p) return false;
            reopen();
            _path.cubicTo(*c1, *c2, *p);
            cubicCtrl = *c2;
            _cur = *p;
            break;
        }
        case u'S': {
            const auto c2 = point(rel);
            const auto p = c2 ? point(rel) : std::nullopt;
            if (!p) return false;
            reopen();
            // Mirrors the last control point through the current point: from (10, 0) with (8, 4)
            // before it, the new one is (12, -4). It must be worked out before the current point
            // moves.
            const QPointF c1 = _lastCubic ? 2 * _cur - *_lastCubic : _cur;
            _path.cubicTo(c1, *c2, *p);
            cubicCtrl = *c2;
            _cur = *p;
            break;
        }
        case u'Q': {
            const auto q = point(rel);
            const auto p = q ? point(rel) : std::nullopt;
            if (!p) return false;
            reopen();
            quadTo(*q, *p);
            quadCtrl = *q;
            break;
        }
        case u'T': {
            const auto p = point(rel);
            if (!p) return false;
            reopen();
            const QPointF q = _lastQuad ? 2 * _cur - *_lastQuad : _cur;
            quadTo(q, *p);
            // The mirrored point is itself remembered, so a chain of T commands keeps reflecting.
            quadCtrl = q;
            break;
        }
        case u'A': {
            const auto rx = number();
            const auto ry = rx ? number() : std::nullopt;
            const auto rot = ry ? number() : std::nullopt;
            const auto large = rot ? flag() : std::nullopt;
            const auto sweep = large ? flag() : std::nullopt;
            const auto p = sweep ? point(rel) : std::nullopt;
            if (!p) return false;
            reopen();
            appendSvgArc(_path, _cur, *rx, *ry, *rot, *large, *sweep, *p);
            _cur = *p;
            break;
        }
        case u'Z':
            _path.closeSubpath();
            _cur = _start;
            _closed = true;
            break;
        default:
            return false;
        }
        _lastCubic = cubicCtrl;
        _lastQuad = quadCtrl;
        return true;
    }

    void quadTo(QPointF q, QPointF p) {
        // The exact cubic for a quadratic: each control point lies two thirds of the way from an
        // end to q. From (0, 0) by (3, 3) to (6, 0) they are (2, 2) and (4, 2).
        _path.cubicTo(_cur + 2.0 / 3.0 * (q - _cur), p + 2.0 / 3.0 * (q - p), p);
        _cur = p;
    }

    // A view, not a copy: the characters must outlive the reader.
    QStringView _d;
    qsizetype _pos = 0;
    QPainterPath _path;
    QPointF _cur, _start;
    // Absolute control points of the command just before, if it was a cubic or a quadratic
    // respectively.
    std::optional<QPointF> _lastCubic, _lastQuad;
    bool _moved = false;
    bool _closed = false;
};

}  // namespace

SvgPathRead readSvgPathData(QStringView data) { return PathDataReader(data).read(); }

void appendSvgArc(QPainterPath& path, QPointF from, qreal rx, qreal ry, qreal xAxisRotationDeg, bool largeArc,
                  bool sweep, QPointF to) {
    if (from == to) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // The conversion below divides by both radii.
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    // The endpoint to centre conversion of the SVG implementation notes.
    const qreal phi = xAxisRotationDeg * kPathPi / 180;
    const qreal cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const qreal dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    const qreal x1 = cosPhi * dx + sinPhi * dy;
    const qreal y1 = -sinPhi * dx + cosPhi * dy;
    // Above 1 the ellipse cannot span the ends. Radii of 5 across a gap of 20 give 4, so both
    // double to 10 and the centre falls midway.
    const qreal lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        const qreal s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    const qreal num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const qreal den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Rounding can bring the numerator just under zero after such scaling; the clamp keeps the
    // root real.
    qreal coef = den > 0 ? std::sqrt(std::max<qreal>(0, num / den)) : 0;
    // Two ellipses pass through both ends, and the flags pick the centre. With radii of 10 from
    // (0, 0) to (10, 10), small arc and sweep set, the centre is (0, 10); flipping either flag
    // alone moves it to (10, 0).
    if (largeArc == sweep) coef = -coef;
    const qreal cx1 = coef * rx * y1 / ry;
    const qreal cy1 = -coef * ry * x1 / rx;
    const QPointF centre(cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2,
                         sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2);
    const auto angle = [](qreal ux, qreal uy, qreal vx, qreal vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const qreal ux = (x1 - cx1) / rx, uy = (y1 - cy1) / ry;
    const qreal vx = (-x1 - cx1) / rx, vy = (-y1 - cy1) / ry;
    const qreal theta1 = angle(1, 0, ux, uy);
    qreal delta = angle(ux, uy, vx, vy);
    // atan2 gives the shorter way round; a full turn is added or taken off when that runs against
    // the sweep. In the example the large arc with sweep turns from -90 to 270 degrees and takes
    // three cubics.
    if (!sweep && delta > 0) delta -= 2 * kPathPi;
    else if (sweep && delta < 0) delta += 2 * kPathPi;

    // At most a quarter turn per cubic keeps the curve within a hair of the ellipse.
    const int pieces = std::max(1, int(std::ceil(std::abs(delta) / (kPathPi / 2) - 1e-9)));
    const qreal step = delta / pieces;
    // The handle length for one piece, about 0.5523 for a quarter turn. It takes the sign of the
    // step, so the handles point along the way of travel in both directions.
    const qreal t = 4.0 / 3.0 * std::tan(step / 4);
    const auto onEllipse = [&](qreal a) {
        const qreal ex = rx * std::cos(a), ey = ry * std::sin(a);
        return QPointF(cosPhi * ex - sinPhi * ey + centre.x(), sinPhi * ex + cosPhi * ey + centre.y());
    };
    const auto tangent = [&](qreal a) {
        const qreal ex = -rx * std::sin(a), ey = ry * std::cos(a);
        return QPointF(cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey);
    };
    qreal a0 = theta1;
    QPointF p0 = from;
    for (int i = 0; i < pieces; ++i) {
        const qreal a1 = a0 + step;
        // The last piece ends on the given point itself, so rounding leaves no gap before the next
        // command.
        const QPointF p1 = i == pieces - 1 ? to : onEllipse(a1);
        path.cubicTo(p0 + t * tangent(a0), p1 - t * tangent(a1), p1);
        a0 = a1;
        p0 = p1;
    }
}

}  // namespace quandrel
