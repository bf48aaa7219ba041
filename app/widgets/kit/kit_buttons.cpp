/*
 * Paints the push button, the round icon button and the spinner by hand, from the look's colours
 * and a style or size given at construction. Setters store a value and ask for a repaint, and for
 * new geometry where a text or icon changes the wanted width. Painting works out colours and
 * positions afresh from that state and passes the spinner child its share. Busy runs through three
 * places: the setter disables the button and shows the spinner, painting keeps the enabled
 * colours, and an event filter brings the focus back afterwards.
 */
#include "widgets/kit/kit_buttons.h"

#include <QEnterEvent>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"

namespace quandrel {
namespace {

// Qt hands the focus on to the next control when a focused button is disabled (busy): a later
// Enter would then press that control. Once the button is enabled again it takes the focus
// back, unless the user has put it somewhere else meanwhile.
class FocusKeeper final : public QObject {
public:
    // The keeper is a child of the button it watches, so it goes when the button goes and the
    // plain pointer never outlives its target.
    explicit FocusKeeper(QWidget* button) : QObject(button), _button(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A focus lost by Tab or a click leaves while the button is still enabled; only a loss
        // caused by disabling arrives with the button already disabled.
        if (event->type() == QEvent::FocusOut && !_button->isEnabled()) {
            _handedOver = true;
            // Qt has moved the focus by the time FocusOut arrives, so this is the receiver, or
            // null if no widget took it.
            _handedTo = QApplication::focusWidget();
        } else if (event->type() == QEvent::FocusIn) {
            _handedOver = false;
        } else if (event->type() == QEvent::EnabledChange && _button->isEnabled() && _handedOver) {
            _handedOver = false;
            // The focus is taken back only if it still sits where it was handed. If the receiver
            // has been deleted and nothing has the focus, both sides are null and match too.
            if (QApplication::focusWidget() == _handedTo.data() && _button->isVisible()) {
                _button->setFocus(Qt::OtherFocusReason);
            }
        }
        // The keeper only watches: false lets the button handle the event itself.
        return false;
    }

private:
    QWidget* _button;
    bool _handedOver = false;
    QPointer<QWidget> _handedTo;
};

}  // namespace

// The pen is centred on the path, so half the ring's width falls outside the shape: callers inset
// the shape by at least that much. The painter's state is restored for what they draw next.
void paintFocusRing(QPainter& p, const QPainterPath& shape) {
    const AppTheme& t = AppTheme::current();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(t.role(t.focusRing), style::focusRing.width));
    p.drawPath(shape);
    p.restore();
}

Spinner::Spinner(qreal size, qreal lineWidth, QWidget* parent)
    : QWidget(parent), _size(size), _lineWidth(lineWidth), _timer(new QTimer(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
    // A step of 8 degrees every 16 ms makes a turn in 45 steps, about 720 ms. The timer is not
    // started here but by showEvent, so a hidden spinner causes no repaints.
    _timer->setInterval(16);
    connect(_timer, &QTimer::timeout, this, [this] {
        _angle = (_angle + 8) % 360;
        update();
    });
}

// Without a colour the arc takes the look's primary colour, looked up at each paint.
void Spinner::setColor(std::optional<QColor> color) {
    _color = color;
    update();
}

QSize Spinner::sizeHint() const { return {qCeil(_size), qCeil(_size)}; }

void Spinner::showEvent(QShowEvent*) { _timer->start(); }
void Spinner::hideEvent(QHideEvent*) { _timer->stop(); }

void Spinner::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QColor c = _color.value_or(AppTheme::current().role(AppTheme::current().primary));
    QPen pen(c, _lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const qreal inset = _lineWidth / 2 + 0.5;
    const QRectF box(inset, inset, _size - 2 * inset, _size - 2 * inset);
    // Qt counts angles in sixteenths of a degree, counterclockwise: the minus turns the arc
    // clockwise, and 270 leaves a quarter open.
    p.drawArc(box, -_angle * 16, 270 * 16);
}

// Delegates with an empty string and then stores the pair, which is what lets retranslate pick the
// text again. The string constructor leaves the pair unset, so its text stays through a language
// change.
KitButton::KitButton(ButtonKind kind, Text text, QWidget* parent, const ButtonStyle& st)
    : KitButton(kind, QString(), parent, st) {
    setText(text);
}

KitButton::KitButton(ButtonKind kind, const QString& text, QWidget* parent, const ButtonStyle& st)
    : Hovered(parent), _st(st), _kind(kind), _spinner(new Spinner(st.spinnerSize, st.spinnerLine, this)) {
    // Hidden explicitly, or the spinner would appear together with the button as its other
    // children do.
    _spinner->hide();
    new FocusKeeper(this);
    setCursor(Qt::PointingHandCursor);
    setFont(AppTheme::textFont(_st.fontSize, _st.fontWeight));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (!text.isEmpty()) QPushButton::setText(text);
}

void KitButton::setText(Text text) {
    _text = text;
    retranslate();
}

void KitButton::setPlainText(const QString& text) {
    // The pair has to go, or the next language change would write its text over this one.
    _text.reset();
    QPushButton::setText(text);
    updateGeometry();
}

void KitButton::setIconName(const QString& iconName) {
    _iconName = iconName;
    updateGeometry();
    update();
}

void KitButton::setKind(ButtonKind kind) {
    _kind = kind;
    update();
}

// The flags are set before setEnabled, as the colours tell a busy button from a plainly disabled
// one by them. Leaving busy enables the button, whatever it was before.
void KitButton::setBusy(bool busy, bool keepText) {
    _busy = busy;
    _keepText = keepText;
    setEnabled(!busy);
    _spinner->setVisible(busy);
    update();
}

void KitButton::setAccent(std::optional<QColor> accent) {
    _accent = accent;
    update();
}

void KitButton::retranslate() {
    if (_text) QPushButton::setText(tx(*_text));
    updateGeometry();
}

void KitButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QPushButton::changeEvent(event);
}

