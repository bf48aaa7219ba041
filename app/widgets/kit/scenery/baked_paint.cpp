/*
 * Shows a costly painting as a single stored picture. The setters only change state and ask for a
 * repaint; paintEvent then has bake return the stored picture or make a new one, and draws it at
 * the current opacity.
 */
#include "widgets/kit/scenery/baked_paint.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "widgets/kit/scenery/paint_rects.h"

namespace quandrel {

BakedPaint::BakedPaint(Painter painter, QString tag, QWidget* parent)
    : QWidget(parent), _painter(std::move(painter)), _tag(std::move(tag)) {
    // A layer of light over other views: it takes no input from them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void BakedPaint::setPainter(Painter painter, const QString& tag) {
    // An unchanged tag keeps the old picture and asks for no repaint, even with a new painter.
    _painter = std::move(painter);
    setTag(tag);
}

void BakedPaint::setTag(const QString& tag) {
    if (tag == _tag) return;
    _tag = tag;
    update();
}

void BakedPaint::setOpacity(qreal opacity) {
    // NaN would pass through clamp and never equal the stored value, so non-finite input becomes
    // 0.
    opacity = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 0.0;
    if (opacity == _opacity) return;
    _opacity = opacity;
    update();
}

QImage BakedPaint::bake(QSizeF size, qreal ratio) {
    const auto pixels = [&](qreal logical) {
        const qreal v = logical * ratio;
        // Capped before rounding so the int cannot overflow; 101 × 1.25 = 126.25 gives 126.
        return std::isfinite(v) && v > 0 ? qRound(std::min<qreal>(v, 1 << 15)) : 0;
    };
    const int pw = pixels(size.width());
    const int ph = pixels(size.height());
    if (pw < 2 || ph < 2) return {};
    const QString key = QString::number(pw) + QChar(0x00D7) + QString::number(ph) + QLatin1Char('/') + _tag;
    if (key == _key) return _image;

    QImage image(pw, ph, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return _image;  // no memory for it: keep what there is
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        // The image's own ratio is set only after painting; set earlier, it would scale the
        // painter twice.
        p.scale(ratio, ratio);
        if (_painter) _painter(p, size);
    }
    image.setDevicePixelRatio(ratio);
    ++_bakes;
    _image = std::move(image);
    // Stored only on success, so a failed allocation is tried again at the next paint.
    _key = key;
    return _image;
}

void BakedPaint::dropBaked() {
    _image = QImage();
    _key.clear();
}

void BakedPaint::paintEvent(QPaintEvent* event) {
    const QImage image = bake(QSizeF(size()), devicePixelRatioF());
    if (image.isNull() || _opacity <= 0) return;
    QPainter p(this);
    p.setOpacity(_opacity);
    // Unfiltered: the picture has the widget's pixel size already.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    inRectsOf(p, event->region(), [&] { p.drawImage(QRectF(rect()), image); });
}

}  // namespace quandrel
