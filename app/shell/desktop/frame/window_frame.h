#pragma once
// The frame of one desktop window: its body (the section's page inside the window's own
// navigator, filled in a little late), the title strip that drags it, the three window buttons
// and eight resize grips. Every gesture becomes one call of the window manager; the frame keeps
// only its hover and drag flags. `WindowAppear` is the entrance of a new window's view.
#include <QColor>
#include <QGraphicsEffect>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <array>
#include <functional>

#include "platform/app_context.h"
#include "platform/paced_animation.h"

namespace quandrel {

class Navigator;
class PanWatch;
class ShellController;
class ShellWindow;

[[nodiscard]] qreal easeOutCubic(qreal t);

// A value that moves towards its target over a paced animation on an ease-out-cubic curve;
// with motion reduced it jumps.
class FrameTween final : public QObject {
    Q_OBJECT
public:
    FrameTween(int durationMs, qreal start, QObject* parent);
    void aim(qreal target);
    void jump(qreal value);
    [[nodiscard]] qreal value() const;
    [[nodiscard]] qreal target() const { return _to; }
    [[nodiscard]] bool running() const { return _anim.isRunning(); }

Q_SIGNALS:
    void moved();
    void arrived();

private:
    PacedAnimation _anim;
    qreal _from, _to;
};

// What one resize grip draws from.
struct SizeGripLook {
    int dx = 0, dy = 0;
    QColor color;
    bool active = false;   // hovered or dragged
    bool visible = false;  // its window is focused
    bool operator==(const SizeGripLook&) const = default;
};
// Draws a grip into its box (nothing when neither active nor visible).
void paintSizeGrip(QPainter& p, const QRectF& box, const SizeGripLook& look);

// The window's content: a light placeholder until the page is built, no sooner than 130 ms after
// the body was made and never while the launcher moves; then the page in the window's navigator.
class WindowBody final : public QWidget {
    Q_OBJECT
public:
    WindowBody(ShellWindow* window, ShellController* controller, const AppContext& context, QWidget* parent = nullptr);

    static constexpr int kFillDelayMs = 130;

    [[nodiscard]] bool filled() const { return _filled; }
    [[nodiscard]] bool waited() const { return _waited; }
    // The window's navigator, made when the body fills.
    [[nodiscard]] Navigator* navigator() const { return _navigator; }
    // The widget the page's scope sits on (null until filled).
    [[nodiscard]] QWidget* host() const { return _host; }

    // The body fades to 0.16 while more than a tenth of it lies under another window.
    void setCovered(bool covered);
    [[nodiscard]] qreal opacity() const;
    [[nodiscard]] qreal targetOpacity() const;
    [[nodiscard]] bool fading() const;
    // Right room the page's app bars leave for the window buttons.
    void setWide(bool wide);
    // The body's fill in the current look: opaque.
    [[nodiscard]] static QColor glassColor();

Q_SIGNALS:
    void filledChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void tryFill();
    void fill();
    void applyOpacity();
    void padAppBars();
    QPointer<ShellWindow> _window;
    QPointer<ShellController> _controller;
    AppContext _context;
    bool _filled = false;
    bool _waited = false;
    bool _asked = false;
    bool _wide = true;
    QWidget* _host = nullptr;
    Navigator* _navigator = nullptr;
    FrameTween* _fade;
    QTimer _wait;
};

// The title strip: a band over the top of the window that moves it, lying over the page's app
// bar without taking its clicks. Draws nothing.
class TitleGrip final : public QWidget {
    Q_OBJECT
public:
    TitleGrip(ShellWindow* window, ShellController* controller, QWidget* frame);
    ~TitleGrip() override;
    [[nodiscard]] bool dragging() const { return _dragging; }
    [[nodiscard]] PanWatch* watch() const { return _watch; }
    std::function<void(QPointF global)> onCarry;
    std::function<void(QPointF global)> onDrop;

private:
    QPointer<ShellWindow> _window;
    QPointer<ShellController> _controller;
    PanWatch* _watch;
    bool _dragging = false;
    QPointF _lastGlobal;
};

// One of the eight resize grips: a hit area only; the frame's grip layer draws it.
class SizeGrip final : public QWidget {
    Q_OBJECT
public:
    SizeGrip(ShellWindow* window, ShellController* controller, int dx, int dy, QWidget* frame);
    [[nodiscard]] int dx() const { return _dx; }
    [[nodiscard]] int dy() const { return _dy; }
    [[nodiscard]] bool hovered() const { return _hovered; }
    [[nodiscard]] bool dragging() const { return _dragging; }
    void setWindowFocused(bool focused);
    [[nodiscard]] SizeGripLook look() const;
    // The cursor the grip shows.
    [[nodiscard]] static Qt::CursorShape cursorFor(int dx, int dy);

Q_SIGNALS:
    void lookChanged();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setState(bool hovered, bool dragging);
    void endDrag();
    QPointer<ShellWindow> _window;
    QPointer<ShellController> _controller;
    int _dx, _dy;
    bool _hovered = false, _dragging = false, _focused = false, _pressed = false;
    QPointF _last;
};

// The three window buttons in their 52 by 44 box: dots until the box is hovered, then buttons.
class TrineButtons final : public QWidget {
    Q_OBJECT
public:
    enum Button { maximize = 0, minimize = 1, close = 2 };
    static constexpr QSize kBox{52, 44};
    static constexpr int kExpandMs = 220;
    static constexpr int kTooltipMs = 450;

    TrineButtons(ShellWindow* window, ShellController* controller, QWidget* frame);
    void setWindowFocused(bool focused);

