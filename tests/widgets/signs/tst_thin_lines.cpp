// Thin strokes: tall lines drawn band by band come out exactly as Qt draws them whole, runs of
// joined lines keep their joins, and a clip the painter already has still holds. A soft disc
// filled a few rows at a time is the disc filled whole.
#include <QPainter>
#include <QPainterPath>
#include <QtTest>
#include <cmath>

#include "test_registry.h"
#include "widgets/kit/scenery/paint_rects.h"
#include "widgets/kit/scenery/thin_lines.h"

using namespace quandrel;

namespace {

constexpr QRgb kThinWall = 0xFF05070B;

// Steep and flat lines, long and short, with their ends at fractions of a pixel.
QPainterPath thinSample(bool run) {
    QPainterPath path;
    if (run) {
        // A zigzag down the box: one run, its joins inside it.
        path.moveTo(20.3, 6.2);
        for (int i = 1; i <= 8; ++i) path.lineTo(i % 2 ? 150.7 : 20.3, 6.2 + 27.1 * i);
        return path;
    }
    const QLineF lines[] = {
        {30.3, 4.6, 41.8, 231.2},   // tall, leaning right
        {200.5, 10.1, 170.2, 220.7},  // tall, leaning left, drawn upward below
        {120.0, 12.0, 120.0, 225.0},  // upright on a pixel's edge
        {90.25, 30.5, 95.75, 71.5},   // just over the band
        {60.1, 40.4, 66.9, 78.8},     // short enough to go whole
        {12.2, 150.3, 228.6, 171.9},  // flat
        {180.0, 180.0, 180.0, 180.0}, // no length
    };
    for (const QLineF& l : lines) {
        if (&l == &lines[1]) {
            path.moveTo(l.p2());
            path.lineTo(l.p1());
        } else {
            path.moveTo(l.p1());
            path.lineTo(l.p2());
        }
    }
    return path;
}

QImage thinCanvas(qreal ratio) {
    QImage image(QSize(240, 240) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(kThinWall);
    return image;
}

// What Qt draws for the stroke in one go: the pen itself where it is no wider than a device
// pixel, else side-by-side one-pixel lines sharing its ink.
void thinReference(QPainter& p, const QPainterPath& path, qreal width, const QColor& color) {
    const qreal density = painterDensity(p);
    const qreal device = width * density;
    if (device <= 1.0 + 1e-6) {
        QPen pen(color, width);
        pen.setCapStyle(Qt::RoundCap);
        p.strokePath(path, pen);
        return;
    }
    const int n = std::max(1, int(std::lround(device)));
    QPen pen(color, 1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    p.save();
    p.setOpacity(p.opacity() * std::min(1.0, device / n));
    for (int k = 0; k < n; ++k) {
        const qreal off = (k - (n - 1) / 2.0) / density;
        QPainterPath shifted;
        QPointF from;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPointF at(e.x, e.y);
            const QPointF d = at - from;
            const qreal len = std::hypot(d.x(), d.y());
            if (e.isLineTo() && len > 0) {
                const QPointF normal(-d.y() / len * off, d.x() / len * off);
                shifted.moveTo(from + normal);
                shifted.lineTo(at + normal);
            }
            from = at;
        }
        p.strokePath(shifted, pen);
    }
    p.restore();
}

// The largest difference of any channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            most = std::max({most, std::abs(qAlpha(pa) - qAlpha(pb)), std::abs(qRed(pa) - qRed(pb)),
                             std::abs(qGreen(pa) - qGreen(pb)), std::abs(qBlue(pa) - qBlue(pb))});
        }
    return most;
}

}  // namespace

