// The desk's layers as widgets: what shows at a size, the taskbar's slot, the fleet's words in
// the caption, and the windows: built once, hidden and muted off screen, moved in 320 ms unless
// dragged, covered past a tenth.
#include <QtTest>

#include "shell/desktop/frame/desk_fixture.h"
#include "platform/paced_animation.h"
#include "shell/chat/current/oracle_view.h"
#include "widgets/kit/scenery/holo_dorudod.h"
#include "shell/desktop/frame/taskbar.h"
#include "shell/desktop/frame/window_frame.h"
#include "shell/words/section_presets.h"
#include "shell/core/shell_controller.h"
#include "test_registry.h"
#include "widgets/kit/scenery/shadow_text.h"

using namespace quandrel;

namespace {

// Searches the direct children of the desk area alone, so a piece of the same name deeper down is
// not found. A piece that was never built and one that is built but hidden both give false, which
// lets the "absent" checks cover either case.
bool shows(DesktopShell* shell, const char* name) {
    auto* w = shell->deskArea()->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    return w && w->isVisible();
}

// The id must be one of the shell's allApps(): the optional is dereferenced without a test, so an
// unknown id has no defined result.
ShellApp appNamed(DesktopShell* shell, const char* id) {
    const std::optional<ShellApp> app = shellAppById(shell->allApps(), QString::fromLatin1(id));
    return *app;
}

}  // namespace

// Widget tests of the desk, all run through one fixture, _d. A test opens its desk either with
// openClassic(size), or with begin(), a preference and then open(size), which gives the desk
// design. It then drives the shell or its controller and waits with QTRY checks wherever the
// widgets follow later; plain checks mark what must already hold at that moment.
class TstDeskLayers final : public QObject {
    Q_OBJECT

    test::DeskFixture _d;

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    // Qt Test runs this after every test function and every data row, failed ones too, so a desk
    // does not outlive the row that opened it.
    void cleanup() { _d.end(); }

