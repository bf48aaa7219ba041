#include "widgets/kit/scenery/holo_dorudod.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "theme/app_theme.h"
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
    QHash<int, qsizetype> where;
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
        auto it = where.find(key);
        if (it == where.end()) {
            it = where.insert(key, buckets.size());
            buckets.append(HoloBucket{key, {}});
        }
        QPainterPath& path = buckets[*it].path;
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
    p.drawEllipse(pupil, 1.6 * o, 1.6 * o);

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
// scale a painter by), drawn on by `holoLayerPainter` in the box's own units.
QImage holoLayer(QSizeF box, qreal ratio) {
    QImage image(QSize(std::max(1, int(std::ceil(box.width() * ratio))), std::max(1, int(std::ceil(box.height() * ratio)))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void holoLayerPainter(QPainter& p, QSizeF box) {
    p.scale(p.device()->width() / box.width(), p.device()->height() / box.height());
    p.setCompositionMode(QPainter::CompositionMode_Plus);
}

}  // namespace

void HoloFrameCache::drop() {
    _floor = QImage();
    _glow = QImage();
    _lines = QImage();
    _buckets.clear();
    _floorKey.clear();
    _lineKey.clear();
}

void HoloFrameCache::paint(QPainter& p, const HoloPainter& painter, QSizeF box, qreal ratio, int governorLevel) {
    if (!holoPaints(painter, box) || !(ratio > 0)) return;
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
        ++_floorBakes;
    }
    const QList<qreal> lineKey{box.width(), box.height(), ratio, rgba, painter.reflection, qreal(governorLevel),
                               state.spin, state.phase, state.energy};
    bool straight = false;
    if (lineKey != _lineKey) {
        _lineKey = lineKey;
        _buckets = holoBuckets(state, box, governorLevel);
        const bool glows = HoloPainter::mirrors(painter.reflection, governorLevel) || governorLevel < 2;
        // Soft light: at half a logical pixel's density whatever the screen's, as on a plain one.
        _glow = glows ? holoLayer(box, std::min(ratio, 1.0) / 2) : QImage();
        if (glows) {
            QPainter gp(&_glow);
            holoLayerPainter(gp, box);
            painter.paintGlow(gp, box, _buckets, governorLevel);
        }
        _lines = QImage();
        straight = true;
        ++_lineBakes;
    } else if (_lines.isNull()) {
        _lines = holoLayer(box, ratio);
        {
            QPainter lp(&_lines);
            holoLayerPainter(lp, box);
            painter.paintLines(lp, _buckets);
        }
        _lines.setDevicePixelRatio(ratio);
        ++_keptLines;
    }
    const QRectF target(QPointF(0, 0), box);
    p.save();
    // At the device's own density the floor and the lines are plain copies, no resampling.
    const auto layer = [&](const QImage& image) {
        if (std::abs(painterDensity(p) - image.devicePixelRatio()) < 1e-6 &&
            p.deviceTransform().type() <= QTransform::TxScale)
            p.drawImage(QPointF(0, 0), image);
        else
            p.drawImage(target, image, QRectF(image.rect()));
    };
    layer(_floor);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    if (!_glow.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, _glow, QRectF(_glow.rect()));
    }
    if (straight) {
        painter.paintLines(p, _buckets);
    } else {
        layer(_lines);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.paintEye(p, box);
    p.restore();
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
    if (holoTravel(_shown, _state, QSizeF(size()) * devicePixelRatioF()) < kRepaintTravel) return;
    _shown = _state;
    update();
}

void HoloDorudod::setColor(QColor color) {
    if (color == _color) return;
    _color = color;
    update();
}

void HoloDorudod::setReflection(qreal reflection) {
    reflection = std::clamp<qreal>(reflection, 0, 1);
    if (reflection == _reflection) return;
    _reflection = reflection;
    update();
}

void HoloDorudod::paintEvent(QPaintEvent*) {
    QPainter p(this);
    _frames.paint(p, HoloPainter{&_state, _color, _reflection}, QSizeF(size()), devicePixelRatioF(), ShellPerf::level());
}

}  // namespace quandrel
