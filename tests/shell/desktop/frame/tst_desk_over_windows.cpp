// The demo desk with section windows under its layers: the signs shade the desk only while a
// window is shown; the conversation opened over windows covers them whole; two windows side by
// side keep their page's controls clear of the window buttons; a phone-wide desk shows one
// dorudod and the whole ask hint; and presses, Escape and resizes in any order while the signs
// fly and the conversation enters end in one settled state with no window closed unasked.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "demo_desk.h"
#include "l10n/app_localizations.h"
#include "l10n/desk_card_texts.h"
#include "platform/paced_animation.h"
#include "shell/desktop/desk/launcher_geometry.h"
#include "shell/desktop/frame/launcher.h"
#include "shell/desktop/frame/taskbar.h"
#include "shell/desktop/frame/window_frame.h"
#include "shell/words/section_presets.h"
#include "test_registry.h"
#include "widgets/kit/scenery/holo_dorudod.h"

using namespace quandrel;

namespace {

// The demo desk with its window active, so that keys and focus are real; the desk at rest.
bool openActive(test::DemoDesk& desk, QSize size) {
    desk.open(size);
    if (QTest::currentTestFailed()) return false;
    desk.root->activateWindow();
    return QTest::qWaitForWindowActive(desk.root.get()) && desk.comesToRest();
}

// A section window as the desk design opens one: from the signs.
bool openWindow(test::DemoDesk& desk, const char* id) {
    DesktopShell* shell = desk.shell;
    const std::optional<ShellApp> app = shellAppById(shell->allApps(), QString::fromLatin1(id));
    if (!app) return false;
    shell->signs();
    shell->openApp(*app);
    return desk.comesToRest();
}

void pressEscape(test::DemoDesk& desk) { QTest::keyClick(desk.root->windowHandle(), Qt::Key_Escape); }

// A rectangle of a widget in the root's coordinates.
QRect inRoot(const QWidget* w, const QWidget* root) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); }

// The dorudods in sight, each drawn by its own hologram: the desk's orbs, the signs' and the
// conversation's own marks; a card's small sign of a waiting answer left out.
int dorudodsInSight(const QWidget* root) {
    int n = 0;
    for (const HoloDorudod* d : root->findChildren<HoloDorudod*>())
        if (d->isVisible() && std::min(d->width(), d->height()) >= 36) ++n;
    return n;
}

}  // namespace

