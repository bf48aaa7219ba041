// The swipe across the one window of a small desk, against a real window manager: the distance
// and speed thresholds, the direction, springing back, the arriving window's slide and when the
// swipe does not listen at all.
#include <QtTest>

#include "frame_desk.h"
#include "platform/paced_animation.h"
#include "shell/desktop/frame/section_swipe.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Three windows on a phone-sized desk, each wrapped in its swipe; the middle one shown alone.
struct SwipeDesk {
    // Takes at most three windows, as many as the name table below holds. Each window gets a swipe
    // covering the whole area; the desk widget owns the swipes and the map only points at them.
    explicit SwipeDesk(QSize area = {420, 720}, int count = 3) : desk(area) {
        for (int i = 0; i < count; ++i) {
            const char* ids[] = {"a", "b", "c"};
            ShellWindow* w = desk.open(ids[i]);
            auto* swipe = new SectionSwipe(desk.controller.get(), w->id, new QWidget, &desk.desk);
            swipe->setGeometry(0, 0, area.width(), area.height());
            swipe->show();
            swipes[w->id] = swipe;
            ids_ << w->id;
        }
        // With a single window there is no second slot to pick, so this step is left out.
        if (count > 1) desk.controller->toggleFromBar(ids_[1]);
    }
    // Tests speak of slots in opening order, 0 to 2; the manager's own window id is looked up
    // here.
    SectionSwipe* of(int index) { return swipes[ids_[index]]; }
    int id(int index) const { return ids_[index]; }
    FrameDesk desk;
    std::map<int, SectionSwipe*> swipes;
    QList<int> ids_;
};

}  // namespace

