/*
 * Lights a widget by painting a blurred ring behind it. The target's events arrive through an
 * event filter: changes of place, visibility or stacking go to follow(), which keeps the overlay
 * aligned, while pointer and press events set flags that update() reduces to one lit state. A
 * change of that state runs the fade; each step stores a strength and asks the overlay to repaint,
 * which draws the cached ring at that strength. Glow and overlay hold each other by QPointer,
 * since either may be destroyed first.
 */
#include "theme/hover_glow.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/shown_caches.h"
#include "theme/app_theme.h"
#include "theme/box_blur.h"
#include "theme/kept_picture.h"
#include "theme/smooth_painter.h"

namespace quandrel {
namespace {
int gFadeMs = 180;

// The reals are kept as whole hundredths, so equal requests compare exactly: a ratio of 1.25 is
// stored as 125. Values that differ by less than that can share a ring.
struct RingKey {
    int w, h, cut100, radius100, dpr100;
    bool operator==(const RingKey&) const = default;
};
size_t qHash(const RingKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.w, k.h, k.cut100, k.radius100, k.dpr100);
}
struct RingsTag {};
auto& rings() { return shown_caches::sharedCache<RingsTag, RingKey, QImage, 64>(); }

}  // namespace

QImage GlowPainter::ring(QSize size, qreal cut, qreal radius, qreal dpr) {
    const RingKey key{size.width(), size.height(), int(cut * 100), int(radius * 100), int(dpr * 100)};
    if (const QImage* hit = rings().object(key)) return *hit;
    const int m = margin();
    // The margin is added on both sides before scaling to device pixels: a 100 × 40 control at
    // ratio 2 needs (100 + 72) × 2 by (40 + 72) × 2, so 344 × 224.
    QImage img(QSize(size.width() + 2 * m, size.height() + 2 * m) * dpr, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        SmoothPainter p(&img);
        p.scale(dpr, dpr);
        const QRectF r(m, m, size.width(), size.height());
        const QRectF grown = r.adjusted(-10, -10, 10, 10);
        QLinearGradient ramp(grown.bottomLeft(), grown.topRight());
        ramp.setColorAt(0, withOpacity(QColor::fromRgba(tone::cyan), 0.8));
        ramp.setColorAt(1, withOpacity(QColor::fromRgba(tone::violet), 0.8));
        QPainterPath path;
        if (radius > 0) path.addRoundedRect(r, radius, radius);
        else path = ClippedCornerBorder{cut}.path(r);
        p.setPen(QPen(QBrush(ramp), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    // sigma 14 → box radius of about sigma × sqrt(3) / sqrt(passes)… per pass ≈ 14 for three passes.
    boxBlur(img, int(std::lround(14 * dpr * 0.8)));
    // Set only after drawing, because the painter above already scales by dpr; with the ratio set
    // earlier the scale would apply twice.
    img.setDevicePixelRatio(dpr);
    img = keptPicture(img);
    rings().insert(key, img);
    return img;
}

int GlowPainter::cacheCount() { return rings().count(); }

void GlowPainter::paint(QPainter& p, const QRectF& controlRect, qreal strength, qreal cut, qreal radius) {
    if (strength <= 0 || controlRect.isEmpty()) return;
    const QImage img = ring(controlRect.size().toSize(), cut, radius, p.device() ? p.device()->devicePixelRatioF() : 1);
    p.save();
    p.setOpacity(p.opacity() * strength);
    p.drawImage(controlRect.topLeft() - QPointF(margin(), margin()), img);
    p.restore();
}

namespace {
class GlowOverlay final : public QWidget {
public:
    GlowOverlay(QWidget* parent, HoverGlow* glow, qreal cut, qreal radius)
        : QWidget(parent), _glow(glow), _cut(cut), _radius(radius) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The glow may go before its overlay (a target deleted while its parent stays).
        if (!_glow) return;
        QPainter p(this);
        const int m = GlowPainter::margin();
        // Undoes the growth made in follow(), which gives back the target's own rectangle in the
        // overlay's coordinates.
        GlowPainter::paint(p, QRectF(rect()).adjusted(m, m, -m, -m), _glow->strength(), _cut, _radius);
    }

private:
    QPointer<HoverGlow> _glow;
    qreal _cut, _radius;
};
}  // namespace

void HoverGlow::setFadeMs(int ms) { gFadeMs = ms; }

HoverGlow::HoverGlow(QWidget* target, qreal cut, qreal radius, bool followPointer)
    : QObject(target), _target(target), _cut(cut), _radius(radius), _follow(followPointer) {
    _fade.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _strength = v.toReal();
        if (_overlay) _overlay->update();
    });
    target->installEventFilter(this);
    target->setAttribute(Qt::WA_Hover);
    follow();
}

HoverGlow::~HoverGlow() {
    if (_overlay) _overlay->deleteLater();
}

void HoverGlow::setEnabled(bool enabled) {
    _enabled = enabled;
    update();
}

// Ends pointer following for good: hover and press events no longer change the state after this
// call.
void HoverGlow::setLit(bool lit) {
    _follow = false;
    _hover = lit;
    update();
}

void HoverGlow::follow() {
    if (!_target) return;
    // The overlay lives beside the target, so it is made once the target has a parent.
    if (_overlay && _overlay->parentWidget() != _target->parentWidget()) {
        // A widget cannot stack under one with another parent, so after a reparenting the overlay
        // is made anew beside the target.
        delete _overlay.data();
        _overlay = nullptr;
    }
    if (!_overlay && _target->parentWidget()) _overlay = new GlowOverlay(_target->parentWidget(), this, _cut, _radius);
    if (!_overlay) return;
    const int m = GlowPainter::margin();
    // Both widgets share a parent, so the geometries are in the same coordinates. A 100 × 40
    // target at (50, 50) gets an overlay of 172 × 112 at (14, 14).
    _overlay->setGeometry(_target->geometry().adjusted(-m, -m, m, m));
    _overlay->stackUnder(_target);
    _overlay->setVisible(_target->isVisible());
}

void HoverGlow::update() {
    const bool lit = _enabled && _target && _target->isEnabled() && (_hover || _pressed);
    if (lit == _lit) return;
    _lit = lit;
    const qreal to = lit ? 1 : 0;
    if (!_shown) {  // the first build starts at its target without animating
        _strength = to;
        if (_overlay) _overlay->update();
        return;
    }
    _fade.stop();
    // Starts from the strength reached so far, not from an end: if the pointer leaves at 0.4, the
    // glow fades from 0.4 to 0 without a jump.
    _fade.setStartValue(_strength);
    _fade.setEndValue(to);
    _fade.setDuration(gFadeMs);
    _fade.start();
}

// Returns false throughout, so the target still handles its own events. Leaving clears the press
// as well, or a button held while the pointer moves out would keep the glow lit.
bool HoverGlow::eventFilter(QObject* watched, QEvent* e) {
    if (watched != _target) return false;
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
    case QEvent::ParentChange:
        _shown = _shown || e->type() == QEvent::Show;
        follow();
        break;
    case QEvent::HoverEnter:
    case QEvent::Enter:
        if (_follow) { _hover = true; update(); }
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        if (_follow) { _hover = false; _pressed = false; update(); }
        break;
    case QEvent::MouseButtonPress:
        if (_follow) { _pressed = true; update(); }
        break;
    case QEvent::MouseButtonRelease:
        if (_follow) { _pressed = false; update(); }
        break;
    case QEvent::EnabledChange:
        update();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace quandrel
