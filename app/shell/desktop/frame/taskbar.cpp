/*
 * Draws the desktop's taskbar and turns clicks, keys and the wheel on it into calls on the
 * ShellController. The controller's changed signal leads to rebuild(), which matches buttons to
 * windows by id, orders them by slot and lets syncWidths() hand out the width limit; that step
 * then scrolls a button into sight and recounts those beyond the list's ends. Resizes and
 * scrolling enter through eventFilter() and the scroll bar's signals and join the same path at a
 * later step. A task button mostly emits signals with its window's id and leaves the acting to the
 * bar, while its back arrow pops the window directly.
 */
#include "shell/desktop/frame/taskbar.h"

#include <QGraphicsOpacityEffect>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidgetAction>
#include <algorithm>

#include "l10n/app_localizations.h"
#include "l10n/taskbar_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"
#include "services/server_reach.h"
#include "shell/desktop/frame/shell_art.h"
#include "shell/core/shell_controller.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/kit_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/scenery/holo_dorudod.h"
#include "widgets/kit/scenery/orb.h"

namespace quandrel {
namespace {

constexpr int kLead = 10;      // a task button's leading margin
constexpr int kMark = 26;
constexpr int kMarkGap = 6;
constexpr int kBackWidth = 23;
constexpr int kCloseTarget = 44;
constexpr int kHoverCloseGap = 4;
constexpr int kHoverClose = 14;
constexpr int kTrail = 10;
constexpr int kListSlack = 18;  // the list keeps this much beside its widest button
constexpr int kMoreIcon = 18;   // an end's arrow
constexpr int kMorePad = 4;
constexpr int kWheelStep = 60;  // pixels the list moves for one notch of a mouse wheel
constexpr qreal kMarkDimmed = 0.55;
// Read when a notice is built, so a new value reaches the notices made after it and not one
// already running.
int gNoServerRepaintMs = NoServerNotice::kRepaintMs;

// The app window's rectangle on the screen, where the bar's pop-ups stay; without a widget to
// ask, anywhere.
QRect appBounds(const QWidget* inside) {
    // menuSpot() clamps to this rectangle, so its size leaves an ordinary spot as it is: a menu
    // 200 wide wanted at x = 300 stays at 300.
    if (!inside) return QRect(QPoint(-100000, -100000), QSize(200000, 200000));
    const QWidget* top = inside->window();
    return QRect(top->mapToGlobal(QPoint(0, 0)), top->size());
}

// The text has to be set along with the attachment; callers whose text changes later, such as
// AccountButton, set the tooltip again and do not attach twice.
void tipAfterRest(QWidget* w, const QString& tip) {
    w->setToolTip(tip);
    DelayedTip::attach(w);
}

// A dot with a soft glow of its own colour around it.
void paintGlowDot(QPainter& p, QPointF centre, qreal size, QColor color, qreal glowAlpha, qreal blur) {
    // The glow runs from the centre to the dot's radius plus the blur: size 8 with blur 8 gives a
    // radius of 12, of which the solid dot covers the inner 4.
    QRadialGradient glow(centre, size / 2 + blur);
    glow.setColorAt(0, withAlpha(color, glowAlpha));
    glow.setColorAt(1, withAlpha(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, size / 2 + blur, size / 2 + blur);
    p.setBrush(color);
    p.drawEllipse(centre, size / 2, size / 2);
}

// The bar's fleet status: the dot in the fleet colour and the count beside it.
class FleetStatus final : public QWidget {
public:
    FleetStatus(QWidget* parent, const TaskbarStyle& st) : QWidget(parent), _st(st) {
        setObjectName(QStringLiteral("dock-fleet"));
    }
    // Without a count the dot goes too: paintEvent() draws nothing and the hint falls to 8 pixels.
    // A count of another length changes the hint, so the row is told as well as the painter.
    void set(QColor color, std::optional<QString> count) {
        _color = color;
        _count = std::move(count);
        updateGeometry();
        update();
    }
    [[nodiscard]] QSize sizeHint() const override {
        if (!_count) return {8, Taskbar::kHeight};
        const QFontMetrics fm(font());
        // Dot 8, gap 7, the text and 4 spare. The text therefore begins at x = 15, the number
        // paintEvent() uses again; a count 20 pixels wide asks for 39.
        return {8 + 7 + fm.horizontalAdvance(*_count) + 4, Taskbar::kHeight};
    }
    // Equal to the hint, so a crowded row does not squeeze the count below the width of its text.
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!_count) return;
        SmoothPainter p(this);
        paintGlowDot(p, QPointF(4, height() / 2.0), 8, _color, 0.7, 8);
        p.setFont(font());
        p.setPen(QColor::fromRgba(_st.text));
        p.drawText(QRect(15, 0, width() - 15, height()), Qt::AlignLeft | Qt::AlignVCenter, *_count);
    }
    void changeEvent(QEvent* e) override {
        // The hint is measured with the widget's own font, so the layout has to ask again when
        // that font changes.
        if (e->type() == QEvent::FontChange) updateGeometry();
        QWidget::changeEvent(e);
    }

public:
    // Sets the widget's font, which both the hint and the painting read, so the two measure alike.
    void polishFont() { setFont(monoStyle(AppTheme::textFont(_st.fleetCountSize, _st.fleetCountWeight))); }

private:
    // A reference and not a copy: the style handed to the constructor has to outlive the widget.
    const TaskbarStyle& _st;
    QColor _color;
    std::optional<QString> _count;
};

// A row of the layout menu: the sketch and the label; a tap triggers its action.
class LayoutRow final : public QWidget {
public:
    LayoutRow(QWidgetAction* action, LayoutSketch* sketch, const QString& label, bool current, const TaskbarStyle& st)
        : _st(st), _action(action), _label(label), _current(current) {
        setFixedHeight(48);
        // The label is measured at weight 700 although a row that is not current draws it at 500,
        // so the heavier text fits as well. Short labels still get 250 pixels.
        setMinimumWidth(std::max(250, 14 + LayoutSketch::kSize.width() + 12 +
                                          QFontMetrics(AppTheme::textFont(st.layoutRowSize, 700)).horizontalAdvance(label) + 16));
        setMouseTracking(true);
        // The parent comes first: the row then owns the sketch, and the position below counts from
        // the row's corner.
        sketch->setParent(this);
        sketch->move(14, (48 - LayoutSketch::kSize.height()) / 2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        // The menu's panel follows the look; so does the row's text.
        const AppTheme& t = AppTheme::current();
        // Hover is read at paint time through underMouse(), which is why entering and leaving need
        // no more than a repaint.
        if (underMouse()) p.fillRect(rect(), withOpacity(t.role(t.primary), style::menu.selectedOpacity));
        p.setFont(AppTheme::textFont(_st.layoutRowSize, _current ? 700 : 500));
        p.setPen(_current ? t.shown(t.role(t.primary)) : t.role(t.onSurface));
        const int left = 14 + LayoutSketch::kSize.width() + 12;
        p.drawText(QRect(left, 0, width() - left - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, _label);
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Triggering the action makes the menu emit triggered, and openLayoutMenu() does its work
        // there. Letting go outside the row picks nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) _action->trigger();
    }

private:
    const TaskbarStyle& _st;
    QWidgetAction* _action;
    QString _label;
    bool _current;
};

// The value is the name the controller's layoutRects() and setLayout() take; the label is held by
// reference, so the texts must live as long as the table.
struct LayoutEntry {
    const char* value;
    const Text& label;
};
// The menu lists the layouts in this order. The value "free" is treated apart in openLayoutMenu():
// it gets no rectangles, and it is marked current when the windows are not arranged.
const LayoutEntry kLayoutEntries[] = {
    {"auto", taskbarTexts::layoutAuto},     {"columns", taskbarTexts::layoutColumns},
    {"center", taskbarTexts::layoutCenter}, {"main", taskbarTexts::layoutMain},
    {"grid", taskbarTexts::layoutGrid},     {"free", taskbarTexts::layoutFree},
};

}  // namespace

// ---- BarGlyph ----

BarGlyph::BarGlyph(const QString& iconName, qreal iconSize, QSize box, const QString& tip, QWidget* parent,
                   const TaskbarStyle& st)
    : Hovered(parent), _st(st), _icon(iconName), _iconSize(iconSize), _color(QColor::fromRgba(st.text)) {
    // Fixed here for the plain glyphs; TaskButton sets another size on its close glyph, and the
    // account sheet loosens the width of its rows.
    setFixedSize(box);
    setCursor(Qt::PointingHandCursor);
    // The rows of the account sheet pass an empty tip and so get none.
    if (!tip.isEmpty()) tipAfterRest(this, tip);
}

void BarGlyph::setColor(QColor color) {
    _color = color;
    update();
}

void BarGlyph::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(_st.wash));
        // A centred square 4 pixels smaller than the shorter side, whatever the shape of the box:
        // a 20 by 20 glyph gets 16 by 16.
        const qreal d = std::min(width(), height()) - 4;
        p.drawRoundedRect(QRectF((width() - d) / 2, (height() - d) / 2, d, d), 8, 8);
    }
    const QRectF box((width() - _iconSize) / 2, (height() - _iconSize) / 2, _iconSize, _iconSize);
    paintIcon(p, box, _icon, _color);
}

