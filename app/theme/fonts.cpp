#include "theme/fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include "platform/app_paths.h"

namespace quandrel {
namespace {
QList<QPair<QString, QString>>& licences() {
    static QList<QPair<QString, QString>> list;
    return list;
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

void registerFontLicences() {
    if (!licences().isEmpty()) return;
    const QDir dir(AppPaths::asset(QStringLiteral("fonts")));
    const auto files = dir.entryList({QStringLiteral("LICENSE-*.txt")}, QDir::Files);
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly)) continue;
        QString name = f.mid(8);
        name.chop(4);
        licences().append({name, QString::fromUtf8(file.readAll())});
    }
}

QList<QPair<QString, QString>> licenceTexts() { return licences(); }

}  // namespace quandrel
