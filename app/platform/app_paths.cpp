/*
 * Joins asset names onto one process-wide data folder, which must be set before the first path is
 * asked for.
 */
#include "platform/app_paths.h"

#include <QDir>

namespace quandrel {
namespace {
QString& storedDataDir() {
    static QString dir;
    return dir;
}
}  // namespace

void AppPaths::setDataDir(const QString& dir) { storedDataDir() = QDir::cleanPath(dir); }

QString AppPaths::asset(const QString& relative) {
    return storedDataDir() + QStringLiteral("/assets/") + relative;
}

}  // namespace quandrel
