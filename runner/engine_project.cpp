/*
 * Builds the paths by joining strings onto one cleaned folder without looking at the disk;
 * arguments and fontsInstalled keep their defaults for the caller to fill in.
 */
#include "engine_project.h"

#include <QDir>

namespace quandrel {

EngineProject EngineProject::fromDataDir(const QString& dataDir) {
    EngineProject project;
    project.dataDir = QDir::cleanPath(dataDir);
    project.assetsDir = project.dataDir + QStringLiteral("/assets");
    project.fontCacheDir = project.dataDir + QStringLiteral("/font-cache");
#ifdef Q_OS_WIN
    project.appLibrary = project.dataDir + QStringLiteral("/app.dll");
#else
    project.appLibrary = project.dataDir + QStringLiteral("/libapp.so");
#endif
    return project;
}

}  // namespace quandrel
