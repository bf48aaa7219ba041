// The window frame against a real window manager: which pieces show on which area, the body
// raising its window, the covered fade, the buttons' hover-then-tap, the eight grips, the title
// strip's drag with its carry, drop and snap, and the body filled late.
#include <QSignalSpy>
#include <QtTest>

#include "frame_desk.h"
#include "platform/navigator.h"
#include "shell/desktop/frame/pan_watch.h"
#include "test_registry.h"
#include "widgets/kit/glow_background.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Gives the four edges, left, top, right and bottom, and not the width and height, so a drag's
// offset can be added straight to the expected strings. A rectangle from (100,50) to (700,470)
// reads "(100,50,700,470)" though it is 600 wide.
QString text(const QRectF& r) {
    return QStringLiteral("(%1,%2,%3,%4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// A call queued on the object now has run: whatever was queued on it before has run too.
bool passedQueued(QObject* on) {
    // Shared with the queued call: if the wait below runs out first, the call can still run later
    // and must not write to a local that is gone.
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(on, [ran] { *ran = true; }, Qt::QueuedConnection);
    // Turns the event loop until the call has run; false means the wait ran out, so callers wrap
    // the answer in QVERIFY.
    return QTest::qWaitFor([ran] { return *ran; });
}

// Hovers the button box until the buttons stand in their full form.
void expandButtons(TrineButtons* b) {
    // The middle of the 52 x 44 box.
    hover(b, QPointF(26, 22));
    // A failure here returns from this helper only. The test is marked failed, but the calling
    // slot goes on.
    QTRY_VERIFY(b->expanded());
}

}  // namespace

// Each test builds its own FrameDesk, so windows, controller and the carry and drop counts start
// afresh. Input is played on the widgets themselves, and the results are read from the controller
// and the window's model as well as from the frame. Acts that are queued or animated are awaited
// with QTRY; plain checks mark what must already hold when the call returns.
class TstWindowFrame final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows stand on both sides of the limits: 719 wide or 479 high is one pixel short and
    // loses all chrome, while exactly 720 x 480 has it. A maximized window keeps strip and buttons
    // but has no grips.
    void chromeByArea_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("chrome");
        QTest::addColumn<bool>("grips");
        QTest::newRow("narrow 719 x 900") << QSize(719, 900) << false << false << false;
        QTest::newRow("low 1000 x 479") << QSize(1000, 479) << false << false << false;
        QTest::newRow("wide 720 x 480") << QSize(720, 480) << false << true << true;
        QTest::newRow("wide, maximized") << QSize(1280, 720) << true << true << false;
    }
    void chromeByArea() {
        QFETCH(QSize, area);
        QFETCH(bool, maximized);
        QFETCH(bool, chrome);
        QFETCH(bool, grips);
        FrameDesk d(area);
        ShellWindow* w = d.open("a");
        d.open("b");
        if (maximized) d.controller->toggleMaximize(w->id);
        WindowFrame* f = d.frames[w->id];
        // Asked relative to the frame, so the answer is about the piece itself and does not depend
        // on whether the frame or the desk is shown.
        QCOMPARE(f->strip()->isVisibleTo(f), chrome);
        QCOMPARE(f->buttons()->isVisibleTo(f), chrome);
        QCOMPARE(f->buttons()->lookLayer()->isVisibleTo(f), chrome);
        for (SizeGrip* g : f->grips()) QCOMPARE(g->isVisibleTo(f), grips);
        // Without the count, an empty list would pass the loop above unnoticed.
        QCOMPARE(f->grips().size(), 8);
        if (maximized) {
            // The same button now offers the way back; on a window that is not maximized its
            // tooltip is the one in buttonsActOnlyOnceExpanded_data.
            QCOMPARE(f->buttons()->tooltip(TrineButtons::maximize), QStringLiteral("Вернуть размер"));
            QCOMPARE(f->buttons()->icon(TrineButtons::maximize), QStringLiteral("close_fullscreen"));
        }

        // The body alone still raises its window on a press, on any area.
        const int back = d.controller->zOrder().first();
        // The order runs from the lowest window to the topmost. The lowest is looked up, not taken
        // to be the first one opened, so the press below has something to raise.
        WindowFrame* backFrame = d.frames[back];
        QVERIFY(backFrame->isVisible());
        // At y 200 the point is well below the strip, which is 46 high, so the raise is owed to
        // the body alone.
        press(backFrame->body(), QPointF(40, 200));
        release(backFrame->body(), QPointF(40, 200));
        QCOMPARE(d.controller->zOrder().last(), back);
    }

    void gripsStraddleTheEdges() {
        FrameDesk d;
        ShellWindow* w = d.open("a");
        WindowFrame* f = d.frames[w->id];
        const QRect win = f->windowRect();
        // Edges 12 thick centred on the window's edge, corners 22 square reaching 6 outside.
        QCOMPARE(f->grips()[0]->geometry(), QRect(win.left() + 22, win.top() - 6, win.width() - 44, 12));
        // QRect::right() is the last pixel inside, hence the + 1 to get the edge. With left 8 and
        // width 600, right() is 607 and the edge 608, so the grip starts at 602 and covers 6
        // pixels on either side.
        QCOMPARE(f->grips()[3]->geometry(), QRect(win.right() + 1 + 6 - 12, win.top() + 22, 12, win.height() - 44));
        QCOMPARE(f->grips()[4]->geometry(), QRect(win.left() - 6, win.top() - 6, 22, 22));
        QCOMPARE(f->grips()[5]->geometry(), QRect(win.right() + 1 + 6 - 22, win.bottom() + 1 + 6 - 22, 22, 22));
        QCOMPARE(f->geometry(), WindowFrame::geometryFor(*d.controller->rectOf(w)));
        // The strip and the box of buttons.
        QCOMPARE(f->strip()->geometry(), QRect(win.left() + 24, win.top(), win.width() - 48, 46));
        // The box ends 12 short of the window's right edge and starts 5 below its top. It shares
        // some of its area with the strip, which ends 24 short of that edge.
        QCOMPARE(f->buttons()->geometry(), QRect(win.right() + 1 - 12 - 52, win.top() + 5, 52, 44));
    }

    void coveredFadesTheBodyOnly() {
        FrameDesk d;
        ShellWindow* w = d.open("a");
        WindowFrame* f = d.frames[w->id];
        QElapsedTimer clock;
        clock.start();
        f->setCovered(true);
        // The target is set at once, while opacity() follows it over the fade; the next check
        // reads the latter before the event loop has turned.
        QCOMPARE(f->body()->targetOpacity(), 0.16);
        QVERIFY(f->body()->opacity() > 0.9);  // it animates, not jumps
        QTRY_VERIFY(!f->body()->fading());
        QCOMPARE(f->body()->opacity(), 0.16);
        // A lower bound only, with 10 ms of slack for the timer; a loaded machine may take longer
        // without failing.
        QVERIFY2(clock.elapsed() >= 150, "the fade takes 160 ms");
        QVERIFY(f->body()->graphicsEffect());
        // Strip, buttons and grips are not inside the faded body and carry no fade of their own.
        QVERIFY(!f->body()->isAncestorOf(f->buttons()));
        QVERIFY(!f->body()->isAncestorOf(f->grips().first()));
        QVERIFY(!f->graphicsEffect());
        QVERIFY(!f->buttons()->graphicsEffect());
        f->setCovered(false);
        QTRY_VERIFY(!f->body()->fading());
        QCOMPARE(f->body()->opacity(), 1.0);
        // The effect is there only while the body is faded: back at full opacity it must be taken
        // off, not left on at 1.0.
        QVERIFY(!f->body()->graphicsEffect());
    }

    void buttonsActOnlyOnceExpanded_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("maximize") << int(TrineButtons::maximize) << QStringLiteral("На весь экран");
        QTest::newRow("minimize") << int(TrineButtons::minimize) << QStringLiteral("Убрать вниз");
        QTest::newRow("close") << int(TrineButtons::close) << QStringLiteral("Закрыть");
    }
    void buttonsActOnlyOnceExpanded() {
        QFETCH(int, button);
        QFETCH(QString, tooltip);
        FrameDesk d;
        ShellWindow* w = d.open("a");
        // Kept apart from the window, since after a close only byId(id) may be asked and w must
        // not be read.
        const int id = w->id;
        TrineButtons* b = d.frames[id]->buttons();
        QVERIFY(!b->expanded());

        // A tap where the collapsed dot lies, without hovering first, does nothing.
        const QPointF dot = TrineButtons::dotRect(button).center();
        press(b, dot);
        release(b, dot);
        QVERIFY(passedQueued(d.controller.get()));  // a tap that acted would have queued its act
        QVERIFY(d.controller->byId(id));
        QVERIFY(!w->minimized && !w->maximized);

        expandButtons(b);
        const QPointF at = TrineButtons::fullRect(button).center();
        // expandButtons leaves the pointer in the middle of the box, so it is moved to the button
        // under test before the press.
        hover(b, at);
        QCOMPARE(b->hoveredButton(), button);
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        QTRY_COMPARE(b->shownTooltip(), tooltip);
        press(b, at);
        release(b, at);
        // The act is queued by the tap and not done inside it, so each case waits and looks the
        // window up anew; a closed one is no longer found.
        switch (button) {
        case TrineButtons::maximize: QTRY_VERIFY(d.controller->byId(id)->maximized); break;
        case TrineButtons::minimize: QTRY_VERIFY(d.controller->byId(id)->minimized); break;
        default: QTRY_VERIFY(!d.controller->byId(id)); break;
        }
    }

    void buttonsCollapseWhenLeft() {
        FrameDesk d;
        ShellWindow* w = d.open("a");
        TrineButtons* b = d.frames[w->id]->buttons();
        expandButtons(b);
        QEvent leave(QEvent::Leave);
        // No real pointer leaves the box, so the event is sent by hand. expanded() turns false at
        // once, while the rectangles take time to shrink back to the dots.
        QApplication::sendEvent(b, &leave);
        QVERIFY(!b->expanded());
        QTRY_COMPARE(b->buttonRect(TrineButtons::close), TrineButtons::dotRect(TrineButtons::close));
        // Lit while the window is focused, dim otherwise.
        QVERIFY(b->lit());
        d.frames[w->id]->setFocused(false);
        QVERIFY(!b->lit());
    }

    // dx and dy name the edges a grip moves: -1 is left or top, 1 is right or bottom, 0 leaves
    // that axis alone. The sign picks the edge and does not turn the movement round: by (-30, +40)
    // the left edge goes from 100 to 70, the right from 700 to 670, the top from 50 to 90 and the
    // bottom from 470 to 510.
    void gripResizes_data() {
        QTest::addColumn<int>("grip");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<QString>("after");  // (100,50,700,470) after moving by (-30, +40)
        QTest::newRow("top") << 0 << 0 << -1 << "(100,90,700,470)";
        QTest::newRow("bottom") << 1 << 0 << 1 << "(100,50,700,510)";
        QTest::newRow("left") << 2 << -1 << 0 << "(70,50,700,470)";
        QTest::newRow("right") << 3 << 1 << 0 << "(100,50,670,470)";
        QTest::newRow("top-left") << 4 << -1 << -1 << "(70,90,700,470)";
        QTest::newRow("bottom-right") << 5 << 1 << 1 << "(100,50,670,510)";
        QTest::newRow("top-right") << 6 << 1 << -1 << "(100,90,670,470)";
        QTest::newRow("bottom-left") << 7 << -1 << 1 << "(70,50,700,510)";
    }
    void gripResizes() {
        QFETCH(int, grip);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(QString, after);
        FrameDesk d;
        ShellWindow* w = d.open("a");
        d.open("b");
        // The lower window is not focused: its grips draw nothing, yet they resize.
        w->rect = QRectF(QPointF(100, 50), QPointF(700, 470));
        // Marks the rectangle as set by hand; a window that is not placed is tiled. The layout
        // that follows brings the frame and its grips to the new rectangle before they are
        // touched.
        w->placed = true;
        d.layout();
        WindowFrame* f = d.frames[w->id];
        QVERIFY(!f->focused());
        SizeGrip* g = f->grips()[grip];
        QCOMPARE(g->dx(), dx);
        QCOMPARE(g->dy(), dy);
        QVERIFY(!g->look().visible && !g->look().active);
        QCOMPARE(g->cursor().shape(), SizeGrip::cursorFor(dx, dy));

        // Connected before the press, so a preview sent by the press itself would be counted too
        // and break the count of 2 below.
        QSignalSpy previews(d.controller.get(), &ShellController::resizePreviewChanged);
        const QPointF c = QRectF(g->rect()).center();
        press(g, c);
        moveTo(g, c + QPointF(-10, 10));
        QVERIFY(d.controller->dragging());
        QVERIFY(g->look().active);
        // Both points are offsets from the press, not from each other. The left edge therefore
        // ends at 100 - 30 = 70; were the steps added up, it would be 60.
        moveTo(g, c + QPointF(-30, 40));
        QCOMPARE(previews.count(), 2);  // one resizeBy per step
        QCOMPARE(text(*d.controller->resizePreview()), after);
        QCOMPARE(text(w->rect), QStringLiteral("(100,50,700,470)"));  // committed only at the end
        // The release commits the preview: only now does the window's own rectangle change, and
        // the preview is cleared.
        release(g, c + QPointF(-30, 40));
        QVERIFY(!d.controller->dragging());
        QVERIFY(!d.controller->resizePreview());
        QCOMPARE(text(w->rect), after);
        QVERIFY(w->placed);
        QCOMPARE(w->snap, 0);
    }

    // Pulls the bottom-left corner far past the opposite one and checks that the size stops at its
    // least while the right and top edges stay.
    void gripStopsAtTheLeastSize() {
        FrameDesk d;
        ShellWindow* w = d.open("a");
        w->rect = QRectF(QPointF(100, 50), QPointF(700, 470));
        w->placed = true;
        d.layout();
        SizeGrip* g = d.frames[w->id]->grips()[7];  // bottom-left
        press(g, QPointF(11, 11));
        // From (11,11) this is +889 across and -711 down, which would put the left edge at 989 and
        // the bottom at -241. They stop at 700 - 340 = 360 and 50 + 300 = 350.
        moveTo(g, QPointF(900, -700));
        release(g, QPointF(900, -700));
        QCOMPARE(text(w->rect), QStringLiteral("(360,50,700,350)"));
    }

    void stripDragMovesWithoutTakingTaps() {
        FrameDesk d;
        ShellWindow* w = d.open("a");
        w->rect = QRectF(QPointF(100, 100), QPointF(700, 520));
        w->placed = true;
        d.layout();
        WindowFrame* f = d.frames[w->id];
        QTRY_VERIFY(f->body()->filled());
        // The page exists only once the body is filled, hence the wait above.
        auto* button = f->body()->navigator()->top()->page->findChild<QPushButton*>();
        QVERIFY(button);
        // The premise of the test: the button must lie under the strip, or the tap and the pan
        // below would prove nothing about sharing the place.
        QVERIFY(f->strip()->geometry().intersects(QRect(button->mapTo(f, QPoint(0, 0)), button->size())));

        // A tap on the page's button under the strip is the button's.
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 15));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(text(w->rect), QStringLiteral("(100,100,700,520)"));

        // A pan from the same place moves the window and clicks nothing.
        Drag drag(button, QPointF(10, 7));
        // This first step is enough to turn the press into a drag, and the button must let go of
        // its press then, or the release would click it.
        drag.to({20, 10});
        QVERIFY(f->strip()->dragging());
        QVERIFY(d.controller->dragging());
        QVERIFY(!button->isDown());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
        drag.to({100, 50});
        // The whole offset from the press counts, the first step included: 100 + 100 = 200 and 100
        // + 50 = 150, with the size unchanged.
        QCOMPARE(text(w->rect), QStringLiteral("(200,150,800,570)"));
        QCOMPARE(d.carries, 2);
        drag.release({100, 50});
        // Still the one click of the tap before.
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(d.drops, 1);
        QVERIFY(!d.draggingAtDrop);  // cleared before the drop
        QVERIFY(!f->strip()->dragging());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w->placed);

        // Lower on the page, away from the strip, a pan moves nothing.
        Drag low(f->body()->navigator()->top()->page, QPointF(300, 200));
        low.to({100, 60});
        low.release({100, 60});
        QCOMPARE(text(w->rect), QStringLiteral("(200,150,800,570)"));
    }

    // The desk is 1280 x 720, so the side rows end 10 pixels from an edge and the top row 1 pixel
    // from it. Snap is -1 for the left half, 1 for the right half and 0 for none.
    void dropAtAnEdgeSnaps_data() {
        QTest::addColumn<QPointF>("to");  // where the pointer ends on the desk
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<int>("snap");
        QTest::newRow("top edge") << QPointF(600, 1) << true << 0;
        QTest::newRow("left edge") << QPointF(10, 300) << false << -1;
        QTest::newRow("right edge") << QPointF(1270, 300) << false << 1;
        QTest::newRow("inside") << QPointF(600, 300) << false << 0;
    }
    void dropAtAnEdgeSnaps() {
        QFETCH(QPointF, to);
        QFETCH(bool, maximized);
        QFETCH(int, snap);
        FrameDesk d;
        ShellWindow* w = d.open("a");
        WindowFrame* f = d.frames[w->id];
        QTRY_VERIFY(f->body()->filled());
        Drag drag(f->body()->navigator()->top()->page, QPointF(200, 20));
        // Drag takes offsets from its press, so the wanted end on the desk is turned into global
        // coordinates and the press point taken off.
        const QPointF by = d.desk.mapToGlobal(to) - drag.origin();
        // A step halfway first, so that the pointer reaches the edge as a later step of a drag
        // already under way.
        drag.to(by / 2);
        drag.to(by);
        drag.release(by);
        QCOMPARE(w->maximized, maximized);
        QCOMPARE(w->snap, snap);
        // Holds for every row, the one dropped inside included: any drop of this lone window marks
        // it as placed.
        QVERIFY(w->placed);
        if (snap == -1) QCOMPARE(text(w->rect), QStringLiteral("(0,0,640,720)"));
        if (snap == 1) QCOMPARE(text(w->rect), QStringLiteral("(640,0,1280,720)"));
        QCOMPARE(f->hasGrips(), !maximized);
    }

    // Two tiled windows each have a half as their slot. Carrying one over the other's half
    // previews that slot, and the drop swaps the two without making either rectangle a hand-set
    // one.
    void carryOverAnotherSlotSwaps() {
        FrameDesk d;
        ShellWindow* a = d.open("a");
        ShellWindow* b = d.open("b");
        QVERIFY(d.controller->arranged());
        QCOMPARE(text(a->rect), QStringLiteral("(0,0,640,720)"));
        WindowFrame* f = d.frames[a->id];
        QTRY_VERIFY(f->body()->filled());
        Drag drag(f->body()->navigator()->top()->page, QPointF(200, 20));
        drag.to({300, 100});
        // The press was near x 200 on a window whose left edge is at 0, so the pointer is now at
        // about 900, past the middle at 640.
        drag.to({700, 200});  // over the right half, b's slot
        QCOMPARE(d.controller->carried(), std::optional<int>(a->id));
        QVERIFY(d.controller->dropPreview());
        QCOMPARE(text(*d.controller->dropPreview()), QStringLiteral("(640,0,1280,720)"));
        drag.release({700, 200});
        QVERIFY(!d.controller->dropPreview());
        // Slots count from 0, so 1 is the right half that b held.
        QCOMPARE(d.controller->slotOf(a->id), 1);
        QCOMPARE(text(a->rect), QStringLiteral("(640,0,1280,720)"));
        QCOMPARE(text(b->rect), QStringLiteral("(0,0,640,720)"));
        QVERIFY(!a->placed);  // still tiled
    }

    void cancelledDragDropsNothing() {
        FrameDesk d;
        ShellWindow* w = d.open("a");
        w->rect = QRectF(QPointF(100, 100), QPointF(700, 520));
        w->placed = true;
        d.layout();
        WindowFrame* f = d.frames[w->id];
        QTRY_VERIFY(f->body()->filled());
        Drag drag(f->body()->navigator()->top()->page, QPointF(200, 20));
        drag.to({0, 50});
        QVERIFY(d.controller->dragging());
        // Ends the drag as an interrupted one: dragging state and cursor are cleared as on a
        // release, but no drop is reported and the window is not put back.
        f->strip()->watch()->cancel();
        QVERIFY(!d.controller->dragging());
        QVERIFY(!f->strip()->dragging());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(d.drops, 0);
        QCOMPARE(text(w->rect), QStringLiteral("(100,150,700,570)"));  // where the last step put it
        // The real release still arrives after the cancel and must not be taken for a drop.
        drag.release({0, 50});
        QCOMPARE(d.drops, 0);
    }

    void windowClosedMidDragLeavesNoDrag() {
        FrameDesk d;
        ShellWindow* w = d.open("a");
        WindowFrame* f = d.frames[w->id];
        QTRY_VERIFY(f->body()->filled());
        // Turns null when the frame is destroyed, which happens some turns of the event loop after
        // close().
        QPointer<WindowFrame> gone = f;
        Drag drag(f->body()->navigator()->top()->page, QPointF(200, 20));
        drag.to({40, 40});
        QVERIFY(QApplication::overrideCursor());
        d.controller->close(w->id);
        QTRY_VERIFY(!gone);
        // The override cursor belongs to the whole application, so one left behind would outlive
        // the window and show everywhere.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!d.controller->dragging());
    }

    // Every frame is served by one application-wide filter; a closed frame leaves it, and the
    // filter goes with the last frame.
    void framesShareOnePressFilter() {
        // Taken outside the block below, so that the filter can still be asked once the desk and
        // its frames are destroyed.
        FramePressWatch& watch = FramePressWatch::shared();
        {
            FrameDesk d;
            // Also shows that the tests before this one left no frame behind.
            QCOMPARE(watch.frameCount(), 0);
            QVERIFY(!watch.installed());
            ShellWindow* a = d.open("a");
            ShellWindow* b = d.open("b");
            ShellWindow* c = d.open("c");
            QCOMPARE(watch.frameCount(), 3);
            QVERIFY(watch.installed());
            QCOMPARE(qApp->findChildren<FramePressWatch*>().size(), 1);
            QCOMPARE(&FramePressWatch::shared(), &watch);

            // A press on a page inside a body raises that window, whichever frame joined first.
            QTRY_VERIFY(d.frames[a->id]->body()->filled());
            // The press goes to the page, a widget deep inside the body, so it is the filter and
            // not the body's own handling that has to find the frame. The window a was opened
            // first and lies under b and c.
            press(d.frames[a->id]->body()->navigator()->top()->page, QPointF(200, 200));
            release(d.frames[a->id]->body()->navigator()->top()->page, QPointF(200, 200));
            QCOMPARE(d.controller->zOrder().last(), a->id);
            // A press outside every body raises nothing.
            press(&d.desk, QPointF(2, 2));
            release(&d.desk, QPointF(2, 2));
            QCOMPARE(d.controller->zOrder().last(), a->id);

            QPointer<WindowFrame> gone = d.frames[b->id];
            d.controller->close(b->id);
            QTRY_VERIFY(!gone);
            // The frame takes itself off the list when destroyed, so the count is read only after
            // the pointer above has turned null.
            QCOMPARE(watch.frameCount(), 2);
            // The frames left still take their presses.
            press(d.frames[c->id]->body(), QPointF(40, 200));
            release(d.frames[c->id]->body(), QPointF(40, 200));
            QCOMPARE(d.controller->zOrder().last(), c->id);
        }
        // The desk's end destroyed the two frames left, and with the last one the filter is taken
        // off the application.
        QCOMPARE(watch.frameCount(), 0);
        QVERIFY(!watch.installed());
    }

    void bodyFillsLate_data() {
        QTest::addColumn<bool>("launcherMoving");
        QTest::newRow("launcher at rest") << false;
        QTest::newRow("launcher moving") << true;
    }
    void bodyFillsLate() {
        QFETCH(bool, launcherMoving);
        FrameDesk d;
        // Set before the window opens, so the launcher is already moving when the body's wait
        // ends.
        d.controller->setMenuMoving(launcherMoving);
        QElapsedTimer clock;
        // Started before the opening, so the measured time can only be longer than the body's own
        // wait and the lower bound holds.
        clock.start();
        ShellWindow* w = d.open("a");
        WindowBody* body = d.frames[w->id]->body();
        QVERIFY(!body->filled());
        // There is no navigator before the fill, which is why the other tests wait for filled()
        // before they reach for the page.
        QVERIFY(!body->navigator());
        if (!launcherMoving) {
            QTRY_VERIFY(body->filled());
            QVERIFY2(clock.elapsed() >= WindowBody::kFillDelayMs, "never sooner than 130 ms");
        } else {
            QTRY_VERIFY(body->waited());
            QVERIFY(passedQueued(body));  // a fill would come on the turn after the wait
            QVERIFY(!body->filled());  // waits for the launcher, however long
            // The end of the movement has to set off the fill by itself; nothing else prompts the
            // body here.
            d.controller->setMenuMoving(false);
            QTRY_VERIFY(body->filled());
        }
        // The page sits in the window's own navigator, under its scope, with quiet glows.
        QWidget* page = body->navigator()->top()->page;
        QCOMPARE(w->navigator(), body->navigator());
        ShellWindowScope* scope = ShellWindowScope::maybeOf(page);
        QVERIFY(scope);
        QCOMPARE(scope->window(), w);
        QCOMPARE(scope->controller(), d.controller.get());
        QVERIFY(GlowQuiet::of(page));
        // The quiet reaches only what is inside the window, not the desk around it.
        QVERIFY(!GlowQuiet::of(&d.desk));
        // Filled once: the launcher moving again takes nothing away.
        d.controller->setMenuMoving(true);
        // The same page object, so it was neither removed nor built again.
        QCOMPARE(body->navigator()->top()->page.data(), page);
    }
};

// Q_OBJECT stands in a .cpp here, so the moc output has to be included after the class is
// complete.
QUANDREL_TEST(TstWindowFrame);
#include "tst_window_frame.moc"
