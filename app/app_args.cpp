/*
 * Keeps the launcher path taken from the command line in one process-wide optional, which starts
 * empty and is created on first use.
 */
#include "app_args.h"

namespace quandrel {
namespace {
std::optional<QString>& stored() {
    static std::optional<QString> path;
    return path;
}
const QString kPrefix = QStringLiteral("--launcher=");
}  // namespace

std::optional<QString> AppArgs::launcherPath() { return stored(); }

void AppArgs::capture(const QStringList& arguments) {
    for (const QString& arg : arguments) {
        if (!arg.startsWith(kPrefix, Qt::CaseSensitive)) continue;
        QString value = arg.mid(kPrefix.size());
        // Runs before the empty check, so --launcher="" leaves an earlier path in place.
        value.remove(QLatin1Char('"'));
        if (!value.isEmpty()) stored() = value;
    }
}

void AppArgs::reset() { stored().reset(); }

}  // namespace quandrel
