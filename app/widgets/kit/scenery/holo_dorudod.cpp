#include "widgets/kit/scenery/holo_dorudod.h"

#include <QHash>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <type_traits>

#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "theme/app_theme.h"
#include "widgets/kit/scenery/paint_rects.h"
#include "widgets/kit/scenery/thin_lines.h"

namespace quandrel {
namespace {

constexpr qreal kHoloPi = 3.14159265358979323846;
constexpr qreal kApexY = 1.55;
constexpr qreal kTilt = 0.2;
constexpr QRgb kHoloCyan = tone::cyan;
constexpr QRgb kHoloHighlight = 0xFF9FF8FF;
constexpr QRgb kHoloGold = tone::yellow;

const HoloPoint kCorners[4] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};

HoloPoint holoLerp(const HoloPoint& a, const HoloPoint& b, qreal t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The frame's projection: model point to the box, with its depth.
struct HoloProjection {
    qreal S, cy, w, cosT, sinT;
    QPointF operator()(const HoloPoint& m, qreal* depth = nullptr) const {
        const qreal xr = m.x * cosT - m.z * sinT;
        const qreal zr = m.x * sinT + m.z * cosT;
        const qreal yc = m.y - 0.9;
        const qreal d = yc * std::sin(kTilt) + zr * std::cos(kTilt);
        if (depth) *depth = d;
        const qreal k = S / (3.7 + d);
        return {w / 2 + xr * k, cy - (yc * std::cos(kTilt) - zr * std::sin(kTilt)) * k};
    }
};

HoloProjection holoProjection(const HoloDorudodState& state, QSizeF box) {
    return {0.98 * std::min(0.95 * box.width(), 1.05 * box.height()), 0.52 * box.height(), box.width(),
            std::cos(state.spin), std::sin(state.spin)};
}

qreal holoCapstoneLift(const HoloDorudodState& state) {
    return 0.16 + 0.03 * std::sin(1.7 * state.spin) + 0.06 * state.energy;
}

qreal holoWidth(int key) {
    switch ((key / 10) % 10) {
    case 0: return 0.55;
    case 1: return 0.85;
    default: return 1.6;
    }
}

QColor holoLineColor(int key, QColor line, QColor highlight) {
    const int ones = key % 10;
    if (ones % 2 == 1) return QColor::fromRgba(kHoloGold);
    return ones == 2 ? highlight : line;
}

// Premultiplied pixels two channels at a time (alpha and green, red and blue, each in 16 bits):
// an ink scaled by k/256 with rounding, and a sum held at full in each channel, as the
// per-channel sums would give.
inline quint32 holoScaled(quint32 lanes, int k) { return ((lanes * quint32(k) + 0x00800080u) >> 8) & 0x00ff00ffu; }
inline quint32 holoHeld(quint32 sum) { return (sum | (((sum >> 8) & 0x00010001u) * 0xffu)) & 0x00ff00ffu; }
inline quint32 holoAddHeld(quint32 px, quint32 addAG, quint32 addRB) {
    return (holoHeld(((px >> 8) & 0x00ff00ffu) + addAG) << 8) | holoHeld((px & 0x00ff00ffu) + addRB);
}
// The whole number at or below x, without the library's call.
inline int holoFloor(qreal x) {
    const int i = int(x);
    return x < i ? i - 1 : i;
}

}  // namespace

HoloPoint holoOnFace(int face, qreal u, qreal v) {
    const HoloPoint& a = kCorners[((face % 4) + 4) % 4];
    const HoloPoint& b = kCorners[(((face + 1) % 4) + 4) % 4];
    return holoLerp(holoLerp(a, b, u), HoloPoint{0, kApexY, 0}, v);
}

const std::vector<HoloSeg>& holoBody() {
    static const std::vector<HoloSeg> body = [] {
        std::vector<HoloSeg> segs;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j <= 13; ++j) {
                const qreal v = 0.8 * j / 13;
                segs.push_back({holoOnFace(i, 0, v), holoOnFace(i, 1, v), (j == 0 || j == 13) ? 2 : 1});
            }
            for (int j = 0; j <= 12; ++j) {
                const qreal vl = 0.8 * j / 13, vu = 0.8 * (j + 1) / 13;
                const int n = std::max(int(std::lround((1 - vl) * 9)), 2);
                for (int k = 0; k < n; ++k) {
                    // Odd rows sit half a brick over, like a wall.
                    const qreal u = (j % 2 == 1 ? k + 0.5 : qreal(k)) / n;
                    if (u > 0.02 && u < 0.98) segs.push_back({holoOnFace(i, u, vl), holoOnFace(i, u, vu), 0});
                }
            }
            segs.push_back({holoOnFace(i, 0, 0), holoOnFace(i, 0, 0.8), 3});
        }
        return segs;
    }();
    return body;
}

void HoloDorudodState::tick(qreal value, qreal targetEnergy) {
    // A clock that hands on no number moves nothing.
    if (!std::isfinite(value) || !std::isfinite(targetEnergy)) return;
    if (last < 0) {
        last = value;
        return;
    }
    qreal step = value - last;
    if (step < 0) step += 1;
    if (step > 0.2) step = 0;
    last = value;
    const qreal dt = 24 * step;
    energy += (targetEnergy - energy) * std::min(5 * dt, 1.0);
    spin += (0.32 + 1.4 * energy) * dt;
    phase = std::fmod(phase + dt * (0.35 + 0.9 * energy), 1.25);
    ++repaints;
}

