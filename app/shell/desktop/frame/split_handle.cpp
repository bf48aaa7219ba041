/*
 * A left press stores the pointer's global position, each move hands the callback the distance
 * travelled since the last one along the handle's one axis, and the release calls the end
 * callback. Painting takes its place from pillRect() and keeps the blurred shadow as an image, so
 * whatever turns the pill has to clear that image too.
 */
#include "shell/desktop/frame/split_handle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "theme/app_theme.h"
#include "theme/box_blur.h"
#include "theme/smooth_painter.h"

namespace quandrel {

SplitHandle::SplitHandle(DragFn onDrag, EndFn onEnd, bool vertical, QWidget* parent)
    : QWidget(parent), _onDrag(std::move(onDrag)), _onEnd(std::move(onEnd)), _vertical(vertical) {
    // The strip is see-through: only the pill is drawn over what lies under it.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

void SplitHandle::setVertical(bool vertical) {
    if (vertical == _vertical) return;
    _vertical = vertical;
    // Ends a drag under way, whose distances ran along the other axis; moves are then ignored
    // until the next press.
    _dragging = false;
    _shadow = QImage();  // the pill turned
    setCursor(vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    updateGeometry();
    update();
}

QSize SplitHandle::sizeHint() const { return _vertical ? QSize(kStrip, 120) : QSize(120, kStrip); }

QRectF SplitHandle::pillRect() const {
    const QSizeF pill = _vertical ? QSizeF(kPillThickness, kPillLength) : QSizeF(kPillLength, kPillThickness);
    return {(width() - pill.width()) / 2, (height() - pill.height()) / 2, pill.width(), pill.height()};
}

void SplitHandle::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QRectF pill = pillRect();
    QPainterPath shape;
    shape.addRoundedRect(pill, 3, 3);
    // The shadow (blur 6) of a pill that never changes size: made once per pixel ratio.
    const qreal dpr = devicePixelRatioF();
    const int pad = 10;
    if (_shadow.isNull() || _shadow.devicePixelRatio() != dpr) {
        _shadow = QImage(QSize(int(std::ceil((pill.width() + 2 * pad) * dpr)), int(std::ceil((pill.height() + 2 * pad) * dpr))),
                         QImage::Format_ARGB32_Premultiplied);
        _shadow.setDevicePixelRatio(dpr);
        _shadow.fill(Qt::transparent);
        {
            SmoothPainter sp(&_shadow);
            // Puts the pill's corner at (10, 10) in the image, which leaves the blur room on all
            // sides; the drawing below steps back by the same pad.
            sp.translate(pad - pill.x(), pad - pill.y());
            sp.fillPath(shape, Qt::black);
        }
        // The sigma is in logical pixels and the image in device pixels, hence the factor.
        boxBlur(_shadow, boxRadiusForSigma(sigmaForShadowBlur(6) * dpr));
    }
    p.drawImage(pill.topLeft() - QPointF(pad, pad), _shadow);
    p.fillPath(shape, QColor::fromRgba(tone::cyan));
}

void SplitHandle::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return e->ignore();
    _dragging = true;
    // Global, because a local position would shift whenever the drag moves the handle itself.
    _last = e->globalPosition();
}

void SplitHandle::mouseMoveEvent(QMouseEvent* e) {
    if (!_dragging) return e->ignore();
    const QPointF now = e->globalPosition();
    const qreal delta = _vertical ? now.x() - _last.x() : now.y() - _last.y();
    _last = now;
    if (delta != 0 && _onDrag) _onDrag(delta);
}

void SplitHandle::mouseReleaseEvent(QMouseEvent* e) {
    if (!_dragging || e->button() != Qt::LeftButton) return e->ignore();
    _dragging = false;
    if (_onEnd) _onEnd();
}

}  // namespace quandrel