void KitButton::setOnDarkSurface(bool onDark) {
    _onDark = onDark;
    update();
}

const AppTheme& KitButton::theme() const { return _onDark ? AppTheme::dark() : AppTheme::current(); }

QColor KitButton::accentColor() const {
    const AppTheme& t = theme();
    return t.role(_accent.value_or(t.primary));
}

QColor KitButton::labelColor() const {
    const AppTheme& t = theme();
    // A busy button is disabled for Qt but keeps its full colours; only one disabled for another
    // reason fades.
    if (!isEnabled() && !_busy) return withOpacity(t.onSurface, 0.38);
    const QColor accent = accentColor();
    if (_kind == ButtonKind::filled || _kind == ButtonKind::raised)
        return accent.lightnessF() > 0.55 ? QColor::fromRgba(tone::onBright) : QColor(Qt::white);
    // Text drawn in the accent on the page itself must read there: darkened on the light look.
    return t.shown(accent);
}

QColor KitButton::outlineColor() const {
    const AppTheme& t = theme();
    if (_kind != ButtonKind::outlined) return Qt::transparent;
    if (!isEnabled() && !_busy) return withOpacity(t.onSurface, 0.12);
    return withOpacity(t.shown(accentColor()), 0.7);
}

QSize KitButton::sizeHint() const {
    // Rounded up with the same spare pixel as in paintEvent: an advance of 80.4 counts as 82.
    // Change both together, or a button at its hinted size may cut its text.
    int w = qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 1 +
            (_kind == ButtonKind::text ? _st.textPadding : _st.padding);
    if (!_iconName.isEmpty()) w += _st.iconSize + _st.iconGap;
    return {w, _kind == ButtonKind::text ? _st.textHeight : _st.height};
}

// A layout may squeeze the button down to the style's least width; the text is then elided.
QSize KitButton::minimumSizeHint() const { return {_st.minWidth, sizeHint().height()}; }

