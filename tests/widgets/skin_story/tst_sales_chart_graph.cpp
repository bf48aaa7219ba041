/*
 * Checks the sales chart graph from its arithmetic up to its pixels. chartPointsOf turns a chart
 * into points, ChartGeom::of fits a scale to a size, a chart and those points, and the marks and
 * the cursor's snapping are worked out from that geometry. A geometry holds for the chart and size
 * it was built from, so tests build it again after changing either. Other tests show a real
 * SalesChartGraph, send it mouse events, and read its counters or its picture. Motion is reduced
 * for the whole run, so the line is complete at once.
 */
#include <QtTest>

#include "platform/paced_animation.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/skin_story/sales_chart_graph.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// A fixed start in UTC keeps positions free of the machine's time zone; tests that check printed
// dates build local times instead.
const QDateTime kFrom = QDateTime(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());

// One sale per hour, the first an hour after the start: sale i stands at (i + 1) / 24 of the
// width, which is x 100, 200 and 300 on a plot 2400 wide. An empty list gives a day without sales.
SalesChart dayChart(std::vector<qint64> prices) {
    SalesChart c;
    c.period = ChartPeriod::day;
    c.from = kFrom;
    c.to = kFrom.addSecs(86400);
    for (size_t i = 0; i < prices.size(); ++i)
        c.sales.push_back({kFrom.addSecs(qint64(3600 * (i + 1))), prices[i]});
    return c;
}

// Hourly buckets with medians of price, price + 1 and so on, and no lowest or highest price set.
// Tests that need another spread overwrite the times and medians afterwards.
SalesChart weekChart(int buckets, qint64 price = 1000) {
    SalesChart c;
    c.period = ChartPeriod::week;
    c.from = kFrom;
    c.to = kFrom.addDays(7);
    for (int i = 0; i < buckets; ++i) {
        ChartBucket b;
        b.at = kFrom.addSecs(qint64(i) * 3600);
        b.ms = 3600 * 1000;
        b.medianMinor = price + i;
        b.count = 2;
        c.buckets.push_back(b);
    }
    return c;
}

}  // namespace

