#include <QtTest>

#include "test_registry.h"
#include "theme/box_blur.h"

using namespace quandrel;

namespace {
// A transparent square with one opaque pixel at its centre.
QImage dot(int side, QRgb colour) {
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setPixel(side / 2, side / 2, colour);
    return img;
}

// The blur as its definition reads: each pass averages 2r + 1 pixels, zero beyond the image,
// with the quotient truncated.
QImage slowBlur(QImage img, int radius) {
    const int span = 2 * radius + 1;
    for (int k = 0; k < 6; ++k) {
        const bool horizontal = k % 2 == 0;
        const QImage src = img.copy();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                int a = 0, r = 0, g = 0, b = 0;
                for (int d = -radius; d <= radius; ++d) {
                    const int sx = horizontal ? x + d : x, sy = horizontal ? y : y + d;
                    if (sx < 0 || sy < 0 || sx >= img.width() || sy >= img.height()) continue;
                    const QRgb c = src.pixel(sx, sy);
                    a += qAlpha(c);
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
                img.setPixel(x, y, qRgba(r / span, g / span, b / span, a / span));
            }
    }
    return img;
}

// Premultiplied noise that is the same on every run.
QImage noise(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    quint32 seed = 12345;
    const auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(bound));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = next(256);
            img.setPixel(x, y, qRgba(next(a + 1), next(a + 1), next(a + 1), a));
        }
    return img;
}
}  // namespace

class BoxBlurTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void spreadsEvenlyEveryChannel() {
        QImage img = dot(41, qRgba(255, 0, 255, 255));
        boxBlur(img, 3);
        const int c = 20;
        const QRgb centre = img.pixel(c, c);
        QVERIFY(qAlpha(centre) > 0 && qAlpha(centre) < 255);
        QCOMPARE(qRed(centre), qAlpha(centre));  // premultiplied colour follows the alpha
        QCOMPARE(qGreen(centre), 0);
        for (int d = 1; d <= 9; ++d) {
            const QRgb right = img.pixel(c + d, c);
            QCOMPARE(img.pixel(c - d, c), right);
            QCOMPARE(img.pixel(c, c + d), right);
            QCOMPARE(img.pixel(c, c - d), right);
            QVERIFY(qAlpha(right) <= qAlpha(img.pixel(c + d - 1, c)));
        }
        // Three passes of radius 3 reach nine pixels and no further.
        QCOMPARE(qAlpha(img.pixel(c + 10, c)), 0);
    }

    void edgesCountAsTransparent() {
        QImage img(9, 9, QImage::Format_ARGB32_Premultiplied);
        img.fill(qRgba(90, 90, 90, 90));
        boxBlur(img, 1);
        // The middle, out of the edges' reach, keeps its value; the edges fade, as if
        // transparent lay beyond them.
        QCOMPARE(img.pixel(4, 4), qRgba(90, 90, 90, 90));
        QVERIFY(qAlpha(img.pixel(0, 4)) < 90);
        QCOMPARE(img.pixel(0, 4), img.pixel(8, 4));
        QCOMPARE(img.pixel(4, 0), img.pixel(0, 4));
    }

    // Sizes and radii where the window reaches past one side or both, and lines of two lengths.
    void matchesTheDefinition_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("radius");
        QTest::newRow("square, small radius") << QSize(23, 23) << 2;
        QTest::newRow("wide") << QSize(61, 9) << 4;
        QTest::newRow("tall, radius past the width") << QSize(5, 40) << 7;
        QTest::newRow("radius past both sides") << QSize(6, 4) << 9;
        QTest::newRow("one pixel") << QSize(1, 1) << 3;
    }
    void matchesTheDefinition() {
        QFETCH(QSize, size);
        QFETCH(int, radius);
        const QImage source = noise(size.width(), size.height());
        QImage blurred = source;
        boxBlur(blurred, radius);
        const QImage expected = slowBlur(source, radius);
        QCOMPARE(blurred, expected);
        // A coverage image alone blurs as the alpha of the full one does.
        QImage coverage = source.convertToFormat(QImage::Format_Alpha8);
        boxBlur(coverage, radius);
        QCOMPARE(coverage, expected.convertToFormat(QImage::Format_Alpha8));
    }

    void radiusBelowOneLeavesTheImage() {
        QImage img = dot(5, qRgba(10, 20, 30, 40));
        const QImage before = img.copy();
        boxBlur(img, 0);
        QCOMPARE(img, before);
    }
};

QUANDREL_TEST(BoxBlurTest);
#include "tst_box_blur.moc"
