#include "runner_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <limits>

#include "native_platform.h"
#include "window_geometry.h"

namespace quandrel {
namespace {

// The screen holding the point, else the one whose area is nearest to it.
QScreen* screenNearest(QPoint point) {
    if (QScreen* screen = QGuiApplication::screenAt(point)) return screen;
    QScreen* nearest = QGuiApplication::primaryScreen();
    qint64 best = std::numeric_limits<qint64>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const qint64 dx = qMax(qMax(area.left() - point.x(), point.x() - area.right()), 0);
        const qint64 dy = qMax(qMax(area.top() - point.y(), point.y() - area.bottom()), 0);
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = screen;
        }
    }
    return nearest;
}

}  // namespace

RunnerWindow::RunnerWindow() = default;

RunnerWindow::~RunnerWindow() = default;

bool RunnerWindow::openWindow(const QString& title, QPoint origin, QSize size) {
    setWindowTitle(title);

    // Qt already multiplies logical geometry by the screen's pixel ratio, so the truncated
    // physical rectangle is divided back by that ratio rather than scaled twice.
    QScreen* screen = screenNearest(origin);
    const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    const QRect physical = scaledWindowRect(origin, size, qRound(kLogicalDpi * ratio));
    if (screen != nullptr) setScreen(screen);
    move(qRound(physical.x() / ratio), qRound(physical.y() / ratio));
    resize(qRound(physical.width() / ratio), qRound(physical.height() / ratio));

    // The native window exists from here on, still hidden.
    const WId handle = winId();
    if (handle == 0) return false;
    nativePlatform().applyTitleBarTheme(handle);
    nativePlatform().watchWindowMessages(
        handle, {.fontsChanged = [this] { onSystemFontsChanged(); },
                 .colourisationChanged = [this] { nativePlatform().applyTitleBarTheme(winId()); }});
    return onCreate();
}

void RunnerWindow::embedContent(QWidget* content) {
    _content = content;
    content->setParent(this);
    fitContent();
    content->show();
    content->setFocus();
}

bool RunnerWindow::reveal() {
    const bool wasVisible = isVisible();
    showNormal();
    Q_EMIT revealed();
    return wasVisible;
}

bool RunnerWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The focus goes into the content, unless a view inside it already holds it.
        if (QWidget* focus = QApplication::focusWidget();
            _content && focus != _content && !_content->isAncestorOf(focus))
            _content->setFocus();
        break;
    case QEvent::ScreenChangeInternal:
        // Qt resizes the window to keep its logical size on the new monitor, which is the
        // rectangle the system suggests; the content follows through resizeEvent.
        fitContent();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void RunnerWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitContent();
}

void RunnerWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The content is torn down (onDestroy) when this object goes, right after the event loop
    // ends: a close asked from inside the content must not delete it under its own feet.
    if (event->isAccepted() && _quitWhenClosed) QCoreApplication::quit();
}

void RunnerWindow::fitContent() {
    if (_content) _content->setGeometry(clientRect());
}

}  // namespace quandrel
