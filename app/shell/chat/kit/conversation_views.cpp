/*
 * Draws the small parts of a conversation (pills, verdict and copy marks, typed and folded text,
 * the waiting line, the pill strip, two switches) and turns pointer input on them into callbacks
 * given at construction. Sizes come from ChatScale::of(widget), so they depend on where a widget
 * stands: they are looked up while measuring and painting, or resolved again on show where they
 * are stored. Measuring and painting share the same fonts, line steps and insets, and have to stay
 * in step or text no longer fits its box. The pill strip also steers its pills, widening their
 * minimum and cancelling a press once a drag starts. Animations and timers only change a small
 * piece of state and repaint from it.
 */
#include "shell/chat/kit/conversation_views.h"

#include "shell/chat/kit/drag_scroll.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/notices.h"
#include "platform/paced_animation.h"
#include "shell/cards/chat_scale.h"
#include "shell/chat/kit/answer_lines.h"
#include "shell/router/long_message.h"
#include "theme/app_theme.h"
#include "theme/conversation_views_style.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/scenery/motion_scope.h"
#include "widgets/kit/scroll_setups.h"

namespace quandrel {
namespace {

// The shared style of these views, fetched at each use instead of being copied into the widgets.
const ConversationViewsStyle& cv() { return style::conversationViews; }

// A tappable icon of the conversation's marks: icon inside its inset, a round ink under the
// pointer, a tooltip after a rest.
class ConversationMarkIcon final : public Hovered<QWidget> {
public:
    // Sizes as (handheld, other) pairs, taken from the scale of the place once it is shown.
    ConversationMarkIcon(QString icon, ScaledSize size, ScaledSize inset, ScaledSize ink, QWidget* parent = nullptr)
        : Hovered(parent), _icon(std::move(icon)), _sizes(size), _insets(inset), _inks(ink) {
        // A first size for layouts that ask before the widget is shown. The parent given here may
        // not be the final place, so showEvent resolves again.
        resolve();
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }
    void setIcon(const QString& icon) {
        _icon = icon;
        update();
    }
    void setColor(QColor color) {
        _color = color;
        update();
    }
    [[nodiscard]] QColor color() const { return _color; }
    [[nodiscard]] const QString& icon() const { return _icon; }
    // An empty function turns the mark into a plain picture: the arrow cursor comes back,
    // paintEvent draws no hover ink and tap() does nothing.
    void setOnTap(std::function<void()> onTap) {
        _onTap = std::move(onTap);
        setCursor(_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    void tap() {
        if (_onTap) _onTap();
    }

    // Icon plus inset on both sides, rounded up so fractional sizes are not cut: 15 with an inset
    // of 4.25 gives 23.5, so 24. resolve() fixes the widget to the same side, and the two formulas
    // must stay alike.
    [[nodiscard]] QSize sizeHint() const override {
        const int side = int(std::ceil(_size + 2 * _inset));
        return {side, side};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent*) override { resolve(); }
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        if (hovered() && _onTap) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(cv().markHoverInk));
            // The ink is a radius, not a diameter. It is capped at half the width so the circle is
            // not clipped at the widget's edge.
            const qreal r = std::min<qreal>(_ink, width() / 2.0);
            p.drawEllipse(QRectF(rect()).center(), r, r);
        }
        paintIcon(p, QRectF(_inset, _inset, _size, _size), _icon, _color);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The tap counts on release and only inside the mark, so sliding off before letting go
        // takes it back.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) tap();
    }

private:
    // Turns the (handheld, other) pairs into the sizes paintEvent uses. It needs the widget's
    // place in the tree to tell which half of each pair applies.
    void resolve() {
        const ChatScale scale = ChatScale::of(this);
        _size = scale.pick(_sizes);
        _inset = scale.pick(_insets);
        _ink = scale.pick(_inks);
        const int side = int(std::ceil(_size + 2 * _inset));
        // The check spares the parent a new layout pass when showing the mark again changes
        // nothing.
        if (size() != QSize(side, side)) setFixedSize(side, side);
    }
    QString _icon;
    ScaledSize _sizes, _insets, _inks;
    qreal _size = 0, _inset = 0, _ink = 0;
    QColor _color = QColor::fromRgba(style::conversationViews.dim);
    std::function<void()> _onTap;
};

// A label that reports a tap.
class ConversationTapLabel final : public QLabel {
public:
    ConversationTapLabel(const QString& text, std::function<void()> onTap, QWidget* parent = nullptr)
        : QLabel(text, parent), _onTap(std::move(onTap)) {
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap) _onTap();
    }

private:
    std::function<void()> _onTap;
};

