// A baked painting is recorded once per pixel size and tag, and shown with its opacity.
#include <QPainter>
#include <QTest>

#include "test_registry.h"
#include "widgets/kit/scenery/baked_paint.h"

using namespace quandrel;

namespace {

struct Recorder {
    int calls = 0;
    QSizeF lastSize;
    // The returned lambda captures this Recorder by pointer, so the Recorder has to outlive the
    // BakedPaint that holds it. The tests declare it first, and locals are destroyed in reverse
    // order.
    BakedPaint::Painter painter() {
        return [this](QPainter& p, QSizeF size) {
            ++calls;
            lastSize = size;
            p.fillRect(QRectF(QPointF(0, 0), size), QColor(255, 0, 0));
        };
    }
};

}  // namespace

class BakedPaintTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An invalid QSize in the last column stands for "no image". The smallest image expected here
    // is 2 x 2 pixels: a 1 x 1 box gives none at ratio 1 but does at ratio 2.
    void bakes_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("1 x 1 at ratio 1: nothing") << QSizeF(1, 1) << 1.0 << QSize();
        QTest::newRow("2 x 2 at ratio 1") << QSizeF(2, 2) << 1.0 << QSize(2, 2);
        QTest::newRow("1 x 1 at ratio 2") << QSizeF(1, 1) << 2.0 << QSize(2, 2);
        // 100.4 * 1.5 = 150.6 and 50.6 * 1.5 = 75.9, each rounded to the nearest whole pixel: 151
        // x 76.
        QTest::newRow("rounded to whole pixels") << QSizeF(100.4, 50.6) << 1.5 << QSize(151, 76);
        QTest::newRow("no extent") << QSizeF(0, 300) << 1.0 << QSize();
        QTest::newRow("infinite extent counts as none") << QSizeF(qInf(), 300) << 1.0 << QSize();
    }
    void bakes() {
        QFETCH(QSizeF, size);
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels);
        Recorder recorder;
        BakedPaint baked(recorder.painter(), QStringLiteral("sign"));
        const QImage image = baked.bake(size, ratio);
        QCOMPARE(image.isNull(), pixels.isEmpty());
        if (!pixels.isEmpty()) QCOMPARE(image.size(), pixels);
        // An empty result must come without a call to the painter, not from a drawing that is then
        // dropped.
        QCOMPARE(recorder.calls, pixels.isEmpty() ? 0 : 1);
        if (pixels.isEmpty()) return;
        // The painter draws in logical units on a canvas scaled by the ratio.
        QCOMPARE(recorder.lastSize, size);
        // The far corner shows that the drawing reaches the last pixel. In the rounded row the
        // fill ends at 150.6, inside the last column (150 to 151), and that column must still be
        // fully red.
        QCOMPARE(image.pixel(pixels.width() - 1, pixels.height() - 1), qRgb(255, 0, 0));
    }

    void bakesAgainOnlyForANewKey() {
        Recorder recorder;
        BakedPaint baked(recorder.painter(), QStringLiteral("sign/a"));
        baked.bake({100, 40}, 1);
        baked.bake({100, 40}, 1);
        QCOMPARE(baked.bakeCount(), 1);  // equal tag, same size: the same image
        baked.bake({100.2, 40}, 1);
        QCOMPARE(baked.bakeCount(), 1);  // the same whole pixels
        baked.bake({120, 40}, 1);
        QCOMPARE(baked.bakeCount(), 2);  // equal tag, new pixel size
        baked.bake({60, 20}, 2);
        QCOMPARE(baked.bakeCount(), 2);  // 120 x 40 pixels again: the key holds pixels and tag
        // 60 x 20 at ratio 3 is 180 x 60 pixels, a new size, so the third bake is due.
        baked.bake({60, 20}, 3);
        QCOMPARE(baked.bakeCount(), 3);
        // Size and ratio stay the same from here, so the fourth bake can only come from the new
        // tag.
        baked.setTag(QStringLiteral("sign/b"));
        baked.bake({60, 20}, 3);
        QCOMPARE(baked.bakeCount(), 4);
        QCOMPARE(recorder.calls, 4);
    }

    void showsWithItsOpacity_data() {
        QTest::addColumn<qreal>("opacity");
        QTest::addColumn<int>("red");
        QTest::newRow("full") << 1.0 << 255;
        // Half of 255 is 127.5. The check allows a difference of 1, so rounding either way passes.
        QTest::newRow("half") << 0.5 << 128;
        QTest::newRow("none") << 0.0 << 0;
    }
    void showsWithItsOpacity() {
        QFETCH(qreal, opacity);
        QFETCH(int, red);
        Recorder recorder;
        QWidget host;
        host.resize(80, 40);
        // On a black ground the red channel of the blended pixel measures the opacity directly.
        host.setAutoFillBackground(true);
        QPalette black;
        black.setColor(QPalette::Window, Qt::black);
        host.setPalette(black);
        auto* baked = new BakedPaint(recorder.painter(), QStringLiteral("glow"), &host);
        baked->setGeometry(10, 10, 40, 20);
        baked->setOpacity(opacity);
        const QImage shot = host.grab().toImage();
        // (30, 20) is the middle of the box, which spans 10 to 50 across and 10 to 30 down. (70,
        // 35) lies outside it and must stay black.
        QVERIFY(std::abs(qRed(shot.pixel(30, 20)) - red) <= 1);
        QCOMPARE(shot.pixel(70, 35), qRgb(0, 0, 0));
        // This holds for the "none" row too: at opacity 0 the first grab still bakes once.
        QCOMPARE(recorder.calls, 1);
        host.grab();
        QCOMPARE(recorder.calls, 1);  // an unchanged key costs nothing
    }

    void emptyBoxTakesNoInput() {
        BakedPaint baked({}, QStringLiteral("none"));
        QVERIFY(baked.testAttribute(Qt::WA_TransparentForMouseEvents));
        // Same size and ratio as the first row of bakes(), so the result is null whatever the
        // painter is. The grab below then has to get through a paint with an empty painter.
        QVERIFY(baked.bake({1, 1}, 1).isNull());
        QVERIFY(!baked.grab().isNull());
    }
};

QUANDREL_TEST(BakedPaintTest);
#include "tst_baked_paint.moc"