void KitButton::paintEvent(QPaintEvent*) {
    const AppTheme& t = theme();
    SmoothPainter p(this);
    const QRectF r = QRectF(rect()).adjusted(_st.inset, _st.inset, -_st.inset, -_st.inset);
    const bool focused = hasFocus() && focusPolicy() != Qt::NoFocus;
    const FocusRingStyle& ring = style::focusRing;
    QPainterPath outline;
    // The ring's path lies half its width inside the edge, with the radius reduced alike, so the
    // stroke ends at the edge.
    outline.addRoundedRect(r.adjusted(ring.width / 2, ring.width / 2, -ring.width / 2, -ring.width / 2),
                           _st.radius - ring.width / 2, _st.radius - ring.width / 2);
    // A focused button draws its ring at the edge and its body inside a gap, so the ring reads
    // against the page and the fill alike.
    const qreal in = focused ? ring.width + ring.gap : 0;
    QPainterPath shape;
    shape.addRoundedRect(r.adjusted(in, in, -in, -in), std::max<qreal>(0, _st.radius - in),
                         std::max<qreal>(0, _st.radius - in));
    const QColor accent = accentColor();
    const bool enabled = isEnabled() || _busy;
    QColor fg;
    switch (_kind) {
        case ButtonKind::filled:
        case ButtonKind::raised: {
            QColor fill = enabled ? accent : withOpacity(t.onSurface, 0.12);
            // Hover asks isEnabled rather than the busy-tolerant flag: a busy button does not
            // light up.
            if (hovered() && isEnabled()) fill = fill.lighter(110);
            if (_kind == ButtonKind::raised && enabled) {
                // The shadow is the body's shape 2 px lower and must be painted before the fill,
                // which covers all but its lower rim.
                p.fillPath(shape.translated(0, 2), withOpacity(QColor(Qt::black), t.isDark ? 0.35 : 0.12));
            }
            p.fillPath(shape, fill);
            // Judged by the fill as painted, so a hover that lightens it past 0.55 can change the
            // label's colour; labelColor gives the one at rest.
            fg = enabled ? (fill.lightnessF() > 0.55 ? QColor::fromRgba(tone::onBright) : QColor(Qt::white))
                         : withOpacity(t.onSurface, 0.38);
            break;
        }
        case ButtonKind::outlined: {
            if (hovered() && isEnabled()) p.fillPath(shape, withOpacity(accent, 0.08));
            p.setPen(QPen(outlineColor(), 1));
            p.drawPath(shape);
            fg = labelColor();
            break;
        }
        case ButtonKind::text:
            if (hovered() && isEnabled()) p.fillPath(shape, withOpacity(accent, 0.08));
            fg = labelColor();
            break;
    }
    if (focused) paintFocusRing(p, outline);
    // Set during painting because the foreground is known only now, with kind, state and hover
    // settled.
    _spinner->setColor(fg);
    const QFontMetrics fm(font());
    const bool showText = !_busy || _keepText;
    const bool showIcon = !_iconName.isEmpty() && !_busy;
    // whole-pixel widths round down: one spare pixel keeps a fitting text from being elided
    const int fullW = qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 1;
    const int spin = qCeil(_st.spinnerSize);
    const int gap = _st.iconGap;
    // With the text kept, the spinner gets a slot as wide as an icon, even on a button that has
    // none; without the text the slot is the spinner's own width.
    const int leadW = (_busy && _keepText) || showIcon ? _st.iconSize : (_busy ? spin : 0);
    // With a text of 82, a width of 100, padding 24, a lead of 18 and a gap of 8, 50 px are left
    // and the text is elided. The outer max keeps a very narrow button from a negative width.
    const int textW = showText ? std::max(0, std::min(fullW, width() - _st.textPadding - (leadW ? leadW + gap : 0))) : 0;
    int contentW = textW;
    if (leadW && showText) contentW += leadW + gap;
    else if (leadW) contentW = leadW;
    // Lead, gap and text are centred as one block, not the text alone.
    int x = (width() - contentW) / 2;
    const int cy = height() / 2;
    if (_busy) {
        // The spinner is centred in its slot; the offset is 0 when it stands alone.
        _spinner->move(x + (leadW - spin) / 2, cy - spin / 2);
        x += leadW + gap;
    } else if (showIcon) {
        paintIcon(p, QRectF(x, cy - _st.iconSize / 2.0, _st.iconSize, _st.iconSize), _iconName, fg);
        x += _st.iconSize + gap;
    }
    if (showText) {
        p.setPen(fg);
        p.setFont(font());
        // Elide only a text that really does not fit: at its exact advance elidedText can
        // still cut the last letters by rounding.
        const bool fits = fullW <= textW;
        p.drawText(QRect(x, 0, textW + (fits ? 2 : 0), height()), Qt::AlignVCenter | Qt::AlignLeft,
                   fits ? text() : fm.elidedText(text(), Qt::ElideRight, textW));
    }
}

IconButton::IconButton(const QString& iconName, Text tooltip, QWidget* parent, const IconButtonStyle& st)
    : Hovered(parent), _st(st), _iconName(iconName), _tooltip(tooltip) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(tx(_tooltip));
    // The button shows no text, so the tooltip is also the name assistive tools read; changeEvent
    // renews both.
    setAccessibleName(tx(_tooltip));
    setAutoRaise(true);
    new FocusKeeper(this);
}

void IconButton::setIconName(const QString& iconName) {
    _iconName = iconName;
    update();
}

void IconButton::setColor(std::optional<QColor> color) {
    _color = color;
    update();
}

QSize IconButton::sizeHint() const { return {_st.size, _st.size}; }

void IconButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        setToolTip(tx(_tooltip));
        setAccessibleName(tx(_tooltip));
    }
    QToolButton::changeEvent(event);
}

void IconButton::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    const QColor c = isEnabled() ? t.role(_color.value_or(t.onSurface)) : withOpacity(t.onSurface, 0.38);
    if ((hovered() || isDown()) && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(t.onSurface, isDown() ? 0.14 : 0.08));
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    const qreal s = _st.iconSize;
    paintIcon(p, QRectF((width() - s) / 2, (height() - s) / 2, s, s), _iconName, c);
    if (hasFocus()) {
        const qreal w = style::focusRing.width;
        QPainterPath ring;
        // The ring's centre line lies half its width plus 1 px inside, so its outer edge stays 1
        // px clear of the widget's edge.
        ring.addEllipse(QRectF(rect()).adjusted(w / 2 + 1, w / 2 + 1, -w / 2 - 1, -w / 2 - 1));
        paintFocusRing(p, ring);
    }
}

}  // namespace quandrel
