#include "widgets/kit/scenery/orb.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/scenery_texts.h"
#include "theme/app_theme.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/scenery/holo_dorudod.h"
#include "widgets/kit/scenery/shadow_text.h"

namespace quandrel {
namespace {

QFont orbMono(qreal px, int weight) {
    QFont f = AppTheme::textFont(px, weight);
    f = monoStyle(f);
    setFontPixelSize(f, px);
    return f;
}

}  // namespace

QWidget* OrbIdle::build(QWidget* parent) const {
    auto* column = new QWidget(parent);
    column->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* l = flushColumn(column, 0);
    QFont captionFont = orbMono(compact ? 9.5 : 12, 800);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    auto* text = new ShadowText(caption, captionFont, Qt::white, 8, 2, column);
    text->setObjectName(QStringLiteral("orb-caption"));
    text->setAlignment(Qt::AlignHCenter);
    l->addWidget(text);
    if (figure) {
        l->addSpacing(3);
        auto* fig = new ShadowText(*figure, orbMono(compact ? 13 : 19, 800), towardWhite(figureColor, 0.35), 8, 1, column);
        fig->setObjectName(QStringLiteral("orb-figure"));
        fig->setShrinkToFit(true);
        fig->setAlignment(Qt::AlignHCenter);
        l->addWidget(fig);
        auto* week = new ShadowText(QString::fromUtf8(scenery_texts::weekFigure), orbMono(compact ? 8.5 : 10, 400),
                                    withOpacity(Qt::white, 0.85), 8, 1, column);
        week->setObjectName(QStringLiteral("orb-week"));
        week->setAlignment(Qt::AlignHCenter);
        l->addWidget(week);
    }
    return column;
}

QRectF Orb::dorudodRect(qreal size) { return {-0.175 * size, -0.12 * size, 1.35 * size, 1.35 * size}; }

QRectF Orb::captionRect(qreal size, qreal height) { return {-0.1 * size, 0.985 * size, 1.2 * size, height}; }

Orb::Orb(PacedAnimation* animation, QColor color, qreal size, qreal energy, std::optional<OrbIdle> idle,
         qreal reflection, QWidget* parent)
    : QWidget(parent), _size(size), _dorudod(new HoloDorudod(color, this)), _hit(new QWidget(this)) {
    // Only the square takes the pointer; the overhang lets it through to what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    _hit->setAttribute(Qt::WA_TranslucentBackground);
    _hit->installEventFilter(this);
    _dorudod->setAnimation(animation);
    _dorudod->setEnergy(energy);
    _dorudod->setReflection(reflection);
    setIdle(std::move(idle));
}

void Orb::setAnimation(PacedAnimation* animation) { _dorudod->setAnimation(animation); }
void Orb::setColor(QColor color) { _dorudod->setColor(color); }
void Orb::setEnergy(qreal energy) { _dorudod->setEnergy(energy); }
void Orb::setReflection(qreal reflection) { _dorudod->setReflection(reflection); }

void Orb::setOrbSize(qreal size) {
    _size = size;
    setIdle(_idle);
}

void Orb::setIdle(std::optional<OrbIdle> idle) {
    _idle = std::move(idle);
    delete _caption;
    _caption = _idle ? _idle->build(this) : nullptr;
    if (_caption) _caption->show();
    if (_dorudodOnTop) _dorudod->raise();
    relayout();
    Q_EMIT captionChanged();
}

void Orb::keepDorudodOnTop(bool on) {
    if (on == _dorudodOnTop) return;
    _dorudodOnTop = on;
    if (on) {
        _dorudod->raise();
    } else {
        _hit->raise();
        if (_caption) _caption->raise();
    }
}

QRect Orb::squareRect() const {
    const QRectF d = dorudodRect(_size);
    return {int(std::lround(-d.x())), int(std::lround(-d.y())), int(std::lround(_size)), int(std::lround(_size))};
}

void Orb::moveSquareTo(QPoint topLeft) { move(topLeft - squareRect().topLeft()); }

QSize Orb::sizeHint() const {
    const QRectF d = dorudodRect(_size);
    qreal bottom = d.bottom();
    if (_caption) {
        const QRectF c = captionRect(_size, 0);
        bottom = std::max(bottom, c.top() + _caption->heightForWidth(int(std::lround(c.width()))));
    }
    return {int(std::ceil(d.width())), int(std::ceil(bottom - d.top()))};
}

void Orb::relayout() {
    const QSize hint = sizeHint();
    if (size() != hint) resize(hint);
    setMinimumSize(hint);
    const QRectF d = dorudodRect(_size);
    const QPointF origin(-d.x(), -d.y());
    _dorudod->setGeometry(QRectF(d.translated(origin)).toAlignedRect());
    _hit->setGeometry(squareRect());
    if (_caption) {
        const QRectF c = captionRect(_size, 0);
        const int w = int(std::lround(c.width()));
        _caption->setGeometry(QRect(QPointF(c.topLeft() + origin).toPoint(), QSize(w, _caption->heightForWidth(w))));
    }
    updateGeometry();
}

void Orb::resizeEvent(QResizeEvent*) {
    _hit->setGeometry(squareRect());
}

bool Orb::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _hit) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        _pressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        return _pressed;
    }
    if (event->type() == QEvent::MouseButtonRelease && _pressed) {
        _pressed = false;
        if (_hit->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) Q_EMIT tapped();
        return true;
    }
    return false;
}

}  // namespace quandrel