QHBoxLayout* compactRow(QWidget* owner) {
    auto* row = flushRow(owner, 0);
    return row;
}

}  // namespace

// ---- AskPill ----

AskPill::AskPill(const QString& text, AskPillOptions options, QWidget* parent)
    : Hovered(parent), _text(text), _options(std::move(options)) {
    setAttribute(Qt::WA_Hover);
    setCursor(_options.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setSizePolicy(_options.wide ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The hold timer exists only for a pill that can be forgotten, so a null _longPress elsewhere
    // means that holding does nothing.
    if (_options.onForget) {
        setToolTip(QStringLiteral("Удерживайте или правый клик — забыть"));
        DelayedTip::attach(this, cv().forgetTipMs);
        OwnRightClick::mark(this);
        _longPress = new QTimer(this);
        _longPress->setSingleShot(true);
        _longPress->setInterval(500);
        connect(_longPress, &QTimer::timeout, this, [this] {
            // Set before the callback so that the release ending this hold is not taken as a tap
            // as well.
            _longPressed = true;
            if (_options.onForget) _options.onForget();
            Q_EMIT forgotten();
        });
    }
    setAccessibleName(text);
}

// Danger wins over primary when both are set. The hover lift applies only to the plain fill, and
// only to a pill that reacts to a tap.
QColor AskPill::fill() const {
    if (_options.danger) return QColor::fromRgba(cv().bad);
    if (_options.primary) return QColor::fromRgba(cv().accent);
    return withOpacity(QColor::fromRgba(cv().wash), cv().pillFill + (hovered() && _options.onTap ? 0.04 : 0));
}

QColor AskPill::textColor() const {
    return QColor::fromRgba(_options.primary || _options.danger ? cv().ink : cv().light);
}

// An icon decides the left inset even on a wide pill, while the right one depends on wide alone.
// The sides may therefore differ, and text has to be placed through textRect(), not centred in the
// whole pill.
QMargins AskPill::insets() const {
    const ChatScale scale = ChatScale::of(this);
    const int left = !_options.icon.isEmpty() ? cv().pillLeftIcon : _options.wide ? cv().pillSideWide : cv().pillSide;
    const int right = _options.wide ? cv().pillSideWide : cv().pillSide;
    return {left, int(std::lround(scale.pick(cv().pillPadTop))), right, int(std::lround(scale.pillPadV()))};
}

// An unbounded pill reports its full hint width as its minimum. PillRow relies on this: its pills
// keep their width and the strip scrolls instead of squeezing them.
void AskPill::setUnbounded(bool unbounded) {
    _unbounded = unbounded;
    updateGeometry();
}

// Called when a drag begins under a held button. It stops the hold timer and borrows the
// long-press flag; the next press clears the flag, so only the current gesture is lost.
void AskPill::cancelPress() {
    if (_longPress) _longPress->stop();
    _longPressed = true;  // the release that ends the drag does not tap
}

QFont AskPill::textFont() const { return AppTheme::textFont(ChatScale::of(this).pick(cv().pillText), 700); }

int AskPill::textFlags() const { return _options.wide ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter); }

namespace {
// Used for width, height and painting alike, so the room kept for the icon matches what is drawn.
qreal pillIconSide(const QWidget* pill) { return ChatScale::of(pill).pick(style::conversationViews.pillIcon); }
}  // namespace

// Height of the content without the vertical insets, which callers add. A wide pill wraps to at
// most pillWideLines lines and uses the style's line height; others have one line at the font's
// own height. Two lines with a step of 18.2 come to 36.4, so 37. The icon and, on a handheld, a
// minimum height can raise the result further.
int AskPill::textHeight(int textWidth) const {
    const QFont f = textFont();
    const QFontMetricsF fm(f);
    const int lines = _options.wide ? int(ClampedText::clampLines(_text, f, std::max(1, textWidth), cv().pillWideLines).size())
                                    : 1;
    const qreal step = _options.wide ? f.pixelSize() * cv().pillWideLineHeight : fm.height();
    int h = int(std::ceil(std::max(1, lines) * std::max<qreal>(step, 1)));
    if (!_options.icon.isEmpty()) h = std::max(h, int(std::ceil(pillIconSide(this))));
    if (ChatScale::of(this).handheld) h = std::max(h, cv().pillMinHandheld);
    return h;
}

QSize AskPill::sizeHint() const {
    const QMargins m = insets();
    const QFontMetricsF fm(textFont());
    int textW = int(std::ceil(fm.horizontalAdvance(_text)));
    // Caps the wish of a long text. The height below is measured at the capped width, so a wide
    // pill already counts the lines it wraps to there.
    textW = std::min(textW, cv().pillUnboundedText);
    int w = m.left() + m.right() + textW;
    if (!_options.icon.isEmpty()) w += int(std::ceil(pillIconSide(this))) + cv().pillIconGap;
    return {w, m.top() + m.bottom() + textHeight(textW)};
}

QSize AskPill::minimumSizeHint() const {
    const QMargins m = insets();
    const int icon = _options.icon.isEmpty() ? 0 : int(std::ceil(pillIconSide(this))) + cv().pillIconGap;
    // A bounded pill may shrink until 24 pixels remain for its text, beyond which paintEvent would
    // have little left to clamp. The height is then taken for that same narrow width.
    const int w = _unbounded ? sizeHint().width() : m.left() + m.right() + icon + 24;
    return {w, heightForWidth(w)};
}

// The area left for text after insets and icon, never below one pixel either way, so that
// clampLines gets a usable width even while a layout squeezes the pill.
QRect AskPill::textRect(int width, int height) const {
    const QMargins m = insets();
    int left = m.left();
    if (!_options.icon.isEmpty()) left += int(std::ceil(pillIconSide(this))) + cv().pillIconGap;
    return {left, m.top(), std::max(1, width - left - m.right()), std::max(1, height - m.top() - m.bottom())};
}

int AskPill::heightForWidth(int w) const {
    const QMargins m = insets();
    // Only the width of the rectangle is read, so the height of 100 passed in has no effect on the
    // result.
    return m.top() + m.bottom() + textHeight(textRect(w, 100).width());
}

void AskPill::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QRectF box = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(fill());
    // A radius of half the height makes the ends full semicircles.
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QRect tr = textRect(width(), height());
    if (!_options.icon.isEmpty()) {
        const qreal side = pillIconSide(this);
        paintIcon(p, QRectF(insets().left(), (height() - side) / 2, side, side), _options.icon,
                  QColor::fromRgba(cv().dim));
    }
    const QFont f = textFont();
    p.setFont(f);
    p.setPen(textColor());
    const int maxLines = _options.wide ? cv().pillWideLines : 1;
    // Wraps at the width heightForWidth() measured with and under the same line limit, so the
    // number of lines agrees with the height the layout gave.
    const QStringList lines = ClampedText::clampLines(_text, f, tr.width(), maxLines);
    const QFontMetricsF fm(f);
    const qreal step = _options.wide ? f.pixelSize() * cv().pillWideLineHeight : fm.height();
    const qreal blockH = lines.size() * step;
    // Centres the block of lines in the text area. When the handheld minimum or the icon made the
    // pill taller than its text, the spare height is split above and below.
    qreal y = tr.top() + (tr.height() - blockH) / 2;
    for (const QString& line : lines) {
        p.drawText(QRectF(tr.left(), y, tr.width(), step), textFlags(), line);
        y += step;
    }
}

