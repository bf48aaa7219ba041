#include "host_window.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QTimer>

#include "app_engine.h"
#include "native_plugins.h"

namespace quandrel {

HostWindow::HostWindow(EngineProject project) : _project(std::move(project)) {}

HostWindow::~HostWindow() { onDestroy(); }

bool HostWindow::onCreate() {
    if (!RunnerWindow::onCreate()) return false;
    _engine = AppEngine::load(_project, [this](QWidget* root) { setRootView(root); });
    if (!_engine) return false;
    // The plug-ins are there before the app's first line runs: it reads its token at start.
    registerNativePlugins(_engine->host());
    return _engine->start();
}

void HostWindow::onDestroy() {
    // The app's views (the root view and any it replaced) go first, then the host and its
    // plug-ins, which those views may still use while they are torn down.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->removeEventFilter(this);
        delete child;
    }
    _engine.reset();
}

void HostWindow::setRootView(QWidget* root) {
    QWidget* previous = content();
    if (root == previous) return;
    if (previous != nullptr) {
        previous->removeEventFilter(this);
        previous->hide();
        previous->deleteLater();
    }
    if (root == nullptr) return;
    embedContent(root);
    if (!_awaitingFirstFrame) return;
    // The first paint of the root view reveals the window; that paint is forced once the
    // app has finished the call that handed the view over.
    root->installEventFilter(this);
    QTimer::singleShot(0, this, [this] { drawFirstFrame(); });
}

void HostWindow::drawFirstFrame() {
    QWidget* root = content();
    if (!_awaitingFirstFrame || root == nullptr) return;
    // A hidden window is never painted by Qt, so the root view renders into an off-screen
    // picture; its paint event is the frame the window waits for.
    root->ensurePolished();
    (void)root->grab();
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
    if (_awaitingFirstFrame && watched == content() && event->type() == QEvent::Paint) {
        _awaitingFirstFrame = false;
        content()->removeEventFilter(this);
        // Shown outside the paint, after the frame is complete.
        QTimer::singleShot(0, this, [this] { reveal(); });
    }
    return RunnerWindow::eventFilter(watched, event);
}

bool HostWindow::event(QEvent* event) {
    if (event->type() == QEvent::ApplicationFontChange) refreshFonts();
    return RunnerWindow::event(event);
}

void HostWindow::onSystemFontsChanged() { refreshFonts(); }

void HostWindow::refreshFonts() {
    // Every view measures its text again.
    if (QWidget* root = content()) {
        for (QWidget* widget : root->findChildren<QWidget*>()) widget->updateGeometry();
        root->updateGeometry();
        root->update();
    }
}

}  // namespace quandrel
