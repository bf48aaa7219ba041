// The wall's depth: how far the pointer leans, the layer that moves against it, the lamp that
// follows it (and paints nothing before it has entered) and the mirror switch of the dorudod.
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "platform/frame_governor.h"
#include "test_registry.h"
#include "widgets/kit/scenery/wall_lamp.h"
#include "widgets/kit/scenery/wall_pointer.h"

using namespace quandrel;

namespace {

// A dark wall under the lamp, so what the lamp adds shows.
class DarkWall final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x05, 0x07, 0x0B)); }
};

}  // namespace

// Each test builds its own WallPointer, feeds it an area and a position, and reads the effect
// either from the pointer itself or from the WallShift or WallLamp constructed with it. The
// pointer is declared before those widgets, so it is still alive while they are destroyed.
class WallDepthTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs cleanup() after every test function and data row, even a failed one. A failed
    // QCOMPARE returns at once, so a reset at the end of a test body could be skipped and leave
    // the level set for the next test.
    void cleanup() { ShellPerf::resetForTests(); }

    // The lean is the distance from the centre divided by half the extent, per axis, held within
    // -1 to 1. For (200, 450) in 800 x 600 that is 200 / 400 - 1 = -0.5 and 450 / 300 - 1 = 0.5.
    void lean_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<bool>("hasPosition");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QPointF>("lean");
        const QSizeF area(800, 600);
        QTest::newRow("top-left corner") << area << true << QPointF(0, 0) << QPointF(-1, -1);
        QTest::newRow("centre") << area << true << QPointF(400, 300) << QPointF(0, 0);
        QTest::newRow("right edge") << area << true << QPointF(800, 300) << QPointF(1, 0);
        // Across, 1200 / 400 - 1 = 2 is cut to 1, while the other axis keeps its own 0.5: the axes
        // are limited separately.
        QTest::newRow("beyond the right edge") << area << true << QPointF(1200, 450) << QPointF(1, 0.5);
        QTest::newRow("beyond the top-left") << area << true << QPointF(-50, -999) << QPointF(-1, -1);
        QTest::newRow("quarter") << area << true << QPointF(200, 450) << QPointF(-0.5, 0.5);
        QTest::newRow("no position") << area << false << QPointF() << QPointF(0, 0);
        QTest::newRow("zero area") << QSizeF(0, 0) << true << QPointF(10, 10) << QPointF(0, 0);
        // One missing extent zeroes both axes, although the width alone would give 10 / 400 - 1 =
        // -0.975.
        QTest::newRow("zero height") << QSizeF(800, 0) << true << QPointF(10, 10) << QPointF(0, 0);
    }
    void lean() {
        QFETCH(QSizeF, area);
        QFETCH(bool, hasPosition);
        QFETCH(QPointF, position);
        QFETCH(QPointF, lean);
        WallPointer pointer;
        QCOMPARE(pointer.lean(), QPointF(0, 0));  // no position, zero area at start
        pointer.setArea(area);
        if (hasPosition) pointer.setPosition(position);
        QCOMPARE(pointer.lean(), lean);
    }

    // Three real changes (area, position, cleared position) are each made twice. The repeats must
    // stay silent; signalling them too would count 6.
    void changesAreSignalledOnce() {
        WallPointer pointer;
        QSignalSpy changed(&pointer, &WallPointer::changed);
        pointer.setArea({800, 600});
        pointer.setArea({800, 600});
        pointer.setPosition(QPointF(10, 10));
        pointer.setPosition(QPointF(10, 10));
        pointer.clearPosition();
        pointer.clearPosition();
        QCOMPARE(changed.count(), 3);
    }

    // The offset is the lean times the depth with its sign turned: at the right edge the lean is
    // (1, 0), so depth 8 moves the child by (-8, 0).
    void shiftMovesAgainstThePointer_data() {
        QTest::addColumn<qreal>("depth");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("right edge, depth 8") << qreal(8) << QPointF(800, 300) << QPoint(-8, 0);
        QTest::newRow("top-left, depth 8") << qreal(8) << QPointF(0, 0) << QPoint(8, 8);
        QTest::newRow("bottom-right, depth 3") << qreal(3) << QPointF(800, 600) << QPoint(-3, -3);
        QTest::newRow("centre") << qreal(8) << QPointF(400, 300) << QPoint(0, 0);
        QTest::newRow("no motion allowed") << qreal(0) << QPointF(800, 600) << QPoint(0, 0);
    }
    void shiftMovesAgainstThePointer() {
        QFETCH(qreal, depth);
        QFETCH(QPointF, position);
        QFETCH(QPoint, offset);
        WallPointer pointer;
        pointer.setArea({800, 600});
        auto* child = new QWidget;
        WallShift shift(&pointer, depth, child);
        shift.resize(824, 624);
        // Qt holds back the resize event of a hidden widget until it is shown, so show() comes
        // before the child's size is compared.
        shift.show();
        QCOMPARE(child->geometry(), QRect(0, 0, 824, 624));
        pointer.setPosition(position);
        QCOMPARE(shift.offset(), offset);
        // Only the position moves; the child keeps the full size of the shift. The check follows
        // setPosition() with no event loop between, so the move has to happen within that call.
        QCOMPARE(child->geometry(), QRect(offset, QSize(824, 624)));
        pointer.clearPosition();
        QCOMPARE(child->geometry(), QRect(0, 0, 824, 624));
    }

    void shiftDepthChangesAtOnce() {
        WallPointer pointer;
        pointer.setArea({800, 600});
        // The position is set before the shift exists. The shift therefore has to take up the
        // current lean by itself, as no changed signal arrives after its construction.
        pointer.setPosition(QPointF(800, 600));
        auto* child = new QWidget;
        WallShift shift(&pointer, 8, child);
        shift.resize(100, 100);
        QCOMPARE(child->pos(), QPoint(-8, -8));
        // The pointer stays in the corner, so the return to (0, 0) comes from the new depth alone.
        shift.setDepth(0);
        QCOMPARE(child->pos(), QPoint(0, 0));
    }

    void lampFollowsThePointer() {
        WallPointer pointer;
        DarkWall wall;
        wall.resize(400, 300);
        auto* lamp = new WallLamp(&pointer, 120, &wall);
        // No layout manages the lamp, so it has to be given the wall's size explicitly to cover
        // it.
        lamp->resize(wall.size());
        pointer.setArea(QSizeF(wall.size()));
        const QImage before = wall.grab().toImage();
        // Nothing before the pointer has entered.
        QCOMPARE(before.pixel(200, 150), qRgb(0x05, 0x07, 0x0B));

        pointer.setPosition(QPointF(100, 100));
        const QImage lit = wall.grab().toImage();
        const QColor under = lit.pixelColor(100, 100);
        // Added light: brighter at the pointer, cyan-leaning, nothing outside the radius.
        QVERIFY(under.green() > 0x07 && under.blue() > 0x0B);
        // (300, 250) is 250 pixels from the pointer, well beyond the radius of 120. (160, 100)
        // below is 60 away, half the radius, and may not be greener than the centre.
        QCOMPARE(lit.pixel(300, 250), qRgb(0x05, 0x07, 0x0B));
        QVERIFY(lit.pixelColor(100, 100).green() >= lit.pixelColor(160, 100).green());

        pointer.clearPosition();
        // Comparing whole images also catches light left behind anywhere on the wall.
        QCOMPARE(wall.grab().toImage(), before);
    }

    void lampRepaintsOnlyWhereItWasAndGoes() {
        WallPointer pointer;
        DarkWall wall;
        wall.resize(900, 600);
        auto* lamp = new WallLamp(&pointer, 60, &wall);
        lamp->resize(wall.size());
        wall.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wall));
        // The first paint arrives through the event loop, so the count is taken as the baseline
        // only after it has risen above zero.
        QTRY_VERIFY(lamp->paintCount() > 0);
        const int painted = lamp->paintCount();
        // A change of the area alone (the desktop's layout) paints nothing new.
        pointer.setArea({900, 600});
        // Delivers pending events, so that a repaint asked for by the area change would show up in
        // the count.
        QCoreApplication::processEvents();
        QCOMPARE(lamp->paintCount(), painted);
        pointer.setPosition(QPointF(100, 100));
        QTRY_COMPARE(lamp->paintCount(), painted + 1);
        // The box is the circle's square with one extra pixel on each side: 100 - 60 - 1 = 39, and
        // 2 * 60 + 2 = 122.
        QCOMPARE(LampPainter::reach(QPointF(100, 100), 60), QRect(39, 39, 122, 122));
    }

    void lampPainterRepaintRule() {
        WallPointer a, b;
        const LampPainter painter(&a, 100);
        QVERIFY(!LampPainter(&a, 100).shouldRepaint(painter));
        // Both pointers are untouched and have the same lean, so it is the identity of the pointer
        // that decides, not its state.
        QVERIFY(LampPainter(&b, 100).shouldRepaint(painter));
        QVERIFY(LampPainter(&a, 90).shouldRepaint(painter));
    }

    void reflectionOnlyAtFullSpeed_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("reflection");
        QTest::newRow("level 0") << 0 << true;
        QTest::newRow("level 1") << 1 << false;
        QTest::newRow("level 2") << 2 << false;
    }
    void reflectionOnlyAtFullSpeed() {
        QFETCH(int, level);
        QFETCH(bool, reflection);
        // The level outlives this function's objects; cleanup() resets it after each row.
        ShellPerf::setLevel(level);
        QCOMPARE(WallDepth::reflection(), reflection);
        // Unlike the reflection, signLight has to be true at all three levels.
        QVERIFY(WallDepth::signLight);
    }
};

QUANDREL_TEST(WallDepthTest);
#include "tst_wall_depth.moc"