void AskPill::mousePressEvent(QMouseEvent* e) {
    // Every new press starts clean, which also clears the mark left by cancelPress() or by an
    // earlier hold.
    _longPressed = false;
    if (e->button() == Qt::LeftButton && _longPress) _longPress->start();
    e->accept();
}

void AskPill::mouseReleaseEvent(QMouseEvent* e) {
    // The timer stops before any early return, so a press let go early cannot turn into a forget
    // afterwards.
    if (_longPress) _longPress->stop();
    if (e->button() != Qt::LeftButton || _longPressed || !rect().contains(e->position().toPoint())) return;
    if (!_options.onTap) return;  // shown, but does not react
    // The callback runs before the signal, so listeners of tapped() see whatever state it has
    // already changed.
    _options.onTap();
    Q_EMIT tapped();
}

void AskPill::contextMenuEvent(QContextMenuEvent* e) {
    if (!_options.onForget) {
        // Without a forget action the event is left for the parent, which may have a menu of its
        // own.
        e->ignore();
        return;
    }
    e->accept();
    _options.onForget();
    Q_EMIT forgotten();
}

void AskPill::leaveEvent(QEvent* e) {
    // Drops a hold that is still counting when the pointer goes; a hold that already fired keeps
    // its flag.
    if (_longPress) _longPress->stop();
    Hovered::leaveEvent(e);
}

// ---- Thumbs ----

