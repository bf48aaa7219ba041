/*
 * Paints a faint glow at the pointer's position and keeps its repaints small. The layer remembers
 * the position it last asked to be lit; when the pointer reports a change, it updates the boxes
 * around the old and new places. The painter reads the position afresh at paint time and draws
 * nothing when there is none.
 */
#include "widgets/kit/scenery/wall_lamp.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "theme/app_theme.h"
#include "widgets/kit/scenery/wall_pointer.h"

namespace quandrel {

void LampPainter::paint(QPainter& p) const {
    paintAt(p, _pointer ? _pointer->position() : std::nullopt, _radius);
}

void LampPainter::paintAt(QPainter& p, std::optional<QPointF> position, qreal radius) {
    // Written as a negation so that a NaN radius is turned away too.
    if (!position || !(radius > 0)) return;
    QRadialGradient light(*position, radius);
    light.setColorAt(0, withOpacity(QColor::fromRgba(tone::cyan), 0.03));
    light.setColorAt(0.45, withOpacity(QColor::fromRgba(tone::violet), 0.012));
    light.setColorAt(1, withOpacity(QColor::fromRgba(tone::violet), 0));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Adds light to what is already painted, so the lamp can only brighten the wall.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(*position, radius, radius);
    p.restore();
}

QRect LampPainter::reach(QPointF position, qreal radius) {
    // The extra pixel covers the antialiased rim; a radius of 20 at (50, 50) gives a 42-pixel box
    // from 29.
    const qreal r = std::max<qreal>(radius, 0) + 1;
    return QRectF(position.x() - r, position.y() - r, 2 * r, 2 * r).toAlignedRect();
}

WallLamp::WallLamp(WallPointer* pointer, qreal radius, QWidget* parent)
    : QWidget(parent), _pointer(pointer), _radius(radius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (_pointer) {
        _lit = _pointer->position();
        connect(_pointer, &WallPointer::changed, this, &WallLamp::follow);
    }
}

void WallLamp::setRadius(qreal radius) {
    if (radius == _radius) return;
    _radius = radius;
    // Boxes built from the new radius could miss the rim of a larger old circle, so the whole
    // layer is repainted.
    update();
}

void WallLamp::follow() {
    const std::optional<QPointF> now = _pointer ? _pointer->position() : std::nullopt;
    if (now == _lit) return;
    // Only the old and the new circle: the rest of the wall stays as painted.
    if (_lit) update(LampPainter::reach(*_lit, _radius));
    if (now) update(LampPainter::reach(*now, _radius));
    _lit = now;
}

void WallLamp::paintEvent(QPaintEvent*) {
    ++_paints;
    QPainter p(this);
    LampPainter(_pointer, _radius).paint(p);
}

}  // namespace quandrel
