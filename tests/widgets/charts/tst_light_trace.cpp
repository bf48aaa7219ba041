/*
 * Checks the light charts on two levels: the geometry and painting functions, called directly with
 * fixed sizes, and the LightTrace widget, which decides whether new figures are revealed by
 * animation. Painting is judged by reading pixels back from a transparent image, so no reference
 * pictures are needed. Frame level, reduced motion and time scale are static settings shared by
 * the whole process, which is why they are set before each slot.
 */
#include <QtTest>
#include <QPainter>

#include "platform/paced_animation.h"
#include "platform/frame_governor.h"
#include "test_registry.h"
#include "test_values.h"
#include "theme/app_theme.h"
#include "widgets/kit/charts/light_trace.h"
#include "widgets/kit/charts/mini_charts.h"

using namespace quandrel;

namespace {
using quandrel::test::at;

// Each pair is an hour and the amount it adds. The total is given apart from the steps, so a run
// can end on a level that its own sales do not explain.
TraceRun runOf(QList<std::pair<int, qint64>> hourSteps, qint64 total, int from = 0, int to = 23) {
    QList<TraceSale> sales;
    for (auto [h, step] : hourSteps) sales.append({at(h), step, QStringLiteral("RUB")});
    return salesRun(sales, at(from), at(to), total);
}

QImage canvas(QSize s) {
    QImage img(s, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill, alpha could not tell painted from
    // untouched.
    img.fill(Qt::transparent);
    return img;
}

int paintedPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0) ++n;
    return n;
}

// The hue that dominates the painted pixels: green or red.
bool mostlyGreen(const QImage& img) {
    // Transparent pixels add 0 to both sums, so only paint counts. A tie, and so a blank image,
    // reads as not green.
    qint64 g = 0, r = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = img.pixel(x, y);
            g += qGreen(px);
            r += qRed(px);
        }
    return g > r;
}
}  // namespace

class LightTraceTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        FrameGovernor::setLevel(0);
        // A failed QVERIFY leaves its slot at once, so reducedMotionShowsAtOnce may not reach its
        // own reset; this one keeps the setting from leaking into the next slot.
        PacedAnimation::setMotionReduced(false);
        PacedAnimation::setTimeScaleForTests(0.25);
    }
    void cleanup() {
        FrameGovernor::setLevel(0);
        PacedAnimation::setTimeScaleForTests(1);
    }

    void baseOnlyRunReachesTheRightEdge() {
        // No sales in the window and a total of 500: zero start, then a base vertex at the
        // right edge, and the head at that level.
        const auto run = salesRun(QList<TraceSale>{}, at(0), at(23), 500);
        const QSizeF c(300, 120);
        const auto v = traceVertices(run, c);
        QCOMPARE(v.size(), 3);
        QCOMPARE(v[0], QPointF(0, 114));        // y(0): bottom of the plot, H − 6
        QCOMPARE(v[1], QPointF(300, 12));       // y(500): top of the plot, H − 6 − (H − 18)
        QCOMPARE(v[2], QPointF(300, 12));
        // The lookup steps and does not interpolate: a straight line from (0, 114) to (300, 12)
        // would read about 12.7 here.
        QCOMPARE(traceYAt(v, 298), 114.0);      // left of the base vertex the zero level holds
        QCOMPARE(traceYAt(v, 300), 12.0);
    }

    void stepsHoldUntilSixPixelsBeforeThePoint() {
        // 0..24 h over 240 px: one hour is 10 px.
        auto run = runOf({{6, 100}, {12, -40}}, 60);
        // runOf ends at 23 h by default; a full day makes the scale 240 / 24 = 10 px an hour.
        run.to = at(0).addDays(1);
        const auto v = traceVertices(run, QSizeF(240, 118));
        // zero start, corner, point, corner, point, closing.
        QCOMPARE(v.size(), 6);
        // The sale at 6 h stands at x = 60, so its corner is at 60 − 6 = 54; likewise 120 − 6 =
        // 114 for 12 h.
        QCOMPARE(v[1], QPointF(54, v[0].y()));
        QCOMPARE(v[2].x(), 60.0);
        QCOMPARE(v[3], QPointF(114, v[2].y()));
        QCOMPARE(v[4].x(), 120.0);
        QCOMPARE(v[5], QPointF(240, v[4].y()));
        QVERIFY(v[2].y() < v[4].y());  // 100 is drawn above 60
        QCOMPARE(traceYAt(v, 119), v[3].y());
        // Left of the canvas the first vertex's level applies.
        QCOMPARE(traceYAt(v, -1), v[0].y());
    }

    void toneFollowsTheLastTotal_data() {
        QTest::addColumn<qint64>("last");
        QTest::addColumn<bool>("green");
        QTest::newRow("gain") << qint64(300) << true;
        QTest::newRow("exactly zero") << qint64(0) << true;
        QTest::newRow("loss") << qint64(-300) << false;
    }
    void toneFollowsTheLastTotal() {
        QFETCH(qint64, last);
        QFETCH(bool, green);
        AppTheme::setCurrent(AppTheme::dark());
        // No sales at all, so the total alone decides the tone; zero counts as a gain.
        auto run = runOf({}, last);
        run.showPoints = false;
        QImage img = canvas({200, 80});
        QPainter p(&img);
        paintTrace(p, img.size(), run, {});
        // The painter has to finish before the image's pixels are read.
        p.end();
        QCOMPARE(mostlyGreen(img), green);
    }

    void nothingPaintedOnAnEmptyCanvas() {
        QImage img = canvas({10, 10});
        QPainter p(&img);
        // The size passed in counts, not the image's: a zero width or a negative height paints
        // nothing, although the image has room.
        paintTrace(p, QSizeF(0, 10), runOf({{3, 10}}, 10), {});
        paintTrace(p, QSizeF(10, -1), runOf({{3, 10}}, 10), {});
        p.end();
        QCOMPARE(paintedPixels(img), 0);
    }

    void revealEdge() {
        QCOMPARE(traceRevealEdge({1.0, 0.3, true}, 200), 200.0);
        // At progress 0 the edge stands where the old line ended, 0.3 × 200 = 60; the remaining
        // 140 px are what the reveal covers. Halfway, linear motion would be at 130.
        QCOMPARE(traceRevealEdge({0.0, 0.3, true}, 200), 60.0);
        QVERIFY(traceRevealEdge({0.5, 0.3, true}, 200) > 60 + 0.5 * 140);  // eased out: ahead of linear
    }

    void sameFiguresStartNoReveal() {
        LightTrace view(runOf({{3, 100}}, 100));
        // Only the window's start differs, 1 h for 0 h. Sales and total decide whether there is
        // anything new to reveal.
        view.setRun(runOf({{3, 100}}, 100, 1));  // rebuilt from the same figures, window moved
        QVERIFY(!view.isRevealing());
    }

    void firstFiguresShowAtOnce() {
        // An empty run with a total of 0 has no old line to continue from, so the first real
        // figures appear without motion.
        LightTrace view(runOf({}, 0));
        view.setRun(runOf({{3, 100}}, 100));
        QVERIFY(!view.isRevealing());
    }

    void reducedMotionShowsAtOnce() {
        PacedAnimation::setMotionReduced(true);
        LightTrace view(runOf({{3, 100}}, 100));
        view.setRun(runOf({{3, 100}, {9, 50}}, 150));
        QVERIFY(!view.isRevealing());
        PacedAnimation::setMotionReduced(false);
    }

    void newerFiguresRevealFromTheOldEnd() {
        LightTrace view(runOf({{3, 100}}, 100, 0, 12));
        view.resize(300, 120);
        view.show();
        // The view must be on screen before the newer figures arrive, since this slot expects a
        // running reveal.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setRun(runOf({{3, 100}, {9, 50}}, 150, 0, 12));
        QVERIFY(view.isRevealing());
        QCOMPARE(view.startFraction(), 0.25);  // the old line ended at 3 h of 12
        QTRY_VERIFY(!view.isRevealing());
    }

    void miniLine() {
        QImage one = canvas({58, 14});
        QPainter p(&one);
        // A line needs two values to join, so a single one paints nothing, just as an empty list
        // of bars does.
        paintMiniTrace(p, one.size(), {5}, Qt::cyan, MiniTraceKind::line);
        paintMiniTrace(p, one.size(), {}, Qt::cyan, MiniTraceKind::bars);
        p.end();
        QCOMPARE(paintedPixels(one), 0);
        QImage two = canvas({58, 14});
        QPainter q(&two);
        paintMiniTrace(q, two.size(), {1, 3, 2}, Qt::cyan, MiniTraceKind::line);
        q.end();
        QVERIFY(paintedPixels(two) > 40);
    }

    void zeroBarsShowStubs() {
        // Bars of 0 reach 8 % up from the bottom, no higher.
        QImage img = canvas({40, 100});
        QPainter p(&img);
        paintMiniTrace(p, img.size(), {0, 0}, QColor(Qt::red), MiniTraceKind::bars);
        p.end();
        // Two bars share 40 px, so the first is centred at 20 × 0.5 = 10. A stub of 8 % fills y =
        // 92 to 100: 95 lies inside, 80 above it.
        const int x = 10;  // the first bar stands at W / n × 0.5
        QVERIFY(qAlpha(img.pixel(x, 95)) > 0);
        QCOMPARE(qAlpha(img.pixel(x, 80)), 0);
    }

    void lightBarClampsItsShare() {
        const auto bar = [](qreal v) {
            QImage img = canvas({120, 8});
            QPainter p(&img);
            paintLightBar(p, img.size(), v, QColor(Qt::green));
            p.end();
            return img;
        };
        // Shares above 1 are cut to 1, so both images must be equal pixel for pixel.
        QCOMPARE(bar(1.4), bar(1.0));
        const QImage zero = bar(0);
        QVERIFY(qGreen(zero.pixel(5, 4)) > 100);  // a 3-to-6 px bar even at 0
        // This compares brightness and not alpha, so a dim track behind the bar is allowed here.
        QVERIFY(qGreen(zero.pixel(30, 4)) < 60);
    }

    void slopeRisesForGains() {
        QImage img = canvas({80, 20});
        QPainter p(&img);
        paintSlopeLight(p, img.size(), 40, QColor(Qt::green));
        p.end();
        // Full tilt: from y = 18 at the left to y = 2 at the right.
        QVERIFY(qAlpha(img.pixel(40, 10)) > 0);
        QVERIFY(qAlpha(img.pixel(70, 4)) > 0);
        // The line drops 16 px over 80, so at x = 70 it is at 18 − 14 = 4. A slope drawn the wrong
        // way round would pass near y = 16 there, which must stay empty.
        QCOMPARE(qAlpha(img.pixel(70, 16)), 0);
    }
};

QUANDREL_TEST(LightTraceTest);
#include "tst_light_trace.moc"
