/*
 * Checks the controller that arranges a shell's windows: tiling, clamping, snapping, resizing,
 * panes on narrow areas, swiping, and saving to and restoring from preferences. Before each test,
 * and each row of a data-driven one, a new scope and controller are built, so window ids start at
 * 1 and saved preferences are the test's own. Tests mostly open windows from a shared table of app
 * rows, drive the controller through its public calls, then compare rectangles as text. Some set a
 * window's placed flag, rect or snap directly to reach a state without a drag. Saving begins only
 * once restore has supplied a key, so the saving tests call restore first.
 */
#include <QtTest>
#include <optional>

#include "platform/preferences.h"
#include "platform/shown_caches.h"
#include "scope_fixture.h"
#include "shell/core/shell_controller.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "utils/json.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The title equals the id, so a test can check either one. By default a row allows a single window
// and is saved; the last two arguments change that.
ShellApp row(const char* id, QSize size = {400, 300}, bool multi = false, bool persist = true) {
    ShellApp app;
    app.id = QString::fromLatin1(id);
    app.title = app.id;
    app.defaultSize = size;
    app.multiWindow = multi;
    app.persist = persist;
    return app;
}

// Takes four edges, not a width and height, to match what text() prints: r(100, 50, 1000, 450) is
// 900 wide and 400 high.
QRectF r(qreal l, qreal t, qreal rt, qreal b) { return QRectF(QPointF(l, t), QPointF(rt, b)); }

// Prints edges, so a failed compare shows both rectangles readably. arg() keeps six significant
// digits by default, which also hides tiny floating-point differences.
QString text(const QRectF& x) {
    return QStringLiteral("(%1,%2,%3,%4)").arg(x.left()).arg(x.top()).arg(x.right()).arg(x.bottom());
}
QString text(const QList<QRectF>& list) {
    QStringList parts;
    for (const auto& x : list) parts << text(x);
    return parts.join(' ');
}

// Restore is given this key and saves go to the same one, so a test can plant a layout here or
// look for one.
const QString kKey = QStringLiteral("shell.layout.v1.u1");

// JSON written with single quotes, which read easier in a table.
QString js(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

}  // namespace

// QtTest finds the private slots through the meta-object, hence Q_OBJECT. A slot ending in _data
// supplies the rows for the slot of the same name, and init and cleanup run around each row.
class TstShellController final : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopeFixture> _f;
    // Built on the Preferences that belong to the scope in _f, so it must go before that scope
    // does; cleanup resets them in this order.
    std::unique_ptr<ShellController> _c;
    QList<ShellApp> _apps;

    Preferences& prefs() { return _f->scope->get<Preferences>(); }
    // The window just opened is last in the stacking order. That also holds for a single-window
    // row already open, which is raised, so the existing window comes back. The controller owns
    // the result, and closing the window ends the pointer's use.
    ShellWindow* openRow(const ShellApp& app) {
        _c->open(app);
        return _c->byId(_c->zOrder().last());
    }