// An ignored press would travel on to the parent. On a task button that would set _pressed and
// start the long-press timer, so a click on the close or back glyph would count as one on the
// button too.
void BarGlyph::mousePressEvent(QMouseEvent* e) { e->accept(); }

void BarGlyph::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // Pressing and then letting go outside the glyph cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT clicked();
}

// ---- TaskButton ----

TaskButton::TaskButton(ShellWindow* window, QWidget* parent, const TaskbarStyle& st)
    : QWidget(parent), _st(st), _window(window), _longPress(new QTimer(this)) {
    setObjectName(QStringLiteral("dock-task-%1").arg(window->id));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // The keys reach every window's button, also one scrolled out of the list; a click leaves the
    // focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(Taskbar::kHeight);
    setAccessibleName(window->title());
    setAccessibleDescription(tx(taskbarTexts::close));
    _mark = new ShellArt(window->app, kMark, window->app.accent, {}, this);
    _mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // relayout() casts the mark's graphics effect to this type without a test, so a mark has to
    // carry an opacity effect before relayout() runs. The replacement mark made there gets one for
    // the same reason.
    _mark->setGraphicsEffect(new QGraphicsOpacityEffect(_mark));
    _back = new BarGlyph(QStringLiteral("arrow_back"), 17, QSize(kBackWidth, Taskbar::kHeight), tx(taskbarTexts::back),
                         this, st);
    _back->setObjectName(QStringLiteral("dock-back"));
    _close = new BarGlyph(QStringLiteral("close"), 14, QSize(kHoverClose, kHoverClose), tx(taskbarTexts::close), this, st);
    _close->setObjectName(QStringLiteral("dock-close"));
    _longPress->setSingleShot(true);
    _longPress->setInterval(kLongPressMs);
    connect(_longPress, &QTimer::timeout, this, [this] {
        // Cleared before the signal goes out: the release that follows a long press finds it false
        // and does not count as a tap.
        _pressed = false;
        if (_window) Q_EMIT closeRequested(_window->id);
    });
    connect(_back, &BarGlyph::clicked, this, [this] {
        if (_window) _window->pop();
    });
    connect(_close, &BarGlyph::clicked, this, [this] {
        if (_window) Q_EMIT closeRequested(_window->id);
    });
    connect(window, &ShellWindow::titleChanged, this, [this](const QString& t) {
        setAccessibleName(t);
        relayout();
    });
    // The arrow takes 23 pixels when it shows, so the title moves and the width has to be worked
    // out again.
    connect(window, &ShellWindow::canPopChanged, this, [this] { relayout(); });
    // Comes last because it uses the mark, both glyphs and the hover state set up by then.
    relayout();
}

TaskButton::~TaskButton() = default;

// rebuild() calls this first with the new flags and a limit of 0, and syncWidths() follows within
// the same call with the real limit. A negative limit counts as 0, so the fixed width never goes
// below it.
void TaskButton::setState(bool active, bool shown, int maxWidth, bool hasMenu) {
    _active = active;
    _shown = shown;
    _maxWidth = std::max(0, maxWidth);
    _hasMenu = hasMenu;
    relayout();
}

bool TaskButton::smallScreen(const QWidget* widget) {
    const QWidget* top = widget ? widget->window() : nullptr;
    if (!top) return false;
    // The shorter side decides: a window of 1200 by 500 is small, one of 700 by 900 is not.
    return std::min(top->width(), top->height()) < 600;
}

// A minimized window shows no arrow, even when it has a page to go back to.
bool TaskButton::showsBack() const { return _shown && _window && _window->canPop(); }

bool TaskButton::hasPermanentClose() const {
    if (!smallScreen(this)) return false;
    // Compares the limit and not width(), because relayout() asks before it has set the width. The
    // room required depends on whether the back arrow stands in the button too.
    return _maxWidth >= (showsBack() ? kCloseRoomWithBack : kCloseRoom);
}

// Rules out the permanent close by the same test of the screen. On a small screen with too little
// room neither holds, and relayout() hides the glyph; the long press and the middle button still
// close the window.
bool TaskButton::hasHoverClose() const { return !smallScreen(this); }

QString TaskButton::titleText() const { return _window ? _window->title() : QString(); }

qreal TaskButton::markOpacity() const { return _shown ? 1.0 : kMarkDimmed; }

// Cyan takes the accent's place when there is no window to ask.
QColor TaskButton::accent() const { return _window ? _window->app.accent : QColor::fromRgba(tone::cyan); }

// The colour of the line at the button's foot: strong for the window in front, faint for another
// shown one, and none for a minimized one, where paintEvent() skips the line.
std::optional<QColor> TaskButton::barColor() const {
    if (_active) return withAlpha(accent(), 0.95);
    if (_shown) return withAlpha(accent(), 0.40);
    return std::nullopt;
}

QRect TaskButton::titleRect() const {
    // The same sums as in relayout(), so a change to one has to be made in the other. Without the
    // arrow the title begins at 10 + 26 + 6 = 42, with it at 65.
    int left = kLead + (showsBack() ? kBackWidth : 0) + kMark + kMarkGap;
    // With a hover close the title ends 10 + 4 + 14 = 28 pixels before the edge, whether or not
    // the pointer is over the button, so it does not jump when the glyph appears.
    int right = width() - kTrail;
    if (hasPermanentClose()) right = width() - kCloseTarget;
    else if (hasHoverClose()) right -= kHoverCloseGap + kHoverClose;
    // A button narrower than its fixed parts gives a title box of width 0, not a negative one.
    return QRect(left, 0, std::max(0, right - left), height());
}