Thumbs::Thumbs(std::optional<bool> value, std::function<void(bool)> onChoose, QWidget* parent)
    : QWidget(parent), _value(value), _onChoose(std::move(onChoose)) {
    auto* row = compactRow(this);
    for (const bool good : {true, false}) {
        // Compares an optional with a bool: an empty _value equals neither side, so without a
        // verdict both marks take their outline icon.
        const bool chosen = _value == good;
        const QString icon = good ? (chosen ? QStringLiteral("thumb_up") : QStringLiteral("thumb_up_off_alt"))
                                  : (chosen ? QStringLiteral("thumb_down") : QStringLiteral("thumb_down_off_alt"));
        auto* mark = new ConversationMarkIcon(icon, style::chatScale.markIcon, style::chatScale.markPad, cv().markInk, this);
        mark->setObjectName(good ? QStringLiteral("thumb-good") : QStringLiteral("thumb-bad"));
        mark->setColor(colorOf(good));
        mark->setToolTip(good ? QStringLiteral("Хороший ответ") : QStringLiteral("Плохой ответ"));
        DelayedTip::attach(mark, cv().markTipMs);
        // Tests whether a verdict is present, not whether it is good: a stored false (a bad
        // answer) also leaves both marks without a handler.
        if (!_value) mark->setOnTap([this, good] { choose(good); });
        row->addWidget(mark);
        (good ? _good : _bad) = mark;
    }
}

// The chosen thumb takes its verdict colour and the other fades. With no verdict both stay in the
// dim colour at full opacity.
QColor Thumbs::colorOf(bool good) const {
    if (_value == good) return QColor::fromRgba(good ? cv().good : cv().bad);
    return withOpacity(QColor::fromRgba(cv().dim), _value ? cv().otherChosenOpacity : 1.0);
}

QWidget* Thumbs::button(bool good) const { return good ? _good : _bad; }

// Passes the choice on and does not touch _value itself; icons and colours stay as the constructor
// set them.
void Thumbs::choose(bool good) {
    // One verdict per answer: once given, neither thumb reacts.
    if (_value) return;
    if (_onChoose) _onChoose(good);
}

// ---- CopyButton ----

CopyButton::CopyButton(QString text, QWidget* parent) : QWidget(parent), _text(std::move(text)) {
    auto* row = compactRow(this);
    auto* mark = new ConversationMarkIcon(QStringLiteral("content_copy"), style::chatScale.markIcon,
                                          style::chatScale.markPad, cv().markInk, this);
    mark->setObjectName(QStringLiteral("copy-mark"));
    mark->setToolTip(QStringLiteral("Копировать"));
    DelayedTip::attach(mark, cv().markTipMs);
    mark->setOnTap([this] { copy(); });
    row->addWidget(mark);
}

void CopyButton::copy() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    bool copied = false;
    if (clipboard) {
        clipboard->setText(_text);
        // Reads the clipboard back, since setText() returns no result. A missing clipboard or a
        // differing text leads to the failure notice.
        copied = clipboard->text() == _text;
    }
    Notices::hide();
    Notices::show(copied ? QStringLiteral("Скопировано") : QStringLiteral("Не получилось скопировать"), std::nullopt,
                  cv().copyNoticeMs);
}

// Fixed at zero by zero, so it takes no room in a row.
SpeakButton::SpeakButton(QWidget* parent) : QWidget(parent) { setFixedSize(0, 0); }

// ---- TypeIn ----

TypeIn::TypeIn(const QString& text, QFont font, QColor color, QWidget* parent)
    : QWidget(parent), _text(text), _font(std::move(font)), _color(color) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    start();
}

void TypeIn::setText(const QString& text) {
    // The same text does not type again.
    if (text == _text) return;
    _text = text;
    updateGeometry();
    start();
}

// Time grows with the length in UTF-16 units, held between the two limits: a very short text still
// visibly types and a long one does not keep the reader waiting.
int TypeIn::durationMsFor(const QString& text) {
    return std::clamp(cv().typeMsPerChar * int(text.size()), cv().typeMinMs, cv().typeMaxMs);
}

// How many of the units are visible at progress t. The easing is fast at first and slow at the
// end: for 40 units, t = 0.1 shows 11 and t = 0.5 already shows 35. From t = 1 the full length is
// returned without rounding.
int TypeIn::shownLength(int length, qreal t) {
    if (t >= 1) return length;
    const qreal eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(std::clamp(t, 0.0, 1.0));
    return std::clamp(int(std::lround(length * eased)), 0, length);
}

