/*
 * Draws the feed's building blocks by hand: the glass card, the heading with its count, the pill
 * and icon buttons, and the wrapper that slides a row away. Colours are read from the theme at
 * each paint, so a change of look needs only a repaint, except for the card's shadow, which is an
 * effect object and is replaced. The buttons measure themselves from their label or icon, and
 * their busy, hover and focus states change the painting but not the size. The sliding wrapper
 * shows its live row until it is told to leave, then paints a still picture of it.
 */
#include "shell/desktop/desk/now_pieces.h"

#include <QEnterEvent>
#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "theme/clicks.h"
#include "platform/paced_animation.h"
#include "theme/app_theme.h"
#include "theme/desk_style.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

constexpr qreal kNowCardRadius = 14;
constexpr qreal kNowTintShare = 0.09;
constexpr int kNowPillHeight = 30;
constexpr int kNowPillPadding = 14;  // each side
constexpr qreal kNowPillSpinner = 14;

// The tint laid over a glass colour at 9 %, keeping the glass's own alpha.
QColor nowTinted(QColor glass, const std::optional<QColor>& tint) {
    if (!tint) return glass;
    // Each channel moves 9 % of the way to the tint: a glass red of 0.20 under a tint red of 1.0
    // gives 0.20 × 0.91 + 0.09 = 0.272. The tint's own alpha is not used.
    QColor c = *tint;
    const qreal a = kNowTintShare;
    return QColor::fromRgbF(float(glass.redF() * (1 - a) + c.redF() * a), float(glass.greenF() * (1 - a) + c.greenF() * a),
                            float(glass.blueF() * (1 - a) + c.blueF() * a), glass.alphaF());
}

QFont nowPillFont() { return AppTheme::textFont(style::deskCard.pillSize, style::deskCard.pillWeight); }

}  // namespace

// ---- NowCard ----

NowCard::NowCard(QWidget* content, QMargins inset, std::optional<QColor> tint, std::function<void()> onTap,
                 QWidget* parent)
    : QWidget(parent), _tint(std::move(tint)), _onTap(std::move(onTap)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(inset);
    l->setSpacing(0);
    l->addWidget(content);
    // Without a tap the card keeps the plain cursor, and its mouse handlers pass the events on.
    if (_onTap) setCursor(Qt::PointingHandCursor);
    updateShadow();
}

std::pair<QColor, QColor> NowCard::glass(std::optional<QColor> tint) {
    const AppTheme& t = AppTheme::current();
    if (t.isDark) return {nowTinted(QColor::fromRgba(deskGlass::top), tint), nowTinted(QColor::fromRgba(deskGlass::bottom), tint)};
    // The light look's glass: the page's card colour, a touch clearer at the foot.
    QColor top = t.card;
    // The alpha is set before tinting, because nowTinted carries over the alpha of the glass it is
    // given.
    top.setAlphaF(0.96f);
    QColor bottom = over(withOpacity(QColor(Qt::black), 0.03), t.card);
    bottom.setAlphaF(0.92f);
    return {nowTinted(top, tint), nowTinted(bottom, tint)};
}

void NowCard::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const auto [top, bottom] = glass(_tint);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kNowCardRadius, kNowCardRadius);
    p.fillPath(shape, g);
    if (!AppTheme::current().isDark) {
        p.setPen(QPen(AppTheme::current().outlineVariant, 1));
        // The half-pixel inset centres the one-pixel line inside the card; on the bare rectangle
        // half of it would be cut off at the edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kNowCardRadius, kNowCardRadius);
    }
}