// Derives the width from the title first, then places the mark and both glyphs and chooses their
// colours. It runs again whenever something it reads has changed: title, flags, limit, hover or
// the back arrow.
void TaskButton::relayout() {
    const bool back = showsBack();
    const QFont f = AppTheme::textFont(_st.taskSize, _active ? 700 : 500);
    // The weight has to match the one paintEvent() uses, since bold text is wider. The 2 spare
    // pixels keep a title that just fits from being elided.
    const int textWidth = QFontMetrics(f).horizontalAdvance(titleText()) + 2;
    // A title of 100 pixels on a large screen without the arrow wants 42 + 102 + 18 + 10 = 172.
    // With a limit of 160 the title keeps 160 - 28 - 42 = 90 and is elided.
    int want = kLead + (back ? kBackWidth : 0) + kMark + kMarkGap + textWidth;
    if (hasPermanentClose()) want += kCloseTarget;
    else want += (hasHoverClose() ? kHoverCloseGap + kHoverClose : 0) + kTrail;
    setFixedWidth(std::min(want, _maxWidth));

    _back->setVisible(back);
    _back->setColor(accent());
    _back->move(kLead - 2, 0);
    _mark->move(kLead + (back ? kBackWidth : 0), (height() - kMark) / 2);
    static_cast<QGraphicsOpacityEffect*>(_mark->graphicsEffect())->setOpacity(markOpacity());
    // The mark takes the accent only while shown; a minimized window's mark is grey.
    if (_mark->color() != (_shown ? accent() : QColor::fromRgba(_st.muted))) {
        // The mark's colour is given at construction, so another colour means another mark. The
        // new one is set up fully and takes the old one's place before the old one is deleted;
        // with an equal colour the test above keeps the mark as it is.
        auto* mark = new ShellArt(_window ? _window->app : ShellApp{}, kMark,
                                  _shown ? accent() : QColor::fromRgba(_st.muted), {}, this);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->setGraphicsEffect(new QGraphicsOpacityEffect(mark));
        static_cast<QGraphicsOpacityEffect*>(mark->graphicsEffect())->setOpacity(markOpacity());
        mark->move(_mark->pos());
        // A child given to a parent that is already visible stays hidden until it is shown.
        mark->show();
        delete _mark;
        _mark = mark;
    }
    if (hasPermanentClose()) {
        _close->setFixedSize(kCloseTarget, kCloseTarget);
        // Counted from the right edge, so the width has to be set before this.
        _close->move(width() - kCloseTarget, (height() - kCloseTarget) / 2);
        _close->setVisible(true);
    } else if (hasHoverClose()) {
        // The box is 20 by 20 around a 14 pixel icon and starts 3 pixels further left, so the icon
        // lands in the gap titleRect() keeps: at a width of 172 the box starts at 145 and the icon
        // at 148, 4 after the title's end at 144.
        _close->setFixedSize(kHoverClose + 6, kHoverClose + 6);
        _close->move(width() - kTrail - kHoverClose - 3, (height() - kHoverClose - 6) / 2);
        _close->setVisible(_hovered);
    } else {
        _close->setVisible(false);
    }
    _close->setColor(QColor::fromRgba(_shown ? _st.text : _st.muted));
    update();
}

void TaskButton::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QRectF box = QRectF(rect()).adjusted(1, 3, -1, -3);
    if (_active || _hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(_active ? withAlpha(accent(), 0.10) : QColor(_st.wash));
        p.drawRoundedRect(box, 10, 10);
    }
    if (const auto bar = barColor()) {
        p.setPen(Qt::NoPen);
        p.setBrush(*bar);
        // The line stands in by 8 pixels on both sides of the hover box: a button 172 wide has a
        // box from 1 to 171 and a line from 9 to 163.
        p.drawRoundedRect(QRectF(box.left() + 8, box.bottom() - 2, box.width() - 16, 2), 1, 1);
    }
    const QFont f = AppTheme::textFont(_st.taskSize, _active ? 700 : 500);
    p.setFont(f);
    p.setPen(QColor::fromRgba(_shown ? _st.text : _st.muted));
    const QRect tr = titleRect();
    // Elided to the same box it is drawn in, so the text cannot run under the close glyph.
    p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(f).elidedText(titleText(), Qt::ElideRight, tr.width()));
    if (hasFocus()) {
        QPainterPath ring;
        ring.addRoundedRect(box, 10, 10);
        paintFocusRing(p, ring);
    }
}

// A button does not know its neighbours: it asks the bar for a step through stepAsked. Keys it has
// no use for go to the base class, and the return there keeps them from being accepted here.
void TaskButton::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (_window) Q_EMIT tapped(_window->id);
            break;
        // In a right-to-left layout the row is mirrored, so the button to the left is the next one
        // and not the previous.
        case Qt::Key_Left: Q_EMIT stepAsked(layoutDirection() == Qt::RightToLeft ? Step::next : Step::previous); break;
        case Qt::Key_Right: Q_EMIT stepAsked(layoutDirection() == Qt::RightToLeft ? Step::previous : Step::next); break;
        case Qt::Key_Home: Q_EMIT stepAsked(Step::first); break;
        case Qt::Key_End: Q_EMIT stepAsked(Step::last); break;
        default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

void TaskButton::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update();
    // The bar answers by scrolling the button into sight, which matters when Tab reaches one
    // outside the visible part of the list.
    Q_EMIT focusTaken();
}

void TaskButton::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}

void TaskButton::mousePressEvent(QMouseEvent* e) {
    // Accepted for all buttons, so the middle and right releases come back to this widget as well.
    e->accept();
    if (e->button() == Qt::LeftButton) {
        _pressed = true;
        // Runs until the release stops it. If it fires first, the press becomes a request to
        // close.
        _longPress->start();
    }
}

void TaskButton::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    const bool inside = rect().contains(e->position().toPoint());
    const int id = _window ? _window->id : 0;
    if (e->button() == Qt::LeftButton) {
        // Kept before the flag is cleared. It is false when the long press has already asked for
        // the close, and a tap after that would act on a window on its way out.
        const bool wasPressed = _pressed;
        _pressed = false;
        _longPress->stop();
        if (wasPressed && inside && _window) Q_EMIT tapped(id);
    } else if (e->button() == Qt::MiddleButton) {
        // Unlike the left button, the middle and right ones need no remembered press: the place of
        // the release decides.
        if (inside && _window) Q_EMIT closeRequested(id);
    } else if (e->button() == Qt::RightButton) {
        // The position is handed on in global coordinates, since the menu is placed on the screen
        // and not inside the button.
        if (inside && _window && _hasMenu) Q_EMIT menuRequested(id, e->globalPosition().toPoint());
    }
}

void TaskButton::enterEvent(QEnterEvent*) {
    _hovered = true;
    // A repaint alone would not do: relayout() is what shows or hides the hover close.
    relayout();
}

void TaskButton::leaveEvent(QEvent*) {
    _hovered = false;
    relayout();
}

void TaskButton::resizeEvent(QResizeEvent*) { update(); }

bool TaskButton::event(QEvent* e) {
    // The top window's size decides the small-screen close target.
    if (e->type() == QEvent::Show) relayout();
    return QWidget::event(e);
}

// ---- MoreTasks ----

MoreTasks::MoreTasks(Side side, QWidget* parent, const TaskbarStyle& st) : Hovered(parent), _st(st), _side(side) {
    setObjectName(side == Side::left ? QStringLiteral("dock-more-left") : QStringLiteral("dock-more-right"));
    setFixedHeight(Taskbar::kHeight);
    setCursor(Qt::PointingHandCursor);
    // The end takes exactly its hint, which leaves the rest of the row to the scrolling list.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    DelayedTip::attach(this);
    // Hidden until syncMore() finds buttons beyond this end.
    hide();
}

QString MoreTasks::text() const {
    return tx(_side == Side::left ? taskbarTexts::moreLeft : taskbarTexts::moreRight).arg(_count);
}

void MoreTasks::setCount(int count) {
    // syncMore() comes here with each move of the scroll bar, so an unchanged count must cost
    // nothing.
    if (count == _count) return;
    _count = count;
    // Both texts contain the number and go out of date with it.
    setToolTip(text());
    setAccessibleName(text());
    // From 9 to 10 the number gets a digit wider, and the list beside it has to give up the room.
    updateGeometry();
    update();
}

QFont MoreTasks::countFont() const { return monoStyle(AppTheme::textFont(_st.fleetCountSize, _st.fleetCountWeight)); }

QSize MoreTasks::sizeHint() const {
    const int digits = QFontMetrics(countFont()).horizontalAdvance(QString::number(_count));
    // Digits 8 pixels wide make 4 + 18 + 8 + 4 = 34.
    return {kMorePad + kMoreIcon + digits + kMorePad, Taskbar::kHeight};
}

