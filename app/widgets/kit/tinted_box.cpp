#include "widgets/kit/tinted_box.h"

#include <QPainter>

#include "theme/smooth_painter.h"

namespace quandrel {

TintedBox::TintedBox(QRgb tone, qreal opacity, qreal radius, QWidget* parent)
    : QWidget(parent), _tone(tone), _opacity(opacity), _radius(radius) {}

// The tone as given: a tint this faint reads on either look.
QColor TintedBox::fill() const {
    QColor c = QColor::fromRgba(_tone);
    c.setAlphaF(_opacity);
    return c;
}

void TintedBox::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(fill());
    p.drawRoundedRect(QRectF(rect()), _radius, _radius);
}

}  // namespace quandrel