void NowCard::mousePressEvent(QMouseEvent* e) {
    if (_onTap && e->button() == Qt::LeftButton) {
        // Accepting the press keeps it from going on to the parent and makes this card the one
        // that receives the release.
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void NowCard::mouseReleaseEvent(QMouseEvent* e) {
    if (_onTap && isLeftClickInside(*this, *e)) {
        e->accept();
        _onTap();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void NowCard::changeEvent(QEvent* e) {
    // The palette change is taken as the sign of a new look. The shadow has to be replaced by
    // hand, while the glass follows with the repaint.
    if (e->type() == QEvent::PaletteChange) {
        updateShadow();
        update();
    }
    QWidget::changeEvent(e);
}

void NowCard::updateShadow() {
    const bool dark = AppTheme::current().isDark;
    // _shadowSet makes the first call go through whatever _shadowDark holds. Later calls build a
    // new effect only when the look flips.
    if (_shadowSet && _shadowDark == dark) return;
    _shadowSet = true;
    _shadowDark = dark;
    auto* fx = new QGraphicsDropShadowEffect(this);
    fx->setBlurRadius(24);
    fx->setOffset(0, 10);
    fx->setColor(withOpacity(QColor(Qt::black), dark ? 0.33 : 0.12));
    // Qt deletes the effect that was set before, so the old shadow needs no cleanup.
    setGraphicsEffect(fx);
}

// ---- NowHeading ----

NowHeading::NowHeading(QString title, std::optional<int> count, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _count(count) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

namespace {
QFont nowHeadingFont() { return AppTheme::textFont(style::deskCard.headingSize, style::deskCard.headingWeight); }
QFont nowCountFont() { return AppTheme::textFont(style::deskCard.countSize, style::deskCard.countWeight); }
constexpr int kNowCountGap = 8;
}  // namespace

QSize NowHeading::sizeHint() const {
    const QFontMetrics tm(nowHeadingFont());
    int w = tm.horizontalAdvance(_title);
    if (_count) w += kNowCountGap + QFontMetrics(nowCountFont()).horizontalAdvance(QString::number(*_count));
    // The extra height holds the one pixel above the text and the shadow drawn 1.5 pixels below
    // it.
    return {w + 2, tm.height() + 4};
}

// A minimum width of zero lets a layout squeeze the heading, and the title is then elided instead
// of pushing the column wider.
QSize NowHeading::minimumSizeHint() const { return {0, sizeHint().height()}; }

void NowHeading::paintEvent(QPaintEvent*) {
    // The heading stands on the wall, which is dark in either look: it takes the wall's colours.
    const AppTheme& t = AppTheme::dark();
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont tf = nowHeadingFont();
    const QFontMetrics tm(tf);
    const int baseline = 1 + tm.ascent();
    const QString countText = _count ? QString::number(*_count) : QString();
    const int countWidth = _count ? kNowCountGap + QFontMetrics(nowCountFont()).horizontalAdvance(countText) : 0;
    // The count keeps its full width and the title gives way: in 200 pixels with 20 for the count
    // and its gap, the title gets 178. The 2 matches the slack in sizeHint.
    const QString title = tm.elidedText(_title, Qt::ElideRight, std::max(0, width() - countWidth - 2));
    p.setFont(tf);
    // The soft shadow that keeps the heading readable over the painted backdrop.
    p.setPen(withOpacity(QColor(Qt::black), 0.45));
    p.drawText(QPointF(0, baseline + 1.5), title);
    p.setPen(t.shown(style::deskCard.headingInk));
    p.drawText(QPointF(0, baseline), title);
    if (_count) {
        p.setFont(nowCountFont());
        p.setPen(t.shown(tone::muted));
        // The count follows the title as drawn, so it moves in when the title is elided.
        p.drawText(QPointF(tm.horizontalAdvance(title) + kNowCountGap, baseline), countText);
    }
}

// ---- NowPill ----

NowPill::NowPill(const QString& label, QWidget* parent)
    : Hovered(parent), _label(label), _spinner(new Spinner(kNowPillSpinner, 2, this)) {
    // The label is only painted, so assistive tools need it as the accessible name.
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab and not by a click, so a mouse press does not leave a focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _spinner->hide();
    _spinner->setColor(QColor::fromRgba(tone::cyan));
}

void NowPill::setBusy(bool busy) {
    if (_busy == busy) return;
    _busy = busy;
    _spinner->setVisible(busy);
    // The spinner is centred by the current size, which may not be final before the first layout;
    // paintEvent centres it again.
    _spinner->move((width() - _spinner->width()) / 2, (height() - _spinner->height()) / 2);
    update();
}

QSize NowPill::sizeHint() const {
    // The label is measured even while the spinner replaces it, so the row does not shift when
    // work starts. A label 50 pixels wide gives a pill of 78 by 30.
    return {QFontMetrics(nowPillFont()).horizontalAdvance(_label) + 2 * kNowPillPadding, kNowPillHeight};
}

void NowPill::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    const QColor ink = t.shown(tone::cyan);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    // A busy pill does not light up under the pointer.
    p.setBrush(withOpacity(QColor::fromRgba(tone::cyan), hovered() && !_busy ? 0.28 : 0.18));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (hasFocus()) {
        QPainterPath ring;
        ring.addRoundedRect(box, box.height() / 2, box.height() / 2);
        paintFocusRing(p, ring);
    }
    if (_busy) {
        _spinner->move((width() - _spinner->width()) / 2, (height() - _spinner->height()) / 2);
        return;
    }
    p.setFont(nowPillFont());
    p.setPen(ink);
    p.drawText(rect(), Qt::AlignCenter, _label);
}

// ---- NowIconButton ----

NowIconButton::NowIconButton(const QString& icon, const QString& tooltip, qreal iconSize, QWidget* parent)
    : Hovered(parent), _icon(icon), _iconSize(iconSize) {
    setToolTip(plainToolTip(tooltip));
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    DelayedTip::attach(this);
}

QSize NowIconButton::sizeHint() const {
    // The icon is rounded up and gets 6 pixels on each side: a size of 15.5 gives 28.
    const int side = int(std::ceil(_iconSize)) + 12;
    return {side, side};
}

void NowIconButton::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Hover and focus share the disc, but only focus adds the ring and only hover brightens the
    // icon.
    if (hovered() || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(t.shown(tone::lightText), 0.10));
        p.drawEllipse(box);
    }
    if (hasFocus()) {
        QPainterPath ring;
        ring.addEllipse(box);
        paintFocusRing(p, ring);
    }
    const QRectF glyph(box.center() - QPointF(_iconSize / 2, _iconSize / 2), QSizeF(_iconSize, _iconSize));
    paintIcon(p, glyph, _icon, t.shown(hovered() ? tone::lightText : tone::muted));
}

// ---- NowSlide ----

NowSlide::NowSlide(QWidget* row, QWidget* parent)
    : QWidget(parent), _row(row), _anim(new PacedAnimation(kLeaveMs, this)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(row);
    connect(_anim, &PacedAnimation::tick, this, qOverload<>(&QWidget::update));
}

void NowSlide::leave(qreal from) {
    // A second call is ignored, so a slide under way does not start over.
    if (_leaving) return;
    _leaving = true;
    // One picture of the row slides: the row itself stops taking input at once.
    _picture = _row->grab();
    // The size is fixed before the row is hidden, because a layout leaves hidden widgets out and
    // the place would collapse. A slide that has not been laid out yet has an empty size and takes
    // its hint instead.
    setFixedSize(size().isEmpty() ? sizeHint() : size());
    _row->hide();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With reduced motion eased() is 1 at once, so the row vanishes without moving. In either case
    // the wrapper keeps its place, as nothing here removes it at the end.
    if (PacedAnimation::motionReduced()) {
        update();
        return;
    }
    _anim->forward(from);
    update();
}

qreal NowSlide::eased() const {
    if (!_leaving) return 0;
    if (PacedAnimation::motionReduced()) return 1;
    const qreal v = _anim->value();
    // Halfway through, 0.5 becomes 0.25: a row 400 pixels wide has moved 25 pixels and has an
    // opacity of 0.75. At the end it has moved 100 and is fully clear.
    return v * v;  // ease-in
}

qreal NowSlide::offset() const { return eased() * width() / 4.0; }
qreal NowSlide::opacity() const { return 1.0 - eased(); }

void NowSlide::paintEvent(QPaintEvent*) {
    // Until it leaves, the row paints itself as a child and the wrapper adds nothing.
    if (!_leaving || _picture.isNull()) return;
    QPainter p(this);
    p.setOpacity(opacity());
    p.drawPixmap(QPointF(offset(), 0), _picture);
}

}  // namespace quandrel