void MoreTasks::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(_st.wash));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 3, -1, -3), 8, 8);
    }
    const QColor ink = QColor::fromRgba(_st.text);
    const QString number = QString::number(_count);
    const int digits = QFontMetrics(countFont()).horizontalAdvance(number);
    // The arrow points out of the list, the count stands on the list's side of it.
    const bool left = _side == Side::left;
    const QRectF arrow(left ? kMorePad : width() - kMorePad - kMoreIcon, (height() - kMoreIcon) / 2.0, kMoreIcon, kMoreIcon);
    paintIcon(p, arrow, left ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), ink);
    p.setFont(countFont());
    p.setPen(ink);
    // At a width of 34 with digits of 8, the left end has its arrow from 4 to 22 and the digits
    // from 22 to 30; the right end has the digits from 4 to 12 and the arrow from 12 to 30.
    const QRect digitsBox(left ? int(arrow.right()) : kMorePad, 0, digits, height());
    p.drawText(digitsBox, Qt::AlignCenter, number);
}

void MoreTasks::mousePressEvent(QMouseEvent* e) { e->accept(); }

void MoreTasks::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT clicked();
}

void MoreTasks::changeEvent(QEvent* e) {
    // The count stays the same when the language changes, and setCount() would return early, so
    // the texts are renewed here.
    if (e->type() == QEvent::LanguageChange) {
        setToolTip(text());
        setAccessibleName(text());
    }
    Hovered::changeEvent(e);
}

// ---- LayoutSketch ----

LayoutSketch::LayoutSketch(std::optional<QList<QRectF>> rects, QSizeF area, bool current, QWidget* parent)
    : QWidget(parent), _rects(std::move(rects)), _area(area), _current(current) {
    setFixedSize(kSize);
    // The pointer goes through to the LayoutRow that holds the sketch, which does the hover and
    // the click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Without given rectangles two overlapping windows are drawn, as shares of the area. An area of
// 1000 by 500 gives one at (50, 40) and one at (420, 160), both 500 by 300.
QList<QRectF> LayoutSketch::drawnRects() const {
    if (_rects) return *_rects;
    const qreal w = _area.width(), h = _area.height();
    return {QRectF(w * 0.05, h * 0.08, w * 0.5, h * 0.6), QRectF(w * 0.42, h * 0.32, w * 0.5, h * 0.6)};
}

void LayoutSketch::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QColor color = QColor::fromRgba(_current ? tone::cyan : style::taskbar.muted);
    // A zero area side counts as one, so nothing divides by zero.
    const qreal sx = width() / (_area.width() > 0 ? _area.width() : 1.0);
    const qreal sy = height() / (_area.height() > 0 ? _area.height() : 1.0);
    const QList<QRectF> rects = drawnRects();
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF& r = rects[i];
        // Scaled from the area to the sketch and then drawn in by 1.2 on each side, so two windows
        // that touch on the desktop stand 2.4 apart here.
        const QRectF s = QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy).adjusted(1.2, 1.2, -1.2, -1.2);
        // Anything no larger than 2.4 after scaling has nothing left to draw.
        if (s.width() <= 0 || s.height() <= 0) continue;
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(color, (i == 0 && _rects) ? 0.55 : 0.18));
        p.drawRoundedRect(s, 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(color, 0.9), 1));
        p.drawRoundedRect(s, 2.5, 2.5);
    }
}

// ---- NoServerNotice ----

NoServerNotice::NoServerNotice(bool narrow, std::function<std::optional<QString>()> ageWords, QWidget* parent,
                               const TaskbarStyle& st)
    : QWidget(parent), _st(st), _narrow(narrow), _ageWords(std::move(ageWords)), _timer(new QTimer(this)) {
    setObjectName(QStringLiteral("no-server"));
    setFixedHeight(Taskbar::kHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    tipAfterRest(this, tx(taskbarTexts::noServerTip));
    _timer->setInterval(gNoServerRepaintMs);
    // The age in the text goes on growing without any signal to report it, so the timer fetches
    // the words again.
    connect(_timer, &QTimer::timeout, this, [this] {
        refresh();
        update();
    });
    _timer->start();
    // Gives the notice its text before a layout first asks for the hint.
    refresh();
}

// A timer that is not running reports 0.
int NoServerNotice::repaintMs() const { return _timer->isActive() ? _timer->interval() : 0; }

// Zero or less brings back the built-in interval.
void NoServerNotice::setRepaintMsForTests(int ms) { gNoServerRepaintMs = ms > 0 ? ms : kRepaintMs; }

void NoServerNotice::refresh() {
    // The narrow text has no age in it, so the function is not asked and the hint stays as it was.
    if (_narrow) {
        _text = tx(taskbarTexts::noServerNarrow);
        return;
    }
    // Two cases lead to the text without an age: no function was given, or the function had no age
    // to tell.
    const std::optional<QString> age = _ageWords ? _ageWords() : std::nullopt;
    _text = age ? tx(taskbarTexts::noServerLead) + *age + tx(taskbarTexts::noServerTail)
                : tx(taskbarTexts::noServerWide);
    // The words grow and shrink with the age, and the hint follows them.
    updateGeometry();
}

QSize NoServerNotice::sizeHint() const {
    // The text starts at 13 and paintEvent() keeps 4 free on the right, so a text of 100 pixels
    // hints at 121 and is given 104.
    return {7 + 6 + QFontMetrics(AppTheme::textFont(_st.noticeSize, _st.noticeWeight)).horizontalAdvance(_text) + 8, Taskbar::kHeight};
}

// Well below the hint, so a crowded bar can shrink the notice; paintEvent() then elides the text.
QSize NoServerNotice::minimumSizeHint() const { return {60, Taskbar::kHeight}; }

void NoServerNotice::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QColor yellow = QColor::fromRgba(tone::yellow);
    paintGlowDot(p, QPointF(3.5, height() / 2.0), 7, yellow, 0.6, 7);
    const QFont f = AppTheme::textFont(_st.noticeSize, _st.noticeWeight);
    p.setFont(f);
    p.setPen(yellow);
    const QRect tr(13, 0, std::max(0, width() - 13 - 4), height());
    p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(f).elidedText(_text, Qt::ElideRight, tr.width()));
}

// ---- AccountButton ----

AccountButton::AccountButton(const AppContext& context, QWidget* parent, const TaskbarStyle& st)
    : QWidget(parent), _st(st), _context(context) {
    setObjectName(QStringLiteral("dock-account"));
    setFixedSize(44, 44);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tipText());
    DelayedTip::attach(this);
    // The tip may contain the user's address and so has to follow the sign-in state.
    connect(&_context.get<AuthController>(), &Holder::changed, this, [this] { setToolTip(tipText()); });
}

// An address of nothing but spaces counts as none. A real one is returned as stored, without
// trimming.
std::optional<QString> AccountButton::email() const {
    const auto& user = _context.get<AuthController>().state().user;
    if (!user || user->email.trimmed().isEmpty()) return std::nullopt;
    return user->email;
}

QString AccountButton::tipText() const {
    const auto mail = email();
    return mail ? tx(taskbarTexts::accountOf) + *mail : tx(taskbarTexts::account);
}

void AccountButton::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    if (underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(_st.wash));
        p.drawEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
    }
    paintIcon(p, QRectF(11, 11, 22, 22), QStringLiteral("account_circle"), QColor::fromRgba(_st.text));
}

void AccountButton::mouseReleaseEvent(QMouseEvent* e) {
    // Letting go outside the button opens nothing, as with the bar's glyphs.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) launch(openMenu());
}

