// The taskbar over a real window manager: button widths and order, the close rules of small
// screens, the gestures, the window and layout menus reaching the manager, the no-server
// notice, the account sheet's two confirmations against the fake server, and the tooltips'
// delay.
#include <QApplication>
#include <QLabel>
#include <QToolTip>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "async_test.h"
#include "fake_server.h"
#include "l10n/taskbar_texts.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "platform/sheets.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "services/server_reach.h"
#include "shell/desktop/frame/taskbar.h"
#include "shell/core/shell_controller.h"
#include "sign_in.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/kit_style.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/scenery/orb.h"

using namespace quandrel;

namespace {

// Qt's tooltip window while one shows.
QLabel* shownTip() {
    // QTipLabel is private to Qt, so it can only be recognised by its class name. It derives from
    // QLabel, which makes the cast work. The visibility check matters because Qt may keep a hidden
    // tip window around for a while.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

// Makes an app entry whose window holds a bare widget, since these tests look at the bar and not
// at window contents. The id is what tells the windows of one desk apart.
ShellApp barRow(const QString& id, const QString& title) {
    ShellApp app;
    app.id = id;
    app.title = title;
    app.icon = QStringLiteral("dashboard");
    app.accent = QColor(0xFF45E89A);
    app.defaultSize = {600, 420};
    app.builder = [](const AppContext&) -> QWidget* { return new QWidget; };
    return app;
}

// A desk of the given size with the bar along its bottom.
struct BarDesk {
    // The server address is set before the bar is built, so whatever reads the address while the
    // bar is being made sees the fake server. Without a URL the holder keeps what the fixture gave
    // it.
    explicit BarDesk(QSize size, const QString& serverUrl = {}) : controller(fixture.scope->get<Preferences>()) {
        if (!serverUrl.isEmpty()) fixture.scope->get<ServerUrlHolder>().set(serverUrl);
        host.resize(size);
        // The bar's own strip is taken off the height, so the manager places windows only above
        // the bar. A desk given as 1280 by 720 therefore has an area shorter than 720.
        controller.setArea(QSizeF(size.width(), size.height() - Taskbar::kHeight));
        // The host is the bar's parent and deletes it, so the pointer kept in the struct owns
        // nothing.
        bar = new Taskbar(&controller, fixture.context(), &host);
        bar->setGeometry(0, size.height() - Taskbar::kHeight, size.width(), Taskbar::kHeight);
        OverlayHost::set(&host);
        host.show();
        (void)QTest::qWaitForWindowExposed(&host);
    }
    // The overlay host is a global pointer. The destructor's body runs before the members go, so
    // the pointer is cleared while the host still exists.
    ~BarDesk() { OverlayHost::set(nullptr); }
    // Returns the window at the end of the z-order, which takes a newly opened window to be the
    // front one. An empty title falls back to the id.
    ShellWindow* open(const QString& id, const QString& title = {}) {
        controller.open(barRow(id, title.isEmpty() ? id : title));
        return controller.byId(controller.zOrder().last());
    }
    // Ids run s0, s1, s2 and so on, in opening order. Calling it twice on one desk would use the
    // same ids again; zero opens nothing, which the empty-bar row relies on.
    void openMany(int n, bool longTitles = false) {
        for (int i = 0; i < n; ++i)
            open(QStringLiteral("s%1").arg(i),
                 longTitles ? QStringLiteral("Раздел с очень длинным названием номер %1").arg(i) : QString());
    }
    // Looks the button up afresh by window id, so a caller need not hold a button across a change
    // that may rebuild the bar. Returns null when no button stands for that window.
    TaskButton* buttonOf(int id) const {
        for (TaskButton* b : bar->taskButtons())
            if (b->window() && b->window()->id == id) return b;
        return nullptr;
    }
    // Members are built in this order and destroyed in reverse. The fixture must come first
    // because the controller is constructed from its Preferences, and it outlives the controller
    // for the same reason.
    test::ScopeFixture fixture;
    ShellController controller;
    QWidget host;  // goes before the manager, with the bar
    Taskbar* bar;
};

// Sends the press and release straight to the widget, whatever may lie over it; clickAt is the one
// that respects stacking. The press lists the button as held and the release does not, as in a
// real click. The widget has to survive the press, since the release is sent to it as well.
void clickWith(QWidget* w, Qt::MouseButton button) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Finds a menu that is open now. Hidden menus are passed over, so a null result can be read as no
// menu having opened, which placeMenuNeedsTwoShownOnAWideArea depends on.
QMenu* openMenuNamed(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->objectName() == QLatin1String(name) && m->isVisible()) return m;
    return nullptr;
}

// A button wholly inside the list's sight.
bool wholeInSight(Taskbar* bar, const TaskButton* b) {
    // isVisible stays true for a widget that is merely scrolled out of a viewport, so the button's
    // rectangle is also compared in viewport coordinates. A button cut by a single pixel does not
    // count as whole.
    auto* tasks = bar->findChild<QScrollArea*>(QStringLiteral("dock-tasks"));
    const QWidget* viewport = tasks->viewport();
    return b->isVisible() && viewport->rect().contains(QRect(b->mapTo(viewport, QPoint(0, 0)), b->size()));
}

// How many buttons lie out of sight, wholly or in part, before and after the list's sight.
QPair<int, int> outOfSight(Taskbar* bar) {
    auto* tasks = bar->findChild<QScrollArea*>(QStringLiteral("dock-tasks"));
    const QWidget* viewport = tasks->viewport();
    int before = 0, after = 0;
    // Each button is counted once. In a viewport 300 wide, a 120 wide button at x 200 ends at 320
    // and counts as after; one at x -10 counts as before. A button sticking out on both sides
    // counts only as before.
    for (const TaskButton* b : bar->taskButtons()) {
        const int left = b->mapTo(viewport, QPoint(0, 0)).x();
        if (left < 0) ++before;
        else if (left + b->width() > viewport->width()) ++after;
    }
    return {before, after};
}

// A left click where the window system would deliver it: to whatever lies under the point.
void clickAt(QWidget* host, QWidget* over) {
    // Goes through the native window instead of a widget, so Qt picks the receiver by hit testing
    // and a widget covering the target would take the click. The host must have been shown, or it
    // has no window handle.
    QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {}, over->mapTo(host, over->rect().center()));
}