// Anything but a running animation yields the whole text, so stopping it is enough to finish the
// typing at once.
QString TypeIn::shown() const {
    if (!_anim || !_anim->isRunning()) return _text;
    int n = shownLength(int(_text.size()), _anim->value());
    // Never half a surrogate pair.
    if (n > 0 && n < _text.size() && _text.at(n - 1).isHighSurrogate()) --n;
    return _text.left(n);
}

void TypeIn::start() {
    // With empty text or where motion is off, the text appears whole. A run still going for the
    // previous text is stopped first, or shown() would go on cutting the new one.
    if (_text.isEmpty() || !PacedLoop::mayMove() || motionReducedAt(this)) {
        if (_anim) _anim->stop();
        update();
        return;
    }
    if (!_anim) {
        _anim = new PacedAnimation(durationMsFor(_text), this);
        connect(_anim, &PacedAnimation::tick, this, qOverload<>(&QWidget::update));
    } else {
        // One animation serves every text: it gets the new duration and then restarts from zero,
        // so the tick connection is made once.
        _anim->setDurationMs(durationMsFor(_text));
    }
    _anim->forward(0);
    update();
}

void TypeIn::setLineHeight(qreal lineHeight) {
    _lineHeight = lineHeight;
    updateGeometry();
}

QSize TypeIn::sizeHint() const {
    const QFontMetricsF fm(_font);
    const int w = int(std::ceil(fm.horizontalAdvance(_text)));
    return {w, heightForWidth(w)};
}

int TypeIn::heightForWidth(int w) const {
    // Laid out for the whole text, so the row does not jump while it types.
    const int lines = int(std::max<qsizetype>(1, ClampedText::clampLines(_text, _font, std::max(1, w), 1 << 16).size()));
    return int(std::ceil(lines * _font.pixelSize() * _lineHeight));
}

void TypeIn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(_font);
    p.setPen(_color);
    const qreal step = _font.pixelSize() * _lineHeight;
    qreal y = 0;
    // Only the visible part is broken into lines, within the height kept for the full text. Unused
    // lines stay blank below until the typing reaches them.
    for (const QString& line : ClampedText::clampLines(shown(), _font, std::max(1, width()), 1 << 16)) {
        p.drawText(QRectF(0, y, width(), step), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += step;
    }
}

// ---- ThinkingDots ----

ThinkingDots::ThinkingDots(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
    _loop = new PacedLoop(this, cv().dotsPeriodMs, cv().dotsRest, [this](qreal t) {
        _t = t;
        update();
    });
}

// Brightness of dot i at loop position t. Each dot starts its third of the loop at 1, fades to
// 0.625 and waits there for its next turn. At t = 0.5 dot 1 has m = 0.5 and so 0.8125, while dots
// 0 and 2 are clamped to m = 1 and so 0.625.
qreal ThinkingDots::opacityOf(int i, qreal t) {
    qreal m = std::fmod(3 * t - i, 3.0);
    // fmod keeps the sign of its first argument, so a dot whose turn is still ahead is moved into
    // 0…3: dot 2 at t = 0 goes from -2 to 1.
    if (m < 0) m += 3;
    m = std::clamp(m, 0.0, 1.0);
    return 0.25 + 0.75 * (0.5 + 0.5 * (1 - m));
}

// Three equal cells, each a dot with its side gaps. paintEvent steps by the same cell width, so a
// change here has to be made there too.
QSize ThinkingDots::sizeHint() const {
    const qreal w = 3 * (cv().dot + 2 * cv().dotSide);
    const qreal h = cv().dot + 2 * cv().dotAbove;
    return {int(std::ceil(w)), int(std::ceil(h))};
}

void ThinkingDots::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    const qreal step = cv().dot + 2 * cv().dotSide;
    for (int i = 0; i < 3; ++i) {
        p.setBrush(withOpacity(QColor::fromRgba(cv().accent), opacityOf(i, _t)));
        p.drawEllipse(QRectF(i * step + cv().dotSide, cv().dotAbove, cv().dot, cv().dot));
    }
}

// ---- Thinking ----

Thinking::Thinking(QDateTime startedAt, bool model, Now now, QWidget* parent)
    : QWidget(parent), _startedAt(std::move(startedAt)), _model(model), _now(std::move(now)) {
    // The clock can be passed in; without one the current UTC time is used. msecsTo() compares
    // instants, so the time zone of _startedAt does not matter.
    if (!_now) _now = [] { return QDateTime::currentDateTimeUtc(); };
    auto* row = compactRow(this);
    _dots = new ThinkingDots(this);
    row->addWidget(_dots, 0, Qt::AlignVCenter);
    _words = new QLabel(this);
    _words->setTextFormat(Qt::PlainText);
    // The gap goes with the words: the dots alone stand without it.
    _words->setContentsMargins(cv().thinkingGap, 0, 0, 0);
    QPalette pal = _words->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(cv().dim));
    _words->setPalette(pal);
    row->addWidget(_words, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // A start that lies ahead of the clock counts as zero time gone instead of a negative one.
    _goneMs = std::max<qint64>(0, _startedAt.msecsTo(_now()));
    redraw();
}