private Q_SLOTS:
    // Tests rely on the positions in _apps: 0 to 7 are single-window rows, 8 may open many times,
    // and 9 may too but is never saved. The area is set here because opening and tiling are
    // computed from it.
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _c = std::make_unique<ShellController>(prefs());
        _c->setArea({1280, 720});
        _apps = {row("a"), row("b"), row("c"), row("d"), row("e"), row("f"), row("g"), row("h"),
                 row("m", {400, 300}, true), row("web", {980, 760}, true, false)};
    }
    void cleanup() {
        _c.reset();
        _f.reset();
    }

    // Rectangles are listed in slot order. Shared edges are rounded once, so neighbours meet
    // without a gap: 1280 / 3 = 426.67 gives 427 and 2 * 1280 / 3 = 853.33 gives 853, making the
    // middle column 426 wide.
    void layoutsRoundTheirEdges_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QString>("rects");
        QTest::newRow("auto 2") << "auto" << 2 << QSizeF(1280, 720) << "(0,0,640,720) (640,0,1280,720)";
        QTest::newRow("auto 3 on 1280") << "auto" << 3 << QSizeF(1280, 720)
                                        << "(0,0,427,720) (427,0,853,720) (853,0,1280,720)";
        // A third of 1200 is 400, too narrow for three columns here, while 426.67 on 1280 is
        // enough. The third window then takes the whole lower row.
        QTest::newRow("auto 3 on 1200") << "auto" << 3 << QSizeF(1200, 720)
                                        << "(0,0,600,360) (600,0,1200,360) (0,360,1200,720)";
        QTest::newRow("auto 4") << "auto" << 4 << QSizeF(1280, 720)
                                << "(0,0,640,360) (640,0,1280,360) (0,360,640,720) (640,360,1280,720)";
        QTest::newRow("auto 5") << "auto" << 5 << QSizeF(1280, 720)
                                << "(0,0,427,360) (427,0,853,360) (853,0,1280,360) (0,360,640,720) (640,360,1280,720)";
        // Four columns would be 320 wide each, so the windows go two by two instead.
        QTest::newRow("columns 4 narrow cells") << "columns" << 4 << QSizeF(1280, 720)
                                                << "(0,0,640,360) (640,0,1280,360) (0,360,640,720) (640,360,1280,720)";
        QTest::newRow("columns 3") << "columns" << 3 << QSizeF(1280, 720)
                                   << "(0,0,427,720) (427,0,853,720) (853,0,1280,720)";
        // With two windows the first gets 62 % of the width: 1280 * 0.62 = 793.6, rounded to 794.
        QTest::newRow("center 2") << "center" << 2 << QSizeF(1280, 720) << "(0,0,794,720) (794,0,1280,720)";
        QTest::newRow("center 5") << "center" << 5 << QSizeF(1280, 720)
                                  << "(320,0,960,720) (0,0,320,360) (960,0,1280,360) (0,360,320,720) (960,360,1280,720)";
        // The first window takes the middle half, and the rest go left, right, left. The right
        // side has only one window, so that one gets the full height.
        QTest::newRow("center 4") << "center" << 4 << QSizeF(1280, 720)
                                  << "(320,0,960,720) (0,0,320,360) (960,0,1280,720) (0,360,320,720)";
        // The main window takes 60 % of the width, 768. Four others share the remaining 512 as two
        // by two, while three or fewer are stacked in one column, as the next row shows.
        QTest::newRow("main 5") << "main" << 5 << QSizeF(1280, 720)
                                << "(0,0,768,720) (768,0,1024,360) (1024,0,1280,360) (768,360,1024,720) (1024,360,1280,720)";
        QTest::newRow("main 4") << "main" << 4 << QSizeF(1280, 720)
                                << "(0,0,768,720) (768,0,1280,240) (768,240,1280,480) (768,480,1280,720)";
        // 721 / 2 = 360.5: halves round away from zero.
        QTest::newRow("main 3, half pixel") << "main" << 3 << QSizeF(1280, 721)
                                            << "(0,0,768,721) (768,0,1280,361) (768,361,1280,721)";
        QTest::newRow("grid 5") << "grid" << 5 << QSizeF(1280, 720)
                                << "(0,0,427,360) (427,0,853,360) (853,0,1280,360) (0,360,640,720) (640,360,1280,720)";
        QTest::newRow("unknown name is auto") << "tiles" << 2 << QSizeF(1280, 720) << "(0,0,640,720) (640,0,1280,720)";
        // A lone window is at most 1080 wide and centred: (2000 - 1080) / 2 = 460. On 1000 it
        // keeps 26 free at each side. The layout name makes no difference, and a count of 0 gives
        // the same rectangle as 1.
        QTest::newRow("one window, 1000 wide") << "grid" << 1 << QSizeF(1000, 700) << "(26,0,974,700)";
        QTest::newRow("one window, 2000 wide") << "main" << 1 << QSizeF(2000, 700) << "(460,0,1540,700)";
        QTest::newRow("none") << "auto" << 0 << QSizeF(1000, 700) << "(26,0,974,700)";
    }
    void layoutsRoundTheirEdges() {
        QFETCH(QString, layout);
        QFETCH(int, count);
        QFETCH(QSizeF, area);
        QFETCH(QString, rects);
        _c->setArea(area);
        QCOMPARE(text(_c->layoutRects(count, layout)), rects);
    }

    // The least size is 340 by 300. Sizes are settled first, then the position is limited, so a
    // window may hang over the sides or the bottom but not over the top.
    void clampKeepsAWindowUsable_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QRectF>("in");
        QTest::addColumn<QRectF>("out");
        const QSizeF wide(1280, 720);
        QTest::newRow("grown to the least size") << wide << r(0, 0, 100, 100) << r(0, 0, 340, 300);
        // The window is 500 wide, and its right edge may not go left of 120, so its left edge
        // becomes 120 - 500 = -380. On the other side the limit is 1280 - 120 = 1160.
        QTest::newRow("120 px stay in at the left") << wide << r(-1000, 10, -500, 410) << r(-380, 10, 120, 410);
        QTest::newRow("120 px stay in at the right") << wide << r(2000, 10, 2400, 410) << r(1160, 10, 1560, 410);
        QTest::newRow("never above the area") << wide << r(100, -50, 600, 350) << r(100, 0, 600, 400);
        // 40 px of the window's top must remain visible: 720 - 40 = 680.
        QTest::newRow("title strip stays in") << wide << r(100, 900, 600, 1300) << r(100, 680, 600, 1080);
        QTest::newRow("capped to the area") << wide << r(0, 0, 2000, 1000) << r(0, 0, 1280, 720);
        QTest::newRow("inside stays") << wide << r(10, 10, 500, 500) << r(10, 10, 500, 500);
        // When the two limits conflict the area wins: the result is 300 by 200, below the least
        // size.
        QTest::newRow("area smaller than the least size") << QSizeF(300, 200) << r(50, 50, 550, 450)
                                                           << r(50, 50, 350, 250);
        // With no area yet there is nothing to clamp to, so even a 15 px rectangle passes through
        // unchanged.
        QTest::newRow("area unknown") << QSizeF(0, 0) << r(-5, -5, 10, 10) << r(-5, -5, 10, 10);
    }
    void clampKeepsAWindowUsable() {
        QFETCH(QSizeF, area);
        QFETCH(QRectF, in);
        QFETCH(QRectF, out);
        _c->setArea(area);
        QCOMPARE(text(_c->_clamp(in)), text(out));
    }

    // 1280 x 720 and nothing open: x = min(800, 400 - 80), y = min(20, 24). Alone on a wide
    // area the window is then tiled into the centred column.
    void firstWindowOpensLeftOfCentre() {
        const ShellApp overview = row("overview", {480, 700});
        // Asked before opening, because the answer moves on with each window that is open.
        QCOMPARE(text(_c->_openingRect(overview)), QString("(320,20,800,720)"));
        ShellWindow* w = openRow(overview);
        QCOMPARE(text(w->rect), QString("(100,0,1180,720)"));
        QCOMPARE(w->id, 1);
        QCOMPARE(w->title(), QString("overview"));
    }

    // The first position is x = (1280 - 400) / 2 - 80 = 360 and y = 24. Each further window moves
    // 28 right and down, so the sixth (k = 5) is shifted by 140 and the seventh starts at 360, 24
    // again.
    void windowsCascadeAndStartOverAfterSix() {
        const ShellApp markets = _apps[8];
        for (int k = 0; k < 8; ++k) {
            const qreal step = (k % 6) * 28;
            QCOMPARE(text(_c->_openingRect(markets)), text(r(360 + step, 24 + step, 760 + step, 324 + step)));
            _c->open(markets);
            // Tiling is off, so the next opening position is seen as it is.
            _c->byId(_c->zOrder().last())->placed = true;
        }
        QCOMPARE(_c->windows().size(), 8);
        QCOMPARE(_c->nextId(), 9);
    }

    // Ids come from a counter that closing does not turn back: after 2 is closed the next window
    // is 3. Raising an open window uses no id, so nextId() is still 4 at the end.
    void idsAreNeverGivenTwice() {
        openRow(_apps[0]);
        ShellWindow* b = openRow(_apps[1]);
        QCOMPARE(b->id, 2);
        _c->close(2);
        QCOMPARE(openRow(_apps[2])->id, 3);
        QCOMPARE(_c->zOrder(), (QList<int>{1, 3}));
        // A single-window row already open is raised, not opened again.
        _c->minimize(1);
        _c->open(_apps[0]);
        QCOMPARE(_c->windows().size(), 2);
        QCOMPARE(_c->nextId(), 4);
        QVERIFY(!_c->byId(1)->minimized);
        QCOMPARE(_c->zOrder().last(), 1);
        QCOMPARE(_c->focused()->id, 1);
        _c->close(99);  // unknown ids do nothing
        QCOMPARE(_c->windows().size(), 2);
    }

    // A closed window's shown texts go at the next rest; an unknown id closes nothing and ages nothing.
    void closingAWindowAgesTheShownCaches() {
        // A type local to this slot gives the template a table that no other code can name, so its
        // size depends on this test alone.
        struct Tag {};
        auto& table = shown_caches::sharedTable<Tag, int>();
        // Settles what earlier closes may have left to drop before the entry under test goes in.
        shown_caches::dropOld();
        openRow(_apps[0]);
        table.insert(QStringLiteral("window text"), 1);
        _c->close(99);
        shown_caches::dropOld();
        QCOMPARE(table.size(), 1);
        _c->close(1);
        shown_caches::dropOld();
        QCOMPARE(table.size(), 0);
    }

    void focusingTheFrontWindowChangesNothing() {
        _c->restore(kKey, _apps);
        openRow(_apps[0]);
        openRow(_apps[1]);
        // Opening the windows made a save due. It has to finish before the spy starts, or
        // savePending() would still be true because of the opens and not the focus call.
        QTRY_VERIFY(!_c->savePending());
        QSignalSpy changed(_c.get(), &ShellController::changed);
        _c->focus(2);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!_c->savePending());
        _c->focus(1);
        QCOMPARE(changed.count(), 1);
        QVERIFY(_c->savePending());
    }

    void savesOrderedJsonAfterTheLastChange() {
        _c->restore(kKey, _apps);
        openRow(_apps[0]);
        // Timers fire in the order they fall due, so the later changes land before the first
        // change's save would, and the look comes after it, however late a loaded machine runs.
        bool changedAgain = false;
        // Empty until the look has happened, which tells "not looked yet" apart from "looked and
        // nothing was saved".
        std::optional<bool> savedWhenTheFirstWasDue;
        // With a delay of 500 ms, this change comes at 250 and moves the save to about 750. The
        // look at 600 therefore falls after the first change's save time and before the real one.
        QTimer::singleShot(ShellController::kSaveDelayMs / 2, Qt::PreciseTimer, this, [&] {
            ShellWindow* b = openRow(_apps[1]);
            _c->snapAt(b->id, {1275, 300});  // the right edge
            openRow(_apps[9]);               // a web page: never saved
            changedAgain = true;
        });
        QTimer::singleShot(ShellController::kSaveDelayMs + 100, Qt::PreciseTimer, this,
                           [&] { savedWhenTheFirstWasDue = prefs().contains(kKey); });
        QTRY_VERIFY(savedWhenTheFirstWasDue.has_value());
        QVERIFY(changedAgain);
        QVERIFY(!*savedWhenTheFirstWasDue);  // 500 ms after the last change, not the first
        QTRY_VERIFY(prefs().contains(kKey));
        // The text is compared whole, so the key order counts, and flags that are off are left
        // out. The first window keeps its half because snapping the second stopped tiling before
        // the web page opened.
        QCOMPARE(*prefs().string(kKey),
                 js("{'split':0.5,'layout':'auto','windows':["
                    "{'app':'a','x':0,'y':0,'w':640,'h':720,'slot':0},"
                    "{'app':'b','x':640,'y':0,'w':640,'h':720,'placed':true,'snap':1,'slot':1}]}"));
    }

    // Without a key, changes schedule nothing. Restore sets the key even though a window is
    // already open, and dispose both cancels the waiting save and stops later changes from
    // starting one.
    void nothingIsSavedBeforeRestoreOrAfterDispose() {
        openRow(_apps[0]);
        QVERIFY(!_c->savePending());
        _c->restore(kKey, _apps);
        QVERIFY(_c->saveKey());
        openRow(_apps[1]);
        QVERIFY(_c->savePending());
        _c->dispose();
        QVERIFY(!_c->savePending());
        _c->minimize(1);
        QVERIFY(test::passTimersDueWithin(ShellController::kSaveDelayMs + 150));  // a save would be due by then
        QVERIFY(!prefs().contains(kKey));
    }

    // Only the last three saved windows come back open; the saved order is the stacking order.
    void restoreOpensOnlyTheLastThree() {
        Json windows = Json::array();
        for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h"}) windows.push_back({{"app", id}});
        prefs().setString(kKey, QString::fromUtf8(dumpJson(Json{{"windows", windows}})));
        QSignalSpy changed(_c.get(), &ShellController::changed);
        _c->restore(kKey, _apps);
        // The whole restore announces itself once, not per window, and does not count as a change
        // to save.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!_c->savePending());
        QCOMPARE(_c->windows().size(), 8);
        QStringList open;
        for (auto* w : _c->stacked())
            if (!w->minimized) open << w->app.id;
        QCOMPARE(open, (QStringList{"f", "g", "h"}));
        QCOMPARE(_c->zOrder(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        // An entry without a slot takes its index in the saved list, so the third window gets slot
        // 2.
        QCOMPARE(_c->byId(3)->slot, 2);
        // Absent places fall back to 40, 40 and the row's size.
        QCOMPARE(text(_c->byId(1)->rect), QString("(40,40,440,340)"));
    }

    // Reading goes split, layout, windows. What was read before a wrong shape is kept and reading
    // ends there, so each row shows how far it got.
    void restoreReadsOrStopsAtWrongShapes_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("restored");
        QTest::addColumn<qreal>("split");
        QTest::addColumn<QString>("layout");
        const QString good = js("{'app':'a','x':10,'y':20,'w':500,'h':400}");
        QTest::newRow("not json") << "{oops" << QStringList{} << 0.5 << "auto";
        QTest::newRow("a list") << "[1,2]" << QStringList{} << 0.5 << "auto";
        // A wrong split ends the reading before the windows, so the valid entry after it is lost.
        // A wrong layout is milder: it falls back to auto and the windows are still read.
        QTest::newRow("split of text") << js("{'split':'half','windows':[{'app':'a'}]}") << QStringList{} << 0.5 << "auto";
        // The split is held between 0.2 and 0.8. "free" is not kept as a restored layout name, so
        // auto stands.
        QTest::newRow("bounds and free layout") << js("{'split':0.95,'layout':'free','windows':[") + good + "]}"
                                                << QStringList{"a"} << 0.8 << "auto";
        QTest::newRow("low split, grid") << js("{'split':0.05,'layout':'grid'}") << QStringList{} << 0.2 << "grid";
        QTest::newRow("layout not text") << js("{'layout':3,'windows':[{'app':'a'}]}") << QStringList{"a"} << 0.5 << "auto";
        QTest::newRow("windows not a list") << js("{'layout':'main','windows':{'app':'a'}}") << QStringList{} << 0.5 << "main";
        // The entry before the bad one stays and the good one after it is not reached.
        QTest::newRow("bad place stops") << js("{'windows':[") + good + js(",{'app':'b','x':'left'},{'app':'c'}]}")
                                         << QStringList{"a"} << 0.5 << "auto";
        QTest::newRow("entry not an object") << js("{'windows':[") + good + js(",5,{'app':'c'}]}") << QStringList{"a"}
                                             << 0.5 << "auto";
        QTest::newRow("app not text") << js("{'windows':[{'app':7},{'app':'c'}]}") << QStringList{} << 0.5 << "auto";
        // 1e300 does not fit a slot number, so it counts as a wrong shape and ends the reading.
        QTest::newRow("slot too large") << js("{'windows':[{'app':'b'},{'app':'a','slot':1e300}]}")
                                        << QStringList{"b"} << 0.5 << "auto";
        // Unlike a wrong shape, an app that is unknown or not to be saved is passed over and
        // reading goes on to "c".
        QTest::newRow("unknown and unsaved rows skipped")
            << js("{'windows':[{'app':'gone'},{'app':'web'},{'app':'c'}]}") << QStringList{"c"} << 0.5 << "auto";
        // The second "a" is dropped because that row allows one window, while both "m" entries
        // come back.
        QTest::newRow("single-window row twice") << js("{'windows':[{'app':'a','x':1},{'app':'a','x':2},{'app':'m'},{'app':'m'}]}")
                                                 << QStringList{"a", "m", "m"} << 0.5 << "auto";
    }
    void restoreReadsOrStopsAtWrongShapes() {
        QFETCH(QString, saved);
        QFETCH(QStringList, restored);
        QFETCH(qreal, split);
        QFETCH(QString, layout);
        prefs().setString(kKey, saved);
        _c->restore(kKey, _apps);
        QStringList ids;
        for (auto* w : _c->windows()) ids << w->app.id;
        QCOMPARE(ids, restored);
        QCOMPARE(_c->split(), split);
        QCOMPARE(_c->layout(), layout);
        QCOMPARE(_c->saveKey().value_or(""), kKey);  // armed whatever was stored
    }

    void restoredSnapIsClampedAndTakesItsHalf() {
        prefs().setString(kKey, js("{'windows':[{'app':'a','snap':5,'slot':2.9,'max':true,'min':1}]}"));
        _c->restore(kKey, _apps);
        ShellWindow* w = _c->byId(1);
        QVERIFY(w);
        // A snap is limited to -1 to 1, so 5 means the right side. It also implies placed, which
        // the saved text never mentions, and a slot of 2.9 is cut to 2.
        QCOMPARE(w->snap, 1);
        QVERIFY(w->placed && w->maximized);
        QVERIFY(!w->minimized);  // only true counts
        QCOMPARE(w->slot, 2);
        QCOMPARE(text(w->rect), QString("(640,0,1280,720)"));
    }

    // A window the user has already opened takes precedence over the saved ones, but the key is
    // still set, so later changes are saved.
    void restoreAfterTheUserOpenedAWindowRestoresNothing() {
        prefs().setString(kKey, js("{'windows':[{'app':'b'}]}"));
        openRow(_apps[0]);
        _c->restore(kKey, _apps);
        QCOMPARE(_c->windows().size(), 1);
        QCOMPARE(_c->saveKey().value_or(""), kKey);
    }

    // The panes leave a gap of 6 around the split: 900 * 0.5 = 450 gives 447 and 453. Splits are
    // held between 0.2 and 0.8, so 0.95 on 700 becomes 560, giving 557 and 563, and 0 on 900
    // becomes 180.
    void panesShareANarrowArea_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<qreal>("split");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("side by side") << QSizeF(900, 420) << 0.5 << "(0,0,447,420)" << "(453,0,900,420)";
        QTest::newRow("stacked") << QSizeF(600, 700) << 0.5 << "(0,0,600,347)" << "(0,353,600,700)";
        QTest::newRow("split capped") << QSizeF(600, 700) << 0.95 << "(0,0,600,557)" << "(0,563,600,700)";
        QTest::newRow("split floored") << QSizeF(900, 420) << 0.0 << "(0,0,177,420)" << "(183,0,900,420)";
    }
    void panesShareANarrowArea() {
        QFETCH(QSizeF, area);
        QFETCH(qreal, split);
        QFETCH(QString, first);
        QFETCH(QString, second);
        _c->setArea(area);
        ShellWindow* a = openRow(_apps[0]);
        ShellWindow* b = openRow(_apps[1]);
        openRow(_apps[2]);
        _c->focus(a->id);  // front: a, then c; b stays behind
        _c->setSplit(split);
        const auto shown = _c->shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], a);  // the older window is the first pane
        // Open and not minimized, but behind the two front windows, so it has no rectangle on a
        // narrow area.
        QVERIFY(!_c->rectOf(b));
        QCOMPARE(text(*_c->rectOf(shown[0])), first);
        QCOMPARE(text(*_c->rectOf(shown[1])), second);
        _c->setOneAtATime(true);
        QCOMPARE(_c->shown(), QList<ShellWindow*>{a});
        QCOMPARE(text(*_c->rectOf(a)), text(r(0, 0, area.width(), area.height())));
    }

    void swipesStepThroughTheSlots() {
        _c->setArea({600, 700});
        for (int i = 0; i < 3; ++i) openRow(_apps[i]);
        QVERIFY(!_c->canSwipe());  // two panes shown
        _c->toggleFromBar(1);
        QCOMPARE(_c->alone().value_or(0), 1);
        QVERIFY(_c->canSwipe());
        QSignalSpy swiped(_c.get(), &ShellController::swipeChanged);
        QCOMPARE(_c->swipeAlone(1).value_or(0), 2);
        // Holds the direction, the window arrived at and the window left. The swipe back from 3 to
        // 2 below therefore reads -1, 2, 3.
        QCOMPARE(*_c->swipe(), (ShellSwipe{1, 2, 1}));
        QCOMPARE(_c->swipeAlone(5).value_or(0), 3);
        QVERIFY(!_c->swipeAlone(1));  // past the last slot: nothing
        QCOMPARE(_c->alone().value_or(0), 3);
        QVERIFY(!_c->swipeAlone(0));
        QCOMPARE(_c->swipeAlone(-1).value_or(0), 2);
        QCOMPARE(*_c->swipe(), (ShellSwipe{-1, 2, 3}));
        // Only the swipes that moved are announced; the one past the end and the step of 0 send
        // nothing.
        QCOMPARE(swiped.count(), 3);
        _c->minimizeAll();
        QCOMPARE(_c->alone().value_or(0), 2);  // minimizing all keeps the window shown alone
        _c->toggleFromBar(2);
        _c->toggleFromBar(2);
        QVERIFY(!_c->alone());  // the same button again brings the panes back
        _c->setOneAtATime(true);
        QVERIFY(!_c->canSwipe());
    }

    // Dragging a tiled window carries it over the slots and leaves it unplaced. A drop on another
    // slot swaps the two, while a drop at an edge snaps or maximizes, and the edge counts before
    // the slot beneath it.
    void carryingSwapsSlotsAndEdgesSnap() {
        ShellWindow* a = openRow(_apps[0]);
        ShellWindow* b = openRow(_apps[1]);
        QVERIFY(_c->arranged());
        _c->dragStarted(a->id);
        QVERIFY(_c->dragging());
        QCOMPARE(_c->carried().value_or(0), a->id);
        _c->moveBy(a->id, {700, 0});
        QVERIFY(!a->placed);  // carried, not placed
        _c->carryAt(a->id, {100, 300});
        QVERIFY(!_c->dropPreview());  // its own slot
        _c->carryAt(a->id, {900, 300});
        QCOMPARE(text(*_c->dropPreview()), QString("(640,0,1280,720)"));
        _c->carryAt(a->id, {1270, 300});
        QVERIFY(!_c->dropPreview());  // the snap edge
        _c->carryAt(a->id, {900, 300});
        // Dropping commits what the preview showed and clears it, so the preview has to be checked
        // before this call.
        _c->snapAt(a->id, {900, 300});
        QCOMPARE(a->slot, 1);
        QCOMPARE(b->slot, 0);
        QCOMPARE(text(a->rect), QString("(640,0,1280,720)"));
        QVERIFY(!_c->dragging() && !_c->dropPreview());
        // Dropped at the left edge it snaps to the left half and tiling stops for all.
        _c->dragStarted(a->id);
        _c->snapAt(a->id, {10, 300});
        QCOMPARE(a->snap, -1);
        QVERIFY(a->placed);
        QCOMPARE(text(a->rect), QString("(0,0,640,720)"));
        QVERIFY(!_c->arranged());
        // The top edge wins over a side.
        _c->dragStarted(b->id);
        // The point is near both the left and the top edge, which makes the order between them
        // visible.
        _c->snapAt(b->id, {5, 1});
        QVERIFY(b->maximized);
        QCOMPARE(text(*_c->rectOf(b)), QString("(0,0,1280,720)"));
        // A layout name starts tiling again.
        _c->setLayout(QStringLiteral("columns"));
        // Naming a layout clears placed, snap and maximized on all windows, since one left placed
        // would keep tiling off.
        QVERIFY(!a->placed && !a->snap && !b->maximized);
        QVERIFY(_c->arranged());
        QCOMPARE(_c->layout(), QString("columns"));
        // "free" only turns tiling off; the last real layout name is kept.
        _c->setLayout(QStringLiteral("free"));
        QCOMPARE(_c->layout(), QString("columns"));
        QVERIFY(!_c->arranged());
    }

    void resizeKeepsTheLeastSize() {
        ShellWindow* w = openRow(_apps[0]);
        w->placed = true;
        w->rect = r(100, 100, 600, 500);
        _c->dragStarted(w->id);
        // The last two arguments choose the edges: -1 is left or top, 1 is right or bottom, 0
        // leaves that axis alone. The left edge would reach 900 but stops at 600 - 340 = 260.
        _c->resizeBy(w->id, {800, 0}, -1, 0);  // the left grip past the right edge
        QCOMPARE(text(*_c->resizePreview()), QString("(260,100,600,500)"));
        // Continues from the preview, so the left edge stays at 260 while the top, 100 - 500,
        // stops at 0.
        _c->resizeBy(w->id, {0, -500}, 0, -1);  // the top grip upwards
        QCOMPARE(text(*_c->resizePreview()), QString("(260,0,600,500)"));
        QCOMPARE(text(w->rect), QString("(100,100,600,500)"));  // committed only at the end
        _c->resizeEnd(w->id);
        QCOMPARE(text(w->rect), QString("(260,0,600,500)"));
        QVERIFY(!_c->resizePreview() && !_c->dragging());
        // The cap is on the size, not on the far edge: 260 + 1280 = 1540 lies outside the area,
        // while the height stops at 720.
        _c->resizeBy(w->id, {5000, 5000}, 1, 1);  // never larger than the area
        QCOMPARE(text(*_c->resizePreview()), QString("(260,0,1540,720)"));
    }

    void newAreaRefitsWindows() {
        ShellWindow* w = openRow(_apps[0]);
        w->placed = true;
        w->rect = r(100, 50, 1000, 450);
        QSignalSpy changed(_c.get(), &ShellController::changed);
        _c->setArea({1280, 720});
        _c->setArea({700, 600});
        // Stricter than _clamp, which would leave the left edge at 100: a 900 wide window is cut
        // to 700 and pulled fully inside. Its height still fits, so the vertical position stays.
        // No change is announced for a new area.
        QCOMPARE(text(w->rect), QString("(0,50,700,450)"));
        QCOMPARE(changed.count(), 0);
        // A snapped window is not fitted but takes its half of the new area again.
        w->snap = 1;
        _c->setArea({800, 600});
        QCOMPARE(text(w->rect), QString("(400,0,800,600)"));
    }

    // A window cut down by a smaller area grows back to its own rect when the area does; one
    // moved or resized while cut keeps what the user gave it.
    void windowGrowsBackWithTheArea_data() {
        QTest::addColumn<bool>("touched");
        QTest::addColumn<QString>("after");
        QTest::newRow("left alone") << false << "(100,50,1000,450)";
        QTest::newRow("moved while cut") << true << "(10,20,510,320)";
    }
    void windowGrowsBackWithTheArea() {
        QFETCH(bool, touched);
        QFETCH(QString, after);
        ShellWindow* w = openRow(_apps[0]);
        w->placed = true;
        w->rect = r(100, 50, 1000, 450);
        // The area shrinks twice, first in height and then in width, so the rectangle to return to
        // must be the one from before the first cut, not the result of it.
        _c->setArea({1280, 300});
        _c->setArea({700, 300});
        QCOMPARE(text(w->rect), QString("(0,0,700,300)"));
        // Written straight to the window without a controller call, yet it must win over the
        // rectangle remembered from before the cut.
        if (touched) w->rect = r(10, 20, 510, 320);
        _c->setArea({1280, 720});
        QCOMPARE(text(w->rect), after);
        // Another round of shrinking and growing, to show that a rectangle remembered earlier does
        // not come back later.
        _c->setArea({1000, 720});
        _c->setArea({1280, 720});
        QCOMPARE(text(w->rect), after);
    }

    // A band kept free at the area's top: every way a window is placed leaves it free, and a
    // window pushed below it comes back when the band goes.
    void topInsetKeepsItsBandFree_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("tiled") << QSizeF(1280, 720) << "tiled" << "(0,60,640,720)" << "(640,60,1280,720)";
        QTest::newRow("one maximised") << QSizeF(1280, 720) << "maximise" << "(0,60,1280,720)" << "(640,60,1280,720)";
        QTest::newRow("snapped left") << QSizeF(1280, 720) << "snap" << "(0,60,640,720)" << "(640,60,1280,720)";
        QTest::newRow("placed under the band") << QSizeF(1280, 720) << "placed" << "(100,60,1000,450)" << "(640,60,1280,720)";
        QTest::newRow("panes stacked") << QSizeF(600, 700) << "tiled" << "(0,60,600,377)" << "(0,383,600,700)";
        QTest::newRow("panes side by side") << QSizeF(900, 420) << "tiled" << "(0,60,447,420)" << "(453,60,900,420)";
    }
    void topInsetKeepsItsBandFree() {
        QFETCH(QSizeF, area);
        QFETCH(QString, how);
        QFETCH(QString, first);
        QFETCH(QString, second);
        _c->setArea(area);
        ShellWindow* a = openRow(_apps[0]);
        ShellWindow* b = openRow(_apps[1]);
        // Placed before the band exists, at a top of 20, so that setting the inset has to push it
        // down by 40. Maximizing and snapping come after the inset and must respect it from the
        // start.
        if (how == QLatin1String("placed")) {
            a->placed = true;
            a->rect = r(100, 20, 1000, 410);
        }
        _c->setTopInset(60);
        QCOMPARE(text(_c->room()), text(r(0, 60, area.width(), area.height())));
        if (how == QLatin1String("maximise")) _c->toggleMaximize(a->id);
        if (how == QLatin1String("snap")) {
            _c->dragStarted(a->id);
            _c->snapAt(a->id, {5, 300});
        }
        QCOMPARE(text(*_c->rectOf(a)), first);
        QCOMPARE(text(*_c->rectOf(b)), second);
        if (how == QLatin1String("placed")) {
            _c->setTopInset(0);
            QCOMPARE(text(a->rect), QString("(100,20,1000,410)"));
        }
    }

    // The scope and the navigator are children of the host, which is destroyed at the end of this
    // slot, before cleanup destroys the controller and its window.
    void pagesFindTheirWindowUpTheParents() {
        ShellWindow* w = openRow(_apps[0]);
        QWidget outside;
        QWidget host;
        new ShellWindowScope(&host, w, _c.get());
        auto* navigator = new Navigator(&host);
        // Created without a parent: the lookup from inner succeeds because push puts the page
        // beneath the navigator and so beneath the host.
        auto* page = new QWidget;
        navigator->push(page, QStringLiteral("first"));
        auto* inner = new QWidget(page);
        QVERIFY(!ShellWindowScope::maybeOf(&outside));
        ShellWindowScope* scope = ShellWindowScope::maybeOf(inner);
        QVERIFY(scope);
        QCOMPARE(scope->window(), w);
        QCOMPARE(scope->controller(), _c.get());
        scope->window()->setTitle(QStringLiteral("lis-skins · main"));
        QCOMPARE(w->title(), QString("lis-skins · main"));

        w->attachNavigator(navigator);
        // One page is the root and cannot be popped. The spy starts after attaching, so it counts
        // just the change to true on the second push and back to false on the pop.
        QVERIFY(!w->canPop());
        QSignalSpy depth(w, &ShellWindow::canPopChanged);
        navigator->push(new QWidget, QStringLiteral("second"));
        // Waits instead of checking at once, since the window may learn of the new depth only when
        // events are processed.
        QTRY_VERIFY(w->canPop());
        QVERIFY(w->pop());
        QTRY_VERIFY(!w->canPop());
        QCOMPARE(depth.count(), 2);
    }
};

// The class is declared in a .cpp file, so the moc file included after it supplies the meta-object
// code that Q_OBJECT needs.
QUANDREL_TEST(TstShellController);
#include "tst_shell_controller.moc"
