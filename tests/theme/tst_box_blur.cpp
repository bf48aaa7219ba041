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

    void radiusBelowOneLeavesTheImage() {
        QImage img = dot(5, qRgba(10, 20, 30, 40));
        const QImage before = img.copy();
        boxBlur(img, 0);
        QCOMPARE(img, before);
    }
};

QUANDREL_TEST(BoxBlurTest);
#include "tst_box_blur.moc"