// Collects the data strings of the entries in menu order. Entries without data, such as the
// disabled title at the top of the place menu, are left out.
QStringList menuValues(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        if (!a->data().toString().isEmpty()) out << a->data().toString();
    return out;
}

// Returns null for a value the menu lacks. The callers use the result directly, so they ask only
// for values their menu is expected to hold.
QAction* actionOf(QMenu* menu, const QString& value) {
    for (QAction* a : menu->actions())
        if (a->data().toString() == value) return a;
    return nullptr;
}

}  // namespace

// Qt Test runs a slot ending in _data first and then the slot of the same name once for each row
// it added. QFETCH finds a column by its name and type, so both must agree between the two slots.
class TstTaskbar final : public QObject {
    Q_OBJECT

    test::RestFixture _rest;

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    // Runs after each test and each data row, including one that stopped at a failed check, so
    // global state is put back here and not at the end of the tests.
    void cleanup() {
        // Zero drops the shortened interval, so noServerRepaintsEveryThirtySeconds sees the normal
        // one whatever ran before it.
        NoServerNotice::setRepaintMsForTests(0);
        Notices::hide();
        // Menus are top-level widgets found by name across the whole application. One left open by
        // a failed row would be picked up by openMenuNamed in the next.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(w)) w->close();
    }

    // ---- task buttons ----
    void buttonsKeepSlotOrderAndTheirWidthCap_data() {
        // The cap column also tells the test whether the bar should be narrow. The last two rows
        // show that a small width or a small height is enough on its own: 700 by 720 and 1280 by
        // 500 are both narrow.
        QTest::addColumn<QSize>("desk");
        QTest::addColumn<int>("windows");
        QTest::addColumn<int>("cap");
        QTest::newRow("wide, three") << QSize(1280, 720) << 3 << TaskButton::kWideMax;
        QTest::newRow("wide, eight") << QSize(1600, 900) << 8 << TaskButton::kWideMax;
        QTest::newRow("narrow by width") << QSize(700, 720) << 3 << TaskButton::kNarrowMax;
        QTest::newRow("narrow by height") << QSize(1280, 500) << 2 << TaskButton::kNarrowMax;
    }
    void buttonsKeepSlotOrderAndTheirWidthCap() {
        QFETCH(QSize, desk);
        QFETCH(int, windows);
        QFETCH(int, cap);
        BarDesk d(desk);
        d.openMany(windows, true);
        QCOMPARE(d.bar->narrow(), cap == TaskButton::kNarrowMax);
        // Moving a window to the first slot must reorder the buttons, not keep the opening order.
        const int last = d.controller.windows().last()->id;
        // Without this move, slot order and opening order would be the same and the checks below
        // could not tell them apart.
        d.controller.moveToSlot(last, 0);
        const QList<TaskButton*> buttons = d.bar->taskButtons();
        QCOMPARE(buttons.size(), windows);
        // That the moved window comes first is expected only of a wide bar. On a narrow one the
        // test asks just for rising slots.
        if (!d.bar->narrow()) QCOMPARE(buttons.first()->window()->id, last);
        // Strictly rising slots also rule out two buttons sharing one slot.
        for (int i = 1; i < buttons.size(); ++i) QVERIFY(buttons[i - 1]->window()->slot < buttons[i]->window()->slot);
        for (TaskButton* b : buttons) {
            // The width a button may take can be less than the constant when many share the bar,
            // hence an upper bound here and the exact comparison with maxWidth on the next line.
            QVERIFY(b->maxWidth() <= cap);
            QCOMPARE(b->width(), b->maxWidth());  // long titles fill the cap and elide
        }
    }

    void aMinimizedWindowKeepsItsPlaceGreyAndUnderlined() {
        BarDesk d(QSize(1280, 720));
        d.openMany(3);
        ShellWindow* middle = d.bar->taskButtons()[1]->window();
        d.controller.minimize(middle->id);
        // The button is read again from the bar after the minimize, since the earlier one may have
        // been replaced. Index 1 must still belong to the same window.
        TaskButton* b = d.bar->taskButtons()[1];
        QCOMPARE(b->window(), middle);
        QVERIFY(!b->isShownWindow());
        QVERIFY(!b->isActive());
        // The colour is optional and is tested for presence only: none while the window is
        // minimized, and one again after the click brings the window back.
        QVERIFY(!b->barColor());
        QCOMPARE(b->markOpacity(), 0.55);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(d.controller.shown().contains(middle));
        QVERIFY(d.buttonOf(middle->id)->barColor());
    }

