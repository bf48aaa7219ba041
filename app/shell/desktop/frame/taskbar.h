#pragma once
// The 46 px strip along the bottom of the desk: the dorudod button, one task button per window
// in slot order, the layout and minimize-all buttons, the no-server notice, the fleet status and
// the account button. A view over the window manager: it keeps no window state, every click
// calls one operation of `ShellController`, and it follows the manager, the server's reach and
// the signed-in user by itself. The desk hands it the fleet colour and count, the orb's light
// and the age words of the live figures, and listens to `orbTapped` and `settingsRequested`.
#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "platform/app_context.h"
#include "shell/core/shell_controller.h"
#include "theme/desk_style.h"
#include "widgets/kit/hovered.h"

class QHBoxLayout;
class QMenu;
class QScrollArea;
class QTimer;

namespace quandrel {

class Orb;
class ShellArt;

// A glyph in a box that takes a tap, with the bar's delayed tooltip.
class BarGlyph final : public Hovered<QWidget> {
    Q_OBJECT
public:
    BarGlyph(const QString& iconName, qreal iconSize, QSize box, const QString& tip, QWidget* parent = nullptr,
             const TaskbarStyle& st = style::taskbar);
    void setColor(QColor color);
    [[nodiscard]] const QString& iconName() const { return _icon; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    const TaskbarStyle& _st;
    QString _icon;
    qreal _iconSize;
    QColor _color;
};

// One window's button: back arrow, section mark, title and close control. Tab reaches it; Enter
// or Space taps it, the arrow keys, Home and End go on to the other windows' buttons.
class TaskButton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideMax = 230;
    static constexpr int kNarrowMax = 170;
    // The least widths that leave room for the small screen's 44 px close target.
    static constexpr int kCloseRoom = 86;
    static constexpr int kCloseRoomWithBack = 109;
    static constexpr int kLongPressMs = 500;

    TaskButton(ShellWindow* window, QWidget* parent = nullptr, const TaskbarStyle& st = style::taskbar);
    ~TaskButton() override;

    void setState(bool active, bool shown, int maxWidth, bool hasMenu);
    [[nodiscard]] ShellWindow* window() const { return _window.data(); }
    [[nodiscard]] bool isActive() const { return _active; }
    [[nodiscard]] bool isShownWindow() const { return _shown; }
    [[nodiscard]] int maxWidth() const { return _maxWidth; }
    [[nodiscard]] bool hasMenu() const { return _hasMenu; }
    [[nodiscard]] bool showsBack() const;
    [[nodiscard]] bool hasPermanentClose() const;
    [[nodiscard]] bool hasHoverClose() const;
    [[nodiscard]] BarGlyph* backControl() const { return _back; }
    [[nodiscard]] BarGlyph* closeControl() const { return _close; }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] qreal markOpacity() const;
    // The bottom bar's colour, none when the window is minimized.
    [[nodiscard]] std::optional<QColor> barColor() const;
    // The shortest side of the app window is under 600 px.
    [[nodiscard]] static bool smallScreen(const QWidget* widget);

    // Where the keys send the focus from here: one button back or on, or the first or last.
    enum class Step { previous, next, first, last };

Q_SIGNALS:
    void tapped(int id);
    void closeRequested(int id);
    void menuRequested(int id, QPoint globalPos);
    void stepAsked(TaskButton::Step step);
    void focusTaken();

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;

private:
    void relayout();
    [[nodiscard]] QColor accent() const;
    [[nodiscard]] QRect titleRect() const;

    const TaskbarStyle& _st;
    QPointer<ShellWindow> _window;
    ShellArt* _mark;
    BarGlyph* _back;
    BarGlyph* _close;
    QTimer* _longPress;
    bool _active = false;
    bool _shown = false;
    bool _hasMenu = false;
    bool _hovered = false;
    bool _pressed = false;
    int _maxWidth = kWideMax;
};

// An end of the task list while windows' buttons lie scrolled out beyond it: an arrow and how
// many there are; a tap brings the next of them into sight.
class MoreTasks final : public Hovered<QWidget> {
    Q_OBJECT
public:
    enum class Side { left, right };
    MoreTasks(Side side, QWidget* parent = nullptr, const TaskbarStyle& st = style::taskbar);
    void setCount(int count);
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] Side side() const { return _side; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    [[nodiscard]] QFont countFont() const;
    const TaskbarStyle& _st;
    Side _side;
    int _count = 0;
};

// A small picture of a layout: its rectangles scaled from the area into the sketch.
class LayoutSketch final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kSize{40, 26};
    // No rectangles: the free arrangement, drawn as two overlapping windows.
    LayoutSketch(std::optional<QList<QRectF>> rects, QSizeF area, bool current, QWidget* parent = nullptr);
    [[nodiscard]] QList<QRectF> drawnRects() const;  // in the area's coordinates
    [[nodiscard]] bool isCurrent() const { return _current; }
    [[nodiscard]] QSize sizeHint() const override { return kSize; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<QList<QRectF>> _rects;
    QSizeF _area;
    bool _current;
};