// One coroutine carries the whole exchange: it builds the sheet, waits for the picked value and
// asks again before either kind of sign-out. The waits are tied to this button through tiedTo(). A
// result that matches none of the three values ends it with nothing done.
QCoro::Task<> AccountButton::openMenu() {
    const auto& t = AppTheme::current();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("account-sheet"));
    card->setMaximumWidth(420);
    // A plain widget paints its palette's window colour only with this set.
    card->setAutoFillBackground(true);
    QPalette pal = card->palette();
    pal.setColor(QPalette::Window, t.isDark ? QColor(_st.sheetDark) : QColor(_st.sheetLight));
    card->setPalette(pal);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(_st.sheetPadding);
    column->setSpacing(0);
    // Without an address the sheet begins with its rows, and the gap below the label is left out
    // too.
    if (const auto mail = email()) {
        // The muted text role of the sheet's panel, in this look and the next.
        QLabel* label = plainLabel(*mail, TextStyle{.size = _st.mailSize}, t.role(t.onSurfaceVariant));
        label->setWordWrap(false);
        label->setObjectName(QStringLiteral("account-email"));
        column->addWidget(label);
        column->addSpacing(_st.mailGap);
    }
    auto* sheet = new ModalSheet(card, ModalSheet::Placement::bottom);
    sheet->setAnchor(this);
    struct Entry {
        const char* value;
        const char* icon;
        const Text& text;
    };
    // The value serves twice: it ends the row's object name, and it is the result the sheet
    // finishes with. The comparisons after the wait have to use the same words.
    const Entry entries[] = {{"settings", "tune", taskbarTexts::settings},
                             {"logout", "logout", taskbarTexts::logout},
                             {"everywhere", "devices", taskbarTexts::everywhere}};
    for (const Entry& entry : entries) {
        // A glyph without an icon serves as the clickable row: it brings the hover wash and
        // clicked(), while the layout placed on it holds the visible icon and text.
        auto* row = new BarGlyph(QString(), 0, QSize(300, 48), QString(), nullptr, _st);
        // The constructor fixed the width at 300. Lifting both limits lets the row stretch with
        // the sheet, while the height is fixed again at 48.
        row->setMinimumWidth(0);
        row->setMaximumWidth(QWIDGETSIZE_MAX);
        row->setFixedHeight(48);
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->setObjectName(QStringLiteral("account-") + QString::fromLatin1(entry.value));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(_st.entryPadding);
        h->setSpacing(_st.entryGap);
        auto* icon = new QLabel;
        icon->setFont(iconFont(20));
        icon->setText(iconGlyph(QString::fromLatin1(entry.icon)));
        // The labels let the pointer through, so the row under them gets both the press and the
        // release.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* text = new QLabel(tx(entry.text));
        text->setFont(AppTheme::textFont(_st.entrySize, _st.entryWeight));
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(icon);
        h->addWidget(text, 1);
        const QString value = QString::fromLatin1(entry.value);
        // The sheet is the connection's context, so the connection ends with it. The value is
        // copied into the lambda because the loop's own string is gone by the time of a click.
        connect(row, &BarGlyph::clicked, sheet, [sheet, value] { sheet->finish(value); });
        column->addWidget(row);
    }
    const QVariant picked = co_await tiedTo(this, ModalSheet::present(sheet));
    const QString value = picked.toString();
    if (value == QLatin1String("settings")) {
        Q_EMIT settingsRequested();
    } else if (value == QLatin1String("logout")) {
        ConfirmAsk ask{tx(taskbarTexts::logoutTitle), tx(taskbarTexts::logoutText), tx(taskbarTexts::cancel),
                       tx(taskbarTexts::logout), std::nullopt, QStringLiteral("account-logout-confirm")};
        auto asking = confirmSheet(std::move(ask));
        const bool yes = co_await tiedTo(this, std::move(asking));
        // The controller is called only after a yes; any other answer falls through to the end.
        if (yes) co_await tiedTo(this, _context.get<AuthController>().logout());
    } else if (value == QLatin1String("everywhere")) {
        ConfirmAsk ask{tx(taskbarTexts::everywhereTitle), tx(taskbarTexts::everywhereText), tx(taskbarTexts::cancel),
                       tx(taskbarTexts::everywhereYes), std::nullopt, QStringLiteral("account-everywhere-confirm")};
        auto asking = confirmSheet(std::move(ask));
        const bool yes = co_await tiedTo(this, std::move(asking));
        if (!yes) co_return;
        // Starts as the words for success and is replaced by the handlers below, so one call at
        // the end shows the outcome of either kind.
        QString said = tx(taskbarTexts::everywhereDone);
        try {
            co_await tiedTo(this, _context.get<AuthController>().logoutAll());
        } catch (const OwnerGone&) {
            // The button is gone, so the coroutine must not go on. This handler has to stand
            // before the general one, which would otherwise take the exception for a failed
            // request and show a notice.
            throw;
        } catch (const ApiException& e) {
            // The demo does not sign anyone out: its own words say so, not a silent server.
            said = hasErrorCode(e, QStringLiteral("demo_read_only")) ? e.messageIn(l10n().localeName())
                                                                     : tx(taskbarTexts::everywhereFailed);
        } catch (...) {
            said = tx(taskbarTexts::everywhereFailed);
        }
        Notices::show(said, std::nullopt, 4000);
    }
}

// ---- Taskbar ----

Taskbar::Taskbar(ShellController* controller, const AppContext& context, QWidget* parent, const TaskbarStyle& st)
    : QWidget(parent), _st(st), _controller(controller), _context(context), _fleetColor(QColor(st.fleet)) {
    setObjectName(QStringLiteral("taskbar"));
    setFixedHeight(kHeight);
    _row = new QHBoxLayout(this);
    _row->setContentsMargins(_st.rowPadding);
    _row->setSpacing(_st.rowGap);

    _orbBox = new QWidget(this);
    _orbBox->setObjectName(QStringLiteral("dock-orb"));
    _orbBox->setFixedSize(56, kHeight);
    _orb = new Orb(nullptr, _fleetColor, 42, 0, std::nullopt, 0, _orbBox);
    _orb->dorudod()->advance(0.13);
    // Leaves 7 pixels on the left and right of the 42 pixel square.
    _orb->moveSquareTo(QPoint((56 - 42) / 2, (kHeight - 42) / 2));
    // The orb lets the pointer through, its square too: the box around it takes the taps and tip.
    _orbBox->setCursor(Qt::PointingHandCursor);
    tipAfterRest(_orbBox, tx(taskbarTexts::orbTip));
    _row->addWidget(_orbBox);

    // The list scrolls sideways between its two ends, which show while buttons lie beyond them.
    _tasks = new QWidget(this);
    _tasks->setObjectName(QStringLiteral("dock-task-area"));
    // It takes what the bar leaves; its ends never widen the bar.
    _tasks->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* tasksRow = new QHBoxLayout(_tasks);
    tasksRow->setContentsMargins(0, 0, 0, 0);
    tasksRow->setSpacing(0);
    _moreLeft = new MoreTasks(MoreTasks::Side::left, _tasks, _st);
    _moreRight = new MoreTasks(MoreTasks::Side::right, _tasks, _st);
    connect(_moreLeft, &MoreTasks::clicked, this, [this] { revealBeyond(MoreTasks::Side::left); });
    connect(_moreRight, &MoreTasks::clicked, this, [this] { revealBeyond(MoreTasks::Side::right); });
    _scroll = new QScrollArea(_tasks);
    _scroll->setObjectName(QStringLiteral("dock-tasks"));
    _scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes to the buttons themselves, not to the list around them.
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list sets its own size from its layout; a resizable content widget would be stretched to
    // the viewport instead.
    _scroll->setWidgetResizable(false);
    _scroll->setAutoFillBackground(false);
    _scroll->viewport()->setAutoFillBackground(false);
    // The bar's own fill shows through the list.
    QPalette clear = _scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    _scroll->setPalette(clear);
    _scroll->viewport()->setPalette(clear);
    _scroll->setAttribute(Qt::WA_TranslucentBackground);
    // eventFilter() serves four widgets and tells them apart by pointer: the viewport for its
    // resizes and the wheel, the list for its growth, the task area for its width and the orb's
    // box for clicks.
    _scroll->viewport()->installEventFilter(this);
    _list = new QWidget;
    _list->setAutoFillBackground(false);
    _listRow = new QHBoxLayout(_list);
    _listRow->setContentsMargins(0, 0, 0, 0);
    _listRow->setSpacing(_st.listGap);
    // Keeps the list exactly as wide as its buttons and gaps, the width syncMore() compares with
    // the room there is.
    _listRow->setSizeConstraint(QLayout::SetFixedSize);
    _scroll->setWidget(_list);
    _list->installEventFilter(this);
    _tasks->installEventFilter(this);
    _orbBox->installEventFilter(this);
    QScrollBar* along = _scroll->horizontalScrollBar();
    // The bar itself is switched off but still holds the position, so its signals report a scroll
    // from any source, the range included.
    connect(along, &QScrollBar::valueChanged, this, [this] { syncMore(); });
    connect(along, &QScrollBar::rangeChanged, this, [this] { syncMore(); });
    tasksRow->addWidget(_moreLeft);
    tasksRow->addWidget(_scroll, 1);
    tasksRow->addWidget(_moreRight);
    _row->addWidget(_tasks, 1);

    _layout = new BarGlyph(QStringLiteral("dashboard"), 19, QSize(40, kHeight), tx(taskbarTexts::layoutTip), this, _st);
    _layout->setObjectName(QStringLiteral("dock-layout"));
    connect(_layout, &BarGlyph::clicked, this, [this] {
        if (_controller) openLayoutMenu(_controller, _layout, _st);
    });
    _row->addWidget(_layout);

    _minimizeAll = new BarGlyph(QStringLiteral("desktop_windows"), 19, QSize(40, kHeight),
                                tx(taskbarTexts::minimizeAll), this, _st);
    _minimizeAll->setObjectName(QStringLiteral("dock-minimize-all"));
    connect(_minimizeAll, &BarGlyph::clicked, this, [this] {
        if (_controller) _controller->minimizeAll();
    });
    _row->addWidget(_minimizeAll);

    auto* fleet = new FleetStatus(this, _st);
    fleet->polishFont();
    // setFleet() casts this pointer back to FleetStatus, so it must not be given a widget of
    // another type.
    _fleet = fleet;
    _row->addWidget(_fleet);

    _account = new AccountButton(context, this, _st);
    connect(_account, &AccountButton::settingsRequested, this, &Taskbar::settingsRequested);
    _row->addWidget(_account);

    // Without a controller the bar still stands, but rebuild() returns at once and the list stays
    // empty.
    if (_controller) connect(_controller, &ShellController::changed, this, [this] { rebuild(); });
    connect(&_context.get<ServerReach>(), &ServerReach::changed, this, [this] { syncNoServer(); });
    setFleet(_fleetColor, std::nullopt);
    // Comes after the parts are made, since it shows and hides several of them and places the
    // notice beside the fleet status.
    rebuild();
}

