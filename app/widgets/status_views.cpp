/*
 * Shows the states a view passes through around its content: nothing there or failed, still
 * loading, and live or not. Texts and buttons are child widgets placed by layouts, while icon box,
 * shimmer and dot are painted by hand with colours read from the current theme at each paint. The
 * two animations loop without end and only trigger repaints; the paint code turns their value into
 * a gradient position or a halo. The loading box runs its animation while shown, and the dot
 * creates its own the first time it is needed.
 */
#include "widgets/status_views.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/kit_texts.h"
#include "theme/app_theme.h"
#include "theme/icons.h"

namespace quandrel {

EmptyState::EmptyState(const QString& icon, const QString& title, const QString& message, QPushButton* action,
                       QWidget* parent)
    : QWidget(parent), _icon(icon), _title(title), _action(action) {
    const auto& t = AppTheme::current();
    auto* l = new QVBoxLayout(this);
    // The top margin of 116 keeps room for what paintEvent draws above the title: 32 of edge, the
    // 64 pixel icon box and a gap of 20. Change these numbers together with those in paintEvent.
    l->setContentsMargins(32, 32 + 64 + 20, 32, 32);
    l->setSpacing(0);
    l->addStretch();
    auto* titleLabel = new QLabel(title, this);
    // Plain text keeps Qt from guessing that a text with angle brackets is rich text and rendering
    // it as markup.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(Qt::AlignHCenter);
    titleLabel->setWordWrap(true);
    titleLabel->setFont(t.titleMedium.withWeight(600).font());
    auto* messageLabel = new QLabel(message, this);
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setAlignment(Qt::AlignHCenter);
    messageLabel->setWordWrap(true);
    messageLabel->setFont(t.bodyMedium.font());
    QPalette mp = messageLabel->palette();
    mp.setColor(QPalette::WindowText, t.role(t.onSurfaceVariant));
    messageLabel->setPalette(mp);
    l->addWidget(titleLabel);
    l->addSpacing(6);
    l->addWidget(messageLabel);
    // The action is optional. Adding it to the layout makes this view its parent, so a button
    // created without a parent, as in failed(), is then owned here.
    if (action) {
        l->addSpacing(20);
        l->addWidget(action, 0, Qt::AlignHCenter);
    }
    l->addStretch();
}

EmptyState* EmptyState::failed(const QString& message, std::function<void()> retry, std::optional<QString> title,
                               QWidget* parent) {
    auto* button = new QPushButton(tx(kit_texts::retry));
    button->setCursor(Qt::PointingHandCursor);
    const auto& t = AppTheme::current();
    button->setFont(t.labelLarge.font());
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:10px;"
                                         "padding:10px 22px;}")
                              .arg(t.role(t.primary).name(), t.role(QColor::fromRgba(tone::ink)).name()));
    // The callback is copied into the connection, so it lives as long as the button; an empty one
    // makes the click do nothing.
    QObject::connect(button, &QPushButton::clicked, button, [retry] { if (retry) retry(); });
    return new EmptyState(QStringLiteral("error_outline"), title.value_or(tx(kit_texts::failedTitle)), message, button,
                          parent);
}

void EmptyState::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The icon box sits above the title, whose top the layout places.
    const QWidget* first = findChild<QLabel*>();
    // The title is the first label created, so findChild returns it. With the title at y = 200 the
    // box starts at 116; with the title at the margin's 116 it starts at 32.
    const qreal top = first ? first->y() - 20 - 64 : 32;
    const QRectF box((width() - 64) / 2.0, top, 64, 64);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(t.shown(tone::cyan), 0.08));
    p.drawRoundedRect(box, 18, 18);
    paintIcon(p, QRectF(box.center() - QPointF(14, 14), QSizeF(28, 28)), _icon, t.role(t.outline));
}

ShimmerBox::ShimmerBox(qreal height, QWidget* parent) : QWidget(parent) {
    setFixedHeight(int(height));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _anim.setStartValue(0.0);
    _anim.setEndValue(1.0);
    _anim.setDuration(1400);
    _anim.setLoopCount(-1);
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setPhase(v.toReal()); });
}