    void layersAtSizes_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << false
                                     << QStringList{"desk-wordmark", "desk-orb"} << QStringList{"desk-heading"};
        QTest::newRow("1280 x 720") << QSize(1280, 720) << false << QStringList{"desk-orb"} << QStringList{"desk-heading"};
        QTest::newRow("420 x 720") << QSize(420, 720) << true << QStringList{"desk-heading", "desk-orb"}
                                   << QStringList{"desk-wordmark"};
        // 560 less the taskbar's 46 leaves an area 514 high, so this row is compact because of its
        // height. The orb stands in neither list here, yet the last check of the test still waits
        // for it in every row.
        QTest::newRow("1099 x 560: low, the area under 520") << QSize(1099, 560) << true
                                                              << QStringList{"desk-heading"} << QStringList{"desk-wordmark"};
    }
    void layersAtSizes() {
        QFETCH(QSize, size);
        QFETCH(bool, compact);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        DesktopShell* shell = _d.openClassic(size);
        // A failed QVERIFY returns from the test function, so a null shell is not dereferenced
        // below.
        QVERIFY(shell);
        // The taskbar takes its 46 px off the area.
        QTRY_COMPARE(shell->deskArea()->height(), size.height() - DesktopShell::kTaskbarHeight);
        QCOMPARE(shell->plan().compact, compact);
        // The byte array made by toLatin1() lives until the whole expression ends, so the pointer
        // handed to shows() stays valid during the call.
        for (const QString& name : shown) QVERIFY2(shows(shell, name.toLatin1()), qPrintable(name));
        for (const QString& name : absent) QVERIFY2(!shows(shell, name.toLatin1()), qPrintable(name));
        // The launcher covers the desk's pieces: strip, feed, heading and orb leave.
        shell->openLauncher();
        QTRY_VERIFY(shell->launcherWanted());
        QVERIFY(!shows(shell, "desk-orb"));
        QVERIFY(!shows(shell, "desk-heading"));
        shell->closeLauncher();
        // Opening is awaited through launcherWanted(), closing through launcherShown(): the desk's
        // pieces are expected back once the launcher has gone from the screen, not as soon as it
        // is told to close.
        QTRY_VERIFY(!shell->launcherShown());
        QTRY_VERIFY(shows(shell, "desk-orb"));
    }

    void fleetWordsInTheCaption() {
        DesktopShell* shell = _d.openClassic(QSize(1920, 1080));
        QVERIFY(shell);
        QTRY_VERIFY(shell->deskOrb()->caption());
        auto* words = shell->deskOrb()->findChild<ShadowText*>(QStringLiteral("orb-caption"));
        QVERIFY(words);
        QTRY_COMPARE(words->text(), QString("РАБОТАЮТ 1 ИЗ 2"));
        // fromRgba reads the number as alpha, red, green, blue: FF is opaque, then red 242, green
        // 227, blue 92.
        QCOMPARE(shell->deskOrb()->dorudod()->color(), QColor::fromRgba(0xFFF2E35C));
        // A window shown takes the caption away.
        shell->controller().open(appNamed(shell, "accounts"));
        QTRY_VERIFY(!shell->deskOrb()->caption());
    }

    void taskbarSlotFollowsItsRules() {
        // The desk design: hidden until a window shows.
        _d.begin();
        // Written between begin() and open(), so the value is already stored when the desk opens.
        _d.prefs().setBool(DesktopShell::kTaughtKey, true);
        DesktopShell* shell = _d.open(QSize(1280, 720));
        QTRY_VERIFY(_d.chatOnly().on());
        QVERIFY(shell->taskbarSlot()->isHidden());
        // The hidden slot keeps its 46 px height but takes nothing from the area, which has the
        // full 720. Once the bar shows, the area drops to 674.
        QCOMPARE(shell->taskbarSlot()->height(), DesktopShell::kTaskbarHeight);
        QCOMPARE(shell->deskArea()->height(), 720);
        shell->controller().open(appNamed(shell, "accounts"));
        QTRY_VERIFY(!shell->taskbarSlot()->isHidden());
        QTRY_COMPARE(shell->deskArea()->height(), 720 - DesktopShell::kTaskbarHeight);
        // Minimized, the window no longer shows, but the bar stays as the way back to it; it goes
        // with the last window.
        const int id = shell->controller().windows().first()->id;
        // From here on the window is missing from shown() but still listed in windows(), and it is
        // the latter that keeps the bar up. The id was copied beforehand, so nothing has to reach
        // into the window after close().
        shell->controller().minimize(id);
        QTRY_VERIFY(shell->controller().shown().isEmpty());
        QVERIFY(!shell->taskbarSlot()->isHidden());
        shell->controller().close(id);
        QTRY_VERIFY(shell->taskbarSlot()->isHidden());
    }

    void scrimTapClosesTheConversationOnly() {
        _d.begin();
        _d.prefs().setBool(DesktopShell::kTaughtKey, true);
        DesktopShell* shell = _d.open(QSize(700, 900));
        QTRY_VERIFY(shell->oracleOpen());
        shell->controller().open(appNamed(shell, "accounts"));
        shell->askAnywhere();
        auto* scrim = shell->deskArea()->findChild<QWidget*>(QStringLiteral("desk-scrim"));
        QVERIFY(scrim);
        QTRY_VERIFY(scrim->isVisible());
        QTRY_VERIFY(shell->oracleView()->isVisible());  // over the window, its ask field in reach
        // The scrim shows above the conversation's slot, beside the orb.
        QVERIFY(shell->oracleView()->geometry().top() > 12);
        QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(scrim->width() - 20, 10));
        QTRY_VERIFY(!shell->oracleOpen());
        // The same tap must leave the window under the scrim open and shown.
        QCOMPARE(shell->controller().shown().size(), 1);
    }

    void deskFadesWithWindowsNotWithTheLauncher() {
        DesktopShell* shell = _d.openClassic(QSize(1280, 720));
        QVERIFY(shell);
        // deskTextTarget() is where the fade is heading and deskTextValue() where it stands now.
        // The launcher must leave the target at 1; a window sends it to 0 and the value follows.
        QCOMPARE(shell->deskTextTarget(), 1.0);
        shell->openLauncher();
        QTRY_VERIFY(shell->launcherWanted());
        QCOMPARE(shell->deskTextTarget(), 1.0);
        shell->closeLauncher();
        QTRY_VERIFY(!shell->launcherShown());
        shell->controller().open(appNamed(shell, "accounts"));
        QTRY_COMPARE(shell->deskTextTarget(), 0.0);
        QTRY_COMPARE(shell->deskTextValue(), 0.0);
        shell->controller().close(shell->controller().windows().first()->id);
        QTRY_COMPARE(shell->deskTextValue(), 1.0);
    }

    void conversationSlotRisesIn() {
        DesktopShell* shell = _d.openClassic(QSize(1280, 720));
        QVERIFY(shell);
        shell->askAnywhere();
        QWidget* view = shell->oracleView();
        // Rounded with toRect(), so the resting place is a whole pixel that view->y() can equal
        // exactly.
        const int rest = shell->plan().oracleRect.toRect().top();
        // Sampled from the start of the entrance (it rises from below) until it has come to rest,
        // however slowly a loaded machine runs it.
        int lowest = view->y();
        const auto sample = [&] { lowest = std::max(lowest, view->y()); };
        QVERIFY(QTest::qWaitFor(
            [&] {
                sample();
                return lowest > rest;
            },
            30'000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                sample();
                // The position alone does not prove the entrance is over; the graphics effect must
                // be gone as well.
                return !view->graphicsEffect() && view->y() == rest;
            },
            30'000));
        QVERIFY(view->isVisible());
        QVERIFY(lowest > rest);
        QCOMPARE(view->y(), rest);
        QTRY_VERIFY(!view->graphicsEffect());
        QCOMPARE(view->width(), 680);
    }

    void dorudodTurnsOnlyByItsRule() {
        // Desk design: still while the launcher is closed, turning while it moves or stands open.
        _d.begin();
        _d.prefs().setBool(DesktopShell::kTaughtKey, true);
        DesktopShell* shell = _d.open(QSize(1280, 720));
        QTRY_VERIFY(_d.chatOnly().on());
        QVERIFY(!shell->turn()->isRunning());
        shell->signs();  // leaves the conversation for the launcher
        QTRY_VERIFY(shell->launcherWanted());
        // Checked without waiting: the turn must already run when the launcher is wanted, while it
        // may still be moving in.
        QVERIFY(shell->turn()->isRunning());
        shell->closeLauncher();
        QTRY_VERIFY(!shell->launcherShown());
        QTRY_VERIFY(!shell->turn()->isRunning());
    }

    void hiddenWindowsStayBuiltAndMuted() {
        DesktopShell* shell = _d.openClassic(QSize(1280, 720));
        QVERIFY(shell);
        shell->controller().open(appNamed(shell, "accounts"));
        shell->controller().open(appNamed(shell, "settings"));
        QTRY_COMPARE(shell->controller().shown().size(), 2);
        const int id = shell->controller().windows().first()->id;
        WindowFrame* frame = shell->windowFrame(id);
        QWidget* host = shell->windowHost(id);
        QVERIFY(frame && host);
        QTRY_VERIFY(host->isVisible());
        // The key is the letter w and the window's id, so id 3 gives "w3".
        QCOMPARE(host->property("deskKey").toString(), QStringLiteral("w") + QString::number(id));
        shell->controller().minimize(id);
        QTRY_VERIFY(host->isHidden());
        // Same view, same page: nothing was made again.
        QCOMPARE(shell->windowFrame(id), frame);
        // Off screen the host is parked at the area's origin and keeps at least 320 x 280, so its
        // page still has room to be laid out.
        QCOMPARE(host->pos(), QPoint(0, 0));
        QVERIFY(host->width() >= 320 && host->height() >= 280);
        const QList<PacedAnimation*> clocks = host->findChildren<PacedAnimation*>();
        // Without this check, a host with no animations would pass the loop below having proved
        // nothing.
        QVERIFY(!clocks.isEmpty());
        for (PacedAnimation* clock : clocks) QVERIFY(clock->ticker().isMuted());
        shell->controller().focus(id);
        shell->controller().toggleFromBar(id);
        QTRY_VERIFY(host->isVisible());
        QCOMPARE(shell->windowFrame(id), frame);
    }

    void windowsGlideUnlessDragged() {
        DesktopShell* shell = _d.openClassic(QSize(1280, 720));
        QVERIFY(shell);
        ShellController& c = shell->controller();
        c.open(appNamed(shell, "accounts"));
        QTRY_COMPARE(c.shown().size(), 1);
        const int id = c.windows().first()->id;
        QWidget* host = shell->windowHost(id);
        QTRY_VERIFY(host->isVisible());
        // Worked out anew at each call, because the controller's rectangle changes with every
        // step. The window must be on screen, since rectOf() is dereferenced.
        const auto target = [&] { return WindowFrame::geometryFor(*c.rectOf(c.windows().first())); };
        QCOMPARE(host->geometry(), target());
        // A change of place glides over 320 ms.
        c.toggleMaximize(id);
        const QRect maximized = target();
        // The controller already holds the new rectangle while the widget has not reached it; a
        // window that jumped there would fail here.
        QVERIFY(host->geometry() != maximized);
        QTRY_COMPARE_WITH_TIMEOUT(host->geometry(), maximized, 2000);
        c.toggleMaximize(id);
        QTRY_COMPARE(host->geometry(), target());
        // While dragged the window follows at once.
        c.dragStarted(id);
        QVERIFY(c.dragging());
        c.moveBy(id, QPointF(40, 30));
        // QCOMPARE does not run the event loop, so the widget must have moved within moveBy()
        // itself. A glide would still be on its way.
        QCOMPARE(host->geometry(), target());
        c.moveBy(id, QPointF(-15, 10));
        QCOMPARE(host->geometry(), target());
        c.settled();
    }

    void coveredPastATenth() {
        DesktopShell* shell = _d.openClassic(QSize(1280, 720));
        QVERIFY(shell);
        ShellController& c = shell->controller();
        c.open(appNamed(shell, "accounts"));
        c.open(appNamed(shell, "settings"));
        QTRY_COMPARE(c.shown().size(), 2);
        // Stacking order runs from the bottom up, so the first is the lower window and the last
        // the upper one.
        const QList<ShellWindow*> stacked = c.stacked();
        ShellWindow* lower = stacked.first();
        ShellWindow* upper = stacked.last();
        // Lay the upper window right over the lower one.
        c.dragStarted(upper->id);
        // The step is the difference of the two centres. With the lower one at (300, 300) and the
        // upper at (900, 300) it is (-600, 0), which brings the centres together.
        c.moveBy(upper->id, c.rectOf(lower)->center() - c.rectOf(upper)->center());
        c.settled();
        QTRY_VERIFY(shell->windowFrame(lower->id)->covered());
        // Both windows overlap by the same area, so this shows that covering counts against the
        // lower one alone.
        QVERIFY(!shell->windowFrame(upper->id)->covered());
        QVERIFY(shell->windowFrame(upper->id)->focused());
    }
};

QUANDREL_TEST(TstDeskLayers);
#include "tst_desk_layers.moc"