QList<HoloBucket> holoBuckets(const HoloDorudodState& state, QSizeF box, int governorLevel) {
    QList<HoloBucket> buckets;
    if (!(box.width() > 0) || !(box.height() > 0)) return buckets;
    const HoloProjection proj = holoProjection(state, box);
    const qreal e = state.energy;
    const qreal scan = (state.phase - 0.1) * 1.55;
    // Keys stay below 600 (level 5, ridges, capstone): a table finds a key's path.
    std::array<qsizetype, 600> where;
    where.fill(-1);
    const auto add = [&](const HoloPoint& p, const HoloPoint& q, int kind, bool cap) {
        if (kind == 0 && governorLevel > 1) return;
        qreal d1 = 0, d2 = 0;
        const QPointF a = proj(p, &d1), b = proj(q, &d2);
        const qreal nearness = 1 - ((d1 + d2) / 2 + 1.6) / 3.2;
        const qreal off = ((p.y + q.y) / 2 - scan) * 7;
        const qreal band = std::exp(-off * off);
        const qreal brightness =
            std::clamp((kind == 0 ? 0.32 : 0.6) * (0.25 + 0.75 * nearness) * (0.75 + 0.35 * e) + 0.55 * band, 0.0, 1.0);
        const int level = std::clamp(int(std::lround(5 * brightness)), 0, 5);
        const int lineClass = kind == 3 ? 2 : (kind == 0 ? 0 : 1);
        const int key = 100 * level + 10 * lineClass + (cap ? 1 : 0) + (kind == 3 ? 2 : 0);
        qsizetype& at = where[size_t(key)];
        if (at < 0) {
            at = buckets.size();
            buckets.append(HoloBucket{key, {}});
        }
        QPainterPath& path = buckets[at].path;
        path.moveTo(a);
        path.lineTo(b);
    };
    for (const HoloSeg& seg : holoBody()) add(seg.from, seg.to, seg.kind, false);
    const qreal s = holoCapstoneLift(state);
    for (int i = 0; i < 4; ++i) {
        HoloPoint P = holoOnFace(i, 0, 0.83), Q = holoOnFace(i, 1, 0.83);
        P.y += s;
        Q.y += s;
        add(P, Q, 3, true);
        add(P, HoloPoint{0, kApexY + s, 0}, 3, true);
    }
    return buckets;
}

namespace {

QColor holoLine(const HoloPainter& painter) { return mixColour(QColor::fromRgba(kHoloCyan), painter.color, 0.25); }
QColor holoHighlight(const HoloPainter& painter) {
    return mixColour(QColor::fromRgba(kHoloHighlight), painter.color, 0.15);
}

bool holoPaints(const HoloPainter& painter, QSizeF box) {
    return painter.state && box.width() > 0 && box.height() > 0;
}

// A picture laid band by band: no fill of it goes to the fill threads.
template <typename Draw>
void holoInBands(QPainter& p, QRect deviceRows, Draw draw) {
    inDeviceBands(p, deviceRows, 64, draw);
}

}  // namespace

void HoloPainter::paint(QPainter& p, QSizeF box, int governorLevel) const {
    if (!holoPaints(*this, box)) return;
    p.save();
    paintFloor(p, box);
    const QList<HoloBucket> buckets = holoBuckets(*state, box, governorLevel);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    paintGlow(p, box, buckets, governorLevel);
    paintLines(p, buckets);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintEye(p, box);
    p.restore();
}

void HoloPainter::paintFloor(QPainter& p, QSizeF box) const {
    if (!holoPaints(*this, box)) return;
    const HoloProjection proj = holoProjection(*state, box);
    const qreal S = proj.S, e = state->energy;
    const QColor line = holoLine(*this);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A glow, three rings and the beam of light.
    const QPointF F = proj(HoloPoint{0, -0.06, 0});
    const qreal a = 0.27 * S, b = 0.3 * a;
    {
        p.save();
        p.translate(F);
        p.scale(1.3 * a, 1.3 * b);
        QRadialGradient glow(QPointF(0, 0), 1);
        glow.setColorAt(0, withOpacity(line, 0.32 + 0.2 * e));
        glow.setColorAt(1, withOpacity(line, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
        p.restore();
    }
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const qreal f = 0.75 + 0.22 * i;
        p.setPen(QPen(withOpacity(line, 0.55 - 0.15 * i), 1.6 - 0.4 * i));
        p.drawEllipse(F, a * f, b * f);
    }
    QPainterPath beam;
    beam.moveTo(F.x() - 0.8 * a, F.y());
    beam.lineTo(F.x() + 0.8 * a, F.y());
    beam.lineTo(F.x() + 1.15 * a, F.y() - 0.42 * S);
    beam.lineTo(F.x() - 1.15 * a, F.y() - 0.42 * S);
    beam.closeSubpath();
    QLinearGradient g(0, F.y(), 0, F.y() - 0.42 * S);
    g.setColorAt(0, withOpacity(line, 0.16 + 0.12 * e));
    g.setColorAt(1, withOpacity(line, 0));
    p.fillPath(beam, g);
    p.restore();
}

void HoloPainter::paintGlow(QPainter& p, QSizeF box, const QList<HoloBucket>& buckets, int governorLevel) const {
    if (!holoPaints(*this, box)) return;
    const HoloProjection proj = holoProjection(*state, box);
    const QColor line = holoLine(*this), highlight = holoHighlight(*this);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (mirrors(reflection, governorLevel)) {
        const QPointF F = proj(HoloPoint{0, -0.06, 0});
        const QPointF A = proj(HoloPoint{0, kApexY, 0});
        const qreal top = F.y() - 0.62 * (F.y() - A.y());
        p.save();
        p.translate(0, 2 * F.y());
        p.scale(1, -1);
        for (const HoloBucket& bucket : buckets) {
            const int level = bucket.key / 100;
            if (level == 0) continue;
            const QColor c = holoLineColor(bucket.key, line, highlight);
            QLinearGradient g(0, F.y(), 0, top);
            g.setColorAt(0, withOpacity(c, level / 5.0 * 0.4 * reflection));
            g.setColorAt(1, withOpacity(c, 0));
            strokeThinLines(p, bucket.path, holoWidth(bucket.key), g);
        }
        p.restore();
    }
    if (governorLevel < 2) {
        for (const HoloBucket& bucket : buckets) {
            const int level = bucket.key / 100;
            if (level == 0) continue;
            const QColor c = holoLineColor(bucket.key, line, highlight);
            strokeThinLines(p, bucket.path, 4 * holoWidth(bucket.key), withOpacity(c, 0.22 * level / 5.0));
        }
    }
    p.restore();
}

void HoloPainter::paintLines(QPainter& p, const QList<HoloBucket>& buckets) const {
    const QColor line = holoLine(*this), highlight = holoHighlight(*this);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const HoloBucket& bucket : buckets) {
        const int level = bucket.key / 100;
        // The dimmest level adds no light: its lines need no drawing.
        if (level == 0) continue;
        const QColor c = holoLineColor(bucket.key, line, highlight);
        strokeThinLines(p, bucket.path, holoWidth(bucket.key), withOpacity(c, level / 5.0));
    }
    p.restore();
}

