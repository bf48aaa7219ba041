/*
 * Checks that an image saved as raw pixels reads back equal, that bytes which do not form such a
 * file give a null image, and that the bundled .pixels assets equal the PNGs beside them. Each
 * _data slot fills a table, and the slot of the same name runs once per row. The tests that write
 * use a temporary folder of their own, so no row sees another's file.
 */
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "platform/app_paths.h"
#include "platform/pixel_file.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// Every channel stays within 0 to 255: at the far corner (6, 4) red is 180, green 200 and alpha
// 255 - 24 * 6 = 111. The varying alpha makes the three formats store different bytes.
QImage sample(QImage::Format format) {
    QImage image(7, 5, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgba(x * 30, y * 50, 200, 255 - x * y * 6));
    return image;
}
}  // namespace

class PixelFileTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsThePicture_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
        QTest::newRow("premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("RGB32") << int(QImage::Format_RGB32);
    }
    void keepsThePicture() {
        QFETCH(int, format);
        // Declared before the images, so it is destroyed after them and the folder goes only once
        // nothing maps the file.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.pixels"));
        const QImage image = sample(QImage::Format(format));
        QVERIFY(pixel_file::write(image, path));
        QImage read = pixel_file::read(path);
        // QImage equality covers the format as well as size and pixels, so the format has to
        // survive too.
        QCOMPARE(read, image);
        // The mapped pixels are the file's own: a change lands in a copy, never in the file.
        read.setPixel(0, 0, qRgba(1, 2, 3, 255));
        QCOMPARE(pixel_file::read(path), image);
    }

    void refusesWhatIsNotOne_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The length is given because the literal holds zero bytes. Two pixels of four bytes need
        // 8 bytes after the header, so 4 are too few and 12 too many.
        const QByteArray header("QPIXELS1\x02\0\0\0\x01\0\0\0\x05\0\0\0", 20);  // 2 x 1, ARGB32
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, '\0');
        QTest::newRow("pixels missing") << header + QByteArray(4, '\0');
        QTest::newRow("pixels over") << header + QByteArray(12, '\0');
        QTest::newRow("format of other sizes")
            << QByteArray("QPIXELS1\x02\0\0\0\x01\0\0\0\x03\0\0\0", 20) + QByteArray(8, '\0');
    }
    void refusesWhatIsNotOne() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.pixels"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the buffered bytes before the path is opened again by name.
        file.close();
        QVERIFY(pixel_file::read(path).isNull());
        QVERIFY(pixel_file::read(dir.filePath(QStringLiteral("missing"))).isNull());
    }

    // The build lays the splash icon's and the grain's pixels: the pictures the PNGs give.
    void bundlePixelsMatchTheirPngs_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("icon") << QStringLiteral("icon");
        QTest::newRow("grain") << QStringLiteral("grain");
    }
    void bundlePixelsMatchTheirPngs() {
        QFETCH(QString, name);
        QImageReader reader(AppPaths::asset(QStringLiteral("brand/%1.png").arg(name)), "png");
        const QImage png = reader.read();
        QVERIFY(!png.isNull());
        QCOMPARE(pixel_file::read(AppPaths::asset(QStringLiteral("brand/%1.pixels").arg(name))), png);
    }
};

QUANDREL_TEST(PixelFileTest);
#include "tst_pixel_file.moc"