// Sets the orb and the status together, so the two always carry the same colour.
void Taskbar::setFleet(QColor color, std::optional<QString> count) {
    _fleetColor = color;
    _fleetCount = std::move(count);
    _orb->setColor(color);
    static_cast<FleetStatus*>(_fleet)->set(color, _fleetCount);
}

void Taskbar::setOrbLit(bool lit) { _orb->setEnergy(lit ? 1.0 : 0.0); }

// A notice keeps its own copy of the function. The standing one is therefore deleted, and
// syncNoServer() builds another with the new words while the server is out of reach.
void Taskbar::setAgeWords(std::function<std::optional<QString>()> words) {
    _ageWords = std::move(words);
    if (_noServer) {
        delete _noServer;
        _noServer = nullptr;
    }
    syncNoServer();
}

bool Taskbar::narrow() const { return _controller && _controller->compact(); }

QList<TaskButton*> Taskbar::taskButtons() const {
    // Read from the row's layout, so the order is the one rebuild() laid down. The layout holds
    // wrappers, each the parent of a button; a wrapper already taken out and waiting for deletion
    // does not turn up here.
    QList<TaskButton*> out;
    for (int i = 0; i < _listRow->count(); ++i)
        if (QWidget* wrapper = _listRow->itemAt(i)->widget())
            if (auto* b = wrapper->findChild<TaskButton*>(QString(), Qt::FindDirectChildrenOnly)) out << b;
    return out;
}

// The room of the whole list, its ends included: the buttons' width does not change as the ends
// come and go.
int Taskbar::listWidth() const { return _tasks->width(); }

// Brings the row in line with the controller: buttons without a window go, known ones are reused,
// new windows get one, and all are laid out again by slot. Widths and the ends follow once the row
// is complete.
void Taskbar::rebuild() {
    if (!_controller) return;
    QList<ShellWindow*> windows = _controller->windows();
    // Stable, so windows with equal slots keep the order the controller gave them.
    std::stable_sort(windows.begin(), windows.end(), [](const ShellWindow* a, const ShellWindow* b) { return a->slot < b->slot; });
    const QList<ShellWindow*> shown = _controller->shown();
    const ShellWindow* focused = _controller->focused();
    const bool wide = !narrow();

    // Buttons of windows that went are removed; the others keep their widgets (hover, tooltips).
    for (auto it = _buttons.begin(); it != _buttons.end();) {
        if (!_controller->byId(it->first)) {
            // Later: the button may be in the middle of the press that closed its window.
            QWidget* wrapper = it->second->parentWidget();
            // The deletion waits for the event loop, and until then the wrapper would still be
            // seen.
            wrapper->hide();
            wrapper->deleteLater();
            // The erased iterator is no longer valid, so the loop goes on from the one erase()
            // returns and does not step a second time.
            it = _buttons.erase(it);
        } else {
            ++it;
        }
    }
    while (_listRow->count() > 0) delete _listRow->takeAt(0);  // the item only; the button stays
    for (ShellWindow* w : windows) {
        // An unknown id gets an empty entry here, and through the reference the new button is
        // stored straight into it.
        TaskButton*& button = _buttons[w->id];
        if (!button) {
            button = new TaskButton(w, nullptr, _st);
            // The wrapper becomes the button's parent and belongs to the list. What the layout
            // places, hides and scrolls to is the wrapper, reached through parentWidget().
            new OwnRightClick(button, _list);
            connect(button, &TaskButton::tapped, this, [this](int id) {
                // The other taker is asked first, and a true answer keeps the tap from the
                // controller.
                if (_windowTapTaken && _windowTapTaken(id)) return;
                if (_controller) _controller->toggleFromBar(id);
            });
            connect(button, &TaskButton::closeRequested, this, [this](int id) {
                if (_controller) _controller->close(id);
            });
            connect(button, &TaskButton::menuRequested, this, [this](int id, QPoint global) {
                // The window is looked up by id when the signal arrives, so one that has gone by
                // then opens no menu.
                if (_controller && _controller->byId(id)) openPlaceMenu(_controller, _controller->byId(id), global, this);
            });
            // The capture copies the pointer and not the reference to the map's entry, so the
            // lambda does not depend on that entry.
            connect(button, &TaskButton::stepAsked, this, [this, button](TaskButton::Step step) { stepFocus(button, step); });
            connect(button, &TaskButton::focusTaken, this, [this, button] { keepInSight(button); });
        }
        const bool isShown = shown.contains(w);
        // The limit of 0 holds only until syncWidths() below. The place menu needs a wide bar, a
        // shown window and at least one other to change places with.
        button->setState(focused == w && isShown, isShown, 0, wide && isShown && shown.size() >= 2);
        _listRow->addWidget(button->parentWidget());
    }
    // Tab walks the buttons in slot order, as they stand.
    const QList<TaskButton*> inOrder = taskButtons();
    for (qsizetype i = 1; i < inOrder.size(); ++i) QWidget::setTabOrder(inOrder[i - 1], inOrder[i]);
    // Needs the finished row, because it finds the buttons through the layout.
    syncWidths();
    _tasks->setVisible(!windows.isEmpty());
    if (windows.isEmpty()) _row->setStretch(1, 1);
    // A single shown window leaves nothing to arrange, and a narrow bar has no room for layouts.
    _layout->setVisible(wide && shown.size() >= 2);
    _minimizeAll->setVisible(!shown.isEmpty());
    syncNoServer();
    // Taken after the work is done, as the state follow() measures later changes against.
    _built = shownNow();
}

