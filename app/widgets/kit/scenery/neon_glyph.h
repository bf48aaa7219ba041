#pragma once
// The section signs: small line drawings in a 24-unit box, drawn as neon tubes. A sign can
// switch itself on like a real tube (drawn along its length, a flicker, then settling), brighten
// while pointed at, and send a bright slug along the tube when it is pointed at anew. Still
// signs (no switch-on) are what answer cards and panels show.
#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QWidget>
#include <optional>

#include "widgets/kit/scenery/path_measure.h"

namespace quandrel {

class PacedAnimation;

// The parsed outline of a sign id, or none for an id the table lacks. Parsed once per id for
// the whole run: later calls give the same path object.
[[nodiscard]] const QPainterPath* neonGlyphPath(const QString& glyph);
// The contour measures of a path from neonGlyphPath, measured once per path.
[[nodiscard]] const PathMeasure& neonGlyphMeasure(const QPainterPath* path);
// The ids of the table, in its order.
[[nodiscard]] QStringList neonGlyphIds();

// Share of the tube drawn at switch-on value v: clamp(v / 0.4, 0, 1).
[[nodiscard]] qreal neonReveal(qreal v);
// Brightness along the switch-on: drawn at 0.85, a dim flicker by index, a flash, a dip, and a
// cubic settle from 0.7 to 1.
[[nodiscard]] qreal neonBrightness(qreal v, int index);
// The wait before a sign of that index starts switching on: (index mod 9) · 55 ms.
[[nodiscard]] int neonSwitchOnDelayMs(int index);
// Units to pixels for a box: the sign fills 80 % of its shortest side.
[[nodiscard]] qreal neonGlyphScale(const QSizeF& box);
// The tube's base width in units: never thinner than 1.35 px on screen, never below 1.7 units.
[[nodiscard]] qreal neonBaseWidth(qreal scale);

// One frame of a sign. A new painter needs a repaint when any value differs.
struct NeonGlyphPainter {
    QString glyph;  // the id, part of the cache key of the lit glow
    const QPainterPath* path = nullptr;
    QColor color;
    qreal brightness = 1;  // B
    qreal reveal = 1;      // R
    qreal hover = 0;       // h
    qreal pulse = -1;      // P, negative when no pulse runs
    bool bloom = false;
    bool lowPower = false;
    // Whether a resting tube may come from (and leave) kept pictures; a sign whose box changes
    // from paint to paint is painted afresh.
    bool keep = true;

    // A whole tube at a resting hover level comes from kept pictures (under a plain scale too);
    // other frames (the tube being drawn, a hover easing) are painted afresh.
    void paint(QPainter& p, const QRectF& box) const;
    // Everything but the pulse (and the glass when told), nothing kept.
    void paintLive(QPainter& p, const QRectF& box, bool glass = true) const;
    void paintPulse(QPainter& p, const QRectF& box) const;
    [[nodiscard]] bool shouldRepaint(const NeonGlyphPainter& old) const;
    // A round-capped, round-joined stroke of that width (units); its brush is set by the caller.
    [[nodiscard]] static QPen stroke(qreal width);

    // Blurred strokes rendered since start (tests and benches watch the cache with it).
    [[nodiscard]] static int blurredStrokes();
    // Lit signs kept in the process-wide cache.
    [[nodiscard]] static int cachedGlows();
    static void dropCachedGlows();
    // A sign that goes (its window closed) lets the lit signs go a moment later, but for those
    // painted since: a still sign makes its picture again at its next paint.
    static constexpr int kReleaseMs = 1000;
    static void dropUnusedGlowsLater();
    static void setReleaseMsForTests(int ms);
};

class NeonGlyph final : public QWidget {
    Q_OBJECT
public:
    NeonGlyph(QString glyph, QColor color, qreal size, QWidget* parent = nullptr);
    ~NeonGlyph() override;

    void setGlyph(const QString& glyph);
    void setColor(QColor color);
    void setSignSize(qreal size);
    void setHot(bool hot);
    // Switch-on when first shown; later changes of animate or index replay nothing.
    void setAnimate(bool animate) { _animate = animate; }
    void setIndex(int index) { _index = index; }
    void setBloom(bool bloom);
    // Room around the sign's box for the glow and, with bloom, the reflection below it; off,
    // the widget is the box alone and the glow is cut at its edges.
    void setOverhang(bool on);
    // Its parent draws the sign from painter() (a launcher item scales and fades it as it
    // flies): the view then only animates, paints nothing and reports every new frame.
    void setHostDrawn(bool on);

    [[nodiscard]] const QString& glyph() const { return _glyph; }
    [[nodiscard]] bool hasPath() const { return _path != nullptr; }
    [[nodiscard]] QRectF signBox() const;
    [[nodiscard]] QMargins overhangMargins() const;
    // The frame values as the next paint uses them.
    [[nodiscard]] NeonGlyphPainter painter() const;
    [[nodiscard]] qreal switchOnValue() const;
    [[nodiscard]] bool isSwitchingOn() const;
    [[nodiscard]] bool isPulsing() const;
    [[nodiscard]] bool switchOnPending() const { return _waiting; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // A host-drawn sign's frame changed.
    void frameChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void refresh();
    void switchOn();
    void follow();
    [[nodiscard]] qreal hoverLevel() const;
    void refit();

    QString _glyph;
    const QPainterPath* _path;
    QColor _color;
    qreal _size;
    bool _hot = false;
    bool _animate = false;
    int _index = 0;
    bool _bloom = false;
    bool _overhang = false;
    bool _hostDrawn = false;
    bool _started = false;
    bool _waiting = false;
    bool _lit = false;  // the switch-on ran or was skipped
    PacedAnimation* _on;
    PacedAnimation* _pulse;
    PacedAnimation* _hover;
    qreal _hoverFrom = 0, _hoverTo = 0;
    NeonGlyphPainter _last;
    // The size of the last paint: pictures are kept for a size painted twice running, so a sign
    // that grows frame by frame (a tile under the pointer, a window opening) leaves no picture
    // of every size it passed in the cache.
    qreal _paintedSize;
};

}  // namespace quandrel