    [[nodiscard]] bool hovered() const { return _hovered; }
    // Fully in the button form: only then do taps act.
    [[nodiscard]] bool expanded() const;
    [[nodiscard]] qreal expandProgress() const { return _expand->value(); }
    [[nodiscard]] bool lit() const { return _focused || _hovered; }
    [[nodiscard]] int hoveredButton() const { return _hot; }
    // The button's place in the box now, between its dot and its button form.
    [[nodiscard]] QRectF buttonRect(int button) const;
    [[nodiscard]] static QRectF dotRect(int button);
    [[nodiscard]] static QRectF fullRect(int button);
    [[nodiscard]] QString tooltip(int button) const;
    [[nodiscard]] QString icon(int button) const;
    [[nodiscard]] QColor color(int button) const;
    // The tooltip shown now (after the pointer rested 450 ms on a button), or empty.
    [[nodiscard]] QString shownTooltip() const { return _shownTip; }
    // The look layer that paints the buttons with their glow, beside the box.
    [[nodiscard]] QWidget* lookLayer() const { return _look; }
    void placeLook();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class TrineLook;
    [[nodiscard]] int buttonAt(QPointF p) const;
    void setHovered(bool hovered);
    void setHot(int button, QPointF global);
    void act(int button);
    QPointer<ShellWindow> _window;
    QPointer<ShellController> _controller;
    bool _hovered = false, _focused = false;
    int _hot = -1, _pressedOn = -1;
    FrameTween* _expand;
    std::array<FrameTween*, 3> _litT{};
    std::array<FrameTween*, 3> _hotT{};
    QWidget* _look;
    QTimer _tipTimer;
    QPointF _tipAt;
    QString _shownTip;
};

class WindowFrame;

// The one application-wide filter of all window frames: a press anywhere on a frame's body
// raises its window, and the press still reaches the page. Frames join when made and leave when
// destroyed; the filter is installed while at least one frame lives.
class FramePressWatch final : public QObject {
    Q_OBJECT
public:
    // The watch, made on first use as a child of the application.
    [[nodiscard]] static FramePressWatch& shared();
    void join(WindowFrame* frame);
    void leave(WindowFrame* frame);
    [[nodiscard]] qsizetype frameCount() const { return _frames.size(); }
    [[nodiscard]] bool installed() const { return _installed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FramePressWatch(QObject* parent);
    QList<WindowFrame*> _frames;
    bool _installed = false;
};

class WindowFrame final : public QWidget {
    Q_OBJECT
public:
    using PointerCall = std::function<void(QPointF global)>;
    WindowFrame(ShellWindow* window, ShellController* controller, const AppContext& context, QWidget* parent = nullptr);
    ~WindowFrame() override;

    // The grips straddle the window's edge: the frame stands this far outside the window.
    static constexpr int kOutset = 6;
    // Where to place a frame (or the wrappers around it) for a window rectangle on the desk.
    [[nodiscard]] static QRect geometryFor(const QRectF& windowRect);
    // The window's own rectangle inside the frame.
    [[nodiscard]] QRect windowRect() const;

    void setFocused(bool focused);
    void setCovered(bool covered);
    [[nodiscard]] bool focused() const { return _focused; }
    [[nodiscard]] bool covered() const { return _covered; }
    // Called with the global pointer position on every step of a title-strip drag, and with
    // the last one when it ends.
    void setOnCarry(PointerCall call);
    void setOnDrop(PointerCall call);

    [[nodiscard]] ShellWindow* window() const { return _window; }
    [[nodiscard]] WindowBody* body() const { return _body; }
    [[nodiscard]] TitleGrip* strip() const { return _strip; }
    [[nodiscard]] TrineButtons* buttons() const { return _trine; }
    [[nodiscard]] const QList<SizeGrip*>& grips() const { return _grips; }
    // Strip and buttons show on a wide area; the grips also need a window that is not maximized.
    [[nodiscard]] bool hasChrome() const;
    [[nodiscard]] bool hasGrips() const;
    // The body filled and at its opacity.
    [[nodiscard]] bool atRest() const;

    // Edge thickness, corner size of the grips.
    static constexpr int kGripEdge = 12;
    static constexpr int kGripCorner = 22;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class FramePressWatch;
    // Raises the window when the press is on its body; true when it was.
    bool takePress(QWidget* pressed);
    void refresh();
    void place();
    void updateHitRegion();
    QPointer<ShellWindow> _window;
    QPointer<ShellController> _controller;
    bool _focused = false, _covered = false;
    struct PlacedFor {
        bool chrome = false, grips = false;
        QSize size;
        bool operator==(const PlacedFor&) const = default;
    };
    std::optional<PlacedFor> _placedFor;
    WindowBody* _body;
    TitleGrip* _strip;
    TrineButtons* _trine;
    QList<SizeGrip*> _grips;
    QWidget* _gripLayer;
};

// The entrance of a window's view: over 340 ms its child fades in, rises from 1.8 % of its
// height below and grows from 0.93 to full size. Runs once, when made.
class WindowAppear final : public QWidget {
    Q_OBJECT
public:
    explicit WindowAppear(QWidget* child, QWidget* parent = nullptr);
    static constexpr int kDurationMs = 340;
    [[nodiscard]] QWidget* child() const { return _child; }
    [[nodiscard]] bool running() const { return _c.isRunning(); }
    // The eased progress, 1 at rest.
    [[nodiscard]] qreal progress() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void finish();
    QWidget* _child;
    PacedAnimation _c;
    QPointer<QGraphicsEffect> _effect;
};

// The hit region of a frame, given to the wrappers around it so the space outside the window
// that the grips do not use passes clicks on.
void shareHitRegion(QWidget* frame, const QRegion& region);

// Shows a widget at an opacity through an effect of its own, dropped again once it is opaque.
void showAtOpacity(QWidget* widget, qreal opacity);

}  // namespace quandrel
