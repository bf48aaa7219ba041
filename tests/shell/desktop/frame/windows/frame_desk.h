#pragma once
// A small desk for the frame tests: a real window manager over a real preferences store, each
// window drawn as its frame and placed where the manager says, as the desktop does, and mouse
// events sent the way the window system sends them (moves and the release go to the pressed
// widget).
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/preferences.h"
#include "scope_fixture.h"
#include "shell/desktop/frame/window_frame.h"
#include "shell/core/shell_controller.h"

namespace quandrel::test {

// A page with a button at its top left, under the frame's title strip.
class FramePage final : public QWidget {
public:
    FramePage() {
        setObjectName(QStringLiteral("FramePage"));
        button = new QPushButton(QStringLiteral("OK"), this);
        button->setGeometry(30, 8, 80, 30);
    }
    QPushButton* button;
};

inline ShellApp frameRow(const char* id, QColor accent = QColor(0xFF45E89A), QSize size = {600, 420}) {
    ShellApp app;
    app.id = QString::fromLatin1(id);
    app.title = app.id;
    app.accent = accent;
    app.defaultSize = size;
    app.builder = [](const AppContext&) -> QWidget* { return new FramePage; };
    return app;
}

class FrameDesk final {
public:
    explicit FrameDesk(QSize area = {1280, 720})
        : controller(std::make_unique<ShellController>(fixture.scope->get<Preferences>())) {
        desk.resize(area);
        controller->setArea(QSizeF(area));
        QObject::connect(controller.get(), &ShellController::changed, &desk, [this] { layout(); });
        desk.show();
    }

    ShellWindow* open(const char* id) {
        controller->open(frameRow(id));
        ShellWindow* w = controller->byId(controller->zOrder().last());
        layout();
        return w;
    }

    // Frames for every window, placed at their rectangles; drops go to the manager as the
    // desktop's callbacks do.
    void layout() {
        const ShellWindow* front = controller->focused();
        for (ShellWindow* w : controller->stacked()) {
            WindowFrame*& frame = frames[w->id];
            if (!frame) {
                frame = new WindowFrame(w, controller.get(), fixture.context(), &desk);
                const int id = w->id;
                frame->setOnCarry([this, id](QPointF global) {
                    carries++;
                    controller->carryAt(id, desk.mapFromGlobal(global));
                });
                frame->setOnDrop([this, id](QPointF global) {
                    draggingAtDrop = controller->dragging();
                    drops++;
                    controller->snapAt(id, desk.mapFromGlobal(global));
                });
            }
            const auto rect = controller->rectOf(w);
            frame->setVisible(rect.has_value());
            if (rect) frame->setGeometry(WindowFrame::geometryFor(*rect));
            frame->setFocused(front && front->id == w->id);
            frame->raise();
        }
        for (auto it = frames.begin(); it != frames.end();) {
            if (!controller->byId(it->first)) {
                it->second->deleteLater();
                it = frames.erase(it);
            } else {
                ++it;
            }
        }
    }

    ScopeFixture fixture;
    QWidget desk;
    std::unique_ptr<ShellController> controller;
    std::map<int, WindowFrame*> frames;
    int carries = 0;
    int drops = 0;
    bool draggingAtDrop = true;
};

// One mouse event at a point of a widget, with its global position; `ms` stamps it.
inline void mouse(QWidget* w, QEvent::Type type, QPointF local, Qt::MouseButtons buttons, qint64 ms = 0) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    if (ms) e.setTimestamp(quint64(ms));
    QApplication::sendEvent(w, &e);
}
inline void press(QWidget* w, QPointF at, qint64 ms = 0) { mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, ms); }
inline void moveTo(QWidget* w, QPointF at, qint64 ms = 0) { mouse(w, QEvent::MouseMove, at, Qt::LeftButton, ms); }
inline void release(QWidget* w, QPointF at, qint64 ms = 0) { mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton, ms); }
inline void hover(QWidget* w, QPointF at) { mouse(w, QEvent::MouseMove, at, Qt::NoButton); }

// A drag in screen coordinates: the pressed widget may move under the pointer while it goes on.
class Drag final {
public:
    Drag(QWidget* target, QPointF local) : _target(target), _origin(target->mapToGlobal(local)) {
        send(QEvent::MouseButtonPress, _origin, Qt::LeftButton);
    }
    // Moves the pointer to the press point plus `by`.
    void to(QPointF by) { send(QEvent::MouseMove, _origin + by, Qt::LeftButton); }
    void release(QPointF by) { send(QEvent::MouseButtonRelease, _origin + by, Qt::NoButton); }
    [[nodiscard]] QPointF origin() const { return _origin; }

private:
    void send(QEvent::Type type, QPointF global, Qt::MouseButtons buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, _target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(_target, &e);
    }
    QWidget* _target;
    QPointF _origin;
};

}  // namespace quandrel::test
