// The path-data reader and the length measures the neon tubes are drawn along.
#include <QtTest>
#include <cmath>

#include "test_registry.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/scenery/path_measure.h"
#include "widgets/kit/scenery/svg_path_data.h"

using namespace quandrel;

namespace {
constexpr qreal kPi = 3.14159265358979323846;

// The conversion keeps only the position, so checks that care whether an element is a move ask the
// element itself. A curve takes up three elements: two controls, then its end.
QPointF elementPoint(const QPainterPath& path, int i) { return path.elementAt(i); }
}  // namespace

class SvgPathDataTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lengthsAndBounds_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<qreal>("length");
        QTest::addColumn<QRectF>("bounds");
        QTest::newRow("absolute line") << "M0 0L10 0" << 10.0 << QRectF(0, 0, 10, 0);
        QTest::newRow("pairs after a move are lines") << "M0 0 3 4" << 5.0 << QRectF(0, 0, 3, 4);
        // The leading m counts from the origin, so the path starts at (1, 1). The pairs after it
        // step to (3, 1) and (3, 3), and z adds the diagonal home: 2 + 2 + √8.
        QTest::newRow("relative move, implicit relative lines, close") << "m1 1 2 0 0 2z" << 4 + std::sqrt(8.0)
                                                                       << QRectF(1, 1, 2, 2);
        QTest::newRow("horizontal and vertical, both kinds") << "M0 0H5V5h-5v-5" << 20.0 << QRectF(0, 0, 5, 5);
        // A second dot or a minus sign ends the number before it, giving .5 .5 -1 -1. The line
        // goes to (0.5, 0.5), then back through the origin to (-0.5, -0.5).
        QTest::newRow("numbers run together") << "M0 0l.5.5-1-1" << std::sqrt(0.5) + std::sqrt(2.0)
                                              << QRectF(-0.5, -0.5, 1, 1);
        QTest::newRow("exponent") << "M1e1 0L0 0" << 10.0 << QRectF(0, 0, 10, 0);
        QTest::newRow("commas") << "M 0,0 L 6,8" << 10.0 << QRectF(0, 0, 6, 8);
        QTest::newRow("circle of two arcs") << "M5 12a7 7 0 1 0 14 0a7 7 0 1 0 -14 0Z" << 2 * kPi * 7 << QRectF(5, 5, 14, 14);
        // A radius of 1 cannot span a chord of 10, so it grows to 5, which makes the arc a half
        // circle of length 5π.
        QTest::newRow("arc too small is scaled to reach") << "M0 0A1 1 0 0 1 10 0" << 5 * kPi << QRectF(0, -5, 10, 5);
        QTest::newRow("other sweep bends the other way") << "M0 0A5 5 0 0 0 10 0" << 5 * kPi << QRectF(0, 0, 10, 5);
        // An arc flag is a single digit, so 0110 reads as flag 0, flag 1 and the x coordinate 10.
        QTest::newRow("flags run together") << "M0 0a5 5 0 0110 0" << 5 * kPi << QRectF(0, -5, 10, 5);
        QTest::newRow("zero radius is a line") << "M0 0a0 5 0 0 1 10 0" << 10.0 << QRectF(0, 0, 10, 0);
        // Turned by 90°, the radius of 10 lies along y, so the 20 down to the end point is the
        // whole long axis. That leaves half an ellipse reaching 5 to the right.
        QTest::newRow("rotated ellipse half") << "M0 0A10 5 90 0 1 0 20" << 24.221 << QRectF(0, 0, 5, 20);
        QTest::newRow("empty data") << "" << 0.0 << QRectF();
    }
    void lengthsAndBounds() {
        QFETCH(QString, data);
        QFETCH(qreal, length);
        QFETCH(QRectF, bounds);
        const SvgPathRead read = readSvgPathData(data);
        QVERIFY(read.ok);
        const PathMeasure m(read.path);
        // The tolerance leaves room for the arcs: QPainterPath holds them as cubics, close to the
        // true circle or ellipse but not exactly on it.
        QVERIFY2(std::abs(m.length() - length) < 0.05, qPrintable(QString::number(m.length())));
        const QRectF got = read.path.boundingRect();
        QVERIFY2(std::abs(got.left() - bounds.left()) < 0.05 && std::abs(got.top() - bounds.top()) < 0.05 &&
                     std::abs(got.right() - bounds.right()) < 0.05 && std::abs(got.bottom() - bounds.bottom()) < 0.05,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(got.left()).arg(got.top()).arg(got.right()).arg(got.bottom())));
    }

    void smoothCurvesReflectTheLastControl() {
        const QPainterPath c = readSvgPathData(u"M0 0C0 10 10 10 10 0S20 -10 20 0").path;
        // One element for the move and three for each curve: 1 + 3 + 3. Index 4 is the first
        // control of the second curve, (10, 10) reflected through (10, 0).
        QCOMPARE(c.elementCount(), 7);
        QCOMPARE(elementPoint(c, 4), QPointF(10, -10));
        // Without a cubic before it, the first control is the current point.
        const QPainterPath s = readSvgPathData(u"M0 0L5 0S10 5 10 0").path;
        QCOMPARE(elementPoint(s, 2), QPointF(5, 0));

        const QPainterPath q = readSvgPathData(u"M0 0Q5 10 10 0T20 0").path;
        QCOMPARE(q.elementCount(), 7);
        // Q as a cubic: controls two thirds of the way to the quadratic control.
        QVERIFY(std::abs(elementPoint(q, 1).x() - 10.0 / 3) < 1e-9 && std::abs(elementPoint(q, 1).y() - 20.0 / 3) < 1e-9);
        // T reflects (5, 10) through (10, 0) to (15, −10).
        QVERIFY(std::abs(elementPoint(q, 4).x() - (10 + 10.0 / 3)) < 1e-9 && std::abs(elementPoint(q, 4).y() + 20.0 / 3) < 1e-9);
    }

    void drawingAfterACloseStartsAtTheClosedStart() {
        const QPainterPath p = readSvgPathData(u"M2 2h10v10zl5 5").path;
        const int n = p.elementCount();
        // After z the pen is back at (2, 2), so the line there needs a move of its own in front of
        // it, and 5 5 leads to (7, 7) rather than on from (12, 12).
        QVERIFY(p.elementAt(n - 2).isMoveTo());
        QCOMPARE(elementPoint(p, n - 2), QPointF(2, 2));
        QCOMPARE(elementPoint(p, n - 1), QPointF(7, 7));
        // A relative move after a close is taken from the sub-path's start too.
        const QPainterPath m = readSvgPathData(u"M2 2h10zm1 1h1").path;
        QCOMPARE(elementPoint(m, m.elementCount() - 2), QPointF(3, 3));
    }

    void faultsKeepWhatCameBefore_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<qreal>("length");
        QTest::addColumn<int>("errorAt");
        // The position is that of the command whose numbers run out, the second L, and not the end
        // of the text.
        QTest::newRow("missing coordinate") << "M0 0L10 0L5" << 10.0 << 9;
        QTest::newRow("no move first") << "L5 5" << 0.0 << 0;
        QTest::newRow("unknown command") << "M0 0h4X" << 4.0 << 6;
        QTest::newRow("bad arc flag") << "M0 0h4a5 5 0 2 1 10 0" << 4.0 << 6;
        // z takes no numbers, so the stray 5 itself is the fault. The length counts the way back
        // too: 4 + 4.
        QTest::newRow("numbers after a close") << "M0 0h4z 5 5" << 8.0 << 8;
        QTest::newRow("dangling exponent") << "M0 0h4e" << 4.0 << 6;
    }
    void faultsKeepWhatCameBefore() {
        QFETCH(QString, data);
        QFETCH(qreal, length);
        QFETCH(int, errorAt);
        const SvgPathRead read = readSvgPathData(data);
        QVERIFY(!read.ok);
        QCOMPARE(read.errorAt, errorAt);
        // The path read up to the fault stays usable, and nothing of the broken command is in it.
        QVERIFY(std::abs(PathMeasure(read.path).length() - length) < 1e-6);
    }

    void everySignReadsWithinItsBox() {
        const QStringList ids = neonGlyphIds();
        QCOMPARE(ids.size(), 18);
        QCOMPARE(ids.first(), QStringLiteral("overview"));
        QCOMPARE(ids.last(), QStringLiteral("settings"));
        for (const QString& id : ids) {
            const QPainterPath* path = neonGlyphPath(id);
            QVERIFY2(path && !path->isEmpty(), qPrintable(id));
            const QRectF b = path->boundingRect();
            QVERIFY2(b.left() >= 2 && b.top() >= 2 && b.right() <= 22 && b.bottom() <= 22, qPrintable(id));
            QVERIFY2(neonGlyphMeasure(path).length() > 20, qPrintable(id));
        }
    }

    void stretchesFollowTheContours() {
        const PathMeasure m(readSvgPathData(u"M0 0h10M0 5h10").path);
        QCOMPARE(m.contourLengths(), (QList<qreal>{10, 10}));
        // Shares run over all contours together, 20 long here: 0.25 is 5 into the first line and
        // 0.75 is 5 into the second. Each piece starts with its own move, so the gap between the
        // lines is not drawn.
        const QPainterPath mid = m.stretch(0.25, 0.75);
        QCOMPARE(mid.elementCount(), 4);
        QVERIFY(mid.elementAt(0).isMoveTo() && mid.elementAt(2).isMoveTo());
        QCOMPARE(elementPoint(mid, 0), QPointF(5, 0));
        QCOMPARE(elementPoint(mid, 1), QPointF(10, 0));
        QCOMPARE(elementPoint(mid, 2), QPointF(0, 5));
        QCOMPARE(elementPoint(mid, 3), QPointF(5, 5));
        QVERIFY(m.stretch(0.5, 0.5).isEmpty());
        QCOMPARE(*m.pointAt(0.75), QPointF(5, 5));
        QCOMPARE(*m.pointAt(0), QPointF(0, 0));
        // There is no point past the end or on a path without length, so the result has to be
        // tested before it is dereferenced.
        QVERIFY(!m.pointAt(1.5));
        QVERIFY(!PathMeasure(QPainterPath()).pointAt(0.5));
        // A zero-length move is no contour.
        QCOMPARE(PathMeasure(readSvgPathData(u"M3 3M0 0h4").path).contourLengths(), QList<qreal>{4});
    }

    void curvesSplitWhereTheLengthSays() {
        const PathMeasure circle(readSvgPathData(u"M5 12a7 7 0 1 0 14 0a7 7 0 1 0 -14 0Z").path);
        const PathMeasure half(circle.stretch(0, 0.5));
        // A stretch is a path that can be measured again, so a wrong cut shows in its length: half
        // of 14π is 7π.
        QVERIFY(std::abs(half.length() - kPi * 7) < 0.05);
        // Halfway round from the leftmost point is the rightmost.
        const QPointF far = *circle.pointAt(0.5);
        QVERIFY(std::abs(far.x() - 19) < 0.05 && std::abs(far.y() - 12) < 0.05);
        const PathMeasure slug(circle.stretch(0.3, 0.44));
        QVERIFY(std::abs(slug.length() - 0.14 * circle.length()) < 0.05);
    }
};

QUANDREL_TEST(SvgPathDataTest);
#include "tst_svg_path_data.moc"
