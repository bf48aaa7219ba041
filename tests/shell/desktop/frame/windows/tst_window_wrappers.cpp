// What wraps a window's frame on the desk: the entrance, the hit region the wrappers share (the
// margin the grips do not use passes clicks on), and the drop and resize previews.
#include <QtTest>

#include "frame_desk.h"
#include "platform/paced_animation.h"
#include "shell/desktop/frame/section_swipe.h"
#include "shell/desktop/frame/window_previews.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

// Drives the entrance, the swipe wrapper and the two preview layers directly, on bare desks and
// with the real controller. The entrance tests compare a running animation with one that motion
// reduction leaves out. The hit region test nests frame, entrance and swipe, then compares the
// outermost mask with the frame's own at two desk sizes. The preview test steps the controller
// through a drag and a resize and reads each layer after each step.
class TstWindowWrappers final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Motion reduction is static state shared by the tests here. QtTest runs this after each test,
    // even a failed one, so a flag left on cannot keep a later entrance from running.
    void cleanup() { PacedAnimation::setMotionReduced(false); }

    void entranceRunsOnce() {
        QWidget desk;
        desk.resize(800, 600);
        auto* appear = new WindowAppear(new QWidget, &desk);
        appear->setGeometry(10, 10, 400, 300);
        desk.show();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(appear->running());
        // Holds only while less than half the entrance has passed, so the blocking wait has to
        // come after these checks.
        QVERIFY(appear->progress() < 0.5);
        QVERIFY(appear->graphicsEffect());
        // The child fills the wrapper in the wrapper's own coordinates: the offset of 10, 10 stays
        // with the wrapper.
        QCOMPARE(appear->child()->geometry(), QRect(0, 0, 400, 300));
        QTRY_VERIFY(!appear->running());
        // The clock starts after show(), so it can miss the first moments of the entrance; the 20
        // ms allow for that.
        QVERIFY(clock.elapsed() >= WindowAppear::kDurationMs - 20);
        QCOMPARE(appear->progress(), 1.0);
        QVERIFY(!appear->graphicsEffect());  // at rest the child draws itself
    }

    void entranceLeftOutWhenStill() {
        PacedAnimation::setMotionReduced(true);
        // Built after the flag is set and never shown, so the finished state has to hold from
        // construction.
        WindowAppear appear(new QWidget);
        QVERIFY(!appear.running());
        QCOMPARE(appear.progress(), 1.0);
        QVERIFY(!appear.graphicsEffect());
    }

    void wrappersShareTheHitRegion_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<bool>("grips");
        QTest::newRow("wide: grips reach outside") << QSize(1280, 720) << true;
        QTest::newRow("small: the window alone") << QSize(420, 720) << false;
    }
    void wrappersShareTheHitRegion() {
        QFETCH(QSize, area);
        QFETCH(bool, grips);
        ScopeFixture fixture;
        ShellController controller(fixture.scope->get<Preferences>());
        controller.setArea(QSizeF(area));
        controller.open(frameRow("a"));
        ShellWindow* w = controller.windows().first();
        QWidget desk;
        desk.resize(area);
        auto* frame = new WindowFrame(w, &controller, fixture.context());
        auto* swipe = new SectionSwipe(&controller, w->id, new WindowAppear(frame), &desk);
        const QRect at = WindowFrame::geometryFor(*controller.rectOf(w));
        swipe->setGeometry(at);
        desk.show();
        // Neither wrapper adds an offset or a margin, so a point in the frame's coordinates is the
        // same point in the swipe's. The region checks below rely on that.
        QCOMPARE(frame->geometry(), QRect(QPoint(0, 0), at.size()));
        const QRegion region = swipe->mask();
        // QWidget::mask() is empty when no mask was set, so this also proves that the outer
        // wrapper has one.
        QVERIFY(!region.isEmpty());
        QVERIFY(region.contains(frame->windowRect()));
        // Just outside the window's top-left corner: a grip on a wide desk, nothing otherwise.
        const QPoint outside = frame->windowRect().topLeft() - QPoint(3, 3);
        QCOMPARE(region.contains(outside), grips);
        QCOMPARE(frame->mask(), region);
    }

    void previewsFollowTheManager() {
        FrameDesk d;
        ShellWindow* a = d.open("a");
        ShellWindow* b = d.open("b");
        DropPreviewLayer drop(d.controller.get());
        ResizePreviewLayer resize(d.controller.get());
        QVERIFY(drop.testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(resize.testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!drop.showing());
        QVERIFY(!resize.showing());
        QCOMPARE(drop.shape(), QRectF());

        d.controller->dragStarted(a->id);
        d.controller->carryAt(a->id, {900, 300});
        QVERIFY(drop.showing());
        // The slot here is the right half, 640 to 1280 across and 0 to 720 down: 640 + 8 = 648 and
        // 1280 - 8 = 1272.
        QCOMPARE(drop.shape(), QRectF(QPointF(648, 8), QPointF(1272, 712)));  // the slot less 8 each side
        d.controller->snapAt(a->id, {900, 300});
        QVERIFY(!drop.showing());

        d.controller->dragStarted(b->id);
        d.controller->resizeBy(b->id, {-40, 0}, -1, 0);
        QVERIFY(resize.showing());
        d.controller->resizeEnd(b->id);
        QVERIFY(!resize.showing());
    }
};

QUANDREL_TEST(TstWindowWrappers);
#include "tst_window_wrappers.moc"
