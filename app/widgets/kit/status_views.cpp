/*
 * Builds and paints small state widgets: an empty or failed view, shimmering placeholders, a live
 * dot, a pill, a card and a gradient wordmark. The paint code reads its colours from the current
 * AppTheme at every paint, so a repaint is enough to take on another look; only the card's shadow
 * is kept between paints and has to be renewed. The looping animations just supply a value and ask
 * for a repaint, and they start once their widget is shown. CountPill is a shell around an inner
 * Body: the body measures, paints and takes input, while the shell holds the options and adds the
 * tooltip, accessible name and touch target.
 */
#include "widgets/kit/status_views.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/kit_texts.h"
#include "theme/app_theme.h"
#include "theme/hover_glow.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QKeyEvent>
#include <cmath>

namespace quandrel {

EmptyState::EmptyState(const QString& icon, const QString& title, const QString& message, QPushButton* action,
                       QWidget* parent)
    : QWidget(parent), _icon(icon), _title(title), _action(action) {
    const auto& t = AppTheme::current();
    const EmptyStateStyle& st = style::emptyState;
    // The icon is painted and is no child widget, so the top margin reserves its box and the gap
    // under it.
    auto* l = columnLayout(this, QMargins(st.padding, st.padding + st.iconBox + st.iconGap, st.padding, st.padding), 0);
    // This stretch and the one at the end share the spare height, which centres the block; the
    // painted icon moves along because its place is measured from the title.
    l->addStretch();
    // Must be created before the message label: paintEvent takes the first QLabel child for the
    // title.
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(Qt::AlignHCenter);
    titleLabel->setWordWrap(true);
    titleLabel->setFont(t.titleMedium.withWeight(600).font());
    // The look's secondary text, in this look and the next.
    auto* messageLabel = plainLabel(message, t.bodyMedium, t.onSurfaceVariant, this);
    messageLabel->setAlignment(Qt::AlignHCenter);
    l->addWidget(titleLabel);
    l->addSpacing(st.messageGap);
    l->addWidget(messageLabel);
    if (action) {
        l->addSpacing(st.actionGap);
        // Adding the button to the layout makes this view its parent, so the view also deletes it.
        l->addWidget(action, 0, Qt::AlignHCenter);
    }
    l->addStretch();
}

EmptyState* EmptyState::failed(const QString& message, std::function<void()> retry, std::optional<QString> title,
                               QWidget* parent) {
    auto* button = new KitButton(ButtonKind::filled, kit_texts::retry, nullptr, style::compactButton);
    // With an empty retry a click does nothing.
    QObject::connect(button, &QPushButton::clicked, button, [retry] { if (retry) retry(); });
    return new EmptyState(QStringLiteral("error_outline"), title.value_or(tx(kit_texts::failedTitle)), message, button,
                          parent);
}

void EmptyState::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    // The icon box sits above the title, whose top the layout places.
    const EmptyStateStyle& st = style::emptyState;
    const QWidget* first = findChild<QLabel*>();
    const qreal top = first ? first->y() - st.iconGap - st.iconBox : st.padding;
    const QRectF box((width() - st.iconBox) / 2.0, top, st.iconBox, st.iconBox);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(t.shown(tone::cyan), 0.08));
    p.drawRoundedRect(box, st.iconRadius, st.iconRadius);
    const qreal half = st.iconSize / 2.0;
    paintIcon(p, QRectF(box.center() - QPointF(half, half), QSizeF(st.iconSize, st.iconSize)), _icon, t.role(t.outline));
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

// Both the animation and outside callers set the frame here. While the animation runs, its next
// tick replaces a phase set from outside.
void ShimmerBox::setPhase(qreal v) {
    _v = v;
    update();
}

// The sweep is tied to show and hide, so a hidden placeholder does not keep asking for repaints.
// Each start begins again from phase 0.
void ShimmerBox::showEvent(QShowEvent*) { _anim.start(); }
void ShimmerBox::hideEvent(QHideEvent*) { _anim.stop(); }

void ShimmerBox::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QColor base = withOpacity(t.role(t.surfaceContainerHighest), t.isDark ? 0.5 : 0.9);
    const QColor hi = withOpacity(t.role(t.onSurface), 0.08);
    // The gradient runs from alignment (6v − 3) to (6v − 2): a band one box-width wide.
    const qreal w = width();
    // Maps an alignment to pixels, with −1 at the left edge and 1 at the right. For v = 0 the band
    // lies from −w to −0.5w and for v = 1 from 2w to 2.5w, both outside the box, so the jump back
    // at the end of a loop is not seen.
    auto x = [w](qreal a) { return (a + 1) / 2 * w; };
    QLinearGradient g(x(6 * _v - 3), 0, x(6 * _v - 2), 0);
    // Beyond its two ends the gradient continues with the end colours, so the box shows the plain
    // base wherever the band is not.
    g.setColorAt(0, base);
    g.setColorAt(0.5, over(hi, base));
    g.setColorAt(1, base);
    p.fillPath(ClippedCornerBorder{10}.path(rect()), g);
}