// "нет связи …" while the server does not answer; repainted every 30 s so its age words stay current.
class NoServerNotice final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRepaintMs = 30'000;
    NoServerNotice(bool narrow, std::function<std::optional<QString>()> ageWords, QWidget* parent = nullptr,
                   const TaskbarStyle& st = style::taskbar);
    [[nodiscard]] QString text() const { return _text; }
    [[nodiscard]] int repaintMs() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    static void setRepaintMsForTests(int ms);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();
    const TaskbarStyle& _st;
    bool _narrow;
    std::function<std::optional<QString>()> _ageWords;
    QString _text;
    QTimer* _timer;
};

// The account icon: a sheet of settings, sign-out and sign-out everywhere, the last two confirmed.
class AccountButton final : public QWidget {
    Q_OBJECT
public:
    explicit AccountButton(const AppContext& context, QWidget* parent = nullptr, const TaskbarStyle& st = style::taskbar);
    [[nodiscard]] QString tipText() const;
    // The sheet, then the step the chosen entry asks for.
    QCoro::Task<> openMenu();

Q_SIGNALS:
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    [[nodiscard]] std::optional<QString> email() const;
    const TaskbarStyle& _st;
    AppContext _context;
};

class Taskbar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 46;

    Taskbar(ShellController* controller, const AppContext& context, QWidget* parent = nullptr,
            const TaskbarStyle& st = style::taskbar);

    void setFleet(QColor color, std::optional<QString> count);
    void setOrbLit(bool lit);
    void setAgeWords(std::function<std::optional<QString>()> words);
    // Asked first on a tap on a window's button; true when the desk took the tap itself.
    void setWindowTapTaken(std::function<bool(int windowId)> taken) { _windowTapTaken = std::move(taken); }

    [[nodiscard]] bool narrow() const;
    [[nodiscard]] QList<TaskButton*> taskButtons() const;  // in slot order
    // The list's ends, shown while buttons lie scrolled out beyond them.
    [[nodiscard]] MoreTasks* moreLeft() const { return _moreLeft; }
    [[nodiscard]] MoreTasks* moreRight() const { return _moreRight; }
    [[nodiscard]] QWidget* layoutButton() const { return _layout; }
    [[nodiscard]] QWidget* minimizeAllButton() const { return _minimizeAll; }
    [[nodiscard]] NoServerNotice* noServer() const { return _noServer; }
    [[nodiscard]] QWidget* fleetStatus() const { return _fleet; }
    [[nodiscard]] AccountButton* accountButton() const { return _account; }
    [[nodiscard]] Orb* orb() const { return _orb; }
    // The orb's box: what takes its taps and shows its tip.
    [[nodiscard]] QWidget* orbButton() const { return _orbBox; }

    // The window's menu at the pointer: to the first place, left, right, close.
    static QMenu* openPlaceMenu(ShellController* controller, ShellWindow* window, QPoint globalPos,
                                QWidget* parent = nullptr, const TaskbarStyle& st = style::taskbar);
    // The layout menu over the button: a hint and the six layouts with their sketches.
    static QMenu* openLayoutMenu(ShellController* controller, QWidget* anchor, const TaskbarStyle& st = style::taskbar);
    // Where a pop-up of this size wanted at `wanted` stands: moved in so that it stays inside
    // `bounds` (the app window, global) on every side it fits.
    [[nodiscard]] static QPoint menuSpot(QSize size, QPoint wanted, QRect bounds);

    // Rebuilds when what the bar shows changed without the manager notifying: a new area size
    // moves windows between shown and hidden and the bar between wide and narrow.
    void follow();

Q_SIGNALS:
    void orbTapped();
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void revealActive();
    // Keeps a button wholly in the list's sight, now and after the list's ends come or go.
    void keepInSight(TaskButton* button);
    // The next button beyond an end, brought into sight.
    void revealBeyond(MoreTasks::Side side);
    void stepFocus(TaskButton* from, TaskButton::Step step);
    std::function<bool(int)> _windowTapTaken;
    void syncNoServer();
    void syncWidths();
    void syncMore();
    [[nodiscard]] int listWidth() const;

    const TaskbarStyle& _st;
    QPointer<ShellController> _controller;
    AppContext _context;
    QHBoxLayout* _row;
    QWidget* _orbBox;
    Orb* _orb;
    QWidget* _tasks;  // the list between its two ends
    MoreTasks* _moreLeft;
    MoreTasks* _moreRight;
    QScrollArea* _scroll;
    QWidget* _list;
    QPointer<TaskButton> _inSight;
    QHBoxLayout* _listRow;
    std::map<int, TaskButton*> _buttons;
    BarGlyph* _layout;
    BarGlyph* _minimizeAll;
    NoServerNotice* _noServer = nullptr;
    QWidget* _fleet;
    AccountButton* _account;
    QColor _fleetColor;
    std::optional<QString> _fleetCount;
    std::function<std::optional<QString>()> _ageWords;
    // What the last rebuild showed: the narrow flag, the shown windows' ids in order and the
    // focused one.
    struct Shown {
        bool narrow = false;
        QList<int> ids;
        int focused = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown _built;
    [[nodiscard]] Shown shownNow() const;
};

}  // namespace quandrel