class TstDeskOverWindows final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        // The desk's motions run at a tenth of their length; the checks wait for them to end.
        PacedAnimation::setTimeScaleForTests(0.1);
    }
    void cleanupTestCase() { PacedAnimation::setTimeScaleForTests(1); }
    void cleanup() {
        PacedAnimation::setTimeScaleForTests(0.1);
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // With a window shown the catcher under the signs darkens the desk by 0xB3040609 at 0.66 of
    // the eased flight, and the pixel over the window shows it; with none it stays clear.
    void theSignsShadeOnlyOverAShownWindow_data() {
        QTest::addColumn<bool>("window");
        QTest::newRow("no window: clear") << false;
        QTest::newRow("a window shown: shaded") << true;
    }
    void theSignsShadeOnlyOverAShownWindow() {
        QFETCH(bool, window);
        test::DemoDesk desk(true);
        QVERIFY(openActive(desk, QSize(1600, 1000)));
        DesktopShell* shell = desk.shell;
        if (window) QVERIFY(openWindow(desk, "balances"));
        QCOMPARE(int(shell->controller().shown().size()), window ? 1 : 0);
        QWidget* area = shell->deskArea();
        // A corner of the desk no sign flies over, inside the window when one is shown.
        const QPoint probe = area->mapTo(desk.root.get(), QPoint(40, area->height() - 40));
        const QRgb before = desk.root->grab().toImage().pixel(probe);
        Launcher* launcher = shell->launcher();
        shell->openLauncher();
        // On the way out the shade follows the flight.
        QTRY_VERIFY(launcher->progress() > 0);
        if (launcher->moving()) {
            const qreal expected = window ? 0.66 * launcher_ease::out(launcher->progress()) : 0.0;
            QVERIFY(std::abs(launcher->catcherFill().alphaF() - expected) < 0.01);
        }
        QVERIFY(desk.comesToRest());
        QCOMPARE(launcher->progress(), 1.0);
        const QColor fill = launcher->catcherFill();
        const QImage open = desk.root->grab().toImage();
        if (!window) {
            QCOMPARE(fill.alpha(), 0);
            return;
        }
        QCOMPARE(fill.rgb() & 0xFFFFFF, QRgb(0x040609));
        QVERIFY(std::abs(fill.alphaF() - 0.66) < 0.01);
        // What the window showed there, seen through the shade.
        const QColor under = QColor::fromRgb(before);
        const QColor seen = QColor::fromRgb(open.pixel(probe));
        const auto blended = [](int over, int below) { return int(std::lround(0.66 * over + 0.34 * below)); };
        QVERIFY2(std::abs(seen.red() - blended(0x04, under.red())) <= 3 && std::abs(seen.green() - blended(0x06, under.green())) <= 3 &&
                     std::abs(seen.blue() - blended(0x09, under.blue())) <= 3,
                 qPrintable(seen.name() + QStringLiteral(" over ") + under.name()));
        // A window that a choice opens while the signs close does not darken as it comes.
        shell->closeLauncher();
        QVERIFY(desk.comesToRest());
        shell->controller().close(shell->controller().shown().first()->id);
        QVERIFY(desk.comesToRest());
        shell->openLauncher();
        QTRY_COMPARE(launcher->progress(), 1.0);
        QCOMPARE(launcher->catcherFill().alpha(), 0);
        shell->openApp(*shellAppById(shell->allApps(), QStringLiteral("skins")));
        QVERIFY(shell->launcher()->isClosing());
        QCOMPARE(launcher->catcherFill().alpha(), 0);
        QVERIFY(desk.comesToRest());
    }

    // The conversation opened over windows covers them: nothing of theirs (the skins board's
    // search field, its chips) stands in sight while it is up, and they come back where they
    // were when it goes.
    void theConversationCoversTheWindows_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1600 x 1000") << QSize(1600, 1000);
        QTest::newRow("420 x 1000") << QSize(420, 1000);
    }
    void theConversationCoversTheWindows() {
        QFETCH(QSize, size);
        test::DemoDesk desk(true);
        QVERIFY(openActive(desk, size));
        DesktopShell* shell = desk.shell;
        QVERIFY(openWindow(desk, "skins"));
        const ShellWindow* window = shell->controller().shown().value(0);
        QVERIFY(window);
        QWidget* host = shell->windowHost(window->id);
        auto* search = host->findChild<QLineEdit*>(QStringLiteral("skins-search"));
        QVERIFY(search && search->isVisible());
        const QRect place = host->geometry();
        shell->askAnywhere();
        QVERIFY(desk.comesToRest());
        QVERIFY(shell->oracleOverWindows());
        QWidget* talk = shell->findChild<QWidget*>(QStringLiteral("oracle-slot"));
        QVERIFY(talk && talk->isVisible());
        QVERIFY(!search->isVisible());
        for (QWidget* w : host->findChildren<QWidget*>()) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        // Still there, and still the window the user had.
        QCOMPARE(int(shell->controller().shown().size()), 1);
        pressEscape(desk);
        QVERIFY(desk.comesToRest());
        QVERIFY(!shell->oracleOpen());
        QVERIFY(search->isVisible());
        QCOMPARE(host->geometry(), place);
    }

    // Two windows side by side: no control of either page lies under its window's buttons.
    void sideBySideTheButtonsCoverNoControl() {
        test::DemoDesk desk(true);
        QVERIFY(openActive(desk, QSize(1600, 1000)));
        DesktopShell* shell = desk.shell;
        QVERIFY(openWindow(desk, "skins"));
        QVERIFY(openWindow(desk, "buying"));
        const QList<ShellWindow*> shown = shell->controller().shown();
        QCOMPARE(int(shown.size()), 2);
        // Side by side, each a half of the desk.
        const QRectF a = *shell->controller().rectOf(shown[0]), b = *shell->controller().rectOf(shown[1]);
        QVERIFY(a.right() <= b.left() + 1 || b.right() <= a.left() + 1);
        int controls = 0;
        for (const ShellWindow* window : shown) {
            WindowFrame* frame = shell->windowFrame(window->id);
            QVERIFY(frame && frame->buttons()->isVisible());
            QTRY_VERIFY(frame->body()->filled());
            QVERIFY(desk.comesToRest());
            const QRect buttons = inRoot(frame->buttons(), desk.root.get());
            for (const QWidget* w : frame->body()->findChildren<QWidget*>()) {
                if (!w->isVisible() || !(qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w))) continue;
                ++controls;
                QVERIFY2(!inRoot(w, desk.root.get()).intersects(buttons), qPrintable(window->app.id + QLatin1Char('/') + w->objectName()));
            }
        }
        QVERIFY(controls > 0);
        QVERIFY(shell->windowHost(shown[0]->id)->findChild<QWidget*>(QStringLiteral("skins-filters-button"))->isVisible() ||
                shell->windowHost(shown[1]->id)->findChild<QWidget*>(QStringLiteral("skins-filters-button"))->isVisible());
    }

    // A phone-wide desk shows one dorudod, with a window shown under the conversation or none,
    // and the ask field shows its whole hint, in Russian and English.
    void aPhoneDeskShowsOneDorudodAndTheWholeHint_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("window");
        for (const char* language : {"ru", "en"})
            for (bool window : {false, true})
                QTest::addRow("%s%s", language, window ? ", over a window" : "") << QString::fromLatin1(language) << window;
    }
    void aPhoneDeskShowsOneDorudodAndTheWholeHint() {
        QFETCH(QString, language);
        QFETCH(bool, window);
        test::DemoDesk desk(true);
        desk.f.scope->get<Preferences>().setString("locale", language);
        QVERIFY(openActive(desk, QSize(420, 1000)));
        DesktopShell* shell = desk.shell;
        if (window) {
            QVERIFY(openWindow(desk, "balances"));
            shell->askAnywhere();
            QVERIFY(desk.comesToRest());
            QVERIFY(shell->oracleOverWindows());
        }
        QVERIFY(shell->oracleOpen());
        QCOMPARE(dorudodsInSight(desk.root.get()), 1);
        auto* field = qobject_cast<QPlainTextEdit*>(shell->askFocus());
        QVERIFY(field && field->isVisible());
        QCOMPARE(field->placeholderText(), tx(desk_card_texts::hintAsk));
    }

    // Presses, Escape and resizes in any order while the signs fly and the conversation enters,
    // from a desk with one window shown: the desk comes to rest in one state, nothing half
    // open, and a window goes only when an Escape reached it (the way back to the dorudod).
    // "moving" waits for a step of whatever moves, so the next event lands on the way.
    void eventsDuringTheMotionsEndInOneState_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("signs");   // the signs stand open at the end
        QTest::addColumn<bool>("talk");    // the conversation is open at the end
        QTest::addColumn<int>("windows");  // windows left
        const auto row = [](const char* name, QStringList steps, bool signs, bool talk, int windows) {
            QTest::newRow(name) << steps << signs << talk << windows;
        };
        row("signs, Escape at once", {"signs", "escape"}, false, false, 1);
        row("signs, Escape on the way out", {"signs", "moving", "escape"}, false, false, 1);
        row("signs, Ctrl+K on the way out", {"signs", "moving", "ask"}, false, true, 1);
        row("signs, the empty desk tapped on the way out", {"signs", "moving", "catcher"}, false, false, 1);
        row("signs, Escape, signs again while closing", {"signs", "moving", "escape", "signs"}, true, false, 1);
        row("signs, narrower on the way, Escape, wider", {"signs", "narrow", "moving", "escape", "wide"}, false, false, 1);
        row("Ctrl+K, Escape while it enters", {"ask", "moving", "escape"}, false, false, 1);
        row("Ctrl+K, narrower and wider while it enters", {"ask", "narrow", "moving", "wide"}, false, true, 1);
        row("Ctrl+K, two Escapes: the second is the window's", {"ask", "escape", "escape"}, false, true, 0);
        row("the taskbar's dorudod twice", {"orb", "orb"}, false, false, 1);
        row("the taskbar's dorudod, signs, two Escapes", {"orb", "moving", "signs", "moving", "escape", "escape"}, false,
            true, 0);
        row("signs, wider, Ctrl+K, Escape", {"signs", "wide", "moving", "ask", "escape"}, false, false, 1);
    }
    void eventsDuringTheMotionsEndInOneState() {
        QFETCH(QStringList, steps);
        QFETCH(bool, signs);
        QFETCH(bool, talk);
        QFETCH(int, windows);
        test::DemoDesk desk(true);
        QVERIFY(openActive(desk, QSize(1600, 1000)));
        DesktopShell* shell = desk.shell;
        QVERIFY(openWindow(desk, "balances"));
        QCOMPARE(int(shell->controller().shown().size()), 1);
        // The motions at their own lengths, so an event can land while they run.
        PacedAnimation::setTimeScaleForTests(1);
        Launcher* launcher = shell->launcher();
        for (const QString& step : steps) {
            if (step == QLatin1String("signs")) {
                shell->signs();
            } else if (step == QLatin1String("ask")) {
                shell->askAnywhere();
            } else if (step == QLatin1String("escape")) {
                pressEscape(desk);
            } else if (step == QLatin1String("orb")) {
                QWidget* orb = shell->taskbarSlot()->orbButton();
                QVERIFY(orb->isVisible());
                QTest::mouseClick(desk.root->windowHandle(), Qt::LeftButton, {}, orb->mapTo(desk.root.get(), orb->rect().center()));
            } else if (step == QLatin1String("catcher")) {
                QTest::mouseClick(launcher, Qt::LeftButton, {}, QPoint(20, launcher->height() - 20));
            } else if (step == QLatin1String("narrow")) {
                desk.root->resize(420, 1000);
            } else if (step == QLatin1String("wide")) {
                desk.root->resize(1600, 1000);
            } else if (step == QLatin1String("moving")) {
                const qreal from = launcher->progress();
                QVERIFY(QTest::qWaitFor([&] { return launcher->progress() != from || !launcher->moving(); }, 5000));
                QCoreApplication::processEvents();
            } else {
                QFAIL(qPrintable(step));
            }
        }
        PacedAnimation::setTimeScaleForTests(0.1);
        QVERIFY(desk.comesToRest());
        // The signs: wholly open or gone.
        QCOMPARE(launcher->isWanted(), signs);
        QCOMPARE(shell->launcherShown(), signs);
        QVERIFY(!launcher->moving());
        QCOMPARE(launcher->progress(), signs ? 1.0 : 0.0);
        // The conversation: where the desk puts it, whole, or away.
        QCOMPARE(shell->oracleOpen(), talk);
        QWidget* view = shell->findChild<QWidget*>(QStringLiteral("oracle-slot"));
        QCOMPARE(view->isVisible(), talk);
        if (talk) {
            QVERIFY(!view->graphicsEffect());
            QCOMPARE(view->geometry(), shell->plan().oracleRect.toRect());
        }
        // The windows the user kept, in sight unless the conversation covers them.
        QCOMPARE(int(shell->controller().windows().size()), windows);
        QCOMPARE(int(shell->taskbarSlot()->taskButtons().size()), windows);
        for (const ShellWindow* window : shell->controller().shown())
            QCOMPARE(shell->windowHost(window->id)->isVisible(), !talk);
        QVERIFY(!shell->helpShown());
    }
};

QUANDREL_TEST(TstDeskOverWindows);
#include "tst_desk_over_windows.moc"
