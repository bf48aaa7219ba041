/*
 * Registers the bundled font files with Qt and hands out their licence texts. The licence half
 * keeps one static record: licenceTexts() returns an empty list until registerFontLicences() has
 * run, then reads the files once and answers from memory.
 */
#include "theme/fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include "platform/app_paths.h"

namespace quandrel {
namespace {
struct Licences {
    bool registered = false;
    bool read = false;
    QList<QPair<QString, QString>> list;
};

Licences& licences() {
    static Licences all;
    return all;
}
}  // namespace

void useBundledFontsOnly() {
    static bool done = false;
    if (done) return;
    done = true;
    const QDir dir(AppPaths::asset(QStringLiteral("fonts")));
    const auto files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString& f : files) QFontDatabase::addApplicationFont(dir.filePath(f));
}

// The texts are read when first asked for: nothing on the way to the first frame needs them.
void registerFontLicences() { licences().registered = true; }

QList<QPair<QString, QString>> licenceTexts() {
    Licences& all = licences();
    if (!all.registered || all.read) return all.list;
    // Set before the reading starts, so a file that fails to open stays out of the list for the
    // rest of the run.
    all.read = true;
    const QDir dir(AppPaths::asset(QStringLiteral("fonts")));
    const auto files = dir.entryList({QStringLiteral("LICENSE-*.txt")}, QDir::Files);
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly)) continue;
        // Strips the eight characters of LICENSE- and then the four of .txt: LICENSE-Sample.txt
        // becomes Sample.
        QString name = f.mid(8);
        name.chop(4);
        all.list.append({name, QString::fromUtf8(file.readAll())});
    }
    return all.list;
}

}  // namespace quandrel
