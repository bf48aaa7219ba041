// Build step: writes the fontconfig cache of the bundle's font folder into the bundle, so a
// first start (and every start with a fresh home) reads the fonts' list instead of opening every
// font file. bundle_font_cache <fonts folder> <cache folder>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "bundled_fonts.h"

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: bundle_font_cache <fonts folder> <cache folder>\n");
        return 2;
    }
    const QString cache = QDir::cleanPath(QDir(arguments[2]).absolutePath());
    if (!QDir().mkpath(cache) || !quandrel::useFontConfiguration(arguments[1], {cache})) {
        std::fprintf(stderr, "No font cache for %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
