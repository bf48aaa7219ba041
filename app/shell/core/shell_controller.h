#pragma once
// The desktop's in-app window manager, a model without widgets: the open section windows,
// their stacking order and rectangles inside the desktop area, tiling in five layouts, moving,
// snapping and resizing, the panes of a narrow area, and the arrangement saved as JSON. The
// desktop lays out what it reports; the window frame, the taskbar and the swipe call it.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "platform/navigator.h"
#include "shell/core/shell_app.h"

class QWidget;

namespace quandrel {

class Preferences;
class ShellController;

// One open window: the controller changes its fields in place.
class ShellWindow final : public QObject {
    Q_OBJECT
public:
    ShellWindow(int id, ShellApp app, const QRectF& rect, bool minimized = false, bool maximized = false,
                QObject* parent = nullptr);
    ~ShellWindow() override;

    const int id;
    const ShellApp app;
    QRectF rect;  // on a wide area; left, top, right, bottom in the area's coordinates
    bool minimized;
    bool maximized;
    bool placed = false;  // moved, resized or snapped by hand: tiling stays off
    int slot = 0;         // place in the tiling order
    int snap = 0;         // -1 left half, 1 right half, 0 none
    // What a smaller area cut the rect down from, while the rect is still the cut one: the
    // window grows back to it when the area does.
    std::optional<QRectF> beforeFit;
    QRectF fitted;

    // The caption; pages may rename their window.
    [[nodiscard]] const QString& title() const { return _title; }
    void setTitle(const QString& title);
    // The section's title in another language: the caption follows it unless a page renamed it.
    void retitleApp(const QString& title);
    // The window's own navigator, made by its body; the window follows its depth.
    [[nodiscard]] Navigator* navigator() const { return _navigator.data(); }
    void attachNavigator(Navigator* navigator);
    // Whether the window's navigator can go back (the taskbar's back control).
    [[nodiscard]] bool canPop() const { return _canPop; }
    // Pops the window's navigator, as the taskbar's back control does.
    bool pop();

Q_SIGNALS:
    void titleChanged(const QString& title);
    void canPopChanged(bool canPop);

private:
    class DepthObserver;
    void syncDepth();
    QString _title;
    QString _appTitle;
    QPointer<Navigator> _navigator;
    std::unique_ptr<DepthObserver> _depth;
    bool _canPop = false;
};

// What a page inside a desktop window reaches its window and the manager through. The window
// body sets it on the widget that holds the window's navigator.
class ShellWindowScope final : public QObject {
    Q_OBJECT
public:
    ShellWindowScope(QWidget* host, ShellWindow* window, ShellController* controller);
    [[nodiscard]] ShellWindow* window() const { return _window.data(); }
    [[nodiscard]] ShellController* controller() const { return _controller.data(); }
    // The nearest scope at or above the widget; none outside a desktop window.
    [[nodiscard]] static ShellWindowScope* maybeOf(const QWidget* widget);

private:
    QPointer<ShellWindow> _window;
    QPointer<ShellController> _controller;
};

// The last swipe between panes of a narrow area, for its animation.
struct ShellSwipe {
    int from = 0;  // -1 or +1
    int id = 0;    // the window now shown
    int seq = 0;
    bool operator==(const ShellSwipe&) const = default;
};

class ShellController final : public QObject {
    Q_OBJECT
public:
    explicit ShellController(Preferences& store, QObject* parent = nullptr);
    ~ShellController() override;

    static constexpr qreal kNarrowWidth = 720;
    static constexpr qreal kNarrowHeight = 480;
    static constexpr int kSaveDelayMs = 500;
    static constexpr int kRestoredOpen = 3;  // saved windows that come back open
    static constexpr qreal kMinWidth = 340;
    static constexpr qreal kMinHeight = 300;
    static constexpr qreal kKeptInside = 120;  // of a window's width, at either side
    static constexpr qreal kTitleStrip = 40;
    inline static const QString kSaveKeyPrefix = QStringLiteral("shell.layout.v1.");
    [[nodiscard]] static QStringList layoutNames();

    // ---- state ----
    [[nodiscard]] QList<ShellWindow*> windows() const { return _windows; }
    [[nodiscard]] const QList<int>& zOrder() const { return _zOrder; }
    [[nodiscard]] int nextId() const { return _nextId; }
    [[nodiscard]] QSizeF area() const { return _area; }
    // Where windows stand: the area below the band its top inset keeps free.
    [[nodiscard]] QRectF room() const;
    [[nodiscard]] std::optional<int> alone() const { return _alone; }
    [[nodiscard]] bool oneAtATime() const { return _oneAtATime; }
    void setOneAtATime(bool on) { _oneAtATime = on; }
    [[nodiscard]] qreal split() const { return _split; }
    [[nodiscard]] const QString& layout() const { return _layout; }
    [[nodiscard]] std::optional<int> carried() const { return _carried; }
    [[nodiscard]] const std::optional<QString>& saveKey() const { return _saveKey; }
    [[nodiscard]] bool savePending() const { return _saveTimer.isActive(); }
    [[nodiscard]] std::optional<QRectF> dropPreview() const { return _dropPreview; }
    [[nodiscard]] std::optional<QRectF> resizePreview() const { return _resizePreview; }
    [[nodiscard]] std::optional<ShellSwipe> swipe() const { return _swipe; }
    [[nodiscard]] bool dragging() const { return _dragging; }
    [[nodiscard]] bool menuMoving() const { return _menuMoving; }
    void setMenuMoving(bool on);
    void setMenuOpen(bool on);
    // The frame clears it at the end of a title-strip drag, before the drop, and on a cancel.
    void setDragging(bool on);

