// The answer chart: what the painter puts on which pixels for lines and bars, the view's colour
// rule, its box and labels, and that it repaints only when what it draws changes.
#include <QtTest>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "scope_fixture.h"
#include "shell/cards/chart_view.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"

using namespace quandrel;

// Renders series into transparent off-screen images and asserts on single pixels, then checks the
// widget through its geometry, labels and paint events. The painter tests go through drawn() and
// read the image with alphaAt, hueAt or blank, so they need no window. Tests that build an
// AnswerChart open a test::ScopeFixture first, and the two that show it in a window also set the
// dark theme. A slot ending in _data supplies the rows for the slot of the same name, which QtTest
// runs once per row; the metatype declared here lets a series be a column in those tables.
Q_DECLARE_METATYPE(QList<double>)

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const QColor kCyan = QColor::fromRgba(tone::cyan);

QImage drawn(const QList<double>& points, bool bars, QSize size = {200, 44}, QColor color = kCyan) {
    // A null QImage cannot be painted on, so a size with a zero side gets an 8 × 8 surface. The
    // painter is still handed the size as asked, so 200 × 0 exercises its own handling of an empty
    // box.
    QImage img(size.isEmpty() ? QSize(8, 8) : size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Starting from full transparency makes a non-zero alpha
    // proof that the painter drew there.
    img.fill(Qt::transparent);
    QPainter p(&img);
    AnswerChartPainter{points, color, bars}.paint(p, QSizeF(size));
    return img;
}

int alphaAt(const QImage& img, int x, int y) { return qAlpha(img.pixel(x, y)); }

// Stops at the first pixel with any alpha, so even a faint trace of antialiasing counts as drawn.
bool blank(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0) return false;
    return true;
}

// The hue of a pixel, whatever its opacity: red, green, cyan or none.
QString hueAt(const QImage& img, int x, int y) {
    // QImage::pixel returns the colour unpremultiplied, so a bar painted at 0.4 opacity still
    // compares by nearly its full red, green and blue.
    const QColor c = QColor::fromRgba(img.pixel(x, y));
    if (c.alpha() == 0) return QStringLiteral("none");
    if (c.red() > c.green() && c.red() > c.blue()) return QStringLiteral("red");
    // Cyan is strong in both green and blue, so green must lead by more than 40 to count as green.
    // What passes neither test falls through to cyan, which means a visible grey would also read
    // as cyan.
    if (c.green() > c.blue() + 40) return QStringLiteral("green");
    return QStringLiteral("cyan");
}

// Counts the paint events a widget gets.
class PaintCounter final : public QObject {
public:
    int count = 0;
    // Returning false lets the event travel on to the widget, so it still paints while being
    // counted. The count runs on until a test sets it back to 0.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

}  // namespace