class TstSectionSwipe final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The motion setting is shared by the whole process. Resetting it after each test, even a
    // failed one, keeps the still platform out of the tests that expect a slide.
    void cleanup() { PacedAnimation::setMotionReduced(false); }

    // Distance decides from 72 and speed from 550, and either is enough alone. Once the distance
    // is reached, a speed the other way does not turn the swipe round. Left is negative and leads
    // to the next window.
    void thresholds_data() {
        QTest::addColumn<qreal>("drag");
        QTest::addColumn<qreal>("velocity");
        QTest::addColumn<int>("shown");  // index of the window shown afterwards
        QTest::newRow("60 left, slow: back") << -60.0 << -100.0 << 1;
        QTest::newRow("60 left at 600/s: next") << -60.0 << -600.0 << 2;
        QTest::newRow("80 right against 900/s left: previous") << 80.0 << -900.0 << 0;
        QTest::newRow("just short of 72: back") << 71.5 << 0.0 << 1;
        QTest::newRow("72 right: previous") << 72.0 << 0.0 << 0;
        QTest::newRow("72 left: next") << -72.0 << 0.0 << 2;
        QTest::newRow("no distance, 549/s: back") << 0.0 << 549.0 << 1;
        QTest::newRow("no distance, 550/s right: previous") << 0.0 << 550.0 << 0;
        QTest::newRow("no distance, 550/s left: next") << 0.0 << -550.0 << 2;
    }
    void thresholds() {
        QFETCH(qreal, drag);
        QFETCH(qreal, velocity);
        QFETCH(int, shown);
        SwipeDesk s;
        SectionSwipe* middle = s.of(1);
        QVERIFY(middle->swipeEnabled());
        // Updates are steps that add up: -60 comes as -30 and -30 and leaves the window at -21.
        // The halves are exact, so the 72 rows land on the threshold itself.
        middle->dragUpdate(drag / 2);
        middle->dragUpdate(drag / 2);
        QCOMPARE(middle->shift(), 0.35 * drag);  // follows the finger at 35 %
        middle->dragEnd(velocity);
        QCOMPARE(s.desk.controller->alone(), std::optional<int>(s.id(shown)));
        // In the 549/s row nothing was dragged, so there is no way back to settle and the shift is
        // 0 from the start.
        if (shown == 1) {
            // Springs back over the settle time.
            if (drag != 0) QVERIFY(middle->settling());
            QTRY_COMPARE(middle->shift(), 0.0);
        } else {
            // The window that leaves goes back to its place at once, without settling.
            QCOMPARE(middle->shift(), 0.0);
            // The arriving window starts 30 % of its width towards the side it comes from.
            SectionSwipe* arriving = s.of(shown);
            QVERIFY(arriving->arriving());
            // The next window comes from the right and starts at 420 * 0.3 = 126; the previous one
            // comes from the left and starts at -126.
            const qreal from = shown == 2 ? 1 : -1;
            QCOMPARE(arriving->shift(), from * 420 * 0.3);
            // The start of the slide is read before the event loop runs again; the wait below then
            // lets it finish.
            QVERIFY(arriving->shownOpacity() < 1.0);
            QTRY_VERIFY(!arriving->settling());
            QCOMPARE(arriving->shift(), 0.0);
            QCOMPARE(arriving->shownOpacity(), 1.0);
        }
    }

    void noNeighbourSpringsBack() {
        SwipeDesk s;
        s.desk.controller->toggleFromBar(s.id(0));  // the first slot alone
        SectionSwipe* first = s.of(0);
        // 120 is past the 72 that would bring the previous window, but slot 0 has none before it.
        first->dragUpdate(120);
        first->dragEnd(0);
        QCOMPARE(s.desk.controller->alone(), std::optional<int>(s.id(0)));
        QVERIFY(first->settling());
        QTRY_COMPARE(first->shift(), 0.0);
    }

    void stillPlatformJumps() {
        PacedAnimation::setMotionReduced(true);
        SwipeDesk s;
        SectionSwipe* middle = s.of(1);
        middle->dragUpdate(40);
        middle->dragEnd(0);
        // A drag of 40 is too short to switch, and with motion reduced the return is complete when
        // dragEnd comes back, so nothing is awaited.
        QCOMPARE(middle->shift(), 0.0);
        QVERIFY(!middle->settling());
        middle->dragUpdate(-100);
        middle->dragEnd(0);
        SectionSwipe* next = s.of(2);
        QCOMPARE(s.desk.controller->alone(), std::optional<int>(s.id(2)));
        QVERIFY(!next->arriving());
        QCOMPARE(next->shift(), 0.0);
    }

    void cancelSpringsBack() {
        SwipeDesk s;
        SectionSwipe* middle = s.of(1);
        // Far enough to switch if it ended normally; the cancel must drop it.
        middle->dragUpdate(-200);
        middle->dragCancel();
        QCOMPARE(s.desk.controller->alone(), std::optional<int>(s.id(1)));
        QTRY_COMPARE(middle->shift(), 0.0);
        // The next drag starts from nothing.
        middle->dragUpdate(-50);
        // 50 is short of 72. If the cancelled 200 still counted, the total of 250 would switch to
        // the next window.
        middle->dragEnd(0);
        QCOMPARE(s.desk.controller->alone(), std::optional<int>(s.id(1)));
    }

    void beforeLayoutTheWidthIs390() {
        SwipeDesk s;
        // A second swipe for the third window, with no parent and never sized or shown, so it has
        // only its fallback width to go by.
        auto* unplaced = new SectionSwipe(s.desk.controller.get(), s.id(2), new QWidget);
        QCOMPARE(unplaced->lastWidth(), 390.0);
        // The swipe to the left makes the third window the arriving one, and the unplaced swipe
        // starts its slide at 390 * 0.3 = 117.
        s.of(1)->dragUpdate(-100);
        s.of(1)->dragEnd(0);
        QCOMPARE(unplaced->shift(), 390 * 0.3);
        // It has no parent to delete it, and it goes while the manager it was given is still
        // alive.
        delete unplaced;
    }

    void pointerSwipes() {
        SwipeDesk s;
        SectionSwipe* middle = s.of(1);
        QWidget* child = middle->child();
        // The events go to the content, not to the swipe around it. These offsets count from the
        // press point, unlike the steps of dragUpdate: -30 and then -120 make 120 in all.
        Drag drag(child, QPointF(300, 300));
        drag.to({-30, 2});
        QVERIFY(middle->shift() < 0);
        drag.to({-120, 4});
        drag.release({-120, 4});
        QCOMPARE(s.desk.controller->alone(), std::optional<int>(s.id(2)));
    }

    void deaf_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("keyboardUp");
        // Each row changes one condition and keeps the other two as they are where the swipe
        // works.
        QTest::newRow("wide area") << QSize(1280, 720) << 3 << false;
        QTest::newRow("on-screen keyboard up") << QSize(420, 720) << 3 << true;
        QTest::newRow("one window") << QSize(420, 720) << 1 << false;
    }
    void deaf() {
        QFETCH(QSize, area);
        QFETCH(int, count);
        QFETCH(bool, keyboardUp);
        SwipeDesk s(area, count);
        // The keyboard row is played through the manager's one-at-a-time mode; no keyboard is
        // raised.
        s.desk.controller->setOneAtATime(keyboardUp);
        SectionSwipe* shown = s.swipes[s.desk.controller->shown().last()->id];
        QVERIFY(!shown->swipeEnabled());
        // A desk may have no window alone, so the state before the drag is kept and compared
        // instead of expecting a certain slot.
        const auto before = s.desk.controller->alone();
        Drag drag(shown->child(), QPointF(200, 300));
        drag.to({-40, 0});
        drag.to({-200, 0});
        drag.release({-200, 0});
        QCOMPARE(shown->shift(), 0.0);
        QCOMPARE(s.desk.controller->alone(), before);
    }
};

QUANDREL_TEST(TstSectionSwipe);
#include "tst_section_swipe.moc"
