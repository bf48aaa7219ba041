/*
 * Turns a left click, Return, Enter or Space into tapped(), and a long left press into held(). A
 * press starts a single-shot timer; release, sliding off or hiding ends it through endPress().
 * When the timer fires first, _heldDone keeps the release of that same press from counting as a
 * tap.
 */
#include "widgets/kit/glow_ink_well.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/hover_glow.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {
constexpr qreal kInkWellCut = 6;
}  // namespace

GlowInkWell::GlowInkWell(QWidget* child, bool sunk, QWidget* parent) : QWidget(parent), _sunk(sunk) {
    auto* l = flushColumn(this);
    if (child) l->addWidget(child);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt send the hover events on which event() repaints.
    setAttribute(Qt::WA_Hover);
    _hold.setSingleShot(true);
    _hold.setInterval(kHoldMs);
    connect(&_hold, &QTimer::timeout, this, [this] {
        if (!_pressed) return;
        // Set before the signal, so it already holds if a receiver runs its own event loop and the
        // release arrives there.
        _heldDone = true;
        Q_EMIT held();
    });
    _glow = new HoverGlow(this, kInkWellCut, 0);
}

bool GlowInkWell::isLit() const { return _glow->isLit(); }

void GlowInkWell::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    const QPainterPath shape = ClippedCornerBorder{kInkWellCut}.path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    // The shade off the panel, deepened under the pointer and more under a press.
    qreal wash = _sunk ? (t.isDark ? 0.06 : 0.04) : 0;
    if (underMouse() && isEnabled()) wash += 0.04;
    if (_pressed) wash += 0.05;
    // The shares add up: a sunk well in the dark theme, hovered and pressed, gets 0.06 + 0.04 +
    // 0.05 = 0.15. One that is not sunk stays at 0 at rest and gets no fill.
    if (wash > 0) p.fillPath(shape, withAlpha(t.role(t.onSurface), wash));
    if (hasFocus()) paintFocusRing(p, shape);
}

bool GlowInkWell::event(QEvent* e) {
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
    return QWidget::event(e);
}

void GlowInkWell::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    _pressed = true;
    _heldDone = false;
    _hold.start();
    update();
}

void GlowInkWell::mouseMoveEvent(QMouseEvent* e) {
    // A press slid off the well is neither a hold nor a tap.
    if (_pressed && !rect().contains(e->position().toPoint())) endPress();
    QWidget::mouseMoveEvent(e);
}

void GlowInkWell::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
    // Worked out before endPress(), which clears _pressed. A press that slid off and came back is
    // no tap, since the slide already cleared it.
    const bool tap = _pressed && !_heldDone && rect().contains(e->position().toPoint());
    endPress();
    if (tap) Q_EMIT tapped();  // last: the receiver may rebuild the view around the well
}

void GlowInkWell::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        // Keys tap at once and never start the timer, so held() comes from the mouse alone.
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(e);
}

void GlowInkWell::hideEvent(QHideEvent* e) {
    // Stops the timer too, so a well hidden in mid-press does not report a hold.
    endPress();
    QWidget::hideEvent(e);
}

void GlowInkWell::endPress() {
    _hold.stop();
    // _heldDone stays as it is; the next press resets it.
    _pressed = false;
    update();
}

}  // namespace quandrel