// The line tests share one scale: in a 44 px box with 4 px insets, a value v lies at y = 40 − 36 ×
// (v − min) ÷ (max − min). The minimum is therefore at row 40 and the maximum at row 4. Bars have
// no inset and use the full height, 40 px in most tests.
class AnswerChartTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsNothing_data() {
        QTest::addColumn<QList<double>>("points");
        QTest::addColumn<bool>("bars");
        QTest::addColumn<QSize>("size");
        QTest::newRow("empty line") << QList<double>{} << false << QSize(200, 44);
        QTest::newRow("empty bars") << QList<double>{} << true << QSize(200, 40);
        // Nothing finite is left once these are dropped, so the series must behave like the empty
        // one above and not reach a minimum or maximum of nothing.
        QTest::newRow("only NaN and infinities") << QList<double>{kNaN, kInf, -kInf} << false << QSize(200, 44);
        QTest::newRow("only NaN bars") << QList<double>{kNaN} << true << QSize(200, 40);
        QTest::newRow("no width") << QList<double>{1, 2} << false << QSize(0, 44);
        QTest::newRow("no height") << QList<double>{1, 2} << true << QSize(200, 0);
    }
    void drawsNothing() {
        QFETCH(QList<double>, points);
        QFETCH(bool, bars);
        QFETCH(QSize, size);
        QVERIFY(blank(drawn(points, bars, size)));
    }

    void onePointIsTwoDiscsInTheMiddle() {
        const QImage img = drawn({7}, false);
        // The value equals the minimum: the bottom inset, at the horizontal middle.
        QCOMPARE(img.pixel(100, 40), kCyan.rgba());
        // Four pixels right of the centre lies outside the solid disc but inside the wider,
        // fainter one, hence an alpha above 0 and below 120.
        QVERIFY(alphaAt(img, 104, 40) > 0);        // the faint halo
        QVERIFY(alphaAt(img, 104, 40) < 120);
        // A single point has no segment to stroke and no area to shade, so pixels to its left,
        // above it and below the inset stay clear.
        QCOMPARE(alphaAt(img, 20, 40), 0);         // no stroke
        QCOMPARE(alphaAt(img, 100, 20), 0);        // no shading
        QCOMPARE(alphaAt(img, 60, 42), 0);
    }

    // With maximum equal to minimum the scale formula would divide by zero. The expected result
    // treats each value as the minimum, which puts the whole line on row 40.
    void flatLineRunsAlongTheBottomInset() {
        const QImage img = drawn({5, 5, 5, 5}, false);
        QVERIFY(alphaAt(img, 50, 40) > 200);       // the stroke at y = height − 4
        QCOMPARE(alphaAt(img, 50, 20), 0);         // nothing above it
        QCOMPARE(img.pixel(199, 40), kCyan.rgba());  // the disc at the right end
    }

    void lineEndsTouchTheEdgesAndShadeBelow_data() {
        QTest::addColumn<QList<double>>("points");
        QTest::addColumn<int>("firstY");
        QTest::addColumn<int>("lastY");
        // In each row the middle of the line falls at half the range: 2 between 1 and 3, 20
        // between 30 and 10, and the straight run from 1 to 3 in the last row. That is why the
        // test can check x = 100 at y = 22 for all of them.
        QTest::newRow("rising") << QList<double>{1, 2, 3} << 40 << 4;
        QTest::newRow("falling") << QList<double>{30, 20, 10} << 4 << 40;
        QTest::newRow("NaN and infinities left out") << QList<double>{kNaN, 1, kInf, 3, -kInf} << 40 << 4;
    }
    void lineEndsTouchTheEdgesAndShadeBelow() {
        QFETCH(QList<double>, points);
        QFETCH(int, firstY);
        QFETCH(int, lastY);
        const QImage img = drawn(points, false);
        // The left end has a stroke but no disc, so the check asks for a strong alpha, whereas the
        // right end must match the series colour exactly.
        QVERIFY(alphaAt(img, 0, firstY) > 150);
        QCOMPARE(img.pixel(199, lastY), kCyan.rgba());
        // Halfway the line is at mid height: shaded under it, clear over it.
        QVERIFY(alphaAt(img, 100, 22) > 150);
        QVERIFY(alphaAt(img, 100, 32) > 0);
        // The upper bound tells the shading from the stroke: the fill must be visible yet much
        // fainter than the line above it.
        QVERIFY(alphaAt(img, 100, 32) < 60);
        QCOMPARE(alphaAt(img, 100, 10), 0);
    }

    void mixedBarsShareOneZeroLine() {
        // upper 3, lower −2: the zero line at 3 ÷ 5 × 40 = 24; slots of 30 px.
        const QImage img = drawn({3, -2, 1}, true, {90, 40});
        // At 8 px per unit, 3 fills rows 0 to 24, −2 fills 24 to 40 and 1 fills 16 to 24. The slot
        // centres are x = 15, 45 and 75. Each bar is probed once inside its span and once outside,
        // on the other side of the zero line or, for the last bar, above its top.
        QCOMPARE(hueAt(img, 15, 2), QStringLiteral("cyan"));
        QCOMPARE(hueAt(img, 15, 30), QStringLiteral("none"));
        QCOMPARE(hueAt(img, 45, 30), QStringLiteral("red"));
        QCOMPARE(hueAt(img, 45, 20), QStringLiteral("none"));
        QCOMPARE(hueAt(img, 75, 20), QStringLiteral("cyan"));
        QCOMPARE(hueAt(img, 75, 12), QStringLiteral("none"));
        // The last bar stands out: 0.9 against 0.4.
        QVERIFY(std::abs(alphaAt(img, 15, 12) - 102) <= 2);
        // 0.4 × 255 is 102 and 0.9 × 255 is 229.5; the tolerance of 2 absorbs rounding in the
        // blend.
        QVERIFY(std::abs(alphaAt(img, 75, 20) - 229) <= 2);
        QCOMPARE(hueAt(img, 2, 12), QStringLiteral("none"));  // bars are centred in their slots
    }

    void barsOfOneSign_data() {
        QTest::addColumn<QList<double>>("points");
        QTest::addColumn<int>("filledY");
        QTest::addColumn<int>("clearY");
        QTest::addColumn<QString>("hue");
        // The scale runs from 0 to 4 over 40 px, so the first bar is 20 px high and covers rows 20
        // to 40: row 38 is filled, row 1 is clear. For −2 and −4 the zero line moves to the top
        // and the same bar covers rows 0 to 20.
        QTest::newRow("positive rise from the bottom") << QList<double>{2, 4} << 38 << 1 << "cyan";
        QTest::newRow("negative hang from the top") << QList<double>{-2, -4} << 1 << 38 << "red";
        // All zeros leave no range to scale by. The bar must still show at row 0 and be gone by
        // row 3, so a zero stays distinguishable from a missing value.
        QTest::newRow("zero is a thin bar under the line") << QList<double>{0, 0} << 0 << 3 << "cyan";
    }
    void barsOfOneSign() {
        QFETCH(QList<double>, points);
        QFETCH(int, filledY);
        QFETCH(int, clearY);
        QFETCH(QString, hue);
        // The first bar (slot 0..100) is half the scale or less: one end of it stays clear.
        const QImage img = drawn(points, true, {200, 40});
        QCOMPARE(hueAt(img, 50, filledY), hue);
        QCOMPARE(hueAt(img, 50, clearY), QStringLiteral("none"));
    }

    void barWidthIsBounded_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("filledX");
        QTest::addColumn<int>("clearX");
        // One bar in 400 px: 56 wide, centred (172..228).
        QTest::newRow("few are at most 56") << 1 << 400 << 175 << 168;
        // Forty bars in 80 px: slots of 2, bars still 4 wide, so they overlap into a band.
        QTest::newRow("many are at least 4") << 40 << 80 << 1 << -1;
    }
    void barWidthIsBounded() {
        QFETCH(int, count);
        QFETCH(int, width);
        QFETCH(int, filledX);
        QFETCH(int, clearX);
        // Equal positive values each reach the full height, so row 20 crosses the bars whatever
        // their number.
        const QImage img = drawn(QList<double>(count, 5.0), true, {width, 40});
        QVERIFY(alphaAt(img, filledX, 20) > 0);
        // A clearX of −1 marks a row where no column may be clear; then columns 1 to width − 2 are
        // all checked, and a failure prints the x where the band broke.
        if (clearX >= 0) QCOMPARE(alphaAt(img, clearX, 20), 0);
        else for (int x = 1; x < width - 1; ++x) QVERIFY2(alphaAt(img, x, 20) > 0, qPrintable(QString::number(x)));
    }

    void nonFiniteBarsAreLeftOut() {
        // Two bars remain: slots of 100 px each.
        const QImage img = drawn({1, kNaN, 3, kInf}, true, {200, 40});
        // The first bar is 40 ÷ 3, about 13 px high, so row 35 hits it; the second is full height,
        // so row 5 does. Had the non-finite values kept their slots, four slots of 50 px would put
        // bar centres at 25 and 125 instead of 50 and 150.
        QVERIFY(alphaAt(img, 50, 35) > 0);
        QVERIFY(alphaAt(img, 150, 5) > 0);
        // Bars are at most 56 px wide, so these span 22 to 78 and 122 to 178, leaving the slot
        // border at x = 100 clear.
        QCOMPARE(alphaAt(img, 100, 35), 0);
    }

    void extremeValuesStillDraw_data() {
        QTest::addColumn<bool>("bars");
        QTest::newRow("line") << false;
        QTest::newRow("bars") << true;
    }
    void extremeValuesStillDraw() {
        QFETCH(bool, bars);
        // The span from −max to max overflows a double to infinity, so a plain (v − min) ÷ (max −
        // min) would give 0 or NaN. The test asks just that something is still drawn.
        const double big = std::numeric_limits<double>::max();
        const QImage img = drawn({-big, big, -big}, bars, {120, 44});
        QVERIFY(!blank(img));
    }

    void longSeriesDrawInBoundedTime_data() {
        QTest::addColumn<bool>("bars");
        QTest::newRow("line") << false;
        QTest::newRow("bars") << true;
    }
    void longSeriesDrawInBoundedTime() {
        QFETCH(bool, bars);
        QList<double> points;
        // A wave of amplitude 100 on a slow climb: about 32 full waves and some 24 points per
        // pixel at 420 px, so neighbouring points differ while many share one column.
        for (int i = 0; i < 10'000; ++i) points.append(std::sin(i / 50.0) * 100 + i * 0.01);
        const QImage img = drawn(points, bars, {420, 44});
        QVERIFY(!blank(img));
        // The remaining check is about the disc at the end of a line, which bars do not have.
        if (bars) return;
        // Thinning keeps the last point where it is: the disc sits on it.
        const auto [lo, hi] = std::minmax_element(points.begin(), points.end());
        // The extremes come from the full series. Thinning that dropped a peak or a trough would
        // rescale the line and could move the disc off this row.
        const int y = int(4 + 36 - 36 * (points.last() - *lo) / (*hi - *lo));
        QCOMPARE(qAlpha(img.pixel(419, y)), 255);
    }

    // A line is coloured by its first and last finite values alone: {5, 9, 4} compares 4 with 5
    // and is red despite the peak at 9. Equal ends, or fewer than two finite values, give cyan,
    // and bars ignore the direction altogether.
    void seriesColour_data() {
        QTest::addColumn<QList<double>>("points");
        QTest::addColumn<bool>("bars");
        QTest::addColumn<uint>("colour");
        QTest::newRow("bars always cyan") << QList<double>{5, 1} << true << uint(tone::cyan);
        QTest::newRow("one point") << QList<double>{5} << false << uint(tone::cyan);
        QTest::newRow("no point") << QList<double>{} << false << uint(tone::cyan);
        QTest::newRow("last equals first") << QList<double>{5, 9, 5} << false << uint(tone::cyan);
        QTest::newRow("falling") << QList<double>{5, 9, 4} << false << uint(tone::red);
        QTest::newRow("rising") << QList<double>{5, 1, 6} << false << uint(tone::green);
        // The leading NaN must not serve as the reference, because comparisons with NaN are false
        // in both directions; 9 to 4 decides, so the line is red.
        QTest::newRow("NaN first is skipped") << QList<double>{kNaN, 9, 4} << false << uint(tone::red);
        QTest::newRow("one finite point") << QList<double>{1, kNaN, kInf} << false << uint(tone::cyan);
    }
    void seriesColour() {
        QFETCH(QList<double>, points);
        QFETCH(bool, bars);
        QFETCH(uint, colour);
        QCOMPARE(uint(AnswerChart::seriesColor({points, {}, bars, {}})), colour);
    }

    void boxAndHeight_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bars");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("boxHeight");
        QTest::addColumn<bool>("captionShown");
        QTest::addColumn<bool>("labelsShown");
        QTest::newRow("line with caption") << "Стоимость за 30 дней" << false << QStringList{} << 44 << true << false;
        // Spaces alone count as no caption, so the box starts at the very top, just as with an
        // empty string.
        QTest::newRow("blank caption") << "   " << false << QStringList{} << 44 << false << false;
        QTest::newRow("bars with labels") << "По дням" << true << QStringList{"1", "2", "3"} << 40 << true << true;
        QTest::newRow("bars, blank labels") << "" << true << QStringList{"", " "} << 40 << false << false;
        QTest::newRow("labels on a line are not drawn") << "" << false << QStringList{"1", "2"} << 44 << false << false;
    }
    void boxAndHeight() {
        QFETCH(QString, caption);
        QFETCH(bool, bars);
        QFETCH(QStringList, labels);
        QFETCH(int, boxHeight);
        QFETCH(bool, captionShown);
        QFETCH(bool, labelsShown);
        test::ScopeFixture f;
        AnswerChart chart({{1, 2, 3}, caption, bars, labels});
        // The height is taken from heightForWidth before chartBox is read, so that the box is
        // measured in the room the chart itself asks for.
        chart.resize(300, chart.heightForWidth(300));
        const QRect box = chart.chartBox();
        QCOMPARE(box.height(), boxHeight);
        QCOMPARE(box.width(), 300);
        QCOMPARE(box.top() > 0, captionShown);
        // QRect::bottom() is the last row inside the box, hence the + 1; any height beyond it is
        // the row of labels under the bars.
        QCOMPARE(chart.heightForWidth(300) > box.bottom() + 1, labelsShown);
        QCOMPARE(!chart.shownLabels().isEmpty(), labelsShown);
        QCOMPARE(chart.sizeHint().height(), chart.heightForWidth(300));
    }

    void labelsFollowFiniteBars() {
        test::ScopeFixture f;
        // Labels pair with points by their original index, before the NaN is dropped. The value 3
        // keeps "14" but moves to the second slot, so its label is centred at 150 and not at 250.
        AnswerChart chart({{1, kNaN, 3, 4}, {}, true, {"12", "13", "14"}});
        chart.resize(300, chart.heightForWidth(300));
        const auto labels = chart.shownLabels();
        // Three finite bars in slots of 100: "13" went with the NaN, the fourth bar has none.
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels[0].first, QStringLiteral("12"));
        QCOMPARE(labels[0].second, 50.0);
        QCOMPARE(labels[1].first, QStringLiteral("14"));
        QCOMPARE(labels[1].second, 150.0);
    }

    void crowdedLabelsKeepTheLastAndNeverOverlap() {
        test::ScopeFixture f;
        QList<double> points;
        QStringList labels;
        for (int i = 0; i < 40; ++i) {
            // The values cycle through −1, 0 and 1, so bars of both signs share the axis. Forty of
            // them in 240 px leave 6 px per slot, too little for each label to fit.
            points.append(i % 3 - 1);
            labels.append(QString::number(i + 1));
        }
        AnswerChart chart({points, {}, true, labels});
        chart.resize(240, chart.heightForWidth(240));
        const auto shown = chart.shownLabels();
        QVERIFY(shown.size() < 40);
        // The lower bound guards against thinning so hard that the axis loses its use.
        QVERIFY(shown.size() >= 5);
        QCOMPARE(shown.last().first, QStringLiteral("40"));
        const QFontMetricsF fm(AppTheme::textFont(textSize::mini));
        for (qsizetype i = 1; i < shown.size(); ++i) {
            const qreal gap = shown[i].second - shown[i - 1].second;
            // The second member is a label's centre, so two neighbours stay apart when their
            // centres are at least half of both widths away. Measuring needs the same font the
            // labels are drawn in.
            QVERIFY(gap >= (fm.horizontalAdvance(shown[i].first) + fm.horizontalAdvance(shown[i - 1].first)) / 2);
        }
    }

    void repaintsOnlyWhenTheDrawingChanges() {
        test::ScopeFixture f;
        AppTheme::setCurrent(AppTheme::dark());
        QWidget host;
        auto* chart = new AnswerChart({{1, kNaN, 3}, QStringLiteral("Цена"), false, {}}, &host);
        chart->resize(300, chart->heightForWidth(300));
        host.resize(320, 120);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        PaintCounter counter;
        chart->installEventFilter(&counter);
        // Paint events left over from showing the window are delivered first and then discarded by
        // the reset; otherwise they would be counted against the next setLine.
        QCoreApplication::processEvents();
        counter.count = 0;

        // NaN is unequal even to itself, so comparing the lists with plain equality would see a
        // change here and repaint each time the same line arrives.
        chart->setLine({{1, kNaN, 3}, QStringLiteral("Цена"), false, {}});  // the same, NaN and all
        QCoreApplication::processEvents();  // a repaint asked for would be painted here
        QCoreApplication::processEvents();
        QCOMPARE(counter.count, 0);

        chart->setLine({{1, kNaN, 4}, QStringLiteral("Цена"), false, {}});
        QTRY_VERIFY(counter.count > 0);
        // The painter keeps the NaN in its points, so three remain and index 2 is the changed
        // value; non-finite values are left out when drawing.
        QCOMPARE(chart->painter().points.size(), 3);
        QCOMPARE(chart->painter().points[2], 4.0);

        counter.count = 0;
        chart->setLine({{1, kNaN, 4}, QStringLiteral("Цена за неделю"), false, {}});
        QTRY_VERIFY(counter.count > 0);

        counter.count = 0;
        // The new series falls from 5 to 4, so the colour must be worked out again along with the
        // points and turn red.
        chart->setLine({{5, 4}, QStringLiteral("Цена за неделю"), false, {}});
        QTRY_VERIFY(counter.count > 0);
        QCOMPARE(chart->painter().color, QColor::fromRgba(tone::red));
    }

    void viewPaintsTheSeriesColour() {
        test::ScopeFixture f;
        AppTheme::setCurrent(AppTheme::dark());
        QWidget host;
        // Without a caption the box starts at the top of the window, so row 4 of the grabbed image
        // is the painter's row 4, where the maximum lies.
        auto* chart = new AnswerChart({{1, 2, 3}, {}, false, {}}, &host);
        chart->resize(200, chart->heightForWidth(200));
        host.resize(200, chart->height());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QImage img = host.grab().toImage();
        // The rising line ends in a green disc at the top right, kept whole inside the box.
        QCOMPARE(hueAt(img, 195, 4), QStringLiteral("green"));
        QCOMPARE(hueAt(img, 192, 4), QStringLiteral("green"));
        QCOMPARE(hueAt(img, 197, 4), QStringLiteral("green"));
    }
};

// The Q_OBJECT class is defined in a .cpp, so its generated moc code has to be included below,
// after the full definition.
QUANDREL_TEST(AnswerChartTest);
#include "tst_answer_chart.moc"
