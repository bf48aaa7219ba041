#pragma once
// The dorudod, the assistant's emblem: a slowly turning wire-frame dorudod of brick courses on a
// glowing floor, with a floating capstone over an eye, drawn line by line in additive light. It
// turns faster, glows more and opens its eye wider the more energy it is given. A driving clock
// (a value repeating every 24 s) moves it; a stopped clock freezes it.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

namespace quandrel {

class PacedAnimation;

// A point of the dorudod's own space, y up.
struct HoloPoint {
    qreal x = 0, y = 0, z = 0;
};

// One line of the body: kind 0 a brick joint, 1 a course, 2 the base edge or the flat top,
// 3 a ridge.
struct HoloSeg {
    HoloPoint from, to;
    int kind = 1;
};

// The point on face i at across-share u and height share v.
[[nodiscard]] HoloPoint holoOnFace(int face, qreal u, qreal v);
// The body's lines, built once for the whole run, face by face: courses, joints, ridge.
[[nodiscard]] const std::vector<HoloSeg>& holoBody();

struct HoloDorudodState {
    qreal spin = 0.6;   // rad about the vertical axis
    qreal phase = 0;    // the sweeping band, 0..1.25
    qreal last = -1;    // the clock value seen last; negative until the first
    qreal energy = 0;   // smoothed
    int repaints = 0;
    // Advances by the clock's step: a wrap counts as a step, a jump above 0.2 as none.
    void tick(qreal value, qreal targetEnergy);
};

// One stroke path of a frame: its key is 100 · brightness level (0..5) + 10 · line class
// (0 joints, 1 courses, 2 ridges and capstone) + colour (0 line, 1 and 3 gold, 2 highlight).
struct HoloBucket {
    int key = 0;
    QPainterPath path;
};

// The frame's lines projected into a box and merged into at most 24 stroke paths, in the order
// their keys first appear. Joints are left out above governor level 1.
[[nodiscard]] QList<HoloBucket> holoBuckets(const HoloDorudodState& state, QSizeF box, int governorLevel);

// Paints the whole dorudod into a box; nothing when either side is not above 0. The whole is
// the floor (over what lies beneath), then the mirror, halos and lines (added to it), then the eye.
struct HoloPainter {
    const HoloDorudodState* state = nullptr;
    QColor color;
    qreal reflection = 0;
    void paint(QPainter& p, QSizeF box, int governorLevel) const;
    void paintFloor(QPainter& p, QSizeF box) const;
    // The mirror image and the halos: soft light that loses nothing at fewer pixels.
    void paintGlow(QPainter& p, QSizeF box, const QList<HoloBucket>& buckets, int governorLevel) const;
    void paintLines(QPainter& p, const QList<HoloBucket>& buckets) const;
    void paintEye(QPainter& p, QSizeF box) const;
    // Whether this frame draws the mirror image under the floor.
    [[nodiscard]] static bool mirrors(qreal reflection, int governorLevel) { return reflection > 0 && governorLevel == 0; }
};

// HoloPainter::paintLines as a clear picture over the box at a pixel ratio, pixel for pixel as
// the painter's thin strokes draw it there, written without the painter; `ink` takes the
// pixels it touched.
[[nodiscard]] QImage holoLinePicture(const HoloPainter& painter, QSizeF box, qreal ratio, const QList<HoloBucket>& buckets,
                                     QRect* ink = nullptr);

// The dorudod's frames with their costly parts kept: the floor per pixel size, colour and
// energy; per pose, the halos and mirror at half a logical pixel's density and the lines at
// the screen's, each written straight into its picture rather than through a painter (the
// lines pixel for pixel as the painter's thin strokes set them out). A repaint of a pose (the
// launcher moving over a dorudod between two ticks) is a few image draws and the eye.
class HoloFrameCache {
public:
    // Makes the frame's pictures unless they are made; gives the part of the box (its units)
    // that the whole frame inks, and in `moving` the part that the pose inks (all but the floor).
    QRectF prepare(const HoloPainter& painter, QSizeF box, qreal ratio, int governorLevel, QRectF* moving = nullptr);
    // Lays the frame over the painter; gives what prepare gives.
    QRectF paint(QPainter& p, const HoloPainter& painter, QSizeF box, qreal ratio, int governorLevel,
                 QRectF* moving = nullptr);
    [[nodiscard]] int floorBakes() const { return _floorBakes; }
    // Poses made (their buckets, glow and lines), and poses painted again from their pictures.
    [[nodiscard]] int lineBakes() const { return _lineBakes; }
    [[nodiscard]] int keptLines() const { return _keptLines; }
    // Lets the kept pictures go; the next paint makes them again.
    void drop();

private:
    QImage _floor, _glow, _lines;
    QRect _floorInk, _glowInk, _linesInk;  // the pixels of each that hold any ink
    bool _posePainted = false;             // this pose was painted once
    bool _linesShown = false;              // this pose's lines were laid over a frame again
    QList<HoloBucket> _buckets;
    QList<qreal> _floorKey, _lineKey;
    int _floorBakes = 0, _lineBakes = 0, _keptLines = 0;
};

// How far, in pixels of a box of that many pixels, the drawing can have moved between two
// states: the spin at the base's corners, the band up the courses, and the energy's glow.
[[nodiscard]] qreal holoTravel(const HoloDorudodState& from, const HoloDorudodState& to, QSizeF pixels);

// A 24 s clock that starts over when it ends, on the paced ticker.
[[nodiscard]] PacedAnimation* makeDorudodTurn(QObject* parent);

class HoloDorudod final : public QWidget {
    Q_OBJECT
public:
    explicit HoloDorudod(QColor color, QWidget* parent = nullptr);
    ~HoloDorudod() override;