    void closeRulesOnSmallAndLargeScreens_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("permanent");
        QTest::addColumn<bool>("hover");
        // The rows sit on both sides of each limit. On a small screen the permanent close appears
        // from 86 wide, and with a back arrow from 109, so the arrow costs 23 pixels: 108 with an
        // arrow has no close, though 86 without one does.
        QTest::newRow("small, 85") << QSize(420, 720) << 85 << false << false << false;
        QTest::newRow("small, 86") << QSize(420, 720) << 86 << false << true << false;
        QTest::newRow("small, back, 108") << QSize(420, 720) << 108 << true << false << false;
        QTest::newRow("small, back, 109") << QSize(420, 720) << 109 << true << true << false;
        // 1280 by 560 counts as small through its height alone. The next row, at 720 high, gets no
        // permanent close but the one shown on hover, even at 60 wide.
        QTest::newRow("small by height") << QSize(1280, 560) << 120 << false << true << false;
        QTest::newRow("large, narrow button") << QSize(1280, 720) << 60 << false << false << true;
    }
    void closeRulesOnSmallAndLargeScreens() {
        QFETCH(QSize, screen);
        QFETCH(int, maxWidth);
        QFETCH(bool, back);
        QFETCH(bool, permanent);
        QFETCH(bool, hover);
        test::ScopeFixture f;
        ShellController c(f.scope->get<Preferences>());
        // No bar stands on this desk, so the area is the whole screen size.
        c.setArea(QSizeF(screen));
        c.open(barRow(QStringLiteral("a"), QStringLiteral("Аккаунты")));
        ShellWindow* w = c.windows().first();
        Navigator navigator;
        // The first page is the bottom of the stack and cannot be popped. Only the second push
        // makes going back possible, so canPop should equal the back column.
        navigator.push(new QWidget, QStringLiteral("first"));
        if (back) navigator.push(new QWidget, QStringLiteral("inner"));
        w->attachNavigator(&navigator);
        QTRY_COMPARE(w->canPop(), back);
        QWidget host;
        host.resize(screen);
        auto* button = new TaskButton(w, &host);
        // The button is made by hand instead of by a bar, so that its width can be set exactly at
        // the limit under test.
        button->setState(true, true, maxWidth, false);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(button->showsBack(), back);
        QCOMPARE(button->hasPermanentClose(), permanent);
        QCOMPARE(button->hasHoverClose(), hover);
        // A hover close comes and goes with the pointer, so its visibility is checked only in rows
        // without one. There the control must show exactly when it is permanent.
        if (!hover) QCOMPARE(button->closeControl()->isVisible(), permanent);
        if (permanent) QCOMPARE(button->closeControl()->size(), QSize(44, 44));
        // The back arrow shows only while the window is shown.
        button->setState(false, false, maxWidth, false);
        QVERIFY(!button->showsBack());
    }

    void gesturesReachTheManager_data() {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("closes");
        QTest::newRow("middle click") << "middle" << true;
        QTest::newRow("long press") << "long" << true;
        QTest::newRow("tap on the tiled front window") << "tap" << false;
        QTest::newRow("close control") << "control" << true;
    }
    void gesturesReachTheManager() {
        QFETCH(QString, gesture);
        QFETCH(bool, closes);
        BarDesk d(QSize(1280, 720));
        d.openMany(2);
        ShellWindow* w = d.controller.focused();
        // The id is kept because most of these gestures close the window. The final check looks it
        // up by id; w is read after a gesture only in the tap branch, where the window stays open.
        const int id = w->id;
        TaskButton* b = d.buttonOf(id);
        if (gesture == QLatin1String("middle")) {
            clickWith(b, Qt::MiddleButton);
        } else if (gesture == QLatin1String("long")) {
            // QPointer turns null when the button is deleted, so the wait below can watch for that
            // without touching a dead object.
            const QPointer<TaskButton> held(b);
            // No release is sent: the window has to close while the button is still held down,
            // which is what sets a long press apart from a tap.
            QTest::mousePress(b, Qt::LeftButton);
            QTRY_VERIFY(!d.controller.byId(id));
            QTRY_VERIFY(!held);  // the button goes with its window
        } else if (gesture == QLatin1String("control")) {
            QTest::mouseMove(b);
            // On this large screen the close control shows on hover only, so the button must get
            // an enter event before the control can be clicked. It is sent by hand, which makes
            // the hover independent of the real pointer.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(b, &enter);
            QVERIFY(b->closeControl()->isVisible());
            QTest::mouseClick(b->closeControl(), Qt::LeftButton);
        } else {
            QTest::mouseClick(b, Qt::LeftButton);
            QVERIFY(w->maximized);  // the manager's bar toggle: the tiled front window fills the area
            // The second tap undoes the first. The button is looked up again, since maximizing the
            // window may have rebuilt the bar.
            QTest::mouseClick(d.buttonOf(id), Qt::LeftButton);
            QVERIFY(!w->maximized);
        }
        // Compares two truths, so the tap row also fails if the window has closed, and the others
        // fail if it has stayed.
        QCOMPARE(d.controller.byId(id) == nullptr, closes);
    }

    // ---- the window menu ----
    void placeMenuEntriesFollowTheSlot_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("mainText");
        // The first slot offers neither main nor left, and the last offers no right. Close is in
        // each row. An empty mainText means there is no main entry whose words could be checked.
        QTest::newRow("first") << 0 << "auto" << QStringList{"right", "close"} << QString();
        QTest::newRow("middle") << 1 << "auto" << QStringList{"main", "left", "right", "close"}
                                << tx(taskbarTexts::putFirst);
        // The wording of the main entry follows the layout: from the same last slot, center gives
        // toCentre while main gives makeMain.
        QTest::newRow("last, centre") << 2 << "center" << QStringList{"main", "left", "close"}
                                      << tx(taskbarTexts::toCentre);
        QTest::newRow("last, main") << 2 << "main" << QStringList{"main", "left", "close"} << tx(taskbarTexts::makeMain);
    }
    void placeMenuEntriesFollowTheSlot() {
        QFETCH(int, slot);
        QFETCH(QString, layout);
        QFETCH(QStringList, values);
        QFETCH(QString, mainText);
        BarDesk d(QSize(1280, 720));
        d.openMany(3);
        d.controller.setLayout(layout);
        ShellWindow* w = d.bar->taskButtons()[slot]->window();
        // The call returns while the menu is still open, so the test can read its entries and must
        // close it itself.
        QMenu* menu = Taskbar::openPlaceMenu(&d.controller, w, QPoint(300, 600), d.bar);
        QVERIFY(menu);
        QCOMPARE(menuValues(menu), values);
        // The first entry is a heading with the window's title. It is disabled, so it cannot be
        // chosen.
        QCOMPARE(menu->actions().first()->text(), w->title());
        QVERIFY(!menu->actions().first()->isEnabled());
        if (!mainText.isEmpty()) QCOMPARE(actionOf(menu, "main")->text(), mainText);
        menu->close();
    }

    void placeMenuChoicesReachTheManager_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("slotAfter");  // -1: closed
        // The window starts in slot 1 of three. Main and left both bring it to 0, right to 2, and
        // close removes it, which -1 stands for.
        QTest::newRow("main") << "main" << 0;
        QTest::newRow("left") << "left" << 0;
        QTest::newRow("right") << "right" << 2;
        QTest::newRow("close") << "close" << -1;
    }
    void placeMenuChoicesReachTheManager() {
        QFETCH(QString, value);
        QFETCH(int, slotAfter);
        BarDesk d(QSize(1280, 720));
        d.openMany(3);
        ShellWindow* w = d.bar->taskButtons()[1]->window();
        const int id = w->id;
        // Opened the way the user does: a right click on its button.
        clickWith(d.buttonOf(id), Qt::RightButton);
        QMenu* menu = openMenuNamed("dock-place-menu");
        QVERIFY(menu);
        // Triggers the entry directly, with no need to find its place on the screen.
        actionOf(menu, value)->trigger();
        if (slotAfter < 0) QVERIFY(!d.controller.byId(id));
        else QCOMPARE(d.controller.slotOf(id), slotAfter);
    }

    void placeMenuNeedsTwoShownOnAWideArea_data() {
        QTest::addColumn<QSize>("desk");
        QTest::addColumn<int>("windows");
        QTest::addColumn<bool>("menu");
        // What counts is the number of windows shown side by side: one leaves nothing to arrange,
        // and at 600 wide even two give no menu.
        QTest::newRow("one shown") << QSize(1280, 720) << 1 << false;
        QTest::newRow("two shown") << QSize(1280, 720) << 2 << true;
        QTest::newRow("narrow") << QSize(600, 720) << 2 << false;
    }
    void placeMenuNeedsTwoShownOnAWideArea() {
        QFETCH(QSize, desk);
        QFETCH(int, windows);
        QFETCH(bool, menu);
        BarDesk d(desk);
        d.openMany(windows);
        TaskButton* b = d.buttonOf(d.controller.focused()->id);
        // The button's own answer and the effect of a real right click are checked separately, so
        // the two cannot drift apart unnoticed.
        QCOMPARE(b->hasMenu(), menu);
        clickWith(b, Qt::RightButton);
        QCOMPARE(openMenuNamed("dock-place-menu") != nullptr, menu);
    }

    // ---- layout and minimize-all ----
    void barControlsFollowTheWindows_data() {
        QTest::addColumn<QSize>("desk");
        QTest::addColumn<int>("windows");
        QTest::addColumn<bool>("tasks");
        QTest::addColumn<bool>("layout");
        QTest::addColumn<bool>("minimizeAll");
        // Buttons and minimize-all need one window. The layout button needs two and a wide desk as
        // well, so 600 wide with two windows has everything but that.
        QTest::newRow("none") << QSize(1280, 720) << 0 << false << false << false;
        QTest::newRow("one") << QSize(1280, 720) << 1 << true << false << true;
        QTest::newRow("two") << QSize(1280, 720) << 2 << true << true << true;
        QTest::newRow("two, narrow") << QSize(600, 720) << 2 << true << false << true;
    }
    void barControlsFollowTheWindows() {
        QFETCH(QSize, desk);
        QFETCH(int, windows);
        QFETCH(bool, tasks);
        QFETCH(bool, layout);
        QFETCH(bool, minimizeAll);
        BarDesk d(desk);
        d.openMany(windows);
        QCOMPARE(d.bar->taskButtons().isEmpty(), !tasks);
        QCOMPARE(d.bar->layoutButton()->isVisible(), layout);
        QCOMPARE(d.bar->minimizeAllButton()->isVisible(), minimizeAll);
        if (minimizeAll) {
            QTest::mouseClick(d.bar->minimizeAllButton(), Qt::LeftButton);
            // Minimizing leaves nothing shown, and the control hides with its purpose gone. The
            // windows are still open, so the number of buttons must not change.
            QVERIFY(d.controller.shown().isEmpty());
            QVERIFY(!d.bar->minimizeAllButton()->isVisible());
            QCOMPARE(d.bar->taskButtons().size(), windows);
        }
    }

    void layoutMenuSketchesAndChoice_data() {
        QTest::addColumn<int>("windows");
        QTest::addColumn<bool>("placeByHand");
        QTest::addColumn<int>("rects");
        QTest::addColumn<QString>("current");
        // A sketch does not grow with the window count without end: seven windows expect five
        // rectangles. The free sketch is apart from this and has two in each row.
        QTest::newRow("two") << 2 << false << 2 << "auto";
        QTest::newRow("seven") << 7 << false << 5 << "auto";
        QTest::newRow("placed by hand") << 3 << true << 3 << "free";
    }
    void layoutMenuSketchesAndChoice() {
        QFETCH(int, windows);
        QFETCH(bool, placeByHand);
        QFETCH(int, rects);
        QFETCH(QString, current);
        BarDesk d(QSize(1920, 1000));
        d.openMany(windows);
        // Maximizing a window by hand takes it out of the automatic arrangement, so the menu
        // should mark free as current although no layout was chosen.
        if (placeByHand) d.controller.toggleMaximize(d.controller.focused()->id);
        QTest::mouseClick(d.bar->layoutButton(), Qt::LeftButton);
        QMenu* menu = openMenuNamed("dock-layout-menu");
        QVERIFY(menu);
        QCOMPARE(menuValues(menu), (QStringList{"auto", "columns", "center", "main", "grid", "free"}));
        for (const QString& v : menuValues(menu)) {
            auto* sketch = menu->findChild<LayoutSketch*>(QStringLiteral("sketch-") + v);
            QVERIFY(sketch);
            // Checked for all six sketches, so exactly one is current and it is the expected one.
            QCOMPARE(sketch->isCurrent(), v == current);
            QCOMPARE(sketch->drawnRects().size(), v == QLatin1String("free") ? 2 : rects);
        }
        // Choosing grid must also put the windows back under the arrangement. In the
        // placed-by-hand row this is what turns arranged from false to true.
        actionOf(menu, "grid")->trigger();
        QCOMPARE(d.controller.layout(), QString("grid"));
        QVERIFY(d.controller.arranged());
    }

    // A pop-up moves in to stay inside the app window on every side it fits; one larger than
    // the window keeps to its left or top edge.
    void menuSpotKeepsAPopUpInsideTheWindow_data() {
        QTest::addColumn<QSize>("menu");
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QPoint>("spot");
        // The app window: (100, 50) to (1380, 770).
        QTest::newRow("fits where wanted") << QSize(200, 300) << QPoint(400, 300) << QPoint(400, 300);
        // From x 1200 a 272 wide menu would end at 1472, past 1380, so it moves left to 1108. Its
        // y already fits and stays at 300.
        QTest::newRow("past the right edge") << QSize(272, 374) << QPoint(1200, 300) << QPoint(1380 - 272, 300);
        QTest::newRow("above the top") << QSize(200, 300) << QPoint(400, 10) << QPoint(400, 50);
        // From y 600 a 300 high menu would end at 900, so it rises to 470, where its lower edge
        // meets 770.
        QTest::newRow("below the bottom") << QSize(200, 300) << QPoint(400, 600) << QPoint(400, 770 - 300);
        QTest::newRow("left of the window") << QSize(200, 300) << QPoint(20, 300) << QPoint(100, 300);
        // Aligning a 1400 wide menu with the right edge would put it at 1380 - 1400 = -20, left of
        // the window. The left edge wins, which gives 100.
        QTest::newRow("wider than the window") << QSize(1400, 300) << QPoint(500, 300) << QPoint(100, 300);
    }
    void menuSpotKeepsAPopUpInsideTheWindow() {
        QFETCH(QSize, menu);
        QFETCH(QPoint, wanted);
        QFETCH(QPoint, spot);
        QCOMPARE(Taskbar::menuSpot(menu, wanted, QRect(100, 50, 1280, 720)), spot);
    }

    // The layout button stands near the bar's right end: its menu, wider than the room to its
    // right, is moved in rather than left hanging past the window's edge. The host stands away
    // from the test screen's edges, which would otherwise pull the menu back in by themselves.
    void barMenusOpenInsideTheWindow_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("layout") << "layout";
        QTest::newRow("place, last button") << "place";
    }
    void barMenusOpenInsideTheWindow() {
        QFETCH(QString, which);
        BarDesk d(QSize(740, 600));
        d.host.move(30, 30);
        // A window system may apply a move later. Opening a menu before the host has arrived would
        // compare it against the wrong place.
        QTRY_COMPARE(d.host.pos(), QPoint(30, 30));
        d.openMany(3);
        QMenu* menu = nullptr;
        if (which == QLatin1String("layout")) {
            QTest::mouseClick(d.bar->layoutButton(), Qt::LeftButton);
            menu = openMenuNamed("dock-layout-menu");
        } else {
            TaskButton* last = d.bar->taskButtons().last();
            // Asks for the menu at the right edge of the last button, so that it tends to run past
            // the window unless it is moved in.
            menu = Taskbar::openPlaceMenu(&d.controller, last->window(), last->mapToGlobal(QPoint(last->width(), 10)), d.bar);
        }
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        // A menu is a window of its own with its geometry in screen coordinates, so the host's
        // rectangle is mapped to the screen before comparing.
        const QRect app(d.host.mapToGlobal(QPoint(0, 0)), d.host.size());
        QVERIFY2(app.contains(menu->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(menu->x()).arg(menu->y()).arg(menu->width()).arg(menu->height())));
    }

    // The manager does not notify when its area changes, yet a new size moves windows between
    // shown and hidden: the bar follows when told, and only then rebuilds.
    void theBarFollowsANewAreaSize() {
        BarDesk d(QSize(420, 720));
        d.openMany(3);
        // At 420 wide only two of the three windows are shown, and the one opened first is the one
        // left hidden.
        QCOMPARE(d.controller.shown().size(), 2);
        QVERIFY(!d.bar->taskButtons().first()->isShownWindow());
        // Only the manager's area changes; the host and the bar keep their size. Any difference
        // seen below must therefore come from the area and from the call to follow.
        d.controller.setArea(QSizeF(1280, 674));
        d.bar->follow();
        QVERIFY(!d.bar->narrow());
        for (TaskButton* b : d.bar->taskButtons()) QVERIFY2(b->isShownWindow(), qPrintable(b->titleText()));
        // isVisibleTo asks about the button relative to the bar, so the result does not depend on
        // the state of the windows around it.
        QVERIFY(d.bar->layoutButton()->isVisibleTo(d.bar));
    }

    // On a narrow bar the list scrolls sideways; the button of the window in front stays in it.
    void theActiveButtonStaysInSight() {
        BarDesk d(QSize(420, 720));
        d.openMany(3, true);
        TaskButton* active = nullptr;
        for (TaskButton* b : d.bar->taskButtons())
            if (b->isActive()) active = b;
        QVERIFY(active);
        // The window opened last is in front and also has the last slot, so its button lies at the
        // far end of the list and must be scrolled to.
        QCOMPARE(active, d.bar->taskButtons().last());
        auto* tasks = d.bar->findChild<QScrollArea*>(QStringLiteral("dock-tasks"));
        QVERIFY(tasks);
        // Waits, because the scroll may happen only after the layout has been worked out in the
        // event loop.
        QTRY_VERIFY2(tasks->viewport()->rect().contains(QRect(active->mapTo(tasks->viewport(), QPoint(0, 0)), active->size())),
                     qPrintable(QString::number(active->mapTo(tasks->viewport(), QPoint(0, 0)).x())));
        // Its close target comes with it, inside the button.
        QVERIFY(active->hasPermanentClose());
        QVERIFY(active->closeControl()->isVisibleTo(active));
        // The control's geometry is in the button's own coordinates, so it can be compared with
        // the button's rectangle directly.
        QVERIFY(active->rect().contains(active->closeControl()->geometry()));
    }

    // Every window's button can be reached at any width: by the pointer through the list's ends,
    // which show exactly while the buttons do not all fit and count those beyond, and by the
    // keys from one button to the next; a wheel scrolls the list too.
    void everyWindowIsReachable_data() {
        QTest::addColumn<QSize>("desk");
        QTest::addColumn<int>("windows");
        QTest::addColumn<bool>("longTitles");
        for (int n = 2; n <= 8; ++n) QTest::addRow("420, %d windows", n) << QSize(420, 720) << n << false;
        QTest::newRow("420, 4 windows with long titles") << QSize(420, 720) << 4 << true;
        QTest::newRow("1600, 3 windows") << QSize(1600, 900) << 3 << true;
        QTest::newRow("1600, 8 windows") << QSize(1600, 900) << 8 << false;
        QTest::newRow("1600, 8 windows with long titles") << QSize(1600, 900) << 8 << true;
    }
    void everyWindowIsReachable() {
        QFETCH(QSize, desk);
        QFETCH(int, windows);
        QFETCH(bool, longTitles);
        BarDesk d(desk);
        d.openMany(windows, longTitles);
        // The last opened goes first: the buttons' order is the slots', not the opening one.
        d.controller.moveToSlot(d.controller.windows().last()->id, 0);
        QList<int> tapped;
        // Records the window id of each tap, so the test can tell which button received a click or
        // key press and how many arrived in all.
        d.bar->setWindowTapTaken([&tapped](int id) {
            tapped << id;
            return true;
        });
        MoreTasks* left = d.bar->moreLeft();
        MoreTasks* right = d.bar->moreRight();
        // Measures the buttons anew on each call. An end must show exactly when something is cut
        // off on its side, and its count is compared only then. With nothing before and three
        // after, the left end is hidden and the right one reads 3.
        const auto endsTellTheTruth = [&] {
            const auto [before, after] = outOfSight(d.bar);
            return left->isVisible() == (before > 0) && right->isVisible() == (after > 0) &&
                   (before == 0 || left->count() == before) && (after == 0 || right->count() == after);
        };
        // These pointers are used to the end of the test, so it relies on the bar keeping the same
        // buttons through scrolling, taps and focus moves.
        const QList<TaskButton*> buttons = d.bar->taskButtons();
        QCOMPARE(buttons.size(), windows);
        QTRY_VERIFY(std::all_of(buttons.begin(), buttons.end(), [](const TaskButton* b) { return b->isVisible(); }));
        QTRY_VERIFY(endsTellTheTruth());
        int seenOut = 0;
        for (TaskButton* b : buttons) seenOut += !wholeInSight(d.bar, b);
        if (desk.width() == 420 && windows >= 4) QVERIFY2(seenOut > 0, "four windows and more do not all fit at 420");
        // At 1600 wide, three windows or eight with short titles must fit whole. For eight with
        // long titles nothing is claimed, as either outcome is allowed.
        if (windows == 3 || !longTitles) {
            if (desk.width() > 1000) QCOMPARE(seenOut, 0);
        }

        // By the pointer: the ends bring each button into sight, and a click there taps it.
        for (TaskButton* b : buttons) {
            // The guard ends the loop when the clicks do not bring the button closer. Eight
            // windows get at most 16 clicks, after which the check below fails and names the
            // button, where the loop would otherwise hang.
            for (int guard = 0; guard < 2 * windows && !wholeInSight(d.bar, b); ++guard) {
                auto* tasks = d.bar->findChild<QScrollArea*>(QStringLiteral("dock-tasks"));
                // A button starting left of the viewport needs the left end. Any other that is not
                // whole in sight is cut on the right.
                MoreTasks* end = b->mapTo(tasks->viewport(), QPoint(0, 0)).x() < 0 ? left : right;
                QVERIFY2(end->isVisible(), qPrintable(b->titleText()));
                clickAt(&d.host, end);
                QTRY_VERIFY(endsTellTheTruth());
            }
            QVERIFY2(wholeInSight(d.bar, b), qPrintable(b->titleText()));
            // childAt gives the innermost widget at that point, so this fails if an end, or a
            // control inside the button, covers the button's centre.
            QCOMPARE(d.host.childAt(b->mapTo(&d.host, b->rect().center())), b);
            clickAt(&d.host, b);
            QCOMPARE(tapped.last(), b->window()->id);
        }
        // Exactly one tap for each window: clicks on the ends must not have counted as taps.
        QCOMPARE(tapped.size(), windows);

        // By the keys: each in slot order, in sight as the focus reaches it, tapped by Enter.
        tapped.clear();
        d.host.activateWindow();
        // Key focus works only in an active window, and activation is granted by the window system
        // in its own time.
        QVERIFY(QTest::qWaitForWindowActive(&d.host));
        // Tab reaches the bar's buttons, Home goes to the first.
        d.host.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&d.host, Qt::Key_Tab);
        // Tab may land on any of the task buttons. Home then gives the loop a known start.
        QTRY_VERIFY(qobject_cast<TaskButton*>(QApplication::focusWidget()) != nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            TaskButton* b = buttons[i];
            QTRY_VERIFY2(b->hasFocus(), qPrintable(b->titleText()));
            QTRY_VERIFY2(wholeInSight(d.bar, b), qPrintable(b->titleText()));
            QVERIFY(endsTellTheTruth());
            // Even positions use Space and odd ones Return, so both keys are covered as soon as
            // there are two windows.
            QTest::keyClick(b, i % 2 ? Qt::Key_Return : Qt::Key_Space);
            QCOMPARE(tapped.last(), b->window()->id);
            QTest::keyClick(b, Qt::Key_Right);
        }
        QVERIFY(buttons.last()->hasFocus());  // the last one keeps it
        QCOMPARE(tapped.size(), windows);
        QTest::keyClick(buttons.last(), Qt::Key_Left);
        // Left from the last button goes back one: with eight windows, from index 7 to index 6.
        if (windows > 1) QVERIFY(buttons[windows - 2]->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QVERIFY(buttons.last()->hasFocus());
        // Tab goes along the buttons in slot order too.
        QCOMPARE(buttons.first()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        for (qsizetype i = 1; i < buttons.size(); ++i) {
            // Qt's focus chain holds widgets that Tab skips as well, such as controls without a
            // tab policy, so the walk passes over them before comparing.
            QWidget* next = buttons[i - 1]->nextInFocusChain();
            while (next && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
            QCOMPARE(next, buttons[i]);
        }

        // A wheel turned over the list scrolls it along while it does not all fit.
        if (seenOut > 0) {
            QTest::keyClick(buttons.last(), Qt::Key_Home);
            auto* tasks = d.bar->findChild<QScrollArea*>(QStringLiteral("dock-tasks"));
            // The wheel check needs the list at its very start; otherwise a value above zero would
            // prove nothing.
            QTRY_COMPARE(tasks->horizontalScrollBar()->value(), 0);
            QWidget* viewport = tasks->viewport();
            const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
            // An angle of -120 is one notch turned towards the user. It is a vertical turn, and
            // the list must take it as a sideways scroll.
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            QVERIFY(tasks->horizontalScrollBar()->value() > 0);
            QTRY_VERIFY(endsTellTheTruth());
            // Once the list has moved, something is cut off before the viewport, so the left end
            // must have appeared.
            QVERIFY(left->isVisible());
        }
    }

    void aSketchOfAZeroAreaDrawsWithoutDividing() {
        // Rectangles are scaled from the area to the widget, and an area of zero leaves no scale
        // to work out. grab runs the painting without the sketch ever being shown.
        LayoutSketch sketch(QList<QRectF>{QRectF(0, 0, 10, 10)}, QSizeF(0, 0), true);
        sketch.resize(LayoutSketch::kSize);
        QVERIFY(!sketch.grab().isNull());
    }

    // ---- no server ----
    void noServerLineWords_data() {
        QTest::addColumn<QSize>("desk");
        QTest::addColumn<bool>("age");
        QTest::addColumn<QString>("text");
        // Age words are supplied in this row too, yet the narrow text has none: the short line
        // leaves the age out.
        QTest::newRow("narrow") << QSize(600, 720) << true << "нет связи · повторяю…";
        QTest::newRow("wide, no figures yet") << QSize(1280, 720) << false << "нет связи с сервером · повторяю…";
        QTest::newRow("wide, with age") << QSize(1280, 720) << true
                                        << "нет связи с сервером · 5 минут назад · повторяю…";
    }
    void noServerLineWords() {
        QFETCH(QSize, desk);
        QFETCH(bool, age);
        QFETCH(QString, text);
        BarDesk d(desk);
        d.openMany(1);
        if (age) d.bar->setAgeWords([] { return std::optional<QString>(QStringLiteral("5 минут назад")); });
        // There is no notice object at all until a missing answer is reported, and none again once
        // the server answers.
        QVERIFY(!d.bar->noServer());
        holder<ServerReach>().reportNoAnswer();
        QVERIFY(d.bar->noServer());
        QCOMPARE(d.bar->noServer()->text(), text);
        holder<ServerReach>().reportAnswer();
        QVERIFY(!d.bar->noServer());
    }

    void noServerLineRepaintsItsAge() {
        // Set before the notice exists, so the notice starts out with the short interval.
        NoServerNotice::setRepaintMsForTests(60);
        BarDesk d(QSize(1280, 720));
        int asked = 0;
        // Each call gives a new number, so the text changes with each repaint and the test can see
        // that one happened.
        d.bar->setAgeWords([&asked] { return std::optional<QString>(QStringLiteral("%1 мин назад").arg(++asked)); });
        holder<ServerReach>().reportNoAnswer();
        NoServerNotice* notice = d.bar->noServer();
        QVERIFY(notice);
        QCOMPARE(notice->repaintMs(), 60);
        const QString first = notice->text();
        QTRY_VERIFY(notice->text() != first);
        QTRY_VERIFY(asked >= 3);  // it keeps repainting, not once
        holder<ServerReach>().reportAnswer();
        QVERIFY(!d.bar->noServer());
    }

    void noServerRepaintsEveryThirtySeconds() {
        BarDesk d(QSize(1280, 720));
        holder<ServerReach>().reportNoAnswer();
        // Relies on cleanup having cleared the interval that the test before this one set.
        QCOMPARE(d.bar->noServer()->repaintMs(), 30'000);
        holder<ServerReach>().reportAnswer();
    }

    // ---- fleet ----
    void fleetCountOrGap() {
        BarDesk d(QSize(1280, 720));
        d.bar->setFleet(QColor(0xFFF2E35C), QStringLiteral("3/5"));
        const int withCount = d.bar->fleetStatus()->sizeHint().width();
        // Without a count the status is exactly 8 wide. With one it must go beyond 15, so the
        // words take room only when there are words.
        QVERIFY(withCount > 8 + 7);
        d.bar->setFleet(QColor(0xFF2EE6F0), std::nullopt);
        QCOMPARE(d.bar->fleetStatus()->sizeHint().width(), 8);
    }

    // ---- account ----
    void accountTipNamesTheEmail() {
        BarDesk d(QSize(1280, 720));
        QCOMPARE(d.bar->accountButton()->toolTip(), QString("Аккаунт"));
        // The sign-in comes after the bar is built, so the tooltip has to follow the account's
        // state and not just read it once.
        test::signInAs(QStringLiteral("u7"));
        QCOMPARE(d.bar->accountButton()->toolTip(), QString("Аккаунт: u7@example.test"));
    }

    // The account menu rises at its button, at the bar's right end, and stays in the window.
    void accountSheetOpensAtItsButton_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1600") << QSize(1600, 1000);
        QTest::newRow("420") << QSize(420, 720);
    }
    void accountSheetOpensAtItsButton() {
        QFETCH(QSize, size);
        BarDesk d(size);
        test::signInAs(QStringLiteral("u1"));
        QTest::mouseClick(d.bar->accountButton(), Qt::LeftButton);
        QWidget* sheet = nullptr;
        // The sheet may appear after a turn of the event loop. The assignment inside the check
        // keeps the pointer found by the last attempt.
        QTRY_VERIFY((sheet = d.host.findChild<QWidget*>("account-sheet")));
        QTRY_VERIFY(sheet->isVisible() && sheet->width() > 0);
        const QRect at(sheet->mapTo(&d.host, QPoint(0, 0)), sheet->size());
        const QRect button(d.bar->accountButton()->mapTo(&d.host, QPoint(0, 0)), d.bar->accountButton()->size());
        QVERIFY2(d.host.rect().contains(at), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
        QVERIFY2(at.bottom() < button.top(), "above its button");
        // As near the button's side as the window allows.
        const int edge = ModalSheet::look().edge;
        // The sheet is centred on the button unless that passes the margin. In a 1600 window, a
        // 300 wide sheet over a button centred at 1570 would reach 1720, so it stops at 1600 -
        // edge - 1. The last 1 is there because QRect::right is the last pixel inside.
        QCOMPARE(at.right(), std::min(button.center().x() + at.width() / 2, d.host.width() - edge - 1));
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!d.host.findChild<QWidget*>("account-sheet"));
    }

    // The e-mail in the account tooltip is shown as it is, never read as markup.
    void accountTipShowsTheEmailAsText() {
        KitStyle::install();  // the app's style, as the root view installs it
        BarDesk d(QSize(1280, 720));
        // signInAs makes a plain address, so the state is built by hand here to carry one that
        // looks like markup.
        const QString mail = QStringLiteral("<b>u1</b>@example.test");
        AppUser u;
        u.id = QStringLiteral("u1");
        u.email = mail;
        AuthState state;
        state.token = QStringLiteral("tok-u1");
        state.user = u;
        holder<AuthController>().setState(state);
        QCOMPARE(d.bar->accountButton()->toolTip(), tx(taskbarTexts::accountOf) + mail);
        // Shows the tip at once and skips the hover delay, which has a test of its own.
        QToolTip::showText(d.bar->accountButton()->mapToGlobal(QPoint(4, 4)), d.bar->accountButton()->toolTip(),
                           d.bar->accountButton());
        QLabel* tip = nullptr;
        QTRY_VERIFY((tip = shownTip()));
        // Left to guess, Qt would take text with such tags for rich text. The plain format keeps
        // the tags readable as they are.
        QCOMPARE(tip->textFormat(), Qt::PlainText);
        QCOMPARE(tip->text(), tx(taskbarTexts::accountOf) + mail);
        // A tip left showing would be found by the next search for Qt's tip window.
        QToolTip::hideText();
    }

    void accountSheetConfirmations_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("status");  // the server's answer to the sign-out
        QTest::addColumn<bool>("signedInAfter");
        QTest::addColumn<QString>("notice");
        // In the rows that answer no, the status plays no part: the request must not be sent.
        QTest::newRow("logout, no") << "logout" << false << 200 << true << QString();
        QTest::newRow("logout, yes") << "logout" << true << 200 << false << QString();
        QTest::newRow("everywhere, no") << "everywhere" << false << 200 << true << QString();
        // Signing out everywhere keeps this session, because the successful answer brings a new
        // token. A failure also leaves the user signed in, and only the notice differs.
        QTest::newRow("everywhere, yes") << "everywhere" << true << 200 << true
                                         << tx(taskbarTexts::everywhereDone);
        QTest::newRow("everywhere, server fails") << "everywhere" << true << 500 << true
                                                  << tx(taskbarTexts::everywhereFailed);
        QTest::newRow("everywhere, the demo refuses") << "everywhere" << true << 403 << true
                                                      << QStringLiteral("Это демо: изменения не сохраняются.");
    }
    void accountSheetConfirmations() {
        QFETCH(QString, entry);
        QFETCH(bool, yes);
        QFETCH(int, status);
        QFETCH(bool, signedInAfter);
        QFETCH(QString, notice);
        // The fake server must be running before the desk is made, as the desk is given its
        // address.
        _rest.fresh();
        BarDesk d(QSize(1280, 720), _rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        const QString path = entry == QLatin1String("logout") ? QStringLiteral("/auth/logout") : QStringLiteral("/auth/logout-all");
        Json answer = Json::object();
        // Only the successful everywhere answer carries a token and a user. A plain logout and the
        // 500 answer get an empty object.
        if (status == 200 && entry == QLatin1String("everywhere"))
            answer = Json{{"token", "t2"}, {"user", {{"id", "u1"}, {"email", "u1@example.test"},
                                                     {"termsAcceptedAt", "2026-01-01T00:00:00Z"}}}};
        if (status == 403)
            answer = Json{{"error", "demo_read_only"}, {"message", "Это демо: изменения не сохраняются."}};
        _rest.server->answerJson("POST", path, answer, status);

        QTest::mouseClick(d.bar->accountButton(), Qt::LeftButton);
        QWidget* sheet = nullptr;
        QTRY_VERIFY((sheet = d.host.findChild<QWidget*>("account-sheet")));
        QCOMPARE(d.host.findChild<QWidget*>("account-email") != nullptr, true);
        QWidget* row = sheet->findChild<QWidget*>(QStringLiteral("account-") + entry);
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        // For logout the dialog is account-logout-confirm, and its buttons are
        // account-logout-confirm-confirm and account-logout-confirm-cancel.
        const QString name = QStringLiteral("account-%1-confirm").arg(entry);
        QWidget* dialog = nullptr;
        QTRY_VERIFY((dialog = d.host.findChild<QWidget*>(name)));
        auto* button = dialog->findChild<KitButton*>(name + (yes ? QStringLiteral("-confirm") : QStringLiteral("-cancel")));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // Waits for the request to arrive before looking at its results; exactly one may be sent.
        if (yes) QTRY_COMPARE(_rest.server->count("POST", path), 1);
        QTRY_VERIFY(!d.host.findChild<QWidget*>(name));
        if (!notice.isEmpty()) QTRY_COMPARE(Notices::currentText(), notice);
        QTRY_COMPARE(holder<AuthController>().state().signedIn(), signedInAfter);
        // Checked after the dialog has gone, so a request sent by its closing would be counted
        // too.
        if (!yes) QCOMPARE(_rest.server->count("POST", path), 0);
        if (notice.isEmpty()) QVERIFY(Notices::currentText().isEmpty());
        _rest.done();
    }

    void accountSettingsAsksTheDesk() {
        BarDesk d(QSize(1280, 720));
        // The spy has to be connected before the clicks, or it would miss the signal.
        QSignalSpy settings(d.bar, &Taskbar::settingsRequested);
        QTest::mouseClick(d.bar->accountButton(), Qt::LeftButton);
        QWidget* row = nullptr;
        QTRY_VERIFY((row = d.host.findChild<QWidget*>("account-settings")));
        QVERIFY(!d.host.findChild<QWidget*>("account-email"));  // nobody signed in: no e-mail line
        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_COMPARE(settings.count(), 1);
    }

    // ---- tooltips ----
    void tooltipsWaitHalfASecond() {
        BarDesk d(QSize(1280, 720));
        d.openMany(2);
        // The notice exists only while the server is out of reach, and the list below needs a real
        // widget for it.
        holder<ServerReach>().reportNoAnswer();
        TaskButton* b = d.bar->taskButtons().first();
        // The back and close controls are taken from the button whether they show at the moment or
        // not; the loop asks about their tips and not their visibility.
        const QList<QWidget*> tipped{d.bar->orbButton(), d.bar->layoutButton(), d.bar->minimizeAllButton(),
                                     d.bar->noServer(), d.bar->accountButton(), b->backControl(), b->closeControl()};
        for (QWidget* w : tipped) {
            QVERIFY(w);
            QVERIFY2(DelayedTip::of(w), qPrintable(w->objectName()));
            QCOMPARE(DelayedTip::of(w)->delayMs(), 500);
            QVERIFY(!w->toolTip().isEmpty());
        }
        holder<ServerReach>().reportAnswer();
    }
};

QUANDREL_TEST(TstTaskbar);
#include "tst_taskbar.moc"