SkeletonCardList::SkeletonCardList(int count, qreal cardHeight, QMargins padding, QWidget* parent) : QWidget(parent) {
    auto* l = columnLayout(this, padding, space::sm);
    for (int i = 0; i < count; ++i) l->addWidget(new ShimmerBox(cardHeight, this));
    // Takes the spare height, so the cards stay together at the top.
    l->addStretch();
}

StatusDot::StatusDot(bool live, QWidget* parent) : QWidget(parent), _live(live) { setFixedSize(22, 22); }

void StatusDot::setLive(bool live) {
    _live = live;
    // A dot that is still hidden gets its driver from showEvent instead.
    if (live && isVisible()) ensureDriver();
    if (!live && _anim) _anim->stop();
    update();
}

// Makes the driver once and starts it only when it is not running, so a second call from setLive
// or showEvent does not throw the pulse back to its beginning.
void StatusDot::ensureDriver() {
    if (!_anim) {
        _anim = new QVariantAnimation(this);
        _anim->setDuration(1400);
        // Up and down again within one cycle: the last value equals the first, so the loop closes
        // without a jump.
        _anim->setKeyValueAt(0, 0.0);
        _anim->setKeyValueAt(0.5, 1.0);
        _anim->setKeyValueAt(1, 0.0);
        _anim->setLoopCount(-1);
        connect(_anim, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    if (_anim->state() != QAbstractAnimation::Running) _anim->start();
}

void StatusDot::showEvent(QShowEvent*) {
    if (_live) ensureDriver();
}

void StatusDot::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QPointF c = QRectF(rect()).center();
    p.setPen(Qt::NoPen);
    if (!_live) {
        p.setBrush(withOpacity(t.role(t.outline), 0.5));
        p.drawEllipse(c, 5, 5);
        return;
    }
    const QColor cyan = t.shown(tone::cyan);
    // A live dot that has no driver yet is drawn as at the start of a pulse.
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

namespace {
}  // namespace

// The visible part of the pill. The tap action decides whether it takes focus, shows a hand cursor
// and reacts to the mouse and keys at all.
class CountPill::Body final : public QWidget {
public:
    Body(const QString& text, const CountPill::Options& o, QWidget* parent) : QWidget(parent), _text(text), _o(o) {
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        if (_o.onTap) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
            new HoverGlow(this, 0, 999);
        }
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetricsF fm(font());
        // 22 is the 11 px inset on both sides; the icons add their own width and a gap. These
        // numbers must match those in paintEvent. A 40 px text with both icons gives 22 + 40 + 19
        // + 18 = 99, and 1 px to spare makes 100.
        qreal w = 22 + fm.horizontalAdvance(_text);
        if (_o.leadingIcon) w += 14 + 5;
        if (_o.trailingIcon) w += 3 + 15;
        return {int(std::ceil(w)) + 1, int(std::ceil(std::max(fm.height(), _o.trailingIcon ? 15.0 : 14.0) + 14))};
    }
    // The pill may be squeezed to 40 px wide, where paintEvent elides the text, but it keeps its
    // full height.
    [[nodiscard]] QSize minimumSizeHint() const override { return {40, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& t = AppTheme::current();
        SmoothPainter p(this);
        const QColor c = t.shown(_o.color.value_or(QColor::fromRgba(tone::grey)));
        p.setPen(Qt::NoPen);
        p.setBrush(_o.selected ? withOpacity(c, 0.2) : withOpacity(t.shown(tone::muted), 0.12));
        p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
        if (_pressed && _o.onTap) {
            p.setBrush(withOpacity(t.shown(tone::cyan), 0.14));
            p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
        }
        qreal x = 11;
        if (_o.leadingIcon) {
            paintIcon(p, QRectF(x, (height() - 14) / 2.0, 14, 14), *_o.leadingIcon, c);
            x += 14 + 5;
        }
        // 18 is the trailing icon with its 3 px gap. In a 100 px pill with both icons, x is 30 and
        // right is 71, which leaves 41 px for the text.
        const qreal right = width() - 11 - (_o.trailingIcon ? 18 : 0);
        p.setFont(font());
        p.setPen(_o.selected ? t.shown(AppColors::ink(_o.color.value_or(QColor::fromRgba(tone::grey)), 0.2))
                             : t.shown(tone::grey));
        const QRectF tr(x, 0, std::max<qreal>(0, right - x), height());
        // The extra 4 px and 0.5 px give rounding some room, so a text that just fits is neither
        // cut nor elided.
        p.drawText(tr.adjusted(0, 0, 4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font()).elidedText(_text, Qt::ElideRight, tr.width() + 0.5));
        if (_o.trailingIcon)
            paintIcon(p, QRectF(right + 3, (height() - 15) / 2.0, 15, 15), *_o.trailingIcon,
                      _o.selected ? c : t.shown(tone::muted));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (_o.onTap && e->button() == Qt::LeftButton) {
            _pressed = true;
            update();
            e->accept();
        } else {
            // An ignored press goes on to the parent, so a pill without an action does not swallow
            // clicks meant for what lies under it.
            e->ignore();
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!_o.onTap || e->button() != Qt::LeftButton) return e->ignore();
        const bool was = _pressed;
        _pressed = false;
        update();
        // Needs a press that began on the pill; dragging off it and releasing outside cancels the
        // tap.
        if (was && rect().contains(e->position().toPoint())) _o.onTap();
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Keys act on the press, while the mouse acts on the release.
        if (_o.onTap && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) _o.onTap();
        else QWidget::keyPressEvent(e);
    }

private:
    // Hides QWidget::font, so sizeHint measures with the very font that paintEvent draws with.
    [[nodiscard]] QFont font() const { return AppTheme::textFont(textSize::note, 600); }
    QString _text;
    // A reference into the owning pill's _options, so these must stay in place for as long as the
    // body paints or takes input.
    const CountPill::Options& _o;
    bool _pressed = false;
};

CountPill::CountPill(const QString& text, Options options, QWidget* parent)
    : QWidget(parent), _text(text), _options(std::move(options)) {
    auto* l = flushRow(this, 0);
    // Must be given the member and not the parameter: options has been moved from by now, and the
    // body keeps a reference to what it receives.
    auto* body = new Body(_text, _options, nullptr);
    if (_options.tooltip) body->setToolTip(plainToolTip(*_options.tooltip));
    // One node for assistive tools: a button only when it acts.
    setAccessibleName(_text);
    body->setAccessibleName(_text);
    if (_options.onTap) {
        body->setAccessibleDescription(_options.selected ? QStringLiteral("selected") : QString());
        _target = new KitTouchTarget(body, Qt::AlignCenter, 44);
        l->addWidget(_target);
    } else {
        l->addWidget(body);
    }
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// A pill without a tap action has no target and so is not enlarged.
bool CountPill::isEnlarged() const { return _target && _target->isEnlarged(); }

PremiumCard::PremiumCard(QWidget* child, bool highlighted, QWidget* parent)
    : QWidget(parent), _highlighted(highlighted) {
    auto* l = flushColumn(this);
    if (child) l->addWidget(child);
}

void PremiumCard::showEvent(QShowEvent*) { updateShadow(); }

void PremiumCard::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange) updateShadow();
    QWidget::changeEvent(e);
}

void PremiumCard::updateShadow() {
    const auto& t = AppTheme::current();
    // Called at every show and palette change, but goes on only the first time or when the look
    // has switched between light and dark. The highlight is set only in the constructor, so it
    // needs no check here.
    if (_shadowSet && _shadowDark == t.isDark) return;
    _shadowSet = true;
    _shadowDark = t.isDark;
    if (t.isDark && !_highlighted) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto* fx = new QGraphicsDropShadowEffect(this);
    if (t.isDark) {
        fx->setColor(withOpacity(t.shown(tone::cyan), 0.22));
        fx->setBlurRadius(24 - 6);  // the spread of −6 pulls the glow in
        fx->setOffset(0, 0);
    } else {
        fx->setColor(QColor(0, 0, 0, int(255 * 0.08)));
        fx->setBlurRadius(10);
        fx->setOffset(0, 3);
    }
    // The widget takes ownership of the effect and deletes the one it had before, so a change of
    // look leaves no old shadow behind.
    setGraphicsEffect(fx);
}

void PremiumCard::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QColor b = t.role(t.surfaceContainerHighest);
    const QColor tinted = _highlighted ? over(withOpacity(t.shown(tone::cyan), 0.16), b) : b;
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, over(QColor(255, 255, 255, int(255 * 0.06)), tinted));
    g.setColorAt(0.25, tinted);
    // Mixed from the untinted b, so on a highlighted card the cyan fades out towards the darker
    // bottom.
    g.setColorAt(1, over(QColor(0, 0, 0, int(255 * 0.1)), b));
    const QPainterPath shape = ClippedCornerBorder{10}.path(rect());
    p.fillPath(shape, g);
}

VidaWordmark::VidaWordmark(qreal size, QWidget* parent) : QWidget(parent), _size(size) {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAccessibleName(productName());
}

QString VidaWordmark::productName() { return QStringLiteral("Vovuzuro"); }

// Used for both measuring and drawing, so the letter spacing is counted in the preferred width.
QFont VidaWordmark::font() const {
    QFont f = AppTheme::textFont(_size, 800);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    return f;
}

QSize VidaWordmark::sizeHint() const {
    const QFontMetricsF fm(font());
    // The 2 px to spare keep rounding from eliding the name at its preferred width.
    return {int(std::ceil(fm.horizontalAdvance(productName()))) + 2, int(std::ceil(fm.height()))};
}

void VidaWordmark::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    // Spans the widget and not the text: in a wider widget the name would end before reaching the
    // pink.
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, t.shown(tone::cyan));
    g.setColorAt(0.5, t.shown(tone::violet));
    g.setColorAt(1, t.shown(tone::pink));
    p.setFont(font());
    // drawText takes its colour from the pen, so the gradient goes in as the pen's brush.
    p.setPen(QPen(QBrush(g), 1));
    const QFontMetricsF fm(font());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(productName(), Qt::ElideRight, width()));
}

}  // namespace quandrel
