#include "host_window.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "app_engine.h"
#include "native_platform.h"
#include "native_plugins.h"
#include "window_icon.h"

namespace quandrel {

HostWindow::HostWindow(EngineProject project) : _project(std::move(project)) {
    // After the first frame: decoding the picture must not hold that frame back.
    connect(&_firstFrame, &StartLatch::wasOpened, this,
            [this] { applyWindowIcon(windowHandle(), _project.assetsDir, nativePlatform()); });
}

HostWindow::~HostWindow() { onDestroy(); }

bool HostWindow::onCreate() {
    if (!RunnerWindow::onCreate()) return false;
    _engine = AppEngine::load(_project, [this](QWidget* root) { setRootView(root); });
    if (!_engine) return false;
    // The plug-ins are there before the app's first line runs: it reads its token at start.
    registerNativePlugins(_engine->host(), &_firstFrame);
    return _engine->start();
}

void HostWindow::onDestroy() {
    // The app's views (the root view and any it replaced) go first, then the host and its
    // plug-ins, which those views may still use while they are torn down.
    qApp->removeEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    _engine.reset();
}

void HostWindow::setRootView(QWidget* root) {
    QWidget* previous = content();
    if (root == previous) return;
    if (previous != nullptr) {
        previous->hide();
        previous->deleteLater();
    }
    if (root == nullptr) return;
    embedContent(root);
    if (!_awaitingFirstFrame) return;
    // Shown with the view at once: the first paint Qt gives the window is the frame the user
    // sees. Any widget of the window counts, as opaque children may cover the root view whole.
    qApp->installEventFilter(this);
    QTimer::singleShot(kFirstFrameWaitMs, &_firstFrame, &StartLatch::open);
    reveal();
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
    if (_awaitingFirstFrame && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        _awaitingFirstFrame = false;
        qApp->removeEventFilter(this);
        // Opened once the paint and the flush that follows it are done.
        QTimer::singleShot(0, &_firstFrame, &StartLatch::open);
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
