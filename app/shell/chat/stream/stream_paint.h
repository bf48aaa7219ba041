#pragma once
// Painting shared by the stream look's pieces: soft shadows drawn as fading rounded layers, since
// a widget's own graphics effect would blur its whole content.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace quandrel::stream_paint {

// A shadow of the rounded box: `spread` grows it, `dy` moves it down, `blur` fades its edge.
inline void softShadow(QPainter& p, const QRectF& box, qreal radius, QColor color, qreal blur, qreal spread, qreal dy = 0) {
    if (color.alpha() == 0) return;
    constexpr int kLayers = 6;
    const qreal alpha = color.alphaF();
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < kLayers; ++i) {
        const qreal t = qreal(i + 1) / kLayers;  // outermost first
        const qreal grow = spread + blur * 0.5 * (1 - t);
        QColor c = color;
        c.setAlphaF(alpha / kLayers * (0.5 + t));
        p.setBrush(c);
        const QRectF r = box.adjusted(-grow, -grow + dy, grow, grow + dy);
        p.drawRoundedRect(r, radius + grow, radius + grow);
    }
    p.restore();
}

// The box's path with every corner `radius` except the bottom right one.
inline QPainterPath bubblePath(const QRectF& r, qreal radius, qreal bottomRight) {
    QPainterPath path;
    path.moveTo(r.left() + radius, r.top());
    path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    path.arcTo(QRectF(r.right() - 2 * bottomRight, r.bottom() - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight), 0, -90);
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * radius, 2 * radius, 2 * radius), 270, -90);
    path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
    path.closeSubpath();
    return path;
}

}  // namespace quandrel::stream_paint
