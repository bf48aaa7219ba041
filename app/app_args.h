#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace quandrel {

// The one command-line argument the app reads itself.
class AppArgs final {
public:
    // The installed executable that the self-update replaces; none until captured.
    [[nodiscard]] static std::optional<QString> launcherPath();
    // The last "--launcher=" argument with a non-empty value (double quotes removed) wins.
    static void capture(const QStringList& arguments);
    static void reset();  // tests
};

}  // namespace quandrel
