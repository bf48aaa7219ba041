/*
 * Lays text out for the widget's width and draws it twice, first as a blurred black shadow and
 * then in its own colour. Painting fills two caches, the lines with their advances and the shadow
 * image, and later paints reuse them while text, width, pixel size and ratio hold. A setter that
 * changes the layout must empty the image and set the laid width to -1, or the old shadow stays
 * under the new text. Size hints and drawing share the same line, scale and step helpers, so the
 * height asked for matches what is drawn.
 */
#include "widgets/kit/scenery/shadow_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "theme/box_blur.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/kept_text.h"

namespace quandrel {

ShadowText::ShadowText(QString text, QFont font, QColor color, qreal blur, int maxLines, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _font(std::move(font)), _color(color), _blur(blur),
      _maxLines(std::max(1, maxLines)) {
    setAttribute(Qt::WA_TranslucentBackground);
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ShadowText::setText(const QString& text) {
    if (text == _text) return;
    _text = text;
    _shadow = {};
    _laidWidth = -1;
    updateGeometry();
    update();
}

void ShadowText::setColor(QColor color) {
    // The shadow is black whatever the text colour, so the cached image stays valid and a repaint
    // is enough.
    _color = color;
    update();
}

void ShadowText::setAlignment(Qt::Alignment a) {
    _align = a;
    _shadow = {};
    _laidWidth = -1;
    update();
}

void ShadowText::setShrinkToFit(bool on) {
    _shrink = on;
    // This overwrites the line limit given to the constructor; switching shrinking off again
    // leaves it at 1.
    if (on) _maxLines = 1;
    _shadow = {};
    _laidWidth = -1;
    updateGeometry();
    update();
}

qreal ShadowText::lineStep() const {
    const QFontMetricsF fm(_font);
    return _lineHeight > 0 ? _lineHeight * _font.pixelSize() : fm.height();
}

QStringList ShadowText::linesAt(int width) const {
    if (_text.isEmpty()) return {};
    if (_shrink) return {_text};
    return ClampedText::clampLines(_text, _font, std::max(1, width), _maxLines);
}

qreal ShadowText::scaleAt(int width) const {
    if (!_shrink || _text.isEmpty()) return 1;
    const qreal full = QFontMetricsF(_font).horizontalAdvance(_text);
    // Text 200 px wide in a width of 150 gets 0.75. The floor of 0.1 keeps the divisions by the
    // scale finite when the width is 0.
    return full > width && full > 0 ? std::max(0.1, width / full) : 1.0;
}

QSize ShadowText::sizeHint() const {
    const QFontMetricsF fm(_font);
    qreal w = 0;
    for (const QString& part : _text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(part));
    // An advance of 80.2 gives 82: rounded up, plus a pixel, so the widest line does not wrap at
    // its own hint.
    const int width = int(std::ceil(w)) + 1;
    return {width, heightForWidth(width)};
}

QSize ShadowText::minimumSizeHint() const { return {0, heightForWidth(_shrink ? 1 : sizeHint().width())}; }

int ShadowText::heightForWidth(int w) const {
    if (_text.isEmpty()) return 0;
    const qsizetype lines = std::max<qsizetype>(1, linesAt(w).size());
    // Shrunk text also gives up height: a 20 px line at scale 0.75 asks for 15.
    return int(std::ceil(lines * lineStep() * (_shrink ? scaleAt(w) : 1.0)));
}

void ShadowText::drawLines(QPainter& p, const QStringList& lines, QColor color) const {
    const qreal scale = scaleAt(width());
    const QFontMetricsF fm(_font);
    const qreal step = lineStep();
    p.save();
    p.setFont(_font);
    p.setPen(color);
    p.scale(scale, scale);
    // The painter is scaled, so alignment works in unscaled units: 150 px at 0.75 is room for 200.
    const qreal room = width() / scale;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qreal w = i < _laidAdvances.size() && lines[i] == _laid.value(i) ? _laidAdvances[i] : fm.horizontalAdvance(lines[i]);
        qreal x = 0;
        if (_align & Qt::AlignHCenter) x = (room - w) / 2;
        else if (_align & Qt::AlignRight) x = room - w;
        const qreal top = i * step + (step - fm.height()) / 2;
        // Shaped once per text: a dorudod turning under the label repaints it every frame.
        if (_keptText) paintKeptText(p, QRectF(x, top, std::ceil(w) + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, false, lines[i], _font);
        else p.drawText(QPointF(x, top + fm.ascent()), lines[i]);
    }
    p.restore();
}

void ShadowText::paintEvent(QPaintEvent*) {
    // Laid out once per text and width: a dorudod turning under the label repaints it every frame.
    if (_laidWidth != width() || _laidFor != _text) {
        _laidWidth = width();
        _laidFor = _text;
        _laid = linesAt(width());
        const QFontMetricsF fm(_font);
        _laidAdvances.clear();
        for (const QString& l : _laid) _laidAdvances.append(fm.horizontalAdvance(l));
    }
    const QStringList lines = _laid;
    if (lines.isEmpty() || width() <= 0 || height() <= 0) return;
    const qreal dpr = devicePixelRatioF();
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (_blur > 0) {
        const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
        // An emptied image has size 0 by 0 and so always fails this test, which is how the setters
        // force a new shadow.
        if (_shadow.size() != pixels || _shadowRatio != dpr) {
            _shadow = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            _shadow.setDevicePixelRatio(dpr);
            // A new QImage holds uninitialised pixels.
            _shadow.fill(Qt::transparent);
            {
                QPainter sp(&_shadow);
                drawLines(sp, lines, Qt::black);
            }
            // The image is in device pixels, so the sigma grows with the ratio. The block above
            // has ended its painter before the blur changes the pixels.
            const int radius = boxRadiusForSigma(sigmaForShadowBlur(_blur) * dpr);
            if (radius > 0) boxBlur(_shadow, radius);
            _shadowRatio = dpr;
        }
        p.drawImage(QPointF(0, 0), _shadow);
    }
    drawLines(p, lines, _color);
}

}  // namespace quandrel