// Empty when thinkingLine() has nothing to say for this moment; redraw() then hides the label
// along with its gap.
QString Thinking::words() const {
    return thinkingLine(std::chrono::milliseconds(_goneMs), _model).value_or(QString());
}

// Timers live only while the widget is shown. Each show reads the clock again, so time spent
// hidden still counts.
void Thinking::showEvent(QShowEvent*) { arm(); }

void Thinking::hideEvent(QHideEvent*) { disarm(); }

// Brings the line up to date and sets one timer for each threshold still ahead. With 5000 ms gone,
// a threshold of 8000 gets a delay of 3000, and one of 5000 is skipped because the redraw just
// done covers it. The leading disarm() keeps a repeated show from doubling the timers.
void Thinking::arm() {
    disarm();
    _goneMs = std::max<qint64>(0, _startedAt.msecsTo(_now()));
    redraw();
    for (const int threshold : kThresholdsMs) {
        if (threshold <= _goneMs) continue;
        const int delay = int(threshold - _goneMs);
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, threshold, timer] {
            _timers.removeOne(timer);
            // _delays mirrors _timers, so it is rebuilt from those still waiting. interval() is
            // the full delay each was started with, not the time it has left.
            _delays.clear();
            for (QTimer* t : std::as_const(_timers)) _delays.append(t->interval());
            // The timer is still inside its own timeout signal here, so it may only be deleted
            // later.
            timer->deleteLater();
            reach(threshold);
        });
        timer->start(delay);
        _timers.append(timer);
        _delays.append(delay);
    }
}

void Thinking::disarm() {
    for (QTimer* t : std::as_const(_timers)) {
        // Stopped at once because deleteLater() waits for the event loop, and a timeout must not
        // come in between.
        t->stop();
        t->deleteLater();
    }
    _timers.clear();
    _delays.clear();
}

void Thinking::reach(qint64 thresholdMs) {
    // Takes the threshold itself instead of the clock, so a timer that fires a little early still
    // reaches its line. The maximum keeps the time from running backwards.
    _goneMs = std::max(_goneMs, thresholdMs);
    redraw();
}

void Thinking::redraw() {
    // The font is looked up on each redraw because the scale can differ once the widget stands in
    // its place; it is set only when it changed.
    QFont f = AppTheme::textFont(ChatScale::of(this).pick(cv().thinkingText));
    f.setItalic(true);
    if (_words->font() != f) _words->setFont(f);
    const QString w = words();
    _words->setText(w);
    _words->setVisible(!w.isEmpty());
}

// ---- FoldedText ----

FoldedText::FoldedText(const QString& text, QFont font, QColor color, QWidget* parent) : QWidget(parent) {
    auto* column = flushColumn(this, 0);
    const auto colorFn = [color] { return color; };
    const bool folds = foldsInThread(text);
    // A text that need not fold uses this one view with a limit of 1 << 20 lines, in effect none.
    // A folding text gets a second, unlimited view, and apply() switches between the two.
    _folded = new ClampedText(text, font, colorFn, folds ? cv().foldedLines : (1 << 20), this);
    column->addWidget(_folded);
    // Stops before the toggle is made; toggle(), apply() and toggleText() check for that and do
    // nothing or return an empty string.
    if (!folds) return;
    _whole = new ClampedText(text, font, colorFn, 1 << 20, this);
    _whole->hide();
    column->addWidget(_whole);
    column->addSpacing(cv().foldGap);
    QFont toggleFont = font;
    toggleFont.setWeight(QFont::Weight(cv().toggleWeight));
    toggleFont.setUnderline(true);
    _toggle = new ConversationTapLabel(QString(), [this] { toggle(); }, this);
    _toggle->setObjectName(QStringLiteral("fold-toggle"));
    _toggle->setFont(toggleFont);
    _toggle->setContentsMargins(0, cv().togglePad, 0, cv().togglePad);
    QPalette pal = _toggle->palette();
    pal.setColor(QPalette::WindowText, color);
    _toggle->setPalette(pal);
    column->addWidget(_toggle, 0, Qt::AlignLeft);
    apply();
}

