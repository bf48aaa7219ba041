#pragma once
#include <QString>

namespace quandrel {

// Where the bundle's data folder is: set by the runner from its own executable's folder,
// and by tests to the build's bundle; never taken from the working directory.
class AppPaths final {
public:
    static void setDataDir(const QString& dir);
    // A file under data/assets, e.g. asset("demo/demo.json").
    [[nodiscard]] static QString asset(const QString& relative);
};

}  // namespace quandrel
