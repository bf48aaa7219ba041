// The galleries' PNG writer: what it writes reads back as the same picture, with and without
// alpha, at odd sizes, and a picture it cannot write is refused.
#include <QtTest>
#include <QTemporaryDir>

#include "gallery_png.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Every pixel different from its neighbours, so a shifted row or swapped channel shows.
QImage pattern(QSize size, QImage::Format format, bool translucent) {
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int alpha = translucent ? (x * 37 + y * 11) % 256 : 255;
            image.setPixelColor(x, y, QColor((x * 53) % 256, (y * 29) % 256, (x + y * 7) % 256, alpha));
        }
    return image.convertToFormat(format);
}

}  // namespace

class TstGalleryPng final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsBackAsWritten_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("translucent");
        QTest::newRow("opaque RGB32, odd width") << QSize(7, 5) << int(QImage::Format_RGB32) << false;
        QTest::newRow("one pixel") << QSize(1, 1) << int(QImage::Format_RGB32) << false;
        QTest::newRow("premultiplied, translucent") << QSize(33, 9) << int(QImage::Format_ARGB32_Premultiplied) << true;
        QTest::newRow("straight alpha") << QSize(5, 12) << int(QImage::Format_ARGB32) << true;
        QTest::newRow("RGB888 rows not a multiple of four") << QSize(3, 4) << int(QImage::Format_RGB888) << false;
        QTest::newRow("a window's size") << QSize(1600, 1000) << int(QImage::Format_RGB32) << false;
    }
    void readsBackAsWritten() {
        QFETCH(QSize, size);
        QFETCH(int, format);
        QFETCH(bool, translucent);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shot.png"));
        const QImage written = pattern(size, QImage::Format(format), translucent);
        QVERIFY(test::writeGalleryPng(written, path));
        QImage read(path, "PNG");
        QVERIFY(!read.isNull());
        QCOMPARE(read.size(), size);
        QCOMPARE(read.hasAlphaChannel(), written.hasAlphaChannel());
        // Compared as premultiplied: a fully transparent pixel has no colour of its own.
        QCOMPARE(read.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 written.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void refusesWhatItCannotWrite() {
        QTemporaryDir dir;
        QVERIFY(!test::writeGalleryPng(QImage(), dir.filePath(QStringLiteral("empty.png"))));
        QVERIFY(!test::writeGalleryPng(pattern(QSize(2, 2), QImage::Format_RGB32, false),
                                       dir.filePath(QStringLiteral("no/such/folder/shot.png"))));
    }
};

QUANDREL_TEST(TstGalleryPng);
#include "tst_gallery_png.moc"
