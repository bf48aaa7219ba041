#pragma once
// What the runner needs to start the app: where its data folder is, which library holds its
// code, and the arguments it is handed. Copied, never shared.
#include <QString>
#include <string>
#include <vector>

namespace quandrel {

struct EngineProject {
    QString dataDir;                       // the folder "data" beside the executable
    QString assetsDir;                     // dataDir + "/assets"
    QString fontCacheDir;                  // dataDir + "/font-cache", the fonts' list laid by the build
    QString appLibrary;                    // dataDir + "/libapp.so" (or "app.dll")
    std::vector<std::string> arguments;    // UTF-8, program name removed
    bool fontsInstalled = false;           // assetsDir's fonts are the only ones the toolkit sees

    [[nodiscard]] static EngineProject fromDataDir(const QString& dataDir);
};

}  // namespace quandrel