// The state that decides how the row looks: the bar's width class, the shown windows in order and
// the one in front. Titles are left out, since a button follows its window's title by itself.
Taskbar::Shown Taskbar::shownNow() const {
    Shown now;
    if (!_controller) return now;
    now.narrow = narrow();
    for (const ShellWindow* w : _controller->shown()) now.ids.append(w->id);
    if (const ShellWindow* focused = _controller->focused()) now.focused = focused->id;
    return now;
}

void Taskbar::follow() {
    // Nothing is rebuilt while the snapshot still matches, so repeated calls cost little.
    if (_controller && shownNow() != _built) rebuild();
}

// The list scrolls sideways: the button of the window in front is kept in sight, unless the
// keys are on another one.
void Taskbar::revealActive() {
    // Without this the next change of widths would scroll away from the button the keyboard user
    // is on.
    if (_inSight && _inSight->hasFocus()) {
        keepInSight(_inSight);
        return;
    }
    for (TaskButton* b : taskButtons()) {
        if (b->isActive()) {
            keepInSight(b);
            return;
        }
    }
}

void Taskbar::keepInSight(TaskButton* button) {
    // Remembered so that a later resize of the viewport can bring the same button back into sight.
    // A null pointer, as revealBeyond() passes when nothing lies beyond, forgets it.
    _inSight = button;
    if (!button) return;
    _listRow->activate();  // the buttons' places, before they are shown
    _scroll->ensureWidgetVisible(button->parentWidget(), 0, 0);
}

void Taskbar::revealBeyond(MoreTasks::Side side) {
    const QWidget* viewport = _scroll->viewport();
    const QList<TaskButton*> buttons = taskButtons();
    TaskButton* next = nullptr;
    // The buttons come from left to right. To the left the last match is the nearest, so the loop
    // runs on: with left edges at -300, -120 and 40 it ends with the one at -120. To the right the
    // first match is the nearest, hence the break. A button cut by the edge counts as beyond it.
    for (TaskButton* b : buttons) {
        const QWidget* place = b->parentWidget();
        const int left = place->mapTo(viewport, QPoint(0, 0)).x();
        if (side == MoreTasks::Side::left && left < 0) next = b;  // the nearest of those before
        if (side == MoreTasks::Side::right && left + place->width() > viewport->width()) {
            next = b;
            break;
        }
    }
    keepInSight(next);
}

void Taskbar::stepFocus(TaskButton* from, TaskButton::Step step) {
    const QList<TaskButton*> buttons = taskButtons();
    const qsizetype at = buttons.indexOf(from);
    // A button that has left the row is no longer found, and the step is dropped.
    if (at < 0 || buttons.isEmpty()) return;
    qsizetype to = at;
    switch (step) {
        // Steps stop at both ends and do not wrap round.
        case TaskButton::Step::previous: to = std::max<qsizetype>(0, at - 1); break;
        case TaskButton::Step::next: to = std::min<qsizetype>(buttons.size() - 1, at + 1); break;
        case TaskButton::Step::first: to = 0; break;
        case TaskButton::Step::last: to = buttons.size() - 1; break;
    }
    // Tab's reason: the focus was moved by the keys, and shows it.
    buttons[to]->setFocus(Qt::TabFocusReason);
    // At either end the focus does not change and focusTaken is not emitted, so the button is
    // brought into sight here in case the wheel had moved it away.
    keepInSight(buttons[to]);
}

// The list's ends show exactly while the buttons do not all fit: each with how many lie beyond it.
void Taskbar::syncMore() {
    const QWidget* viewport = _scroll->viewport();
    // Measured against the whole task area and not the viewport: a shown end narrows the viewport,
    // and the answer would then depend on the ends it is meant to decide.
    const bool overflows = _list->width() > _tasks->width();
    int before = 0, after = 0;
    if (overflows) {
        for (const TaskButton* b : taskButtons()) {
            const QWidget* place = b->parentWidget();
            const int left = place->mapTo(viewport, QPoint(0, 0)).x();
            // A partly hidden button counts. In a viewport of 300, one at -20 lies before, one at
            // 250 with a width of 100 lies after, and one at 100 with the same width is in neither
            // count.
            if (left < 0) ++before;
            else if (left + place->width() > viewport->width()) ++after;
        }
    }
    _moreLeft->setCount(before);
    _moreRight->setCount(after);
    // Showing an end resizes the viewport, which leads back here through eventFilter(). The counts
    // are then taken again for the narrower view.
    _moreLeft->setVisible(before > 0);
    _moreRight->setVisible(after > 0);
}

void Taskbar::syncWidths() {
    if (!_controller) return;
    const int cap = narrow() ? TaskButton::kNarrowMax : TaskButton::kWideMax;
    // A task area of 200 leaves 182 for one button, so a cap above that is cut to 182. An area of
    // 18 or less gives 0.
    const int maxWidth = std::clamp(cap, 0, std::max(0, listWidth() - kListSlack));
    // Only the limit is new; the flags are handed back as the button holds them.
    for (TaskButton* b : taskButtons()) b->setState(b->isActive(), b->isShownWindow(), maxWidth, b->hasMenu());
    // The list has to take its new width before a button is revealed, and the reveal may scroll,
    // so the ends are counted last.
    _list->adjustSize();
    revealActive();
    syncMore();
}

QPoint Taskbar::menuSpot(QSize size, QPoint wanted, QRect bounds) {
    const auto inside = [](int at, int length, int from, int room) {
        // A menu as long as the room or longer starts at the near edge. This also keeps the bounds
        // of the clamp below in order, which std::clamp requires.
        if (length >= room) return from;
        // In a room from 0 to 1000 a menu 200 wide wanted at 900 lands at 800, and one wanted at
        // -50 lands at 0.
        return std::clamp(at, from, from + room - length);
    };
    return {inside(wanted.x(), size.width(), bounds.left(), bounds.width()),
            inside(wanted.y(), size.height(), bounds.top(), bounds.height())};
}

void Taskbar::syncNoServer() {
    const bool unreachable = _context.get<ServerReach>().unreachable();
    if (!unreachable) {
        // Deleting a null pointer does nothing, so repeated calls while the server answers are
        // harmless. The pointer is cleared for the tests made on it elsewhere.
        delete _noServer;
        _noServer = nullptr;
        return;
    }
    const bool isNarrow = narrow();
    // A notice of the right form stays, and its timer runs on. The form is fixed when a notice is
    // built, so the property records it and a change of form means a new notice.
    if (_noServer && _noServer->property("narrow").toBool() == isNarrow) return;
    delete _noServer;
    _noServer = new NoServerNotice(isNarrow, _ageWords, this, _st);
    _noServer->setProperty("narrow", isNarrow);
    // The task list keeps most of a narrow bar; the notice elides.
    _noServer->setMaximumWidth(isNarrow ? 130 : 380);
    // The place is looked up each time, so the notice lands just before the fleet status whatever
    // else stands in the row.
    _row->insertWidget(_row->indexOf(_fleet), _noServer);
}

