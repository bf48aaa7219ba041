/*
 * Creates per-user paths and narrows their permissions to the owner; folder() relies on
 * ownerOnlyFolder() for this.
 */
#include "platform/user_files.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace quandrel {

QString UserFiles::folder() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ownerOnlyFolder(dir);
    return dir;
}

bool UserFiles::ownerOnlyFolder(const QString& path) {
    // mkpath also succeeds when the folder already exists, so an existing one still gets its mode
    // narrowed below.
    if (path.isEmpty() || !QDir().mkpath(path)) return false;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool UserFiles::ownerOnlyFile(const QString& path) {
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(path);
    if (!file.exists()) {
        // Made with the owner's mode from the start: never readable by others, not even briefly.
        if (!file.open(QIODevice::WriteOnly, ownerOnly)) return false;
        file.close();
    }
    // Needed for a file that already existed, whose mode the branch above never touched.
    return QFile::setPermissions(path, ownerOnly);
}

}  // namespace quandrel