// The points, scales, marks, tooltip and cursor of the sales chart graph, and the line layer
// that the cursor never repaints.
class TstSalesChartGraph final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { PacedAnimation::setMotionReduced(true); }

    void pointsComeFromSalesOrBucketsByPeriod() {
        SalesChart day = dayChart({100, 200});
        ChartBucket b;
        b.at = kFrom;
        b.ms = 3601;  // odd: halved with integer division
        b.medianMinor = 500;
        b.count = 3;
        day.buckets.push_back(b);
        // The bucket is ignored: a day chart takes its points from its sales, even when it has
        // none, as the last check here shows.
        QCOMPARE(chartPointsOf(day).size(), size_t(2));

        SalesChart week = day;
        week.period = ChartPeriod::week;
        const auto pts = chartPointsOf(week);
        QCOMPARE(pts.size(), size_t(1));
        // A bucket's point sits at the middle of its span: 3601 / 2 = 1800 ms after its start.
        QCOMPARE(pts[0].at, kFrom.addMSecs(1800));
        QCOMPARE(pts[0].lowMinor.value(), 500);  // no minimum: the median
        QCOMPARE(pts[0].highMinor.value(), 500);
        QCOMPARE(pts[0].count, 3);

        SalesChart bucketsOnlyDay = day;
        bucketsOnlyDay.sales.clear();
        QVERIFY(chartPointsOf(bucketsOnlyDay).empty());
    }

    // The scale is the range of prices, widened by an ask that is near enough, plus 8 % of that
    // range on each side. For two prices of 10 the 2 % pad would be 0.2, so 1 is used instead: 9
    // to 11, margin 0.16, hence 8.84 to 11.16.
    void scales_data() {
        QTest::addColumn<QList<qint64>>("prices");
        QTest::addColumn<qint64>("ourAsk");  // 0: none
        QTest::addColumn<double>("vMin");
        QTest::addColumn<double>("vMax");
        // lo 1000 hi 2000, margin 80
        QTest::newRow("plain") << QList<qint64>{1000, 2000} << qint64(0) << 920.0 << 2080.0;
        // equal prices padded by 2 % (20) each side, then 8 % of 40
        QTest::newRow("all equal") << QList<qint64>{1000, 1000} << qint64(0) << 976.8 << 1023.2;
        // tiny prices: pad of at least one minor unit
        QTest::newRow("equal and tiny") << QList<qint64>{10, 10} << qint64(0) << 8.84 << 11.16;
        // an ask at 1.3 × hi widens the scale: lo 1000 hi 2600, margin 128
        QTest::newRow("ask at the upper limit") << QList<qint64>{1000, 2000} << qint64(2600) << 872.0 << 2728.0;
        // an ask past it does not
        QTest::newRow("ask past the limit") << QList<qint64>{1000, 2000} << qint64(2601) << 920.0 << 2080.0;
        // an ask at 0.7 × lo widens downwards: lo 700, margin 104
        QTest::newRow("ask at the lower limit") << QList<qint64>{1000, 2000} << qint64(700) << 596.0 << 2104.0;
        // never below zero
        QTest::newRow("floor at zero") << QList<qint64>{0, 100} << qint64(0) << 0.0 << 108.0;
    }
    void scales() {
        QFETCH(QList<qint64>, prices);
        QFETCH(qint64, ourAsk);
        QFETCH(double, vMin);
        QFETCH(double, vMax);
        SalesChart c = dayChart(std::vector<qint64>(prices.begin(), prices.end()));
        // Zero in a row leaves the ask unset rather than setting an ask of nothing.
        if (ourAsk) c.ourAskMinor = ourAsk;
        const ChartGeom g = ChartGeom::of(QSizeF(400, 200), c, chartPointsOf(c));
        // The tolerance is absolute because one row expects a limit of exactly 0, where a relative
        // comparison leaves no room.
        QVERIFY2(qAbs(g.vMin - vMin) < 1e-6, qPrintable(QString::number(g.vMin)));
        QVERIFY2(qAbs(g.vMax - vMax) < 1e-6, qPrintable(QString::number(g.vMax)));
    }

    void positionsAndDegenerateSpans() {
        SalesChart c = dayChart({1000, 2000});
        // A height of 216 gives the prices a band of 200 px, from y 10 down to y 210. y grows
        // downwards, so the top of the scale has the smaller y.
        ChartGeom g = ChartGeom::of(QSizeF(400, 216), c, chartPointsOf(c));
        QCOMPARE(g.x(kFrom), 0.0);
        QCOMPARE(g.x(kFrom.addSecs(43200)), 200.0);
        QCOMPARE(g.x(kFrom.addDays(3)), 400.0);  // clamped
        QCOMPARE(g.y(g.vMax), 10.0);
        QCOMPARE(g.y(g.vMin), 210.0);
        QCOMPARE(g.y(g.vMax * 100), 10.0 - 200 * 0.05);  // pinned 5 % past the band

        // `to` equal to `from`: later points at the right edge, the rest at the left
        c.to = c.from;
        g = ChartGeom::of(QSizeF(400, 216), c, chartPointsOf(c));
        // There is no span to divide by, so a time is placed by whether it comes after the start.
        QCOMPARE(g.x(kFrom.addMSecs(1)), 400.0);
        QCOMPARE(g.x(kFrom), 0.0);
        // `to` before `from`: still inside the plot
        c.to = c.from.addDays(-1);
        g = ChartGeom::of(QSizeF(400, 216), c, chartPointsOf(c));
        QCOMPARE(g.x(kFrom.addSecs(10)), 400.0);

        // all prices zero: no band height, no division by zero
        SalesChart zero = dayChart({0, 0});
        g = ChartGeom::of(QSizeF(400, 216), zero, chartPointsOf(zero));
        QVERIFY(std::isfinite(g.y(0)));
    }

    void marks_data() {
        QTest::addColumn<qint64>("our");
        QTest::addColumn<qint64>("rival");
        QTest::addColumn<QStringList>("texts");
        // prices 1000..2000 → vMin 920, vMax 2080 on a 200 px band: 1 px ≈ 5.8 minor units
        QTest::newRow("13 px apart join") << qint64(1500) << qint64(1500 + 75)
                                          << QStringList{"наша " + priceText(1500, "RUB") + " · соперник " +
                                                         priceText(1575, "RUB")};
        // 82 minor units are 82 / 1160 × 200 = 14.1 px, while the 75 of the row before are 12.9
        // px, so the two rows stand on either side of the distance at which marks join.
        QTest::newRow("14 px apart stay two") << qint64(1500) << qint64(1500 + 82)
                                              << QStringList{"наша " + priceText(1500, "RUB"),
                                                             "соперник " + priceText(1582, "RUB")};
        QTest::newRow("rival alone") << qint64(0) << qint64(1200) << QStringList{"соперник " + priceText(1200, "RUB")};
        // far outside: no widening and out of the band, so no mark
        QTest::newRow("ask far above") << qint64(9000) << qint64(0) << QStringList{};
        // 2070 is above the dearest sale, 2000, but still under the 2080 where the plain scale
        // ends.
        QTest::newRow("rival inside the limits") << qint64(0) << qint64(2070)
                                                 << QStringList{"соперник " + priceText(2070, "RUB")};
    }
    void marks() {
        QFETCH(qint64, our);
        QFETCH(qint64, rival);
        QFETCH(QStringList, texts);
        SalesChart c = dayChart({1000, 2000});
        if (our) c.ourAskMinor = our;
        if (rival) c.rivalAskMinor = rival;
        const ChartGeom g = ChartGeom::of(QSizeF(400, 216), c, chartPointsOf(c));
        QStringList got;
        for (const ChartMark& m : chartMarksOf(c, g)) got << m.text;
        QCOMPARE(got, texts);
    }

    void anAskOutsideTheLimitsIsMarkedOnlyInsideTheBand() {
        // prices 1000..10000: vMin 280; an ask of 500 is under 0.7 × 1000 but still on the band
        SalesChart c = dayChart({1000, 10000});
        c.ourAskMinor = 500;
        ChartGeom g = ChartGeom::of(QSizeF(400, 216), c, chartPointsOf(c));
        // 1000 less 8 % of 9000. Had the ask of 500 been taken into the scale, the margin would be
        // 760 and the lower limit would have dropped to zero.
        QCOMPARE(g.vMin, 280.0);
        QCOMPARE(chartMarksOf(c, g).size(), size_t(1));
        // 200 lies under the 280 the scale starts at, so there is no row in the band to draw it
        // on.
        c.ourAskMinor = 200;
        g = ChartGeom::of(QSizeF(400, 216), c, chartPointsOf(c));
        QCOMPARE(g.vMin, 280.0);
        QVERIFY(chartMarksOf(c, g).empty());
    }

    void tipPlacement_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("width");
        QTest::addColumn<QPointF>("place");
        // The tip is 184 px wide and centred on x, then pushed inside the plot: 20 - 92 becomes 0,
        // and 390 - 92 becomes 400 - 184 = 216. On a plot narrower than the tip the left edge
        // wins, at 0.
        QTest::newRow("near the left edge") << 20.0 << 100.0 << 1 << 400.0 << QPointF(0, 44);
        QTest::newRow("near the right edge") << 390.0 << 100.0 << 1 << 400.0 << QPointF(216, 44);
        QTest::newRow("narrower than the tip") << 50.0 << 100.0 << 1 << 120.0 << QPointF(0, 44);
        // A one-line tip starts 56 px above the point while there is room: 59 gives 3. At 58 it no
        // longer fits and goes 12 px under the point, to 70.
        QTest::newRow("one line above at 59") << 200.0 << 59.0 << 1 << 400.0 << QPointF(108, 3);
        QTest::newRow("one line below at 58") << 200.0 << 58.0 << 1 << 400.0 << QPointF(108, 70);
        // At 88 a one-line tip would still go above; three lines make it too tall for that, so it
        // hangs at 88 + 12.
        QTest::newRow("three lines need 88") << 200.0 << 88.0 << 3 << 400.0 << QPointF(108, 100);
    }
    void tipPlacement() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, lines);
        QFETCH(double, width);
        QFETCH(QPointF, place);
        QCOMPARE(chartTipPlace(x, y, lines, width), place);
    }

    void tipTexts_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("lines");
        const QString m = "медиана " + priceText(1000, "RUB");
        const QString range = priceText(900, "RUB") + " – " + priceText(1100, "RUB");
        // The point is the middle of its bucket, so the header goes back to the start: 13:30 less
        // half of the hour is 13:00. The counts 21, 12 and 3 call for the three different plural
        // endings.
        QTest::newRow("week bucket") << 1 << false << qint64(21) << "13:00 05.03"
                                     << QStringList{m, range, "21 продажа"};
        // A daily point shows its date without an hour even in a week chart, and the price range
        // is left out although both of its ends are set.
        QTest::newRow("week daily") << 1 << true << qint64(12) << "05.03.26"
                                    << QStringList{m, "12 продаж", "по записям бота"};
        QTest::newRow("month bucket") << 2 << false << qint64(3) << "05.03.26" << QStringList{m, range, "3 продажи"};
    }
    void tipTexts() {
        QFETCH(int, period);
        QFETCH(bool, daily);
        QFETCH(qint64, count);
        QFETCH(QString, header);
        QFETCH(QStringList, lines);
        SalesChart c;
        c.period = period == 1 ? ChartPeriod::week : ChartPeriod::month;
        ChartPoint p;
        p.at = QDateTime(QDate(2026, 3, 5), QTime(13, 30));
        p.spanMs = 3600 * 1000;
        p.priceMinor = 1000;
        p.lowMinor = 900;
        p.highMinor = 1100;
        p.count = count;
        p.daily = daily;
        QCOMPARE(chartTipHeader(c, p), header);
        QCOMPARE(chartTipLines(c, p), lines);
    }

    void timeLabels() {
        QCOMPARE(chartTimeLabels(dayChart({1})), (QStringList{"сутки назад", "12 ч назад", "сейчас"}));
        SalesChart w = weekChart(1);
        // Local times, since the labels print dates. From 1 March to 7 March the middle is 4
        // March, and the end is called today rather than dated.
        w.from = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        w.to = w.from.addDays(6);
        QCOMPARE(chartTimeLabels(w), (QStringList{"01.03", "04.03", "сегодня"}));
    }

    void cursorSnapsToTheNearestAndTheFirstOfEqual() {
        SalesChart c = dayChart({100, 200, 300});
        const auto pts = chartPointsOf(c);
        const ChartGeom g = ChartGeom::of(QSizeF(2400, 200), c, pts);  // points at x 100, 200, 300
        QCOMPARE(nearestChartPoint(g, pts, 0).value(), 0);
        QCOMPARE(nearestChartPoint(g, pts, 150).value(), 0);  // equally near: the first
        QCOMPARE(nearestChartPoint(g, pts, 151).value(), 1);
        QCOMPARE(nearestChartPoint(g, pts, 5000).value(), 2);
        // Without points there is nothing to snap to, so the result is empty and has to be tested
        // before use.
        QVERIFY(!nearestChartPoint(g, {}, 10));
    }

    void theGraphTracksThePointerWithoutRepaintingTheLine() {
        auto chart = std::make_shared<const SalesChart>(dayChart({100, 200, 300, 250}));
        SalesChartGraph g(chart, 180);
        g.resize(480, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCOMPARE(g.height(), 200);
        QCOMPARE(g.progress(), 1.0);  // motion reduced: drawn in full at once
        QTRY_VERIFY(g.linePaints() >= 1);
        const int painted = g.linePaints();
        // The points stand at x 20, 40, 60 and 80, so the last move, to x 468, leaves the cursor
        // on index 3. repaint paints at once instead of merging requests, so a line drawn again
        // for any of the moves would show in the counter.
        for (int x = 0; x < 480; x += 12) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 50), g.mapToGlobal(QPointF(x, 50)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&g, &move);
            g.repaint();
        }
        QCOMPARE(g.cursor().value(), 3);
        QVERIFY(g.tip()->isVisible());
        QCOMPARE(g.linePaints(), painted);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&g, &leave);
        QVERIFY(!g.cursor());
        QVERIFY(!g.tip()->isVisible());

        // a new chart object clears the cursor
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 50), g.mapToGlobal(QPointF(10, 50)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&g, &move);
        QVERIFY(g.cursor());
        // The cursor is an index into the points of the chart it was set on, so it must not be
        // carried over to a chart with other points.
        g.setChart(std::make_shared<const SalesChart>(dayChart({5, 6})));
        QVERIFY(!g.cursor());
        QCOMPARE(g.points().size(), size_t(2));
    }

    void aDayChartOfBucketsOnlyShowsNoCursor() {
        SalesChart c = dayChart({});
        ChartBucket b;
        b.at = kFrom;
        b.ms = 3600000;
        b.medianMinor = 100;
        b.count = 1;
        c.buckets.push_back(b);
        SalesChartGraph g(std::make_shared<const SalesChart>(c), 100);
        g.resize(300, 120);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 50), g.mapToGlobal(QPointF(10, 50)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&g, &move);
        // A day without sales has no points, so a move over the plot finds nothing to snap to.
        QVERIFY(!g.cursor());
        g.repaint();  // an empty plot paints without points
    }

    void strokeColumnsCoverThePen_data() {
        QTest::addColumn<QList<QPointF>>("line");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("step");
        QList<QPointF> flat{{10.5, 50}, {200.5, 50}, {390.5, 50}};
        QList<QPointF> cliff{{10, 20}, {10, 180}, {300, 180}};
        QList<QPointF> jagged;
        // Odd points lie at y 20 and even ones between 180 and 192, so the line crosses nearly the
        // whole height at each step. At 0.078 px apart, about 13 points fall into each pixel
        // column.
        for (int i = 0; i < 5000; ++i) jagged << QPointF(10 + i * 0.078, (i * 7919) % 2 ? 20 : 180 + (i % 13));
        QTest::newRow("flat, thin") << flat << qreal(0.6) << qreal(1);
        QTest::newRow("flat, glow") << flat << qreal(7) << qreal(1);
        QTest::newRow("a sheer rise") << cliff << qreal(3.4) << qreal(1);
        QTest::newRow("5000 jagged points") << jagged << qreal(7) << qreal(1);
        QTest::newRow("5000 jagged points, doubled pixels") << jagged << qreal(1.7) << qreal(0.5);
    }

    // The columns are bounded in number whatever the number of points, and cover at least a
    // pen's disc at every point; a flat line keeps exactly the pen's width.
    void strokeColumnsCoverThePen() {
        QFETCH(QList<QPointF>, line);
        QFETCH(qreal, width);
        QFETCH(qreal, step);
        const std::vector<QPointF> pts(line.begin(), line.end());
        const StrokeColumns cols = strokeColumns(pts, width, step);
        // The pen reaches half its width past either end, which adds one width to the span. At
        // width 7 the 5000 points span about 397 px, so no more than 399 columns of 1 px are
        // allowed.
        const double span = pts.back().x() - pts.front().x() + width;
        QCOMPARE(cols.top.size(), cols.bottom.size());
        QVERIFY2(double(cols.top.size()) <= span / step + 3, qPrintable(QString::number(cols.top.size())));
        auto columnOf = [&](double x) { return size_t(std::floor((x - cols.x0) / step)); };
        const double r = width / 2;
        for (const QPointF& q : pts) {
            const size_t k = columnOf(q.x());
            QVERIFY(k < cols.top.size());
            // y grows downwards, so covering the disc means a top at or above its upper edge and a
            // bottom at or under its lower one. The tiny slack is for rounding.
            QVERIFY(cols.top[k] <= q.y() - r + 1e-9);
            QVERIFY(cols.bottom[k] >= q.y() + r - 1e-9);
        }
        if (QByteArray(QTest::currentDataTag()).startsWith("flat")) {
            // x 200.5 is the middle point of the flat line, away from both ends.
            const size_t mid = columnOf(200.5);
            QCOMPARE(cols.top[mid], 50 - r);
            QCOMPARE(cols.bottom[mid], 50 + r);
        }
    }

    // A flat line drawn as curves and one dense enough to be laid per pixel column sit on the
    // same row: the bright core on it, nothing above its glow, the faint area under it.
    void aFlatLineSitsOnItsRowHoweverItIsDrawn_data() {
        QTest::addColumn<int>("buckets");
        QTest::newRow("curves") << 20;
        QTest::newRow("laid per column") << 400;
    }
    void aFlatLineSitsOnItsRowHoweverItIsDrawn() {
        QFETCH(int, buckets);
        SalesChart c = weekChart(buckets);
        for (int i = 0; i < buckets; ++i) {
            // Spreads the buckets evenly over the week in place of the hourly times: on the 420 px
            // plot 20 buckets lie 21 px apart, and 400 come to about one per pixel.
            c.buckets[size_t(i)].at = kFrom.addSecs(qint64(i) * 7 * 86400 / buckets);
            c.buckets[size_t(i)].medianMinor = 1000;
        }
        c.buckets.back().medianMinor = 2000;  // a scale with room above and below the line
        c.buckets.front().medianMinor = 0;
        auto chart = std::make_shared<const SalesChart>(c);
        SalesChartGraph g(chart, 200);
        // On a black ground whatever a colour channel shows comes from the graph's own ink, so the
        // limits below can be small.
        g.setAutoFillBackground(true);
        QPalette pal = g.palette();
        pal.setColor(QPalette::Window, Qt::black);
        g.setPalette(pal);
        g.resize(420, 220);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QImage picture = g.grab().toImage();
        // The height is the 200 given to the constructor for the plot, not the widget's 220; with
        // the full height the computed row would miss the line.
        const ChartGeom geom = ChartGeom::of(QSizeF(420, 200), *chart, g.points());
        // x is 157, well away from the first and last buckets, whose prices of 0 and 2000 pull the
        // line off its row.
        const int x = 420 * 3 / 8, row = int(geom.y(1000));
        int core = 0;  // the white core on an accent line: the line alone has little red
        // The row was cut to a whole number, so the core may fall on a neighbouring one; the
        // brightest of the three counts.
        for (int y = row - 1; y <= row + 1; ++y) core = std::max(core, picture.pixelColor(x, y).red());
        const QColor above = picture.pixelColor(x, row - 12), under = picture.pixelColor(x, row + 10);
        QVERIFY2(core > 110, qPrintable(QString::number(core)));
        QVERIFY2(above.red() < 12 && above.green() < 12 && above.blue() < 12, qPrintable(above.name()));
        // The area under the line shows some green and blue but hardly any red, which tells it
        // from the white core.
        QVERIFY2(under.red() < 12 && under.green() > 6 && under.blue() > 6, qPrintable(under.name()));
    }

    void tenThousandsOfUnsortedSalesPaint() {
        SalesChart c = dayChart({});
        // The steps of 7919 s wrap round the day, so times jump back: sale 10 is at 79190 s and
        // sale 11 at 709 s. The product is an int and reaches about 792 million here; beyond some
        // 271000 sales it would overflow.
        for (int i = 0; i < 100000; ++i) c.sales.push_back({kFrom.addSecs((i * 7919) % 86400), 1000 + (i % 97)});
        SalesChartGraph g(std::make_shared<const SalesChart>(c), 180);
        g.resize(420, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.repaint();
        // Every sale keeps a point of its own, although 100000 sales in 86400 seconds must share
        // some times.
        QCOMPARE(g.points().size(), size_t(100000));
        QVERIFY(g.linePaints() >= 1);
    }
};

QUANDREL_TEST(TstSalesChartGraph);
#include "tst_sales_chart_graph.moc"
