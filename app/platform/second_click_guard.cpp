#include "platform/second_click_guard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

namespace quandrel {

namespace {

class SecondClickGuard final : public QObject {
public:
    explicit SecondClickGuard(QWidget* screen) : QObject(qApp), _screen(screen) {
        qApp->installEventFilter(this);
        // Gone with no press of its own under way: nothing is left to guard.
        connect(screen, &QObject::destroyed, this, [this] {
            if (!_armed && !_eating) deleteLater();
        });
    }
    ~SecondClickGuard() override {
        // Gone with the application itself, there is no filter list left to leave.
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
            return false;
        // The window hands the press on to its widgets: only a widget's delivery is judged.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonRelease) {
            if (!_eating || mouse->button() != Qt::LeftButton) return false;
            _eating = false;
            _armed = false;
            if (!_screen) deleteLater();
            return true;
        }
        if (mouse->button() != Qt::LeftButton) return false;
        const bool onScreen = _screen && _screen->isVisible() && (widget == _screen || _screen->isAncestorOf(widget));
        if (onScreen) {
            if (type == QEvent::MouseButtonPress) {
                _armed = true;
                _pressAt = mouse->globalPosition();
                _pressTime = mouse->timestamp();
            }
            return false;
        }
        if (_armed && secondHalf(*mouse, type)) {
            _eating = true;
            return true;
        }
        _armed = false;
        if (!_screen) deleteLater();
        return false;
    }

private:
    // Qt's own rule for a double-click: the same button soon enough and near enough.
    [[nodiscard]] bool secondHalf(const QMouseEvent& mouse, QEvent::Type type) const {
        if (type == QEvent::MouseButtonDblClick) return true;
        const QStyleHints* hints = QGuiApplication::styleHints();
        const QPointF moved = mouse.globalPosition() - _pressAt;
        return mouse.timestamp() - _pressTime < ulong(hints->mouseDoubleClickInterval()) &&
               std::abs(moved.x()) <= hints->mouseDoubleClickDistance() &&
               std::abs(moved.y()) <= hints->mouseDoubleClickDistance();
    }

    QPointer<QWidget> _screen;
    bool _armed = false;
    bool _eating = false;
    QPointF _pressAt;
    ulong _pressTime = 0;
};

}  // namespace

void guardSecondClick(QWidget* screen) {
    if (screen) new SecondClickGuard(screen);
}

}  // namespace quandrel
