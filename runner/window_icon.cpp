#include "window_icon.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QWindow>

#include "native_platform.h"

namespace quandrel {

bool applyWindowIcon(QWindow* window, const QString& assetsDir, NativePlatform& platform) {
    if (window != nullptr && platform.applyExecutableIcon(window->winId())) return true;
    const QString png = assetsDir + QStringLiteral("/brand/icon.png");
    if (!QFileInfo::exists(png)) return false;
    const QIcon icon(png);
    if (icon.pixmap(32, 32).isNull()) return false;
    // Every top-level the app opens later carries it too, as windows of one class do on Windows.
    QGuiApplication::setWindowIcon(icon);
    return true;
}

}  // namespace quandrel