    // Listens to this clock while it exists; a new clock moves the listener.
    void setAnimation(PacedAnimation* animation);
    void setColor(QColor color);
    void setEnergy(qreal energy) { _energy = std::clamp<qreal>(energy, 0, 1); }
    void setReflection(qreal reflection);
    [[nodiscard]] const HoloDorudodState& state() const { return _state; }
    [[nodiscard]] QColor color() const { return _color; }
    [[nodiscard]] qreal reflection() const { return _reflection; }
    [[nodiscard]] const HoloFrameCache& frames() const { return _frames; }
    void dropKeptFrames() { _frames.drop(); }
    // One clock value, as a tick of the clock hands it on. It repaints once the drawing has
    // moved by half a pixel since its last repaint: a small dorudod turning slowly skips ticks.
    void advance(qreal value);
    static constexpr qreal kRepaintTravel = 0.5;
    // Drawn in the dorudod's own paint, with its painter, under and over it (for a host that
    // keeps pictures of what lies there and makes the widget opaque); none by default.
    using Layer = std::function<void(QPainter&, const QRegion&)>;
    void setLayers(Layer under, Layer over) {
        _under = std::move(under);
        _over = std::move(over);
    }
    // What the dorudod has asked to have repainted since its last paint, in its own units: a
    // host that keeps pictures of what lies there tells Qt laying the stack under a step of
    // the dorudod from a change of that stack by it.
    [[nodiscard]] const QRegion& askedRepaint() const { return _asked; }
    // The whole of it repainted, as asked by it (its host's pictures changed).
    void askRepaint() { ask(rect()); }
    void askRepaint(const QRect& part) { ask(part & rect()); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor _color;
    qreal _energy = 0;
    qreal _reflection = 0;
    HoloDorudodState _state;
    HoloDorudodState _shown;  // as the last repaint asked for it
    HoloFrameCache _frames;
    QRectF _moving;  // what the last frame's pose inked (all but the floor), in the widget's units
    QPointer<PacedAnimation> _animation;
    QMetaObject::Connection _listener;
    Layer _under, _over;
    QRegion _asked;
    void ask(const QRect& r);
};

}  // namespace quandrel