QString FoldedText::toggleText() const { return _toggle ? _toggle->text() : QString(); }

void FoldedText::toggle() {
    if (!_toggle) return;
    _unfolded = !_unfolded;
    apply();
}

// Keeps exactly one of the two views visible and words the toggle for the opposite move. The
// constructor ends with it, which also gives the label its first text.
void FoldedText::apply() {
    if (!_toggle) return;
    _folded->setVisible(!_unfolded);
    _whole->setVisible(_unfolded);
    _toggle->setText(_unfolded ? QStringLiteral("Свернуть") : QStringLiteral("Ещё"));
}

// ---- PillRow ----

PillRow::PillRow(const QList<QWidget*>& pills, QWidget* parent) : QWidget(parent), _pills(pills) {
    auto* outer = flushColumn(this);
    _strip = new QScrollArea(this);
    asStripScroll(_strip);
    _strip->setAutoFillBackground(false);
    auto* inner = new QWidget;
    _row = compactRow(inner);
    for (QWidget* pill : _pills) {
        // Other widgets are accepted in the strip too, but only an AskPill has its minimum width
        // raised and its press cancelled by a drag.
        if (auto* ask = qobject_cast<AskPill*>(pill)) ask->setUnbounded(true);
        // Each pill sits in a cell of its own, which becomes its parent. The cell's margins carry
        // the gaps, so fit() can change them without touching the pill.
        auto* cell = new QWidget(inner);
        auto* cellLayout = compactRow(cell);
        cellLayout->addWidget(pill);
        _row->addWidget(cell);
    }
    // Takes the spare width when the pills are narrower than the strip, so they stay together on
    // the left.
    _row->addStretch(1);
    _strip->setWidget(inner);
    outer->addWidget(_strip);
    DragScrollOptions drag;
    drag.wheel = true;
    // A pill a drag started on must not fire once the pointer lifts.
    drag.started = [this] {
        for (QWidget* pill : std::as_const(_pills))
            if (auto* ask = qobject_cast<AskPill*>(pill)) ask->cancelPress();
    };
    _drag = new DragScroll(_strip, std::move(drag));
    for (QWidget* pill : std::as_const(_pills)) _drag->watch(pill);
    fit();
}

// Height and gaps follow the scale of the place, read again whenever the strip is shown or resized.
void PillRow::fit() {
    const ChatScale scale = ChatScale::of(this);
    const int h = int(std::lround(scale.pick(cv().stripHeight)));
    // Compared first because resizeEvent calls fit(): setting an unchanged height or margin again
    // would only start more layout work.
    if (height() != h || minimumHeight() != h) setFixedHeight(h);
    const int gap = int(std::lround(scale.pick(cv().stripGap)));
    // The scaled gap goes to the right of and below each pill, so the last one has it as well.
    const QMargins margins(0, cv().stripAbove, gap, gap);
    for (int i = 0; i < _row->count(); ++i) {
        QWidget* cell = _row->itemAt(i)->widget();
        // The trailing stretch is an item without a widget, hence the null check on the cell.
        if (cell && cell->layout() && cell->layout()->contentsMargins() != margins) cell->layout()->setContentsMargins(margins);
    }
}

void PillRow::showEvent(QShowEvent*) { fit(); }

void PillRow::resizeEvent(QResizeEvent*) { fit(); }

// ---- Segments ----

namespace {

class ConversationSegment final : public QWidget {
public:
    ConversationSegment(QString text, bool selected, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _text(std::move(text)), _selected(selected), _onTap(std::move(onTap)) {
        setObjectName(selected ? QStringLiteral("segment-talk") : QStringLiteral("segment-signs"));
        if (_onTap) setCursor(Qt::PointingHandCursor);
        setAccessibleName(_text);
    }
    // Hides QWidget::font(), which is not virtual, so measuring and painting use the scaled font
    // only when they call it through this class.
    [[nodiscard]] QFont font() const {
        return AppTheme::textFont(ChatScale::of(this).pick(style::conversationViews.segmentText),
                                  style::conversationViews.segmentWeight);
    }
    [[nodiscard]] const QString& text() const { return _text; }
    void tap() {
        if (_onTap) _onTap();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const auto& s = style::conversationViews;
        if (_selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(s.accent));
            p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        }
        p.setFont(font());
        p.setPen(QColor::fromRgba(_selected ? s.ink : s.dim));
        p.drawText(rect(), Qt::AlignCenter, _text);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) tap();
    }

private:
    QString _text;
    bool _selected;
    std::function<void()> _onTap;
};

}  // namespace