bool Taskbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _orbBox && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons go on to the box as they would without the filter.
        if (mouse->button() != Qt::LeftButton) return false;
        if (event->type() == QEvent::MouseButtonRelease && _orbBox->rect().contains(mouse->position().toPoint()))
            Q_EMIT orbTapped();
        // Both halves of a left click end here; the tap itself is reported on the release, if that
        // falls inside the box.
        return true;
    }
    // The limit of each button is taken from the task area's width, so a resize of the area sets
    // them anew.
    if (watched == _tasks && event->type() == QEvent::Resize) syncWidths();
    if (watched == _scroll->viewport() && event->type() == QEvent::Resize) {
        // An end came or went: the button kept in sight stays wholly in it.
        if (_inSight) _scroll->ensureWidgetVisible(_inSight->parentWidget(), 0, 0);
        syncMore();
    }
    // A mouse wheel turned either way scrolls the list along.
    if (watched == _scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint pixels = wheel->pixelDelta();
        const QPoint angle = wheel->angleDelta();
        int by = 0;
        // Pixel distances, as touchpads give them, are used as they are, and angles are converted.
        // The larger axis wins, so an ordinary vertical wheel moves the row sideways: a turn of
        // -120 gives -60, and the list moves 60 pixels towards its end.
        if (!pixels.isNull()) by = std::abs(pixels.x()) > std::abs(pixels.y()) ? pixels.x() : pixels.y();
        else by = (std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y()) * kWheelStep / 120;
        // Scrolling by hand lets go of the remembered button. Otherwise the next resize of the
        // viewport, as when an end appears, would pull the list back to it.
        _inSight = nullptr;
        QScrollBar* along = _scroll->horizontalScrollBar();
        along->setValue(along->value() - by);
        // Consumed, so the scroll area does not scroll a second time for the same turn.
        return true;
    }
    // The row grows and shrinks with its buttons after they were placed; the scroll area learns
    // the new length in its own handler of the same event, so the reveal waits for it.
    if (watched == _list && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] {
            // By now the scroll area knows the list's new length; the counts come second because
            // the reveal can move the list.
            revealActive();
            syncMore();
        });
    return QWidget::eventFilter(watched, event);
}

void Taskbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The look is read with each painting, so a repaint is enough to follow a change of theme.
    const bool dark = AppTheme::current().isDark;
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, dark ? QColor(_st.fillTopDark) : QColor(_st.fillTopLight));
    fill.setColorAt(1, dark ? QColor(_st.fillBottomDark) : QColor(_st.fillBottomLight));
    p.fillRect(rect(), fill);
    p.fillRect(QRect(0, 0, width(), 1), QColor(_st.topLine));
}

QMenu* Taskbar::openPlaceMenu(ShellController* controller, ShellWindow* window, QPoint globalPos, QWidget* parent,
                              const TaskbarStyle&) {
    // Without a controller or a window there is no menu and the result is null. Otherwise the menu
    // deletes itself when it closes, so the caller may use the pointer only until then.
    if (!controller || !window) return nullptr;
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("dock-place-menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    KitStyle::markMenu(menu);
    // The menu keeps the id and not the window, which may close while the menu is open.
    const int id = window->id;
    const int i = controller->slotOf(id);
    const int n = int(controller->shown().size());
    // A single ampersand in a menu text marks a shortcut key and is not shown, so each one in the
    // title is doubled.
    QAction* heading = menu->addAction(QString(window->title()).replace(QLatin1Char('&'), QStringLiteral("&&")));
    heading->setEnabled(false);
    auto add = [menu](const char* icon, const QString& text, const char* value) {
        const AppTheme& t = AppTheme::current();
        QAction* a = menu->addAction(glyphIcon(QString::fromLatin1(icon), t.role(t.onSurface), 18, 2), text);
        // The handler below tells the entries apart by this value, so the words have to match
        // there; the heading has none.
        a->setData(QString::fromLatin1(value));
        return a;
    };
    // With three shown windows, slot 0 is offered only the move to the right, slot 1 the first
    // place and both moves, slot 2 the first place and the move to the left. A negative slot gets
    // the first place alone.
    if (i != 0) {
        const QString& layout = controller->layout();
        const Text& text = layout == QLatin1String("center") ? taskbarTexts::toCentre
                           : layout == QLatin1String("main") ? taskbarTexts::makeMain
                                                             : taskbarTexts::putFirst;
        add("star", tx(text), "main");
    }
    if (i > 0) add("west", tx(taskbarTexts::moveLeft), "left");
    if (i >= 0 && i < n - 1) add("east", tx(taskbarTexts::moveRight), "right");
    add("close", tx(taskbarTexts::close), "close");
    const QPointer<ShellController> target(controller);
    QObject::connect(menu, &QMenu::triggered, menu, [target, id](QAction* a) {
        if (!target) return;
        const QString value = a->data().toString();
        if (value == QLatin1String("main")) target->moveToSlot(id, 0);
        else if (value == QLatin1String("left")) target->nudge(id, -1);
        else if (value == QLatin1String("right")) target->nudge(id, 1);
        else if (value == QLatin1String("close")) target->close(id);
    });
    // Taken after the last entry is added, since the spot above the pointer depends on the
    // finished height.
    const QSize size = menu->sizeHint();
    // The menu ends 8 pixels above the pointer: at y = 900 a menu 200 high is wanted at 692, and
    // menuSpot() then keeps it inside the app window.
    menu->popup(menuSpot(size, globalPos - QPoint(0, size.height() + 8), appBounds(parent)));
    return menu;
}

// The anchor has to be a live widget: it is the menu's parent and gives its place. The returned
// menu deletes itself on closing.
QMenu* Taskbar::openLayoutMenu(ShellController* controller, QWidget* anchor, const TaskbarStyle& st) {
    if (!controller) return nullptr;
    auto* menu = new QMenu(anchor);
    menu->setObjectName(QStringLiteral("dock-layout-menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    KitStyle::markMenu(menu);
    // The sketches show as many windows as are on the screen, within 2 and 5: one window is drawn
    // as two, eight as five.
    const int n = std::clamp(int(controller->shown().size()), 2, 5);
    // Windows that are not arranged count as "free", whatever layout name the controller still
    // holds.
    const QString current = controller->arranged() ? controller->layout() : QStringLiteral("free");

    auto* hintAction = new QWidgetAction(menu);
    // The muted text role of the menu's panel, in this look and the next.
    QLabel* hint = plainLabel(tx(taskbarTexts::layoutHint), TextStyle{.size = st.layoutHintSize},
                              AppTheme::current().role(AppTheme::current().onSurfaceVariant));
    hint->setFixedWidth(250);
    hint->setContentsMargins(st.layoutHintPadding);
    hint->setMinimumHeight(44);
    hintAction->setDefaultWidget(hint);
    // A line of explanation that cannot be picked; it carries no value either, which the handler
    // below tests for.
    hintAction->setEnabled(false);
    menu->addAction(hintAction);

    for (const LayoutEntry& entry : kLayoutEntries) {
        const QString value = QString::fromLatin1(entry.value);
        auto* action = new QWidgetAction(menu);
        action->setData(value);
        std::optional<QList<QRectF>> rects;
        // "free" leaves the rectangles empty, and the sketch then draws its own overlapping pair.
        if (value != QLatin1String("free")) rects = controller->layoutRects(n, value);
        auto* sketch = new LayoutSketch(rects, controller->area(), value == current);
        sketch->setObjectName(QStringLiteral("sketch-") + value);
        auto* row = new LayoutRow(action, sketch, tx(entry.label), value == current, st);
        row->setObjectName(QStringLiteral("layout-") + value);
        // The action takes ownership of the row, and with it of the sketch, so both go when the
        // menu deletes its actions.
        action->setDefaultWidget(row);
        menu->addAction(action);
    }
    const QPointer<ShellController> target(controller);
    QObject::connect(menu, &QMenu::triggered, menu, [target, menu](QAction* a) {
        if (target && !a->data().toString().isEmpty()) target->setLayout(a->data().toString());
        // The trigger comes from LayoutRow's own release handler and not from the menu's handling
        // of a click, so the menu is closed explicitly.
        menu->close();
    });
    const QSize size = menu->sizeHint();
    // Lines up with the anchor's left edge and ends 12 pixels above its top.
    const QPoint at = anchor->mapToGlobal(QPoint(0, 0)) - QPoint(0, size.height() + 12);
    menu->popup(menuSpot(size, at, appBounds(anchor)));
    return menu;
}

}  // namespace quandrel