void HoloPainter::paintEye(QPainter& p, QSizeF box) const {
    if (!holoPaints(*this, box)) return;
    const HoloProjection proj = holoProjection(*state, box);
    const qreal S = proj.S, e = state->energy, theta = state->spin;
    const QColor gold = QColor::fromRgba(kHoloGold);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // It sits under the capstone.
    const qreal s = holoCapstoneLift(*state);
    const QPointF E = proj(HoloPoint{0, 1.49 + s, 0});
    const qreal c = S * (0.055 + 0.012 * e);
    const qreal o = (0.42 + 0.12 * e) * c;
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPainterPath lids;
    lids.moveTo(E.x() - c, E.y());
    lids.quadTo(QPointF(E.x(), E.y() - 2 * o), QPointF(E.x() + c, E.y()));
    lids.quadTo(QPointF(E.x(), E.y() + 2 * o), QPointF(E.x() - c, E.y()));
    // The lids as short straight pieces, so that they too go as thin bands.
    QPainterPath lidLines;
    for (const QPolygonF& part : lids.toSubpathPolygons(p.deviceTransform())) {
        const QPolygonF local = p.deviceTransform().inverted().map(part);
        for (qsizetype i = 0; i < local.size(); ++i) {
            if (i == 0) lidLines.moveTo(local[i]);
            else lidLines.lineTo(local[i]);
        }
    }
    strokeThinLines(p, lidLines, 1.4, withOpacity(gold, 0.9));

    p.setCompositionMode(QPainter::CompositionMode_Plus);
    const QPointF pupil(E.x() + 0.18 * c * std::sin(0.7 * theta), E.y());
    QRadialGradient glow(pupil, 1.6 * o);
    glow.setColorAt(0, Qt::white);
    glow.setColorAt(0.35, withOpacity(color, 0.8 + 0.2 * e));
    glow.setColorAt(1, withOpacity(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    // A disc's antialiased edge is several spans a row: a few rows at a time stay under the
    // fill threads' batch.
    const QRectF disc(pupil.x() - 1.6 * o, pupil.y() - 1.6 * o, 3.2 * o, 3.2 * o);
    inDeviceBands(p, p.deviceTransform().mapRect(disc).toAlignedRect().adjusted(-1, -1, 1, 1), 8,
                  [&] { p.drawEllipse(pupil, 1.6 * o, 1.6 * o); });

    QPainterPath rays;
    for (int i = 0; i < 12; ++i) {
        const qreal angle = 2 * kHoloPi * i / 12 + 0.6 * theta;
        const QPointF dir(std::cos(angle), std::sin(angle));
        rays.moveTo(E + 2.2 * c * dir);
        rays.lineTo(E + (4 + 2 * e) * c * dir);
    }
    strokeThinLines(p, rays, 1, withOpacity(gold, 0.12 + 0.12 * e));
    p.restore();
}

namespace {

// A clear image of the box at a pixel ratio (below 1 too, which an image's own ratio does not
// scale a painter by).
QImage holoLayer(QSizeF box, qreal ratio) {
    QImage image(QSize(std::max(1, int(std::ceil(box.width() * ratio))), std::max(1, int(std::ceil(box.height() * ratio)))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Additive antialiased lines one pixel wide, written straight into a premultiplied layer. The
// glow is hundreds of short soft strokes a frame; through the painter each of their pixels is a
// span of its own, handed in batches to the toolkit's fill threads, which costs more than the
// light itself. The ink along a line may fade from one row to another (the mirror's gradient).
class HoloPlusLayer {
public:
    explicit HoloPlusLayer(QImage& image)
        : _bits(reinterpret_cast<quint32*>(image.bits())), _w(image.width()), _h(image.height()),
          _stride(image.bytesPerLine() / 4) {}

    struct Ink {
        int ir = 0, ig = 0, ib = 0;    // 0..255
        qreal alpha0 = 0, alpha1 = 0;  // at rows y0 and y1, held beyond them
        qreal y0 = 0, y1 = 1;
        [[nodiscard]] qreal alphaAt(qreal y) const {
            if (alpha0 == alpha1 || y0 == y1) return alpha0;
            return alpha0 + (alpha1 - alpha0) * std::clamp((y - y0) / (y1 - y0), 0.0, 1.0);
        }
        // Where the ink has faded out for good: none when it never does.
        [[nodiscard]] bool fadesOut() const { return alpha1 == 0 && alpha0 != 0 && y0 != y1; }
    };

    // The pixels written so far (empty before any).
    [[nodiscard]] QRect touched() const {
        return _maxX < _minX ? QRect() : QRect(QPoint(_minX, _minY), QPoint(_maxX, _maxY));
    }

    // Between two points in the layer's pixels, each column (or row, for a steep line) shared
    // by the two pixels nearest the line, the ends covering the part of their pixel they reach.
    // Along the line in whole numbers: the minor side in 16.16, the strength in 65536ths, so a
    // pixel costs a few integer steps.
    void line(QPointF from, QPointF to, const Ink& ink, qreal weight) {
        // Pixel centres at whole numbers.
        qreal x0 = from.x() - 0.5, y0 = from.y() - 0.5, x1 = to.x() - 0.5, y1 = to.y() - 0.5;
        const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
        if (steep) {
            std::swap(x0, y0);
            std::swap(x1, y1);
        }
        if (x0 > x1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const qreal dx = x1 - x0;
        const qreal slope = dx > 1e-9 ? (y1 - y0) / dx : 0;
        const bool fades = ink.alpha0 != ink.alpha1 && ink.y0 != ink.y1;
        const int first = std::max(holoFloor(x0 + 0.5), -1), last = std::min(holoFloor(x1 + 0.5), (steep ? _h : _w));
        if (first > last) return;
        // The ends cover only the part of their pixel they reach; every column between, all of it.
        const auto reachOf = [&](int i) { return std::clamp(std::min(x1, i + 0.5) - std::max(x0, i - 0.5), 0.0, 1.0); };
        const int reachFirst = int(reachOf(first) * 65536 + 0.5), reachLast = int(reachOf(last) * 65536 + 0.5);
        // The strength at a column: a straight function of it, held between the ink's two ends.
        // The fade runs along the rows: for a steep line those are its columns, otherwise its
        // minor side, which climbs with the slope.
        qint64 strength = 0, strengthStep = 0;
        int strongest = 0, weakest = 0;
        if (fades) {
            const qreal perRow = (ink.alpha1 - ink.alpha0) / (ink.y1 - ink.y0);
            const qreal rowAtFirst = steep ? first + 0.5 : y0 + slope * (first - x0) + 0.5;
            const qreal atFirst = weight * (ink.alpha0 + perRow * (rowAtFirst - ink.y0));
            const qreal perColumn = weight * perRow * (steep ? 1.0 : slope);
            strength = qint64(std::llround(atFirst * 65536.0 * 65536.0));
            strengthStep = qint64(std::llround(perColumn * 65536.0 * 65536.0));
            strongest = int(std::lround(weight * std::max(ink.alpha0, ink.alpha1) * 65536));
            weakest = int(std::lround(weight * std::min(ink.alpha0, ink.alpha1) * 65536));
        } else {
            strongest = weakest = int(std::lround(weight * ink.alpha0 * 65536));
            strength = qint64(strongest) << 16;
        }
        int n = int(std::lround((y0 + slope * (first - x0)) * 65536));
        const int step = int(std::lround(slope * 65536));
        const quint32 inkAG = (255u << 16) | quint32(ink.ig), inkRB = (quint32(ink.ir) << 16) | quint32(ink.ib);
        // Held in locals: a write through the pixels could otherwise be any of the fields.
        quint32* const bits = _bits;
        const unsigned w = unsigned(_w), h = unsigned(_h);
        const qsizetype stride = _stride;
        int minX = _minX, minY = _minY, maxX = _maxX, maxY = _maxY;
        // Adds the ink (alpha 255 and green, red and blue, two to a word) at strength k/256 to one
        // pixel, each channel held at full.
        // A line wholly inside the layer (most are) is plotted without a test per pixel, and
        // its bounds are taken once.
        const auto plot = [&](auto checkedKind, int x, int y, int k) {
            constexpr bool kChecked = decltype(checkedKind)::value;
            if (k <= 0) return;
            if constexpr (kChecked) {
                if (unsigned(x) >= w || unsigned(y) >= h) return;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
            quint32& px = bits[qsizetype(y) * stride + x];
            px = holoAddHeld(px, holoScaled(inkAG, k), holoScaled(inkRB, k));
        };
        // One loop per direction, kind of ink and test, each without the others' tests.
        const auto runAs = [&](auto steepKind, auto fadesKind, auto checkedKind) {
            constexpr bool kSteep = decltype(steepKind)::value, kFades = decltype(fadesKind)::value;
            int minor = n;
            qint64 s = strength;
            for (int i = first; i <= last; ++i, minor += step) {
                int a = int(s >> 16);
                if constexpr (kFades) {
                    a = std::clamp(a, weakest, strongest);
                    s += strengthStep;
                }
                if (i == first) a = int((qint64(a) * reachFirst) >> 16);
                else if (i == last) a = int((qint64(a) * reachLast) >> 16);
                const int below = minor >> 16;
                const int f = (minor >> 8) & 0xff;
                // 65536ths times 256ths, back to 256ths with rounding.
                const int lower = (a * (256 - f) + 32768) >> 16, upper = (a * f + 32768) >> 16;
                if constexpr (kSteep) {
                    plot(checkedKind, below, i, lower);
                    plot(checkedKind, below + 1, i, upper);
                } else {
                    plot(checkedKind, i, below, lower);
                    plot(checkedKind, i, below + 1, upper);
                }
            }
        };
        const int nLast = n + (last - first) * step;
        const int lowest = std::min(n, nLast) >> 16, highest = (std::max(n, nLast) >> 16) + 1;
        const bool inside = first >= 0 && last < (steep ? _h : _w) && lowest >= 0 && highest < (steep ? _w : _h);
        const auto run = [&](auto steepKind, auto fadesKind) {
            constexpr bool kSteep = decltype(steepKind)::value;
            if (!inside) {
                runAs(steepKind, fadesKind, std::true_type{});
                return;
            }
            runAs(steepKind, fadesKind, std::false_type{});
            // Every pixel it may have written, with a few it left as they were.
            minX = std::min(minX, kSteep ? lowest : first);
            maxX = std::max(maxX, kSteep ? highest : last);
            minY = std::min(minY, kSteep ? first : lowest);
            maxY = std::max(maxY, kSteep ? last : highest);
        };
        if (steep && fades) run(std::true_type{}, std::true_type{});
        else if (steep) run(std::true_type{}, std::false_type{});
        else if (fades) run(std::false_type{}, std::true_type{});
        else run(std::false_type{}, std::false_type{});
        _minX = minX;
        _minY = minY;
        _maxX = maxX;
        _maxY = maxY;
    }
private:
    quint32* _bits;
    int _w, _h;
    qsizetype _stride;
    int _minX = INT_MAX, _minY = INT_MAX, _maxX = INT_MIN, _maxY = INT_MIN;
};

// A stroke `width` logical pixels wide as side-by-side one-pixel lines, as strokeThinLines
// draws it: one line per device pixel of width, each with its share of the ink.
void holoPlusStroke(HoloPlusLayer& layer, const QTransform& toLayer, const QPainterPath& lines, qreal width,
                    HoloPlusLayer::Ink ink) {
    const qreal scale = std::sqrt(std::abs(toLayer.determinant()));
    const qreal device = width * scale;
    const int n = std::max(1, int(std::lround(device)));
    const qreal weight = std::min(1.0, device / n);
    // Past the row where a fading ink is gone (and a margin wider than any band), nothing shows.
    const bool cuts = ink.fadesOut();
    const qreal cutAt = ink.y1 + (ink.y1 > ink.y0 ? 1 : -1) * (n + 2.0);
    const auto visible = [&](QPointF& a, QPointF& b) {
        if (!cuts) return true;
        const auto gone = [&](const QPointF& q) { return ink.y1 > ink.y0 ? q.y() > cutAt : q.y() < cutAt; };
        const bool ga = gone(a), gb = gone(b);
        if (ga && gb) return false;
        if (ga || gb) {
            const qreal t = (cutAt - a.y()) / (b.y() - a.y());
            const QPointF at = a + (b - a) * t;
            (ga ? a : b) = at;
        }
        return true;
    };
    QPointF from;
    for (int i = 0; i < lines.elementCount(); ++i) {
        const QPainterPath::Element e = lines.elementAt(i);
        QPointF at = toLayer.map(QPointF(e.x, e.y));
        const QPointF next = at;
        if (e.isLineTo() && visible(from, at)) {
            const QPointF d = at - from;
            if (n == 1) {
                // One band on the line itself: its length is not needed.
                if (d.x() != 0 || d.y() != 0) layer.line(from, at, ink, weight);
            } else if (const qreal len = std::hypot(d.x(), d.y()); len > 0) {
                const QPointF normal(-d.y() / len, d.x() / len);
                for (int k = 0; k < n; ++k) {
                    const qreal off = k - (n - 1) / 2.0;
                    layer.line(from + normal * off, at + normal * off, ink, weight);
                }
            }
        }
        from = next;
    }
}

HoloPlusLayer::Ink holoInk(QColor c, qreal alpha) {
    HoloPlusLayer::Ink ink;
    ink.ir = c.red();
    ink.ig = c.green();
    ink.ib = c.blue();
    ink.alpha0 = ink.alpha1 = alpha * c.alphaF();
    return ink;
}

// The mirror image and the halos of HoloPainter::paintGlow, into a clear layer over the box.
// Returns the pixels it touched.
QRect holoPlusGlow(QImage& image, QSizeF box, const HoloPainter& painter, const QList<HoloBucket>& buckets,
                   int governorLevel) {
    const HoloProjection proj = holoProjection(*painter.state, box);
    const QColor line = holoLine(painter), highlight = holoHighlight(painter);
    const QTransform toLayer = QTransform::fromScale(image.width() / box.width(), image.height() / box.height());
    HoloPlusLayer layer(image);
    if (HoloPainter::mirrors(painter.reflection, governorLevel)) {
        const QPointF F = proj(HoloPoint{0, -0.06, 0});
        const QPointF A = proj(HoloPoint{0, kApexY, 0});
        const qreal top = F.y() - 0.62 * (F.y() - A.y());
        // Mirrored about the floor line; the fade runs in the mirrored drawing's own rows.
        const QTransform mirror = QTransform(1, 0, 0, -1, 0, 2 * F.y()) * toLayer;
        const qreal fadeFrom = mirror.map(QPointF(0, F.y())).y(), fadeTo = mirror.map(QPointF(0, top)).y();
        for (const HoloBucket& bucket : buckets) {
            if (bucket.key / 100 == 0) continue;
            HoloPlusLayer::Ink ink = holoInk(holoLineColor(bucket.key, line, highlight), 1);
            ink.alpha0 = bucket.key / 100 / 5.0 * 0.4 * painter.reflection;
            ink.alpha1 = 0;
            ink.y0 = fadeFrom;
            ink.y1 = fadeTo;
            holoPlusStroke(layer, mirror, bucket.path, holoWidth(bucket.key), ink);
        }
    }
    if (governorLevel < 2) {
        for (const HoloBucket& bucket : buckets) {
            if (bucket.key / 100 == 0) continue;
            const QColor c = holoLineColor(bucket.key, line, highlight);
            holoPlusStroke(layer, toLayer, bucket.path, 4 * holoWidth(bucket.key), holoInk(c, 0.22 * (bucket.key / 100) / 5.0));
        }
    }
    return layer.touched();
}

// The body's lines as the painter's thin strokes set them out, into a clear premultiplied layer
// and added there as it adds them: per device column (or row, for a steep line) the two pixels
// nearest the line, in 26.6 fixed point, with the ends covering the part of their pixel they
// reach and, for a stroke thinner than a pixel, half-pixel caps. The same pixels, without the
// painter's per-pixel spans.
class HoloLineLayer {
public:
    explicit HoloLineLayer(QImage& image)
        : _bits(reinterpret_cast<quint32*>(image.bits())), _w(image.width()), _h(image.height()),
          _stride(image.bytesPerLine() / 4) {}

    // The ink: a premultiplied colour as the painter adds it at full cover, and the share of
    // the cover a stroke thinner than a pixel keeps (256 for a whole pixel).
    void setInk(quint32 color, int cover256) {
        _color = color;
        _cover = std::clamp(cover256, 0, 256);
    }

    // The pixels written so far (empty before any).
    [[nodiscard]] QRect touched() const {
        return _maxX < _minX ? QRect() : QRect(QPoint(_minX, _minY), QPoint(_maxX, _maxY));
    }

    void line(QPointF from, QPointF to, bool caps) {
        int x1 = int(from.x() * 64), y1 = int(from.y() * 64), x2 = int(to.x() * 64), y2 = int(to.y() * 64);
        const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
        int m1 = steep ? y1 : x1, m2 = steep ? y2 : x2, n1 = steep ? x1 : y1, n2 = steep ? x2 : y2;
        const int dm = m2 - m1, dn = n2 - n1;
        if (dm == 0) return;
        const int step = std::abs(dn) > 0x7fff ? int((qint64(dn) << 16) / dm) : (dn << 16) / dm;
        if (m1 > m2) {
            std::swap(m1, m2);
            std::swap(n1, n2);
        }
        int n = (n1 - 32) * 1024;
        n -= (((m1 & 63) - 32) * step) >> 6;
        if (caps) {
            m1 -= 32;
            n -= step >> 1;
            m2 += 32;
        }
        int m = m1 >> 6;
        const int last = m2 >> 6;
        const int coverFirst = m == last ? m2 - m1 : 64 - (m1 & 63);
        const int coverLast = m == last ? 0 : (m2 & 63);
        // Held in locals: a write through the pixels could otherwise be any of the fields.
        quint32* const bits = _bits;
        const unsigned w = unsigned(_w), h = unsigned(_h);
        const qsizetype stride = _stride;
        const quint32 inkAG = (_color >> 8) & 0x00ff00ffu, inkRB = _color & 0x00ff00ffu;
        const int coverAll = _cover;
        int minX = _minX, minY = _minY, maxX = _maxX, maxY = _maxY;
        // A line wholly inside the layer (most are) is plotted without a test per pixel, and
        // its bounds are taken once: those of every pixel it plots.
        const auto plot = [&](auto steepKind, auto checkedKind, int major, int minor, int cover) {
            constexpr bool kSteep = decltype(steepKind)::value, kChecked = decltype(checkedKind)::value;
            const int x = kSteep ? minor : major, y = kSteep ? major : minor;
            if constexpr (kChecked) {
                if (unsigned(x) >= w || unsigned(y) >= h) return;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
            const quint32 a = quint32(cover * coverAll >> 8), b = 255 - a;
            quint32& px = bits[qsizetype(y) * stride + x];
            const quint32 was = px;
            const quint32 added = holoAddHeld(was, inkAG, inkRB);
            // Between the pixel as it was and with the ink added, by the cover.
            quint32 t = (added & 0xff00ff) * a + (was & 0xff00ff) * b;
            t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
            quint32 u = ((added >> 8) & 0xff00ff) * a + ((was >> 8) & 0xff00ff) * b;
            u = (u + ((u >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
            px = u | t;
        };
        // The pixels it plots: two a step from the first to the last, the minor side climbing
        // with n.
        const int mFirst = m, mEnd = coverLast ? last : std::max(m, last - 1);
        const int nEnd = n + (mEnd - mFirst) * step;
        const int lowest = std::min(n, nEnd) >> 16, highest = (std::max(n, nEnd) >> 16) + 1;
        const bool inside = mFirst >= 0 && mEnd < (steep ? _h : _w) && lowest >= 0 && highest < (steep ? _w : _h);
        // One loop per direction and test, without the others' tests.
        const auto runAs = [&](auto steepKind, auto checkedKind) {
            const auto pair = [&](int cover64) {
                const int a = (n >> 8) & 0xFF;
                const int at = n >> 16;
                plot(steepKind, checkedKind, m, at, (255 - a) * cover64 >> 6);
                plot(steepKind, checkedKind, m, at + 1, a * cover64 >> 6);
            };
            pair(coverFirst);
            n += step;
            ++m;
            for (; m < last; ++m, n += step) pair(64);
            if (coverLast) pair(coverLast);
        };
        const auto run = [&](auto steepKind) {
            constexpr bool kSteep = decltype(steepKind)::value;
            if (!inside) {
                runAs(steepKind, std::true_type{});
                return;
            }
            runAs(steepKind, std::false_type{});
            minX = std::min(minX, kSteep ? lowest : mFirst);
            maxX = std::max(maxX, kSteep ? highest : mEnd);
            minY = std::min(minY, kSteep ? mFirst : lowest);
            maxY = std::max(maxY, kSteep ? mEnd : highest);
        };
        if (steep) run(std::true_type{});
        else run(std::false_type{});
        _minX = minX;
        _minY = minY;
        _maxX = maxX;
        _maxY = maxY;
    }

private:
    quint32* _bits;
    int _w, _h;
    qsizetype _stride;
    quint32 _color = 0;
    int _cover = 256;
    int _minX = INT_MAX, _minY = INT_MAX, _maxX = INT_MIN, _maxY = INT_MIN;
};

// A colour at an opacity as the painter adds it, premultiplied; asked of the painter once per
// colour and opacity (a few dozen in all: five levels of three colours).
quint32 holoAddedInk(const QColor& color, qreal opacity) {
    static QHash<QPair<QRgb, int>, quint32> known;
    const QPair<QRgb, int> key{color.rgba(), int(std::lround(opacity * 1e6))};
    if (const auto it = known.constFind(key); it != known.cend()) return *it;
    if (known.size() > 512) known.clear();
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::transparent);
    QPainter p(&one);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setOpacity(opacity);
    p.fillRect(QRect(0, 0, 1, 1), color);
    p.end();
    const quint32 ink = reinterpret_cast<const quint32*>(one.constBits())[0];
    known.insert(key, ink);
    return ink;
}

// HoloPainter::paintLines into a clear layer over the box, as the painter's thin strokes would
// draw it there; returns the pixels it touched.
QRect holoLinesInto(QImage& image, QSizeF box, const HoloPainter& painter, const QList<HoloBucket>& buckets) {
    const QColor line = holoLine(painter), highlight = holoHighlight(painter);
    const qreal sx = image.width() / box.width(), sy = image.height() / box.height();
    const qreal scale = std::sqrt(sx * sy);
    HoloLineLayer layer(image);
    for (const HoloBucket& bucket : buckets) {
        const int level = bucket.key / 100;
        if (level == 0) continue;
        const QColor c = withOpacity(holoLineColor(bucket.key, line, highlight), level / 5.0);
        const qreal device = holoWidth(bucket.key) * scale;
        // No wider than a pixel: one line with half-pixel caps, its cover by its width;
        // otherwise side-by-side flat one-pixel lines sharing the ink.
        const bool thin = device <= 1.0 + 1e-6;
        const int bands = thin ? 1 : std::max(1, int(std::lround(device)));
        layer.setInk(holoAddedInk(c, thin ? 1.0 : std::min(1.0, device / bands)),
                     thin ? int(256 * holoWidth(bucket.key) * std::max(sx, sy)) : 256);
        const auto toLayer = [sx, sy](QPointF q) { return QPointF(q.x() * sx, q.y() * sy); };
        QPointF from;
        for (int i = 0; i < bucket.path.elementCount(); ++i) {
            const QPainterPath::Element e = bucket.path.elementAt(i);
            const QPointF at(e.x, e.y);
            const QPointF d = at - from;
            // A line of some length; only bands need its length.
            if (e.isLineTo() && (d.x() != 0 || d.y() != 0)) {
                if (thin) {
                    layer.line(toLayer(from), toLayer(at), true);
                } else {
                    // Bands a device pixel apart, set out across the line in the box's units.
                    const qreal len = std::hypot(d.x(), d.y());
                    for (int k = 0; k < bands; ++k) {
                        const qreal off = (k - (bands - 1) / 2.0) / scale;
                        const QPointF normal(-d.y() / len * off, d.x() / len * off);
                        layer.line(toLayer(from + normal), toLayer(at + normal), false);
                    }
                }
            }
            from = at;
        }
    }
    return layer.touched();
}

// The pixels of a picture that hold any ink, so that only they are laid over the frame; only
// the part `within` is looked at when given (the picture is clear outside it).
QRect holoInkBounds(const QImage& image, QRect within = QRect()) {
    const QRect part = within.isNull() ? image.rect() : within.intersected(image.rect());
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        int first = part.left();
        while (first <= part.right() && row[first] == 0) ++first;
        if (first > part.right()) continue;
        int last = part.right();
        while (row[last] == 0) --last;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return maxX < minX ? QRect() : QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

}  // namespace

namespace {

// The lines onto a clear image over the box; gives the pixels that hold ink.
QRect holoLinesOnto(QImage& image, const HoloPainter& painter, QSizeF box, const QList<HoloBucket>& buckets) {
    if (image.width() == box.width() && image.height() == box.height()) return holoLinesInto(image, box, painter, buckets);
    // Scaled, the toolkit's rounding of the widths and bands is its own: it draws them.
    const qreal sx = image.width() / box.width(), sy = image.height() / box.height();
    {
        QPainter lp(&image);
        lp.scale(sx, sy);
        lp.setCompositionMode(QPainter::CompositionMode_Plus);
        painter.paintLines(lp, buckets);
    }
    // No stroke reaches further from its path than its width and a pixel of smoothing: the
    // rest of the picture is still clear and need not be looked at.
    QRectF reach;
    for (const HoloBucket& bucket : buckets) reach |= bucket.path.controlPointRect();
    const qreal margin = 1.6 * std::max(sx, sy) + 3;
    const QRect within = QRectF(reach.x() * sx, reach.y() * sy, reach.width() * sx, reach.height() * sy)
                             .adjusted(-margin, -margin, margin, margin)
                             .toAlignedRect();
    return holoInkBounds(image, within);
}

// Clears the part of a kept picture that holds ink, so that it serves the next pose as a
// clear one without being made and filled anew.
void holoClear(QImage& image, const QRect& ink) {
    const QRect r = ink.intersected(image.rect());
    if (r.isEmpty()) return;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(reinterpret_cast<quint32*>(image.scanLine(y)) + r.left(), r.width(), 0u);
}

// A kept picture of the box at the ratio, clear: the one given when its size fits.
void holoReuse(QImage& image, QRect& ink, QSizeF box, qreal ratio) {
    const QSize size(std::max(1, int(std::ceil(box.width() * ratio))), std::max(1, int(std::ceil(box.height() * ratio))));
    if (image.size() == size && image.format() == QImage::Format_ARGB32_Premultiplied) {
        holoClear(image, ink);
    } else {
        image = holoLayer(box, ratio);
    }
    ink = QRect();
}

// Where the eye (lids, pupil and rays) can ink, in the box's units.
QRectF holoEyeBounds(const HoloDorudodState& state, QSizeF box) {
    const HoloProjection proj = holoProjection(state, box);
    const qreal e = state.energy;
    const QPointF E = proj(HoloPoint{0, 1.49 + holoCapstoneLift(state), 0});
    const qreal c = proj.S * (0.055 + 0.012 * e);
    const qreal reach = std::max({(4 + 2 * e) * c, 1.6 * (0.42 + 0.12 * e) * c + 0.18 * c, c}) + 2;
    return {E.x() - reach, E.y() - reach, 2 * reach, 2 * reach};
}

}  // namespace

QImage holoLinePicture(const HoloPainter& painter, QSizeF box, qreal ratio, const QList<HoloBucket>& buckets, QRect* ink) {
    if (!holoPaints(painter, box) || !(ratio > 0)) return {};
    QImage image = holoLayer(box, ratio);
    const QRect touched = holoLinesOnto(image, painter, box, buckets);
    if (ink) *ink = touched;
    image.setDevicePixelRatio(ratio);
    return image;
}

void HoloFrameCache::drop() {
    _floor = QImage();
    _glow = QImage();
    _lines = QImage();
    _floorInk = _glowInk = _linesInk = QRect();
    _buckets.clear();
    _floorKey.clear();
    _lineKey.clear();
}

QRectF HoloFrameCache::prepare(const HoloPainter& painter, QSizeF box, qreal ratio, int governorLevel, QRectF* moving) {
    if (!holoPaints(painter, box) || !(ratio > 0)) return {};
    const HoloDorudodState& state = *painter.state;
    const qreal rgba = qreal(painter.color.rgba());
    // The floor moves only with the energy; a 64th of it is not to be seen.
    const QList<qreal> floorKey{box.width(), box.height(), ratio, rgba, qreal(std::lround(64 * state.energy))};
    if (floorKey != _floorKey || _floor.isNull()) {
        _floorKey = floorKey;
        _floor = holoLayer(box, ratio);
        HoloPainter floorPainter = painter;
        HoloDorudodState floorState = state;
        floorState.energy = floorKey.back() / 64;
        floorPainter.state = &floorState;
        {
            QPainter fp(&_floor);
            fp.scale(_floor.width() / box.width(), _floor.height() / box.height());
            floorPainter.paintFloor(fp, box);
        }
        _floor.setDevicePixelRatio(ratio);
        _floorInk = holoInkBounds(_floor);
        ++_floorBakes;
    }
    const QList<qreal> lineKey{box.width(), box.height(), ratio, rgba, painter.reflection, qreal(governorLevel),
                               state.spin, state.phase, state.energy};
    if (lineKey != _lineKey) {
        _lineKey = lineKey;
        _buckets = holoBuckets(state, box, governorLevel);
        const bool glows = HoloPainter::mirrors(painter.reflection, governorLevel) || governorLevel < 2;
        // Soft light: at half a logical pixel's density whatever the screen's, as on a plain one.
        // The pictures of the pose before are cleared where they hold ink and serve again.
        if (glows) {
            holoReuse(_glow, _glowInk, box, std::min(ratio, 1.0) / 2);
            _glowInk = holoPlusGlow(_glow, box, painter, _buckets, governorLevel);
        } else {
            _glow = QImage();
            _glowInk = QRect();
        }
        _lines.setDevicePixelRatio(1);
        holoReuse(_lines, _linesInk, box, ratio);
        _linesInk = holoLinesOnto(_lines, painter, box, _buckets);
        _lines.setDevicePixelRatio(ratio);
        _linesShown = false;
        _posePainted = false;
        ++_lineBakes;
    }
    // What the frame inks, in the box's units: a repaint of the pose before and this one need
    // cover no more.
    const auto logical = [](const QRect& ink, qreal sx, qreal sy) {
        return ink.isEmpty() ? QRectF() : QRectF(ink.x() * sx, ink.y() * sy, ink.width() * sx, ink.height() * sy);
    };
    const QRectF whole(QPointF(0, 0), box);
    QRectF pose = logical(_linesInk, 1 / ratio, 1 / ratio);
    if (!_glow.isNull() && !_glowInk.isEmpty())
        pose |= logical(_glowInk.adjusted(-2, -2, 2, 2), box.width() / _glow.width(), box.height() / _glow.height());
    pose = (pose | holoEyeBounds(state, box)).adjusted(-1, -1, 1, 1) & whole;
    if (moving) *moving = pose;
    return (pose | logical(_floorInk, 1 / ratio, 1 / ratio).adjusted(-1, -1, 1, 1)) & whole;
}

QRectF HoloFrameCache::paint(QPainter& p, const HoloPainter& painter, QSizeF box, qreal ratio, int governorLevel,
                             QRectF* moving) {
    if (!holoPaints(painter, box) || !(ratio > 0)) return {};
    const QRectF inked = prepare(painter, box, ratio, governorLevel, moving);
    // A pose's first paint shows it; a later one lays its kept pictures over the frame again.
    if (!_posePainted) {
        _posePainted = true;
    } else if (!_linesShown) {
        _linesShown = true;
        ++_keptLines;
    }
    p.save();
    // The part of a picture that holds ink, in the painter's device pixels.
    const auto deviceRows = [&](const QRect& ink, qreal density) {
        const QRectF logical(ink.x() / density, ink.y() / density, ink.width() / density, ink.height() / density);
        return p.deviceTransform().mapRect(logical).toAlignedRect();
    };
    // Only the inked part of each picture is laid over the frame. At the device's own density
    // the floor and the lines are plain copies, no resampling.
    const auto layer = [&](const QImage& image, const QRect& ink) {
        if (ink.isEmpty()) return;
        if (std::abs(painterDensity(p) - image.devicePixelRatio()) < 1e-6 &&
            p.deviceTransform().type() <= QTransform::TxScale)
            p.drawImage(QPointF(ink.topLeft()) / image.devicePixelRatio(), image, QRectF(ink));
        else
            p.drawImage(QRectF(QPointF(0, 0), box), image, QRectF(image.rect()));
    };
    layer(_floor, _floorInk);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    if (!_glow.isNull() && !_glowInk.isEmpty()) {
        // Two clear pixels around the ink keep the smoothing at its edges as over the whole.
        const QRect from = _glowInk.adjusted(-2, -2, 2, 2).intersected(_glow.rect());
        const qreal sx = box.width() / _glow.width(), sy = box.height() / _glow.height();
        const QRectF to(from.x() * sx, from.y() * sy, from.width() * sx, from.height() * sy);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        holoInBands(p, p.deviceTransform().mapRect(to).toAlignedRect(), [&] { p.drawImage(to, _glow, QRectF(from)); });
    }
    holoInBands(p, deviceRows(_linesInk, ratio), [&] { layer(_lines, _linesInk); });
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.paintEye(p, box);
    p.restore();
    return inked;
}

qreal holoTravel(const HoloDorudodState& from, const HoloDorudodState& to, QSizeF pixels) {
    if (!(pixels.width() > 0) || !(pixels.height() > 0)) return 0;
    // The scale of one model unit at the base's depth, near enough for a bound.
    const qreal unit = 0.98 * std::min(0.95 * pixels.width(), 1.05 * pixels.height()) / 2.7;
    const qreal spin = std::abs(to.spin - from.spin) * std::sqrt(2.0) * unit;
    qreal phase = std::abs(to.phase - from.phase);
    phase = std::min(phase, 1.25 - phase);  // the band wrapped
    const qreal band = phase * 1.55 * unit;
    // Energy lifts the capstone, widens the eye and brightens every line.
    const qreal energy = std::abs(to.energy - from.energy) * 64;
    return std::max({spin, band, energy});
}

PacedAnimation* makeDorudodTurn(QObject* parent) {
    auto* turn = new PacedAnimation(24'000, parent);
    QObject::connect(turn, &PacedAnimation::finished, turn, [turn] { turn->forward(0); });
    return turn;
}

HoloDorudod::HoloDorudod(QColor color, QWidget* parent) : QWidget(parent), _color(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    // A new level draws more or less of the pose (joints, halos, mirror): all of it again.
    connect(&ShellPerf::notifier(), &ShellPerf::levelChanged, this, [this] { ask(rect()); });
}

HoloDorudod::~HoloDorudod() { disconnect(_listener); }

void HoloDorudod::setAnimation(PacedAnimation* animation) {
    if (animation == _animation) return;
    disconnect(_listener);
    _animation = animation;
    if (animation) _listener = connect(animation, &PacedAnimation::tick, this, [this] { if (_animation) advance(_animation->value()); });
}

void HoloDorudod::advance(qreal value) {
    const int before = _state.repaints;
    _state.tick(value, _energy);
    if (_state.repaints == before) return;
    // Hidden (an orb the desk shows only at times) or in a minimised window it only keeps time:
    // the paint that shows it makes the pose of that moment.
    if (!isVisible() || window()->isMinimized()) return;
    if (holoTravel(_shown, _state, QSizeF(size()) * devicePixelRatioF()) < kRepaintTravel) return;
    _shown = _state;
    // The new pose is made now, so that only what it and the pose before ink is painted again
    // (and with it only that part of what lies under the dorudod).
    // While the floor stays as it was, only the lines, the glow and the eye change.
    const QRectF was = _moving;
    const int floors = _frames.floorBakes();
    _frames.prepare(HoloPainter{&_state, _color, _reflection}, QSizeF(size()), devicePixelRatioF(), ShellPerf::level(),
                    &_moving);
    if (was.isEmpty() || floors != _frames.floorBakes()) ask(rect());
    else ask((was | _moving).toAlignedRect().adjusted(-1, -1, 1, 1) & rect());
}

void HoloDorudod::ask(const QRect& r) {
    _asked += r;
    update(r);
}

void HoloDorudod::setColor(QColor color) {
    if (color == _color) return;
    _color = color;
    ask(rect());
}

void HoloDorudod::setReflection(qreal reflection) {
    reflection = std::clamp<qreal>(reflection, 0, 1);
    if (reflection == _reflection) return;
    _reflection = reflection;
    ask(rect());
}

void HoloDorudod::paintEvent(QPaintEvent* event) {
    _asked = QRegion();
    QPainter p(this);
    if (_under) _under(p, event->region());
    _frames.paint(p, HoloPainter{&_state, _color, _reflection}, QSizeF(size()), devicePixelRatioF(), ShellPerf::level(),
                  &_moving);
    if (_over) _over(p, event->region());
}

}  // namespace quandrel