    // ---- queries ----
    [[nodiscard]] ShellWindow* byId(int id) const;
    [[nodiscard]] QList<ShellWindow*> stacked() const;  // back to front
    [[nodiscard]] ShellWindow* focused() const;
    [[nodiscard]] bool compact() const;
    [[nodiscard]] QList<ShellWindow*> shown() const;
    [[nodiscard]] std::optional<QRectF> rectOf(const ShellWindow* window) const;
    [[nodiscard]] bool sideBySide() const;
    [[nodiscard]] bool arranged() const;
    [[nodiscard]] bool canSwipe() const;
    [[nodiscard]] QList<QRectF> layoutRects(int count, const std::optional<QString>& layout = std::nullopt) const;
    [[nodiscard]] int slotOf(int id) const;
    [[nodiscard]] QList<ShellWindow*> _bySlot() const;
    [[nodiscard]] QRectF _column() const;
    // Keeps a rectangle usable inside the area: at least 340 x 300, 120 px of it inside at
    // either side, its top 40 px inside.
    [[nodiscard]] QRectF _clamp(const QRectF& rect) const;
    // Where `open` puts a new window of the row before tiling: cascading 28 px right and down
    // from 80 px left of centre and 24 px from the top, starting over after six windows.
    [[nodiscard]] QRectF _openingRect(const ShellApp& app) const;

    // ---- operations ----
    void open(const ShellApp& app);
    void focus(int id);
    void minimize(int id);
    void minimizeAll();
    void close(int id);
    void toggleMaximize(int id);
    // Arms saving under the key and reopens what is stored there, rows found among `apps`.
    void restore(const QString& key, const QList<ShellApp>& apps);
    // The open windows of these rows take the rows' titles (after a change of language).
    void retitle(const QList<ShellApp>& apps);
    // A save still pending is dropped; nothing is saved afterwards.
    void dispose();

    void setArea(const QSizeF& size);
    // A band at the area's top that windows leave free (what the desk shows over them there);
    // the windows are fitted again below it, and grow back when it goes.
    void setTopInset(qreal inset);
    void setLayout(const QString& name);
    void moveToSlot(int id, int index);
    void nudge(int id, int delta);
    void dragStarted(int id);
    void moveBy(int id, const QPointF& delta);
    void carryAt(int id, const QPointF& point);
    void snapAt(int id, const QPointF& point);
    void settled();
    void resizeBy(int id, const QPointF& delta, int dx, int dy);
    void resizeEnd(int id);
    void toggleFromBar(int id);
    void setSplit(qreal value);
    std::optional<int> swipeAlone(int direction);

Q_SIGNALS:
    void changed();
    void dropPreviewChanged();
    void resizePreviewChanged();
    void swipeChanged();
    void draggingChanged(bool dragging);
    void menuMovingChanged(bool moving);
    void menuOpenChanged(bool open);

private:
    void _touch(int id);
    void _changed();
    void _scheduleSave();
    void _save();
    void _arrange();
    void _renumber(const QList<ShellWindow*>& list);
    void _tileThese(QList<ShellWindow*> list);
    void restoreFrom(const QByteArray& text, const QList<ShellApp>& apps);
    void setDropPreview(const std::optional<QRectF>& preview);
    [[nodiscard]] QList<ShellWindow*> openWindows() const;
    [[nodiscard]] QRectF halfOf(int snap) const;
    [[nodiscard]] QList<QRectF> _tiles(int count, const QString& name) const;
    void _fit();

    Preferences& _store;
    QList<ShellWindow*> _windows;
    QList<int> _zOrder;
    int _nextId = 1;
    QSizeF _area{0, 0};
    qreal _topInset = 0;
    std::optional<int> _alone;
    bool _oneAtATime = false;
    qreal _split = 0.5;
    QString _layout = QStringLiteral("auto");
    std::optional<int> _carried;
    std::optional<QString> _saveKey;
    QTimer _saveTimer;
    std::optional<QRectF> _dropPreview;
    std::optional<QRectF> _resizePreview;
    std::optional<ShellSwipe> _swipe;
    int _swipeSeq = 0;
    bool _dragging = false;
    bool _menuMoving = false;
    bool _menuOpen = false;
    bool _disposed = false;
};

}  // namespace quandrel
