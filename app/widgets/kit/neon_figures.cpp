#include "widgets/kit/neon_figures.h"

#include <QPainter>
#include <QPixmapCache>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/paced_animation.h"
#include "platform/frame_governor.h"
#include "theme/app_theme.h"
#include "theme/kept_picture.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/height_for_width.h"

namespace quandrel {

qreal neonStrikeIntensity(qreal v) {
    if (!(v < 1)) return 1;
    if (v < 0.18) return 0.15;
    if (v < 0.30) return 0.95;
    if (v < 0.42) return 0.30;
    const qreal b = 1 - (v - 0.42) / 0.58;
    return 0.55 + 0.45 * (1 - b * b * b);
}

qreal neonScale(qreal size) { return std::clamp(size / 26, 0.9, 2.4); }

namespace {
QPen roundJoin(QColor c, qreal width) {
    QPen pen(c, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

}  // namespace

NeonFigure::NeonFigure(QString text, QColor color, qreal size, bool live, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _color(color), _size(size), _live(live),
      _strike(new PacedAnimation(600, this)) {
    connect(_strike, &PacedAnimation::tick, this, qOverload<>(&QWidget::update));
    refit();
}

QFont NeonFigure::figureFont() const {
    // JetBrains Mono: every digit has the same advance, so changing figures never shift.
    QFont f = AppTheme::figureFont(_size, 800);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.01 * _size);
    return f;
}

QSizeF NeonFigure::textSize() const {
    if (_measuredSize == _size && _measuredText == _text) return _measured;
    const QFontMetricsF fm(figureFont());
    _measured = QSizeF(fm.horizontalAdvance(_text), std::max(1.05 * _size, fm.ascent() + fm.descent()));
    _measuredText = _text;
    _measuredSize = _size;
    return _measured;
}

int NeonFigure::glowPad() const {
    const qreal s = neonScale(_size);
    return int(std::ceil((neonIsSmall(_size) ? 3.4 : 4.6) * s / 2 + 1));
}

QSize NeonFigure::sizeHint() const {
    const QSizeF t = textSize();
    return {int(std::ceil(t.width())) + 2 * glowPad(), int(std::ceil(t.height())) + 2 * glowPad()};
}

QSize NeonFigure::minimumSizeHint() const {
    if (!_scaleDown) return sizeHint();
    return {2 * glowPad() + 8, 2 * glowPad() + 4};
}

int NeonFigure::heightForWidth(int w) const {
    const QSize full = sizeHint();
    if (w >= full.width() || full.width() <= 0) return full.height();
    return int(std::ceil(full.height() * qreal(w) / full.width()));
}

void NeonFigure::refit() {
    if (_scaleDown) {
        heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    updateGeometry();
    update();
}

void NeonFigure::setText(const QString& text) {
    if (text == _text) return;
    _text = text;
    if (FrameGovernor::level() < 2 && !PacedAnimation::motionReduced()) _strike->forward(0);
    refit();
}

void NeonFigure::setColor(QColor color) {
    _color = color;
    update();
}

void NeonFigure::setFigureSize(qreal size) {
    _size = size;
    refit();
}

void NeonFigure::setScaleDown(bool on) {
    _scaleDown = on;
    refit();
}

bool NeonFigure::isStriking() const { return _strike->isRunning(); }

bool NeonFigure::haloShown() const { return _live && FrameGovernor::level() == 0; }

const QPainterPath& NeonFigure::outline() {
    // The glyph outlines stay the same through a strike; only their opacity moves.
    const QString key = _text + QLatin1Char('\x1f') + figureFont().key();
    if (key != _outlineKey) {
        const QFont f = figureFont();
        const QFontMetricsF fm(f);
        const QSizeF t = textSize();
        QPainterPath path;
        path.addText(QPointF(0, (t.height() - fm.ascent() - fm.descent()) / 2 + fm.ascent()), f, _text);
        _outline = path;
        _outlineKey = key;
        ++_layouts;
    }
    return _outline;
}

qreal NeonFigure::fitScale() const {
    const QSize full = sizeHint();
    return _scaleDown && full.width() > 0 && width() < full.width() ? qreal(width()) / full.width() : 1.0;
}

void NeonFigure::paintFigure(QPainter& p, qreal fit) {
    const QSizeF t = textSize();
    if (t.width() <= 0 || t.height() <= 0 || width() <= 0 || height() <= 0) return;
    const auto& theme = AppTheme::current();
    const QColor color = theme.shown(_color);
    const bool small = neonIsSmall(_size);
    const qreal s = neonScale(_size);
    const qreal a = neonStrikeIntensity(_strike->value());
    const int pad = glowPad();

    p.setRenderHint(QPainter::Antialiasing);
    p.scale(fit, fit);
    p.translate(pad, pad);

    if (haloShown()) {
        // The oval is 1.5 W by 2.6 H; a widget cannot paint past its own box, so the oval is
        // narrowed to what fits around its centre rather than cut off with a hard edge.
        const QPointF c(0.42 * t.width(), 0.55 * t.height());
        const qreal roomX = std::min(c.x() + pad, t.width() - c.x() + pad);
        const qreal roomY = std::min(c.y() + pad, t.height() - c.y() + pad);
        QRadialGradient g(QPointF(0, 0), 1.0);
        g.setColorAt(0, withOpacity(color, 0.1 * a));
        g.setColorAt(1, withOpacity(color, 0));
        p.save();
        p.translate(c);
        p.scale(std::min(0.75 * t.width(), roomX), std::min(1.3 * t.height(), roomY));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
        p.restore();
    }
    const QPainterPath& glyphs = outline();
    p.strokePath(glyphs, roundJoin(withOpacity(color, (small ? 0.20 : 0.15) * a), (small ? 3.4 : 4.6) * s));
    if (!small) p.strokePath(glyphs, roundJoin(withOpacity(color, a), 1.5 * s));
    if (small) p.fillPath(glyphs, towardWhite(color, 0.18));
    else p.strokePath(glyphs, roundJoin(withOpacity(QColor(Qt::white), 0.88), 0.45 * s));
}

void NeonFigure::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal fit = fitScale();
    // Shrunk figures stay anchored at the centre left of their slot.
    const qreal top = (height() - sizeHint().height() * fit) / 2;
    // Stroking the glyph outlines is the costly part: a still figure is drawn once into a
    // picture that every figure showing the same thing shares (a screen opened again, a
    // scroll, a wider window); a strike paints each frame.
    if (isStriking()) {
        _picture = QPixmap();
        p.translate(0, top);
        paintFigure(p, fit);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    const int whole = qFloor(top);
    const qreal part = top - whole;
    const QString key = QStringLiteral("neon\x1f") + _text + QLatin1Char('\x1f') + figureFont().key() + QLatin1Char('\x1f') +
                        QString::number(AppTheme::current().shown(_color).rgba()) + QLatin1Char('\x1f') +
                        QString::number(_size) + QLatin1Char('\x1f') + QString::number(fit) + QLatin1Char('\x1f') +
                        QString::number(part) + QLatin1Char('@') + QString::number(dpr) +
                        (haloShown() ? QLatin1Char('h') : QLatin1Char('-'));
    if (key != _pictureKey || _picture.isNull()) {
        if (!QPixmapCache::find(key, &_picture)) {
            const QSize full = sizeHint();
            const QSize box(qCeil(full.width() * fit), qCeil(full.height() * fit + part));
            _picture = QPixmap(QSize(qCeil(box.width() * dpr), qCeil(box.height() * dpr)));
            _picture.setDevicePixelRatio(dpr);
            _picture.fill(Qt::transparent);
            QPainter into(&_picture);
            into.translate(0, part);
            paintFigure(into, fit);
            into.end();
            // Kept by the cache and shared: only its pixels, not the engine that stroked it.
            _picture = keptPicture(_picture);
            QPixmapCache::insert(key, _picture);
        }
        _pictureKey = key;
    }
    p.drawPixmap(0, whole, _picture);
}

NeonStat::NeonStat(QString value, QString label, QColor color, qreal size, int labelLines, QWidget* parent)
    : QWidget(parent) {
    auto* l = flushColumn(this, 0);
    _figure = new NeonFigure(std::move(value), color, size, false);
    _figure->setScaleDown(true);
    l->addWidget(_figure);
    // The glow pad already sits under the figure; the label's gap is counted from it.
    l->addSpacing(std::max(0, 3 - _figure->glowPad()));
    _label = new ClampedText(std::move(label), AppTheme::textFont(textSize::caption), [] { return AppTheme::current().shown(tone::muted); },
                             labelLines);
    _label->setContentsMargins(0, 0, 0, 0);
    auto* labelRow = rowLayout(nullptr, QMargins(_figure->glowPad(), 0, 0, 0));
    labelRow->addWidget(_label);
    l->addLayout(labelRow);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

}  // namespace quandrel