Segments::Segments(std::function<void()> onSigns, QWidget* parent) : QWidget(parent), _onSigns(std::move(onSigns)) {
    // The selected side gets an empty handler: it shows where the user is, keeps the default
    // cursor and ignores taps.
    _talk = new ConversationSegment(QStringLiteral("Говорить"), true, {}, this);
    _signs = new ConversationSegment(QStringLiteral("Знаки"), false, [this] {
        if (_onSigns) _onSigns();
    }, this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The window width matters only on a handheld, where it picks the wide or the narrow inset;
// elsewhere the inset is fixed.
int Segments::sideInsetFor(bool handheld, int windowWidth) {
    const auto& s = cv();
    if (!handheld) return s.segmentSideComputer;
    return windowWidth >= s.segmentWideFrom ? s.segmentSideWide : s.segmentSideNarrow;
}

int Segments::sideInset() const {
    const QWidget* w = window();
    return sideInsetFor(ChatScale::of(this).handheld, w ? w->width() : 0);
}

int Segments::boxInset() const { return isTouchScreen(this) ? cv().segmentsInsetTouch : cv().segmentsInset; }

namespace {
QSize segmentSize(const Segments* owner, QWidget* segment) {
    // Both segments are created as ConversationSegment in the constructor, which makes the cast
    // valid. It is needed to reach the scaled font() and the text.
    auto* s = static_cast<ConversationSegment*>(segment);
    const QFontMetricsF fm(s->font());
    const int side = owner->sideInset();
    const qreal padV = ChatScale::of(owner).pick(style::conversationViews.segmentPadV);
    // The touch size may raise the height, but the maximum never lets it fall below the text with
    // its padding.
    const qreal h = std::max<qreal>(fm.height() + 2 * padV, csTouchSize(owner, fm.height() + 2 * padV));
    return {int(std::ceil(fm.horizontalAdvance(s->text()) + 2 * side)), int(std::ceil(h))};
}
}  // namespace

QSize Segments::sizeHint() const {
    const QSize a = segmentSize(this, _talk), b = segmentSize(this, _signs);
    const int in = boxInset();
    // Segments of 90×32 and 70×32 with a box inset of 3 give 166×38; place() then starts the
    // second one at x = 93.
    return {a.width() + b.width() + 2 * in, std::max(a.height(), b.height()) + 2 * in};
}

void Segments::place() {
    const int in = boxInset();
    const QSize a = segmentSize(this, _talk), b = segmentSize(this, _signs);
    // Both take the greater height, so the selected fill and the two words line up.
    const int h = std::max(a.height(), b.height());
    _talk->setGeometry(in, in, a.width(), h);
    _signs->setGeometry(in + a.width(), in, b.width(), h);
}

void Segments::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(QColor::fromRgba(cv().wash), cv().segmentsFill));
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
}

void Segments::resizeEvent(QResizeEvent*) { place(); }

void Segments::showEvent(QShowEvent*) {
    // The insets follow the window the switch stands in.
    setFixedSize(sizeHint());
    // Needed even when the size did not change, since then no resize event comes to place the
    // segments.
    place();
}

// ---- HintsToggle ----

HintsToggle::HintsToggle(bool open, std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent), _open(open), _onToggle(std::move(onToggle)) {
    auto* row = compactRow(this);
    const qreal icon = cv().hintsIcon;
    // Chosen so that the icon with both insets is as wide as the ink circle: an icon of 20 and a
    // radius of 18 give an inset of 8 and a side of 36. The ink then fills the mark without being
    // cut.
    const qreal inset = (2 * cv().hintsInk - icon) / 2;
    auto* mark = new ConversationMarkIcon(_open ? QStringLiteral("lightbulb") : QStringLiteral("lightbulb_outline"),
                                          {icon, icon}, {inset, inset}, {cv().hintsInk, cv().hintsInk});
    mark->setObjectName(QStringLiteral("hints-toggle"));
    mark->setColor(QColor::fromRgba(_open ? cv().accent : cv().dim));
    mark->setToolTip(tip());
    mark->setOnTap([this] { tap(); });
    row->addWidget(new KitTouchTarget(mark, Qt::AlignCenter, 44, this));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString HintsToggle::tip() const {
    return _open ? QStringLiteral("Скрыть подсказки") : QStringLiteral("Подсказки и прошлые вопросы");
}

// Only reports the wish to switch: _open, the icon and the tooltip stay as the constructor set
// them.
void HintsToggle::tap() {
    if (_onToggle) _onToggle();
}

}  // namespace quandrel
