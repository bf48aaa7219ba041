/*
 * Merges the application's activity and one watched window's visibility into a single state.
 * Application signals and the window's events carry no state of their own here: each only prompts
 * a fresh reading of both sources. The result goes through one gate that drops repeats before
 * announcing a change.
 */
#include "platform/app_lifecycle.h"

#include <QEvent>
#include <QGuiApplication>

namespace quandrel {

AppLifecycle& AppLifecycle::instance() {
    static auto* lifecycle = new AppLifecycle;  // lives for the run, like the application
    return *lifecycle;
}

AppLifecycle::AppLifecycle() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        setParent(app);
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState) { readNow(); });
    }
}

void AppLifecycle::watchWindow(QWidget* window) {
    if (_window == window) return;
    if (_window) _window->removeEventFilter(this);
    _window = window;
    // With a null window the state follows the application alone.
    if (_window) _window->installEventFilter(this);
    readNow();
}

void AppLifecycle::report(LifecycleState state) {
    if (state == _state) return;
    // Stored before the signal, so a listener that asks for the state gets the new one.
    _state = state;
    Q_EMIT changed(state);
}

bool AppLifecycle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
        case QEvent::Show:
        case QEvent::Hide:
            readNow();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AppLifecycle::readNow() {
    // The window outranks the application: minimised while the application is still active reads
    // as hidden, not resumed.
    if (_window && (_window->isMinimized() || !_window->isVisible())) {
        report(LifecycleState::hidden);
        return;
    }
    switch (QGuiApplication::applicationState()) {
    case Qt::ApplicationActive:
        report(LifecycleState::resumed);
        break;
    case Qt::ApplicationInactive:
        report(LifecycleState::inactive);
        break;
    case Qt::ApplicationHidden:
        report(LifecycleState::hidden);
        break;
    case Qt::ApplicationSuspended:
        report(LifecycleState::paused);
        break;
    }
}

}  // namespace quandrel
