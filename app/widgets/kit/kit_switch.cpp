/*
 * Paints a switch from a stored on-off value and accent; a click changes neither, so the picture
 * moves only through setShownOn.
 */
#include "widgets/kit/kit_switch.h"

#include <QPainter>

#include "theme/app_theme.h"
#include "theme/look_place.h"
#include "theme/smooth_painter.h"

namespace quandrel {

KitSwitch::KitSwitch(bool on, QColor accent, QWidget* parent) : QAbstractButton(parent), _on(on), _accent(accent) {
    // Keeps the button from toggling a checked state of its own beside _on.
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void KitSwitch::setShownOn(bool on) {
    if (_on == on) return;
    _on = on;
    update();
}

void KitSwitch::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    if (!isEnabled()) p.setOpacity(0.45);
    // Centred at fixed size: in the hinted 48 by 28 it starts at (2, 2), leaving the 2 px the
    // focus ring grows into.
    const QRectF track((width() - 44) / 2.0, (height() - 24) / 2.0, 44, 24);
    paintSwitch(p, track, _on, _accent, themeOf(this));
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withOpacity(_accent, 0.6), 1));
        const QRectF ring = track.adjusted(-2, -2, 2, 2);
        p.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
    }
}

}  // namespace quandrel
