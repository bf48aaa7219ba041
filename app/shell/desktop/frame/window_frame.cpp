/*
 * Builds one desktop window out of stacked sibling widgets: a body that holds the page, a strip
 * for dragging, three buttons, eight resize grips and two paint-only layers. Pointer input becomes
 * calls on the controller, and the controller's change signal comes back through the frame's
 * refresh, which shows, hides and places the parts. The page is not built with the frame: the body
 * waits for a timer and for the menu to stand still, then creates a navigator and pushes the page.
 * Opacity, hover and expansion run on small eased tweens that restart from wherever they are. One
 * application-wide press filter, shared by the frames, focuses a window when its body is pressed.
 */
#include "shell/desktop/frame/window_frame.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "l10n/frame_texts.h"
#include "platform/navigator.h"
#include "shell/desktop/frame/pan_watch.h"
#include "shell/core/shell_controller.h"
#include "theme/app_theme.h"
#include "theme/desk_style.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/media_scope.h"
#include "widgets/kit/page_glass.h"
#include "widgets/kit/window_buttons_room.h"

namespace quandrel {
namespace {

constexpr QRgb kMaximizeColor = style::windowFrame.maximize;
constexpr QRgb kCloseColor = style::windowFrame.close;
constexpr qreal kCoveredOpacity = 0.16;
constexpr int kFrameFadeMs = 160;
constexpr int kLookMs = 160;
constexpr const char* kWrapperProperty = "quandrel.frameWrapper";

// Blends position and size separately: t = 0 gives a, t = 1 gives b. Halfway between a 7 by 7 box
// at (34.5, 1.5) and a 24 by 24 box at (14, 0) lies a 15.5 by 15.5 box at (24.25, 0.75).
QRectF lerpRect(const QRectF& a, const QRectF& b, qreal t) {
    return QRectF(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t, a.width() + (b.width() - a.width()) * t,
                  a.height() + (b.height() - a.height()) * t);
}


}  // namespace

QColor WindowBody::glassColor() { return pageGlassColor(); }

namespace {

// The grips, drawn in one layer above the body from the grips' own looks.
class FrameGripLayer final : public QWidget {
public:
    explicit FrameGripLayer(WindowFrame* frame) : QWidget(frame), _frame(frame) {
        // The layer is raised above the grips it draws, so it has to let the mouse through to
        // them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        // Grip geometry is in the frame's coordinates, and it fits here unchanged because place()
        // lays this layer over the frame's whole rect.
        for (SizeGrip* grip : _frame->grips())
            if (grip->isVisible()) paintSizeGrip(p, QRectF(grip->geometry()), grip->look());
    }

private:
    WindowFrame* _frame;
};

// The widget the window's navigator sits on: Tab and Shift+Tab go round inside the window and
// never leave it for the desk or another window.
class FrameWindowHost final : public QWidget {
public:
    explicit FrameWindowHost(QWidget* parent) : QWidget(parent) {}

protected:
    // Walks the focus chain by hand and skips whatever lies outside this host, so focus comes
    // round to the first or last widget inside it. When focus is not within the host, Qt's default
    // handling applies.
    bool focusNextPrevChild(bool next) override {
        QWidget* start = QApplication::focusWidget();
        if (!start || !isAncestorOf(start)) return QWidget::focusNextPrevChild(next);
        QWidget* w = start;
        // The walk normally ends when it is back at the start; the step limit bounds it should the
        // chain not lead back there.
        for (int guard = 0; guard < 4096; ++guard) {
            w = next ? w->nextInFocusChain() : w->previousInFocusChain();
            if (!w || w == start) break;
            if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
        // True even when no other widget can take focus: it tells Qt that the key was handled, so
        // focus stays where it is instead of moving out of the window.
        return true;
    }
};

}  // namespace

// Fast at first, slow at the end: 0.5 maps to 0.875. Input outside 0 to 1 is clamped, so the
// result stays in that range too.
qreal easeOutCubic(qreal t) {
    t = std::clamp(t, 0.0, 1.0);
    const qreal u = 1 - t;
    return 1 - u * u * u;
}

// ---- tween ----

FrameTween::FrameTween(int durationMs, qreal start, QObject* parent)
    : QObject(parent), _anim(durationMs, parent), _from(start), _to(start) {
    connect(&_anim, &PacedAnimation::tick, this, &FrameTween::moved);
    connect(&_anim, &PacedAnimation::finished, this, &FrameTween::arrived);
}

// Derived on demand from the two end points and the animation's progress. While both ends are
// equal, the progress has no influence.
qreal FrameTween::value() const { return _from + (_to - _from) * easeOutCubic(_anim.value()); }

// Retargeting in mid-flight starts from the value now shown. Going from 0 to 1 at half time the
// value is 0.875, and aim(0) then runs back from 0.875 without a jump. Aiming at the present
// target again does not restart the run.
void FrameTween::aim(qreal target) {
    if (target == _to) return;
    if (PacedAnimation::motionReduced()) {
        jump(target);
        return;
    }
    // Must come before _to changes, because value() still needs the old target.
    _from = value();
    _to = target;
    _anim.forward(0);
    Q_EMIT moved();
}

// Makes both ends equal, so value() is v at once. Both signals are sent, so listeners that wait
// for the arrival also hear of it when motion is reduced.
void FrameTween::jump(qreal v) {
    _anim.stop();
    _from = _to = v;
    Q_EMIT moved();
    Q_EMIT arrived();
}

// ---- grip drawing ----

void paintSizeGrip(QPainter& p, const QRectF& box, const SizeGripLook& look) {
    // An idle grip shows only while its window is focused; a hovered or dragged one shows
    // regardless of focus.
    if (!look.active && !look.visible) return;
    const QColor accent = look.color.isValid() ? look.color : QColor(tone::cyan);
    const QColor idle = withAlpha(mixColour(Qt::white, accent, 0.45), 0.62);
    const QColor main = look.active ? accent : idle;
    const qreal width = look.active ? 3.5 : 2.4;
    const QPointF c = box.center();
    auto stroke = [&](const QPainterPath& path) {
        // The wide translucent stroke goes down first, so the sharp line lies on top of its own
        // halo.
        if (look.active) {
            p.setPen(QPen(withAlpha(accent, 0.28), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
        }
        p.setPen(QPen(main, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    };
    p.save();
    p.setBrush(Qt::NoBrush);
    // The circle's centre is pushed from the box centre towards the inside of the window by the
    // radius on both axes. For a bottom-right box of 20 by 20 the radius is 8.8, so the arc bulges
    // outwards and its ends lie level with the box centre, one in x and one in y.
    if (look.dx != 0 && look.dy != 0) {
        const qreal s = 0.44 * std::min(box.width(), box.height());
        const QPointF centre = c + QPointF(-look.dx * s, -look.dy * s);
        // Start angles on screen (clockwise), as the corner faces.
        qreal start = 0;
        if (look.dx < 0 && look.dy < 0) start = 3.1416;
        else if (look.dx < 0 && look.dy > 0) start = 1.5708;
        else if (look.dx > 0 && look.dy < 0) start = -1.5708;
        const QRectF circle(centre.x() - s, centre.y() - s, 2 * s, 2 * s);
        const qreal startDeg = -start * 180.0 / std::numbers::pi;  // Qt's angles turn the other way
        QPainterPath arc;
        arc.arcMoveTo(circle, startDeg);
        // A negative sweep turns clockwise on screen. The bottom-right corner starts at 0 and runs
        // from three o'clock to six; the top-left one starts at -180 degrees and runs from nine
        // o'clock to twelve.
        arc.arcTo(circle, startDeg, -90.0);
        stroke(arc);
        // The bottom-right corner alone also gets three parallel diagonal ticks inside its arc.
        // The first joins (-2, -7) and (-7, -2) relative to the box centre, the third (-2, -15)
        // and (-15, -2).
        if (look.dx > 0 && look.dy > 0) {
            p.setPen(QPen(look.active ? accent : withAlpha(mixColour(Qt::white, accent, 0.45), 0.70), 2, Qt::SolidLine,
                          Qt::RoundCap));
            for (int i = 1; i <= 3; ++i)
                p.drawLine(QPointF(c.x() - 2, c.y() - 4 * i - 3), QPointF(c.x() - 4 * i - 3, c.y() - 2));
        }
    } else if (look.active) {
        // Edges are drawn only while active, as a bar 120 long centred on the grip: upright for
        // the left and right sides, flat for top and bottom. At rest a focused window therefore
        // shows just its corners.
        QPainterPath line;
        if (look.dx != 0) {
            line.moveTo(c.x(), c.y() - 60);
            line.lineTo(c.x(), c.y() + 60);
        } else {
            line.moveTo(c.x() - 60, c.y());
            line.lineTo(c.x() + 60, c.y());
        }
        stroke(line);
    }
    p.restore();
}

// ---- body ----

WindowBody::WindowBody(ShellWindow* window, ShellController* controller, const AppContext& context, QWidget* parent)
    : QWidget(parent), _window(window), _controller(controller), _context(context),
      _fade(new FrameTween(kFrameFadeMs, 1.0, this)) {
    setObjectName(QStringLiteral("WindowBody"));
    // Pages inside a window take the window's size for the screen's.
    setMediaScope(this);
    connect(_fade, &FrameTween::moved, this, &WindowBody::applyOpacity);
    connect(_fade, &FrameTween::arrived, this, &WindowBody::applyOpacity);
    // Filling may be held back by a moving menu, so each change of that state tries again.
    if (controller) connect(controller, &ShellController::menuMovingChanged, this, &WindowBody::tryFill);
    _wait.setSingleShot(true);
    _wait.setInterval(kFillDelayMs);
    _wait.setTimerType(Qt::PreciseTimer);  // never sooner: a coarse timer may fire 5 % early
    connect(&_wait, &QTimer::timeout, this, [this] {
        _waited = true;
        tryFill();
    });
    _wait.start();
}

// Reached from both the delay timer and the menu signal, in either order. The page is built only
// once the delay has passed and the menu is still, and _asked keeps a second request from being
// queued meanwhile.
void WindowBody::tryFill() {
    if (_filled || !_waited || _asked || (_controller && _controller->menuMoving())) return;
    // One frame of the placeholder first, then the page.
    _asked = true;
    update();
    // The body is the timer's context object, so the call is dropped if the window closes before
    // the event loop gets to it.
    QTimer::singleShot(0, this, [this] {
        _asked = false;
        if (!_filled) fill();
    });
}

// Runs once; tryFill guards it with _filled. The navigator has to exist before the page, because
// the page's builder receives a context that carries it.
void WindowBody::fill() {
    _host = new FrameWindowHost(this);
    _host->setObjectName(QStringLiteral("WindowHost"));
    GlowQuiet::mark(_host);
    // Before the page shows: its bar reads it to carry the title the frame does not draw.
    _host->setProperty(WindowButtonsRoom::kHostProperty, true);
    _host->setPalette(pageGlassPalette());
    // The host paints no background, so the rounded glass drawn by the body shows through behind
    // the page.
    _host->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(_host);
    column->setContentsMargins(0, 0, 0, 0);
    _navigator = new Navigator(_host);
    column->addWidget(_navigator);
    if (_window) {
        new ShellWindowScope(_host, _window, _controller);
        _window->attachNavigator(_navigator);
        QWidget* page = _window->app.builder ? _window->app.builder(AppContext(_context.scope(), _navigator)) : nullptr;
        // With no builder, or a builder that returns null, an empty widget is pushed in the page's
        // place.
        _navigator->push(page ? page : new QWidget, _window->app.id);
    }
    // Connected after the first push, so the first page is padded by the direct call further down;
    // later pages come through this signal.
    connect(_navigator, &Navigator::routesChanged, this, &WindowBody::padAppBars);
    _host->setGeometry(rect());
    _host->show();
    padAppBars();
    // Set before the repaint, which then leaves out the placeholder icon.
    _filled = true;
    update();
    Q_EMIT filledChanged();
}

// May be called before the page exists: the flag is stored, and fill() applies it through
// padAppBars.
void WindowBody::setWide(bool wide) {
    if (wide == _wide) return;
    _wide = wide;
    padAppBars();
}

void WindowBody::padAppBars() {
    if (!_host) return;
    // The window buttons stand over the right end of the page's title bar, its top row.
    const int right = _wide ? WindowButtonsRoom::kRoom : 4;
    // The search goes through all descendants, so bars on pages deeper in the stack are padded as
    // well. Bars that already have the right margin are skipped to spare them a new layout.
    for (AppBar* bar : _host->findChildren<AppBar*>()) {
        QMargins m = bar->contentsMargins();
        if (m.right() == right) continue;
        m.setRight(right);
        bar->setContentsMargins(m);
    }
}

void WindowBody::changeEvent(QEvent* event) {
    // The page's own palette is set on its host; a new look reaches it only through here.
    if (event->type() == QEvent::PaletteChange && _host) {
        _host->setPalette(pageGlassPalette());
        update();
    }
    QWidget::changeEvent(event);
}

// A covered window fades to 0.16 rather than to nothing. The tween's signals carry each step into
// applyOpacity.
void WindowBody::setCovered(bool covered) { _fade->aim(covered ? kCoveredOpacity : 1.0); }
qreal WindowBody::opacity() const { return _fade->value(); }
qreal WindowBody::targetOpacity() const { return _fade->target(); }
bool WindowBody::fading() const { return _fade->running(); }

void WindowBody::applyOpacity() { showAtOpacity(this, _fade->value()); }

void WindowBody::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(glassColor());
    p.drawRoundedRect(QRectF(rect()), 14, 14);
    // Until the page is there, a faint icon of 40 by 40 marks the middle of the glass.
    if (_filled) return;
    const QRectF icon(width() / 2.0 - 20, height() / 2.0 - 20, 40, 40);
    paintIcon(p, icon, QStringLiteral("change_history"), withAlpha(QColor(tone::cyan), 0.33));
}

// ---- title strip ----

TitleGrip::TitleGrip(ShellWindow* window, ShellController* controller, QWidget* frame)
    : QWidget(frame), _window(window), _controller(controller), _watch(new PanWatch(frame)) {
    setObjectName(QStringLiteral("TitleGrip"));
    _watch->setParent(this);  // goes with the strip, whose flags its callbacks touch
    // Taps go through to the page's title bar below; only a pan is the strip's.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The frame passed in must be a WindowFrame. Its constructor is still running at this point,
    // so body() is asked for only when a pan begins.
    auto* owner = static_cast<WindowFrame*>(frame);
    // Claims a pan only when the press landed on the body or something inside it and lies within
    // the strip. The point is compared with geometry(), so it has to be in the frame's
    // coordinates.
    _watch->accepts = [this, owner](const QWidget* receiver, QPointF local) {
        const QWidget* body = owner->body();
        return isVisible() && body && (receiver == body || body->isAncestorOf(receiver)) &&
               QRectF(geometry()).contains(local);
    };
    _watch->onStart = [this](QPointF global) {
        _dragging = true;
        _lastGlobal = global;
        // Override cursors form a stack, so this one needs exactly one restore: from the end, the
        // cancel, or the destructor when the strip goes in mid-drag.
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
        if (_controller && _window) _controller->dragStarted(_window->id);
    };
    _watch->onUpdate = [this](QPointF delta, QPointF global) {
        _lastGlobal = global;
        // The window moves first, so onCarry runs after the controller has taken this step.
        if (_controller && _window) _controller->moveBy(_window->id, delta);
        if (onCarry) onCarry(global);
    };
    _watch->onEnd = [this](QPointF global, QPointF) {
        // Cleared at the start, so the destructor does not restore the cursor a second time if the
        // strip is deleted after this.
        _dragging = false;
        _lastGlobal = global;
        QApplication::restoreOverrideCursor();
        if (_controller) _controller->setDragging(false);
        if (onDrop) onDrop(global);
    };
    _watch->onCancel = [this] {
        // The window stays where the last step put it; nothing is dropped.
        _dragging = false;
        QApplication::restoreOverrideCursor();
        if (_controller) _controller->setDragging(false);
    };
}

TitleGrip::~TitleGrip() {
    // A window closed in the middle of its drag leaves no grabbing hand and no drag behind.
    if (!_dragging) return;
    QApplication::restoreOverrideCursor();
    if (_controller) _controller->setDragging(false);
}

// ---- resize grips ----

SizeGrip::SizeGrip(ShellWindow* window, ShellController* controller, int dx, int dy, QWidget* frame)
    : QWidget(frame), _window(window), _controller(controller), _dx(dx), _dy(dy) {
    setObjectName(QStringLiteral("SizeGrip"));
    setCursor(cursorFor(dx, dy));
}

// Equal signs mean top-left or bottom-right, which share one diagonal; unequal signs mean the
// other two corners. A zero marks an edge and picks the straight cursor across it.
Qt::CursorShape SizeGrip::cursorFor(int dx, int dy) {
    if (dx == 0) return Qt::SizeVerCursor;
    if (dy == 0) return Qt::SizeHorCursor;
    return dx == dy ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
}

// Hovering and dragging count alike as active. Without a window the accent falls back to cyan.
SizeGripLook SizeGrip::look() const {
    return {_dx, _dy, _window ? _window->app.accent : QColor(tone::cyan), _hovered || _dragging, _focused};
}

void SizeGrip::setWindowFocused(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    Q_EMIT lookChanged();
}

// Signals only when the visible result differs. If the pointer leaves the grip during a drag, the
// grip stays active, so nothing is repainted.
void SizeGrip::setState(bool hovered, bool dragging) {
    const SizeGripLook before = look();
    _hovered = hovered;
    _dragging = dragging;
    if (!(look() == before)) Q_EMIT lookChanged();
}

void SizeGrip::enterEvent(QEnterEvent*) { setState(true, _dragging); }
void SizeGrip::leaveEvent(QEvent*) { setState(false, _dragging); }

// A press only arms the grip. The drag starts with the first real movement, so a plain click sends
// the controller neither a start nor an end.
void SizeGrip::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    _pressed = true;
    _last = e->globalPosition();
    e->accept();
}

void SizeGrip::mouseMoveEvent(QMouseEvent* e) {
    if (!_pressed || !(e->buttons() & Qt::LeftButton)) return;
    const QPointF at = e->globalPosition();
    if (at == _last) return;
    if (!_dragging) {
        setState(_hovered, true);
        if (_controller && _window) _controller->dragStarted(_window->id);
    }
    // Steps are measured in global coordinates because the grip itself moves with the edge it
    // drags, which would distort local ones. From (800, 600) to (805, 603) the step is (5, 3), and
    // _dx and _dy tell the controller which sides it applies to.
    if (_controller && _window) _controller->resizeBy(_window->id, at - _last, _dx, _dy);
    _last = at;
}

void SizeGrip::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (!_pressed) return;
    // The release may lie further on than the last move event; this passes on the remaining
    // distance before the drag is closed.
    if (e->globalPosition() != _last && _dragging && _controller && _window)
        _controller->resizeBy(_window->id, e->globalPosition() - _last, _dx, _dy);
    endDrag();
}

// Maximizing, for one, hides the grips. Ending the drag here makes sure the controller still gets
// its resizeEnd, and endDrag does nothing when no drag is running.
bool SizeGrip::event(QEvent* e) {
    // A drag the platform takes away ends like a release.
    if (e->type() == QEvent::Hide || e->type() == QEvent::WindowDeactivate) endDrag();
    return QWidget::event(e);
}

// Can be called repeatedly. resizeEnd goes out only if a drag had begun, so it pairs with
// dragStarted.
void SizeGrip::endDrag() {
    _pressed = false;
    if (!_dragging) return;
    setState(_hovered, false);
    if (_controller && _window) _controller->resizeEnd(_window->id);
}

// ---- window buttons ----

class TrineLook final : public QWidget {
public:
    // Margin for the glow around the buttons. placeLook enlarges the layer by it and paintEvent
    // shifts the painter by the same amount, so buttonRect's coordinates hold in both widgets.
    static constexpr int kPad = 16;
    TrineLook(TrineButtons* buttons, QWidget* frame) : QWidget(frame), _buttons(buttons) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.translate(kPad, kPad);
        for (int i = 0; i < 3; ++i) paintButton(p, i);
    }

private:
    void paintButton(QPainter& p, int i) const {
        const TrineButtons& b = *_buttons;
        const qreal e = b.expandProgress();
        const qreal lit = b._litT[i]->value();
        const qreal hot = b._hotT[i]->value();
        const QColor col = b.color(i);
        const QRectF r = b.buttonRect(i);
        const QPointF c = r.center();
        const qreal radius = r.width() / 2;

        // Stops of the dot, the glass and the filled button, blended by expansion and hover.
        const std::array<QColor, 3> dot{withAlpha(mixColour(Qt::white, col, 0.5), 0.55 + 0.40 * lit),
                                        withAlpha(col, 0.35 + 0.40 * lit), withAlpha(col, (0.35 + 0.40 * lit) * 0.8)};
        const std::array<QColor, 3> glass{withAlpha(Qt::white, 0.30), withAlpha(col, 0.22), withAlpha(Qt::white, 0.03)};
        const std::array<QColor, 3> fill{col.lighter(125), col, col.darker(135)};
        std::array<QColor, 3> stops;
        // Hover blends glass into the solid fill first, then expansion blends the dot into that
        // result. A collapsed button therefore shows no trace of hover.
        for (int k = 0; k < 3; ++k) stops[k] = mixColour(dot[k], mixColour(glass[k], fill[k], hot), e);
        // A collapsed dot glows at 0.18, or 0.45 when lit; an expanded button at 0.25, or 0.70
        // when hot. Values in between follow the expansion.
        const qreal glowA = (0.18 + 0.27 * lit) * (1 - e) + (0.25 + 0.45 * hot) * e;
        const qreal blur = 10 + 8 * hot * e;

        QRadialGradient glow(c, radius + blur);
        // Puts the full glow colour at the button's rim, from where it fades out. With radius 12
        // and blur 10 that stop is 12 / 22, about 0.55; the part further in is covered by the
        // face.
        glow.setColorAt(radius / (radius + blur), withAlpha(col, glowA));
        glow.setColorAt(1, withAlpha(col, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, radius + blur, radius + blur);

        // The gradient's centre sits up and to the left of the button's, which gives the face a
        // highlight there.
        QRadialGradient face(c + QPointF(-0.35 * radius, -0.45 * radius), 0.95 * 2 * radius);
        face.setColorAt(0, stops[0]);
        face.setColorAt(0.55, stops[1]);
        face.setColorAt(1, stops[2]);
        p.setBrush(face);
        p.drawEllipse(c, radius, radius);

        // The icon stays away while the button is still small. Its opacity grows from 0 at an
        // expansion of 0.35 to 0.88 at full size, or to 1 when hot.
        if (e > 0.35) {
            const qreal a = (e - 0.35) / 0.65 * (0.88 + 0.12 * hot);
            paintIcon(p, QRectF(c.x() - 7, c.y() - 7, 14, 14), b.icon(i), withAlpha(Qt::white, a));
        }
    }
    TrineButtons* _buttons;
};

TrineButtons::TrineButtons(ShellWindow* window, ShellController* controller, QWidget* frame)
    : QWidget(frame), _window(window), _controller(controller), _expand(new FrameTween(kExpandMs, 0, this)),
      _look(new TrineLook(this, frame)) {
    setObjectName(QStringLiteral("TrineButtons"));
    setFixedSize(kBox);
    // Without tracking, moves arrive only while a mouse button is held, and hover could not follow
    // the pointer.
    setMouseTracking(true);
    for (int i = 0; i < 3; ++i) {
        _litT[i] = new FrameTween(kLookMs, 0, this);
        _hotT[i] = new FrameTween(kLookMs, 0, this);
        connect(_litT[i], &FrameTween::moved, _look, qOverload<>(&QWidget::update));
        connect(_hotT[i], &FrameTween::moved, _look, qOverload<>(&QWidget::update));
    }
    connect(_expand, &FrameTween::moved, _look, qOverload<>(&QWidget::update));
    _tipTimer.setSingleShot(true);
    _tipTimer.setInterval(kTooltipMs);
    connect(&_tipTimer, &QTimer::timeout, this, [this] {
        // Checked again when the timer fires, since the buttons may have begun to close in the
        // meantime.
        if (_hot < 0 || !expanded()) return;
        _shownTip = tooltip(_hot);
        QToolTip::showText(_tipAt.toPoint(), _shownTip, this);
    });
    // The buttons can outlive their window object; from then on the accent, icon and tooltip use
    // their fallbacks and act() does nothing.
    if (window) connect(window, &QObject::destroyed, this, [this] { _window = nullptr; });
}

QRectF TrineButtons::dotRect(int button) {
    static constexpr QPointF at[3] = {{34.5, 1.5}, {27.5, 13.5}, {41.5, 13.5}};
    return QRectF(at[button], QSizeF(7, 7));
}

QRectF TrineButtons::fullRect(int button) {
    static constexpr QPointF at[3] = {{14, 0}, {0, 20}, {28, 20}};
    return QRectF(at[button], QSizeF(24, 24));
}

// Painting and hit testing both use this rectangle, so what reacts is what is shown at that moment
// of the expansion.
QRectF TrineButtons::buttonRect(int button) const { return lerpRect(dotRect(button), fullRect(button), _expand->value()); }

// Clicks, hover light and tooltips wait for this, so a button cannot be hit while it is still
// flying to its place. The threshold is just under 1 to allow for rounding in the eased value.
bool TrineButtons::expanded() const { return _hovered && _expand->value() >= 0.999; }

QString TrineButtons::tooltip(int button) const {
    switch (button) {
    case maximize: return l10n().pick(_window && _window->maximized ? frameTexts::restoreSize : frameTexts::maximize);
    case minimize: return l10n().pick(frameTexts::minimize);
    default: return l10n().pick(frameTexts::close);
    }
}

QString TrineButtons::icon(int button) const {
    switch (button) {
    case maximize:
        return _window && _window->maximized ? QStringLiteral("close_fullscreen") : QStringLiteral("open_in_full");
    case minimize: return QStringLiteral("south");
    default: return QStringLiteral("close");
    }
}

QColor TrineButtons::color(int button) const {
    switch (button) {
    case maximize: return QColor::fromRgba(kMaximizeColor);
    case minimize: return _window ? _window->app.accent : QColor(tone::cyan);
    default: return QColor::fromRgba(kCloseColor);
    }
}

void TrineButtons::setWindowFocused(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    for (auto* t : _litT) t->aim(lit() ? 1 : 0);
}

// lit() is asked only after _hovered has its new value. Moves call this over and over, and the
// early return keeps them from doing any work.
void TrineButtons::setHovered(bool hovered) {
    if (hovered == _hovered) return;
    _hovered = hovered;
    _expand->aim(hovered ? 1 : 0);
    for (auto* t : _litT) t->aim(lit() ? 1 : 0);
    _look->update();
}

// Tests the round shape, not its box. A full button at (14, 0) has its centre at (26, 12) and
// radius 12; the point (15, 1) is about 15.6 away and misses. Returns -1 when nothing is hit.
int TrineButtons::buttonAt(QPointF p) const {
    for (int i = 0; i < 3; ++i) {
        const QRectF r = buttonRect(i);
        const QPointF d = p - r.center();
        if (std::hypot(d.x(), d.y()) <= r.width() / 2) return i;
    }
    return -1;
}

void TrineButtons::setHot(int button, QPointF global) {
    if (!expanded()) button = -1;
    // Stored before the early return, so the tooltip opens where the pointer is by then, although
    // its delay counts from entering the button.
    _tipAt = global;
    if (button == _hot) return;
    if (_hot >= 0) _hotT[_hot]->aim(0);
    _hot = button;
    if (_hot >= 0) _hotT[_hot]->aim(1);
    _shownTip.clear();
    QToolTip::hideText();
    if (_hot >= 0) {
        setCursor(Qt::PointingHandCursor);
        _tipTimer.start();
    } else {
        unsetCursor();
        _tipTimer.stop();
    }
}

void TrineButtons::enterEvent(QEnterEvent* e) {
    setHovered(true);
    setHot(buttonAt(e->position()), e->globalPosition());
}

void TrineButtons::leaveEvent(QEvent*) {
    // Clears the hot button before the collapse begins, which also hides the tooltip and stops its
    // timer.
    setHot(-1, {});
    setHovered(false);
    _pressedOn = -1;
}

void TrineButtons::mouseMoveEvent(QMouseEvent* e) {
    setHovered(true);
    setHot(buttonAt(e->position()), e->globalPosition());
}

void TrineButtons::mousePressEvent(QMouseEvent* e) {
    _pressedOn = (e->button() == Qt::LeftButton && expanded()) ? buttonAt(e->position()) : -1;
    e->accept();
}

// A click counts only if press and release fall on the same button with the buttons still open.
// Sliding off before the release cancels it.
void TrineButtons::mouseReleaseEvent(QMouseEvent* e) {
    const int on = _pressedOn;
    _pressedOn = -1;
    if (e->button() != Qt::LeftButton || on < 0 || !expanded() || buttonAt(e->position()) != on) return;
    act(on);
}

void TrineButtons::act(int button) {
    // After this event: closing the window takes this frame away with it.
    QPointer<ShellController> controller = _controller;
    // The id is copied, so the queued call needs neither the window nor these buttons; only the
    // controller must still exist, and its QPointer is tested again on arrival.
    const int id = _window ? _window->id : 0;
    if (!controller || !_window) return;
    QMetaObject::invokeMethod(
        controller.data(),
        [controller, id, button] {
            if (!controller) return;
            switch (button) {
            case maximize: controller->toggleMaximize(id); break;
            case minimize: controller->minimize(id); break;
            default: controller->close(id); break;
            }
        },
        Qt::QueuedConnection);
}

// Both widgets are children of the frame, so the geometry carries over directly. It has to follow
// each move of the buttons.
void TrineButtons::placeLook() {
    _look->setGeometry(geometry().adjusted(-TrineLook::kPad, -TrineLook::kPad, TrineLook::kPad, TrineLook::kPad));
}

void TrineButtons::moveEvent(QMoveEvent*) { placeLook(); }
// Hiding resets hover and tooltip, so the buttons come back collapsed when they are shown again.
void TrineButtons::hideEvent(QHideEvent*) {
    setHot(-1, {});
    setHovered(false);
}

// ---- the frame ----

WindowFrame::WindowFrame(ShellWindow* window, ShellController* controller, const AppContext& context, QWidget* parent)
    : QWidget(parent), _window(window), _controller(controller),
      _body(new WindowBody(window, controller, context, this)), _strip(new TitleGrip(window, controller, this)),
      _trine(new TrineButtons(window, controller, this)), _gripLayer(nullptr) {
    setObjectName(QStringLiteral("WindowFrame"));
    // The order here must match the rectangles in place(), which are assigned by index.
    static constexpr int kSides[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
    for (const auto& s : kSides) {
        auto* grip = new SizeGrip(window, controller, s[0], s[1], this);
        _grips.append(grip);
    }
    _gripLayer = new FrameGripLayer(this);
    for (SizeGrip* grip : _grips)
        connect(grip, &SizeGrip::lookChanged, _gripLayer, [this, grip] {
            // Repaints just the surroundings of the changed grip; the margin takes in strokes that
            // reach past its box.
            _gripLayer->update(grip->geometry().adjusted(-16, -16, 16, 16));
        });
    if (controller) connect(controller, &ShellController::changed, this, &WindowFrame::refresh);
    // The destructor takes the frame off this list again, so the filter never calls a deleted
    // frame.
    FramePressWatch::shared().join(this);
    refresh();
}

WindowFrame::~WindowFrame() { FramePressWatch::shared().leave(this); }

// Rounds outwards to whole pixels, then adds the outset that gives the grips room beyond the edge.
// A window at (10.4, 20.6) sized 100 by 50 becomes (10, 20) sized 101 by 51 before the outset.
// windowRect() takes the outset off again, in the frame's own coordinates.
QRect WindowFrame::geometryFor(const QRectF& windowRect) {
    return windowRect.toAlignedRect().adjusted(-kOutset, -kOutset, kOutset, kOutset);
}

QRect WindowFrame::windowRect() const { return rect().adjusted(kOutset, kOutset, -kOutset, -kOutset); }

bool WindowFrame::hasChrome() const { return _controller && !_controller->compact(); }
bool WindowFrame::hasGrips() const { return hasChrome() && _window && !_window->maximized; }

// A body whose page has not been built yet does not count as at rest, even if its opacity is
// steady.
bool WindowFrame::atRest() const { return _body->filled() && !_body->fading(); }

void WindowFrame::setFocused(bool focused) {
    _focused = focused;
    _trine->setWindowFocused(focused);
    for (SizeGrip* g : _grips) g->setWindowFocused(focused);
}

void WindowFrame::setCovered(bool covered) {
    _covered = covered;
    _body->setCovered(covered);
}

void WindowFrame::setOnCarry(PointerCall call) { _strip->onCarry = std::move(call); }
void WindowFrame::setOnDrop(PointerCall call) { _strip->onDrop = std::move(call); }

void WindowFrame::refresh() {
    const bool chrome = hasChrome();
    const bool grips = hasGrips();
    // The manager's `changed` comes with every drag step; only a new look or size re-places the 12 children.
    const PlacedFor now{chrome, grips, size()};
    if (_placedFor == now) return;
    _placedFor = now;
    _strip->setVisible(chrome);
    _trine->setVisible(chrome);
    // The paint layer is a sibling of the buttons, so hiding them does not hide it.
    _trine->lookLayer()->setVisible(chrome);
    for (SizeGrip* g : _grips) g->setVisible(grips);
    _gripLayer->setVisible(grips);
    _body->setWide(chrome);
    place();
}

void WindowFrame::place() {
    const QRect w = windowRect();
    _body->setGeometry(w);
    // The host sits in no layout, so it is resized by hand along with the body.
    if (QWidget* host = _body->host()) host->setGeometry(_body->rect());
    // Leaves 24 free at each side. In a window narrower than 48 the width would be negative, so it
    // is held at 0.
    _strip->setGeometry(w.left() + 24, w.top(), std::max(0, w.width() - 48), 46);
    // QRect::right() is the last pixel inside, hence the + 1. The button box ends 12 from the
    // right edge.
    _trine->move(w.right() + 1 - 12 - TrineButtons::kBox.width(), w.top() + 5);
    _trine->placeLook();
    // The offset centres an edge grip on the window's border. With a thickness of 8 it is -4: half
    // of the grip lies outside the window and half inside.
    const int t = kGripEdge, c = kGripCorner, o = -t / 2;
    const int L = w.left(), T = w.top(), R = w.right() + 1, B = w.bottom() + 1;
    const QRect rects[8] = {
        QRect(L + c, T + o, std::max(0, w.width() - 2 * c), t),       // top
        QRect(L + c, B - o - t, std::max(0, w.width() - 2 * c), t),   // bottom
        QRect(L + o, T + c, t, std::max(0, w.height() - 2 * c)),      // left
        QRect(R - o - t, T + c, t, std::max(0, w.height() - 2 * c)),  // right
        QRect(L + o, T + o, c, c),                                    // top-left
        QRect(R - o - c, B - o - c, c, c),                            // bottom-right
        QRect(R - o - c, T + o, c, c),                                // top-right
        QRect(L + o, B - o - c, c, c),                                // bottom-left
    };
    for (int i = 0; i < 8; ++i) _grips[i]->setGeometry(rects[i]);
    _gripLayer->setGeometry(rect());
    // Stacking: body, strip, buttons, grips and their paint on top.
    _strip->raise();
    _trine->lookLayer()->raise();
    _trine->raise();
    for (SizeGrip* g : _grips) g->raise();
    _gripLayer->raise();
    updateHitRegion();
}

// The mask limits both painting and mouse input. The outset around the window belongs to the frame
// only where a grip lies; elsewhere clicks there pass to what is behind.
void WindowFrame::updateHitRegion() {
    QRegion region(windowRect());
    if (hasGrips())
        for (SizeGrip* g : _grips) region += g->geometry();
    setMask(region);
    shareHitRegion(this, region);
}

void WindowFrame::resizeEvent(QResizeEvent*) { refresh(); }

// Strip, buttons and grips are siblings of the body, so a press that lands directly on them is not
// taken here.
bool WindowFrame::takePress(QWidget* pressed) {
    if (!_controller || !_window || (pressed != _body && !_body->isAncestorOf(pressed))) return false;
    _controller->focus(_window->id);
    return true;
}

// ---- the shared press filter ----

FramePressWatch::FramePressWatch(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("FramePressWatch"));
}

FramePressWatch& FramePressWatch::shared() {
    // The watch belongs to the application and is deleted with it. The QPointer then turns null,
    // and a later call makes a new one instead of using a dead pointer.
    static QPointer<FramePressWatch> watch;
    if (!watch) watch = new FramePressWatch(qApp);
    return *watch;
}

// The filter sees the events of the whole application, so it is installed only while at least one
// frame exists; leave() removes it with the last one.
void FramePressWatch::join(WindowFrame* frame) {
    if (_frames.contains(frame)) return;
    _frames.append(frame);
    if (!_installed) {
        qApp->installEventFilter(this);
        _installed = true;
    }
}

void FramePressWatch::leave(WindowFrame* frame) {
    _frames.removeAll(frame);
    if (_frames.isEmpty() && _installed) {
        qApp->removeEventFilter(this);
        _installed = false;
    }
}

bool FramePressWatch::eventFilter(QObject* watched, QEvent* event) {
    // An application filter also receives events for objects that are not widgets, such as
    // QWindow, so the cast below needs this test.
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
    auto* pressed = static_cast<QWidget*>(watched);
    // One body holds the pressed widget; raising its window may make or drop frames, so stop there.
    for (WindowFrame* frame : std::as_const(_frames))
        if (frame->takePress(pressed)) break;
    // The press is only observed; returning false lets it go on to the widget it was meant for.
    return false;
}

// Climbs through the direct chain of marked wrappers and stops at the first parent without the
// mark. A wrapper as large as the frame would otherwise catch clicks in the gaps the frame leaves
// open. The region is shifted into each wrapper's coordinates.
void shareHitRegion(QWidget* frame, const QRegion& region) {
    for (QWidget* p = frame->parentWidget(); p && p->property(kWrapperProperty).toBool(); p = p->parentWidget())
        p->setMask(region.translated(frame->mapTo(p, QPoint(0, 0))));
}

void showAtOpacity(QWidget* widget, qreal opacity) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    // An effect makes the widget render through an offscreen copy, so at full opacity it is
    // removed altogether. setGraphicsEffect(nullptr) also deletes it, and the next fade creates a
    // new one.
    if (opacity >= 0.999) {
        if (effect) widget->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

// ---- entrance ----

namespace {
class AppearEffect final : public QGraphicsEffect {
public:
    AppearEffect(std::function<qreal()> progress, QObject* parent)
        : QGraphicsEffect(parent), _progress(std::move(progress)) {}

protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        // Logical coordinates leave the painter's transform in force, so the scaling and shifting
        // below act on the pixmap.
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        const qreal t = _progress();
        const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
        const qreal scale = 0.93 + 0.07 * t;
        const QPointF c = box.center();
        painter->save();
        painter->setOpacity(painter->opacity() * t);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // Moves the origin to the centre so that scaling happens around it. At t = 0 a window 500
        // high is drawn at 0.93 of its size and 9 lower; at t = 1 it is in its place at full size.
        painter->translate(c.x(), c.y() + (1 - t) * 0.018 * box.height());
        painter->scale(scale, scale);
        painter->translate(-c);
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    std::function<qreal()> _progress;
};
}  // namespace

WindowAppear::WindowAppear(QWidget* child, QWidget* parent) : QWidget(parent), _child(child), _c(kDurationMs, this) {
    setObjectName(QStringLiteral("WindowAppear"));
    // Marks this widget as a wrapper, so shareHitRegion gives it the frame's mask too.
    setProperty(kWrapperProperty, true);
    if (_child) _child->setParent(this);
    // With reduced motion no effect is installed, and the child appears at full size and opacity
    // straight away.
    if (PacedAnimation::motionReduced()) return;
    auto* effect = new AppearEffect([this] { return progress(); }, this);
    _effect = effect;
    setGraphicsEffect(effect);
    connect(&_c, &PacedAnimation::tick, this, [this] {
        // The effect reads progress() only when it draws, so each tick has to ask for a repaint.
        if (_effect) _effect->update();
    });
    connect(&_c, &PacedAnimation::finished, this, &WindowAppear::finish);
    _c.forward(0);
}

qreal WindowAppear::progress() const { return easeOutCubic(_c.value()); }

void WindowAppear::finish() {
    // At rest the child draws itself, with no offscreen copy in between.
    if (_effect) setGraphicsEffect(nullptr);
}

void WindowAppear::resizeEvent(QResizeEvent*) {
    // The child fills the wrapper without a layout, so the wrapper's size is handed on here.
    if (_child) _child->setGeometry(rect());
}

}  // namespace quandrel
