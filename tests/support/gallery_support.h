#pragma once
// The galleries' common ground: where their pictures go, and the check that a picture is not blank.
#include <QDir>
#include <QImage>
#include <QSet>
#include <QString>

namespace quandrel::test {

// A folder beside the bundle in the build tree, made on first use.
inline QString galleryDir(const char* name = "gallery") {
    const QString dir = QString::fromUtf8(QUANDREL_BUNDLE_DIR) + QStringLiteral("/../") + QString::fromUtf8(name);
    QDir().mkpath(dir);
    return dir;
}

// True when the picture has some variety: not one flat colour.
inline bool hasContent(const QImage& img) {
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            colours.insert(img.pixel(x, y));
            if (colours.size() > 40) return true;
        }
    return false;
}

}  // namespace quandrel::test
