#pragma once
// Sideways dragging of a scroll area by any pointer: the mouse, a pen, or a finger (which arrives
// as its synthesised mouse events). An event filter rather than a scroller gesture: a gesture
// registers a recogniser per strip that Qt keeps until the application ends.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

class QScrollArea;
class QWidget;

namespace quandrel {

struct DragScrollOptions final {
    // How far the pointer moves sideways before the press becomes a drag.
    int from = 6;
    // Runs once when a press becomes a drag: the views under it forget the press.
    std::function<void()> started;
    // A wheel turned over the strip scrolls it sideways.
    bool wheel = false;
};

class DragScroll final : public QObject {
    Q_OBJECT
public:
    // Watches the area's viewport; the views inside it are watched through `watch`.
    DragScroll(QScrollArea* area, DragScrollOptions options);
    // Watches the view and every view inside it, so a press on them can start a drag.
    void watch(QWidget* view);
    [[nodiscard]] bool dragging() const { return _dragged; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QScrollArea> _area;
    DragScrollOptions _options;
    std::optional<QPoint> _from;
    int _startValue = 0;
    bool _dragged = false;
};

}  // namespace quandrel
