// Build step: lays in the bundle what a first start (and every start with a fresh home) would
// otherwise work out before its first frame: the font folder's fontconfig cache, and the splash
// icon's and the backdrop grain's pixels beside their PNGs. bundle_caches <data folder>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <cstdio>

#include "platform/pixel_file.h"
#ifndef Q_OS_WIN
#include "bundled_fonts.h"
#endif

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: bundle_caches <data folder>\n");
        return 2;
    }
    const QDir data(arguments[1]);
#ifndef Q_OS_WIN
    // fontconfig itself leaves a cache that still fits the folder as it is.
    const QString cache = QDir::cleanPath(data.absoluteFilePath(QStringLiteral("font-cache")));
    if (!QDir().mkpath(cache) ||
        !quandrel::useFontConfiguration(data.absoluteFilePath(QStringLiteral("assets/fonts")), {cache})) {
        std::fprintf(stderr, "No font cache for %s\n", qPrintable(data.absolutePath()));
        return 1;
    }
#endif
    // The splash icon and the backdrop's grain, both on the first frame.
    for (const char* name : {"icon", "grain"}) {
        const QString png = data.absoluteFilePath(QStringLiteral("assets/brand/%1.png").arg(QLatin1String(name)));
        const QString pixels = data.absoluteFilePath(QStringLiteral("assets/brand/%1.pixels").arg(QLatin1String(name)));
        if (QFileInfo(pixels).lastModified() > QFileInfo(png).lastModified()) continue;
        // The picture exactly as the app's own read of the PNG gives it.
        QImageReader reader(png, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull() || !quandrel::pixel_file::write(image, pixels)) {
            std::fprintf(stderr, "No pixels for %s\n", qPrintable(png));
            return 1;
        }
    }
    return 0;
}