class TstThinLines final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameAsDrawnWhole_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("run");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<bool>("clipped");
        QTest::addColumn<int>("mostAtMost");
        // Unclipped, Qt lays ink over ink by another rounding than under a clip (as a widget
        // always paints): a band's clip can move a channel by one there, never more.
        QTest::newRow("thinner than a pixel, added") << 0.55 << 1.0 << false << true << false << 0;
        QTest::newRow("thinner than a pixel, over") << 0.85 << 1.0 << false << false << false << 1;
        QTest::newRow("thinner than a pixel, over, clipped") << 0.85 << 1.0 << false << false << true << 0;
        QTest::newRow("one pixel") << 1.0 << 1.0 << false << true << false << 0;
        QTest::newRow("two bands") << 1.6 << 1.0 << false << true << false << 0;
        QTest::newRow("bands at ratio 2") << 0.85 << 2.0 << false << true << false << 0;
        QTest::newRow("bands at ratio 1.5") << 1.0 << 1.5 << false << true << false << 0;
        QTest::newRow("a run keeps its joins") << 0.55 << 1.0 << true << true << false << 0;
        QTest::newRow("a run in bands") << 1.4 << 1.0 << true << false << true << 0;
        QTest::newRow("under the painter's clip") << 0.55 << 1.0 << false << true << true << 0;
        QTest::newRow("bands under the painter's clip") << 1.6 << 2.0 << false << true << true << 0;
    }
    void sameAsDrawnWhole() {
        QFETCH(qreal, width);
        QFETCH(qreal, ratio);
        QFETCH(bool, run);
        QFETCH(bool, plus);
        QFETCH(bool, clipped);
        QFETCH(int, mostAtMost);
        const QPainterPath path = thinSample(run);
        const QColor ink(46, 230, 240, 200);
        const auto draw = [&](bool whole) {
            QImage image = thinCanvas(ratio);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            if (plus) p.setCompositionMode(QPainter::CompositionMode_Plus);
            if (clipped) p.setClipRect(QRectF(25, 50, 160, 120));
            p.setOpacity(0.8);
            if (whole) thinReference(p, path, width, ink);
            else strokeThinLines(p, path, width, ink);
            return image;
        };
        const QImage whole = draw(true), banded = draw(false);
        QVERIFY(whole != thinCanvas(ratio));
        const int most = largestDifference(whole, banded);
        QVERIFY2(most <= mostAtMost, qPrintable(QStringLiteral("a channel differs by %1").arg(most)));
        if (clipped) {
            // Nothing crosses the clip.
            const QImage wall = thinCanvas(ratio);
            for (const QPoint at : {QPoint(2, 2), QPoint(120, 20), QPoint(120, 200), QPoint(230, 100)})
                QCOMPARE(banded.pixel(at * ratio), wall.pixel(at * ratio));
        }
    }

    void discInBandsAsWhole_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("clipped");
        QTest::newRow("ratio 1, added") << 1.0 << 16.7 << true << false;
        QTest::newRow("ratio 2, added") << 2.0 << 16.7 << true << false;
        QTest::newRow("ratio 1.5, laid over") << 1.5 << 12.3 << false << false;
        QTest::newRow("smaller than a band") << 1.0 << 2.4 << true << false;
        QTest::newRow("under the painter's clip") << 2.0 << 40.2 << false << true;
    }
    void discInBandsAsWhole() {
        QFETCH(qreal, ratio);
        QFETCH(qreal, radius);
        QFETCH(bool, added);
        QFETCH(bool, clipped);
        const QPointF centre(101.3, 97.6);
        const auto draw = [&](bool whole) {
            QImage image = thinCanvas(ratio);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            if (clipped) p.setClipRect(QRectF(70.5, 60, 200, 50));
            if (added) p.setCompositionMode(QPainter::CompositionMode_Plus);
            QRadialGradient glow(centre, radius);
            glow.setColorAt(0, Qt::white);
            glow.setColorAt(0.35, QColor(46, 230, 240, 220));
            glow.setColorAt(1, QColor(46, 230, 240, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            const auto disc = [&] { p.drawEllipse(centre, radius, radius); };
            if (whole) {
                disc();
            } else {
                const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
                inDeviceBands(p, p.deviceTransform().mapRect(box).toAlignedRect().adjusted(-1, -1, 1, 1), 8, disc);
            }
            return image;
        };
        const QImage whole = draw(true);
        QVERIFY(whole != thinCanvas(ratio));
        QCOMPARE(draw(false), whole);
    }
};

QUANDREL_TEST(TstThinLines);
#include "tst_thin_lines.moc"