void ShimmerBox::setPhase(qreal v) {
    _v = v;
    update();
}

// Tying the animation to visibility avoids timer ticks and update calls for boxes that are not on
// screen.
void ShimmerBox::showEvent(QShowEvent*) { _anim.start(); }
void ShimmerBox::hideEvent(QHideEvent*) { _anim.stop(); }

void ShimmerBox::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = withOpacity(t.role(t.surfaceContainerHighest), t.isDark ? 0.5 : 0.9);
    const QColor hi = withOpacity(t.role(t.onSurface), 0.08);
    // The gradient runs from alignment (6v − 3) to (6v − 2): a band one box-width wide.
    const qreal w = width();
    // Maps an alignment, -1 at the left edge and 1 at the right, to pixels. For w = 200 the band
    // runs from -200 to -100 at v = 0, from 100 to 200 at v = 0.5 and from 400 to 500 at v = 1. It
    // thus starts and ends outside the box, and the loop's jump back is not seen.
    auto x = [w](qreal a) { return (a + 1) / 2 * w; };
    QLinearGradient g(x(6 * _v - 3), 0, x(6 * _v - 2), 0);
    g.setColorAt(0, base);
    g.setColorAt(0.5, over(hi, base));
    g.setColorAt(1, base);
    p.fillPath(ClippedCornerBorder{10}.path(rect()), g);
}

SkeletonCardList::SkeletonCardList(int count, qreal cardHeight, QMargins padding, QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(padding);
    l->setSpacing(10);
    // A count of zero or less adds no boxes and leaves just the stretch, which otherwise keeps the
    // boxes at the top.
    for (int i = 0; i < count; ++i) l->addWidget(new ShimmerBox(cardHeight, this));
    l->addStretch();
}

StatusDot::StatusDot(bool live, QWidget* parent) : QWidget(parent), _live(live) { setFixedSize(22, 22); }

void StatusDot::setLive(bool live) {
    _live = live;
    // A dot made live while hidden starts nothing yet; showEvent starts the animation once it
    // appears.
    if (live && isVisible()) ensureDriver();
    if (!live && _anim) _anim->stop();
    update();
}

// Creates the animation once and reuses it afterwards. The key values go 0, 1, 0 within one loop,
// so the pulse returns to its start and repeats without a jump.
void StatusDot::ensureDriver() {
    if (!_anim) {
        _anim = new QVariantAnimation(this);
        _anim->setDuration(1400);
        _anim->setKeyValueAt(0, 0.0);
        _anim->setKeyValueAt(0.5, 1.0);
        _anim->setKeyValueAt(1, 0.0);
        _anim->setLoopCount(-1);
        // The animated value is not passed along: each tick asks for a repaint, and paintEvent
        // reads currentValue itself.
        connect(_anim, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    if (_anim->state() != QAbstractAnimation::Running) _anim->start();
}

void StatusDot::showEvent(QShowEvent*) {
    if (_live) ensureDriver();
}

void StatusDot::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    p.setPen(Qt::NoPen);
    if (!_live) {
        p.setBrush(withOpacity(t.role(t.outline), 0.5));
        p.drawEllipse(c, 5, 5);
        return;
    }
    const QColor cyan = t.shown(tone::cyan);
    const qreal v = _anim ? _anim->currentValue().toReal() : 0;
    // The halo: blur 6 + 6v, spread 1 + 2v, at (1 − v) × 0.55.
    const qreal reach = 5 + 1 + 2 * v + (6 + 6 * v) / 2;
    QRadialGradient halo(c, reach);
    halo.setColorAt(0, withOpacity(cyan, (1 - v) * 0.55));
    halo.setColorAt(1, withOpacity(cyan, 0));
    p.setBrush(halo);
    p.drawEllipse(c, reach, reach);
    p.setBrush(cyan);
    p.drawEllipse(c, 5, 5);
}

}  // namespace quandrel
