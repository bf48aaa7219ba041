/*
 * Paints the same content twice, once in a single QPainter call and once through fillInBands or
 * drawInBands, and compares the two images pixel by pixel. Both images start from the same opaque
 * colour and the paint is translucent, so a row painted twice or left out shows as a difference.
 * Each painter has a block of its own, so that it has ended before the images are compared.
 */
#include <QRadialGradient>
#include <QTest>

#include "test_registry.h"
#include "widgets/kit/band_fill.h"

using namespace quandrel;

// Fills in bands give the pixels of one fill: no seam where bands meet, translucent or not.
class BandFillTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameAsOneFill_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRectF>("area");
        QTest::addColumn<int>("format");
        const int premultiplied = QImage::Format_ARGB32_Premultiplied, rgb = QImage::Format_RGB32;
        QTest::newRow("window") << QSize(1280, 720) << QRectF(0, 0, 1280, 720) << premultiplied;
        QTest::newRow("window, no alpha") << QSize(1280, 720) << QRectF(0, 0, 1280, 720) << rgb;
        QTest::newRow("rows not a multiple of a band") << QSize(300, 203) << QRectF(0, 0, 300, 203) << premultiplied;
        // Covers rows 37 to 237 of 300, so the rows above and below must keep the background.
        QTest::newRow("inside, off the band grid") << QSize(200, 300) << QRectF(10, 37, 150, 201) << rgb;
        QTest::newRow("one band") << QSize(90, 40) << QRectF(0, 0, 90, 40) << premultiplied;
    }
    void sameAsOneFill() {
        QFETCH(QSize, size);
        QFETCH(QRectF, area);
        QFETCH(int, format);
        // Centre and radius follow the image: 1280 by 720 gives (640, 216) and 1152. The colour
        // changes from row to row, so a band that restarted the gradient at its own top would
        // differ.
        QRadialGradient light(QPointF(size.width() / 2.0, size.height() * 0.3), size.width() * 0.9);
        light.setColorAt(0, QColor(0x2E, 0xE6, 0xF0, 120));
        light.setColorAt(0.55, QColor(0x9D, 0x7B, 0xFF, 34));
        light.setColorAt(1, QColor(0x05, 0x07, 0x0B, 0));
        // fromRgba keeps the alpha, here 0x8C or 140 of 255; the QColor constructor taking a QRgb
        // would make the colour opaque.
        const QBrush brushes[] = {QBrush(light), QBrush(QColor::fromRgba(0x8C05070B))};
        for (const QBrush& brush : brushes) {
            QImage one(size, QImage::Format(format)), banded(size, QImage::Format(format));
            one.fill(QColor(0x10, 0x14, 0x1C));
            banded.fill(QColor(0x10, 0x14, 0x1C));
            {
                QPainter p(&one);
                p.setRenderHint(QPainter::Antialiasing);
                p.fillRect(area, brush);
            }
            {
                QPainter p(&banded);
                p.setRenderHint(QPainter::Antialiasing);
                fillInBands(p, area, brush);
            }
            QCOMPARE(banded, one);
        }
    }

    // A shape drawn band by band, each clipped to its rows, is the shape drawn once.
    void shapesSameAsDrawnOnce_data() {
        QTest::addColumn<QRectF>("shape");
        QTest::addColumn<qreal>("radius");
        QTest::newRow("tile") << QRectF(0, 0, 84, 84) << qreal(20);
        QTest::newRow("off the grid") << QRectF(3.5, 7.25, 61, 130) << qreal(12);
    }
    void shapesSameAsDrawnOnce() {
        QFETCH(QRectF, shape);
        QFETCH(qreal, radius);
        const QSize size(100, 150);
        // banded shares its pixels with once until the first fill detaches them; from then on they
        // are separate images.
        QImage once(size, QImage::Format_ARGB32_Premultiplied), banded = once;
        once.fill(QColor(0x10, 0x14, 0x1C));
        banded.fill(QColor(0x10, 0x14, 0x1C));
        const auto setUp = [](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2E, 0xE6, 0xF0, 36));
        };
        {
            QPainter p(&once);
            setUp(p);
            p.drawRoundedRect(shape, radius, radius);
        }
        {
            QPainter p(&banded);
            setUp(p);
            // The lambda draws the whole shape on each call. The range is the full image and not
            // the shape's rectangle, so fractional edges such as y 7.25 to 137.25 are not cut off.
            drawInBands(p, QRect(QPoint(0, 0), size), [&] { p.drawRoundedRect(shape, radius, radius); });
        }
        QCOMPARE(banded, once);
    }
};

QUANDREL_TEST(BandFillTest);
#include "tst_band_fill.moc"
