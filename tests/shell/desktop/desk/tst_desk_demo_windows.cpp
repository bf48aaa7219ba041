// The demo desk with windows on it, as the app shows them: one, two and three section windows at
// four sizes, a drag with its drop preview, a resize preview, the split handle of a narrow desk,
// the taskbar's two menus, the shortcut help, economy mode, and the signs and the conversation
// over a window in Russian and English, in both chat designs, light and dark. The pictures land
// beside the bundle, in "desk-windows". Each picture also checks what it shows: windows inside
// the area and apart from each other, previews and menus inside the app.
#include <QMenu>
#include <QScrollArea>
#include <QtTest>

#include "gallery_support.h"
#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "shell/core/chat_design.h"
#include "shell/desktop/frame/demo_desk.h"
#include "shell/desktop/frame/launcher.h"
#include "l10n/app_localizations.h"
#include "shell/desktop/frame/shortcuts_help.h"
#include "shell/desktop/frame/split_handle.h"
#include "shell/desktop/frame/taskbar.h"
#include "shell/desktop/frame/window_frame.h"
#include "shell/desktop/frame/window_previews.h"
#include "shell/desktop/frame/economy_views.h"
#include "shell/words/section_presets.h"
#include "shell/core/shell_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

const QList<QSize> kSizes{QSize(1920, 1080), QSize(1280, 720), QSize(700, 900), QSize(420, 720)};
const char* const kSections[] = {"accounts", "balances", "skins"};

// A pointer drag in screen coordinates, sent to the widget first pressed; once that one is gone
// (a page that loads rebuilds its rows), to the widget under the pointer, as Qt delivers them.
class DeskDrag final {
public:
    DeskDrag(QWidget* target, QPointF local)
        : _target(target), _window(target->window()), _origin(target->mapToGlobal(local)) {
        send(QEvent::MouseButtonPress, _origin, Qt::LeftButton);
    }
    void to(QPointF by) { send(QEvent::MouseMove, _origin + by, Qt::LeftButton); }
    void release(QPointF by) { send(QEvent::MouseButtonRelease, _origin + by, Qt::NoButton); }

private:
    void send(QEvent::Type type, QPointF global, Qt::MouseButtons buttons) {
        QWidget* to = _target;
        if (!to) to = _window->childAt(_window->mapFromGlobal(global.toPoint()));
        if (!to) to = _window;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, to->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    }
    QPointer<QWidget> _target;
    QPointer<QWidget> _window;
    QPointF _origin;
};

QString rectText(const QRectF& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The desk's windows on screen, in stacking order, with their rectangles in desk coordinates.
QList<QPair<ShellWindow*, QRectF>> onScreen(DesktopShell* shell) {
    QList<QPair<ShellWindow*, QRectF>> out;
    for (ShellWindow* w : shell->controller().stacked())
        if (const std::optional<QRectF> r = shell->controller().rectOf(w)) out.append({w, *r});
    return out;
}

QMenu* visibleMenu(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->objectName() == QLatin1String(name) && m->isVisible()) return m;
    return nullptr;
}

// The app as the user sees it: the root, and over it the pop-up menu where it stands.
QImage withMenu(QWidget* root, QMenu* menu) {
    QImage picture = root->grab().toImage();
    if (!menu) return picture;
    QPainter p(&picture);
    p.drawImage(menu->geometry().topLeft() - root->mapToGlobal(QPoint(0, 0)), menu->grab().toImage());
    return picture;
}

}  // namespace

class TstDeskDemoWindows final : public QObject {
    Q_OBJECT

    // The demo desk in a design and a look, taught, at 1280 x 720.
    struct Desk {
        test::DemoDesk demo{true};
        QString design, look;
        bool classic = false;
        Desk(bool classicDesign, bool dark) : classic(classicDesign) {
            ChatDesign::setForTests(classic ? std::optional(ChatDesign::current) : std::nullopt);
            demo.f.scope->get<ThemeModeHolder>().set(dark ? ThemeMode::dark : ThemeMode::light);
            design = QLatin1String(classic ? "classic" : "desk");
            look = QLatin1String(dark ? "dark" : "light");
        }
        DesktopShell* shell() const { return demo.shell; }
        QuandrelApp& root() const { return *demo.root; }
        QString file(const QString& what) const {
            return test::galleryDir("desk-windows") + QStringLiteral("/%1-%2-%3.png").arg(design, look, what);
        }
        // A section window as the design opens one: the classic desk from the conversation's
        // section list; the desk design from the signs, the only way it opens windows.
        void openWindow(const char* id) const {
            const std::optional<ShellApp> app = shellAppById(shell()->allApps(), QString::fromLatin1(id));
            QVERIFY2(app, id);
            if (classic) {
                shell()->openSection(shell()->allApps(), app->id);
            } else {
                shell()->signs();
                shell()->openApp(*app);
            }
        }
        void resize(QSize size) const {
            root().resize(size);
            QTRY_COMPARE(root().size(), size);
            QVERIFY(demo.comesToRest());
        }
    };

    // Windows on screen lie inside the desk area, do not overlap one another, and each shows a
    // filled page that draws something.
    static void checkWindows(const Desk& d, int expectShown, const QImage& picture) {
        DesktopShell* shell = d.shell();
        const QRectF area(shell->deskArea()->rect());
        const auto shown = onScreen(shell);
        QCOMPARE(int(shown.size()), expectShown);
        const QPoint deskInRoot = shell->deskArea()->mapTo(&d.root(), QPoint(0, 0));
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const auto& [window, rect] = shown[i];
            QVERIFY2(area.contains(rect), qPrintable(window->app.id + rectText(rect) + QStringLiteral(" outside ") + rectText(area)));
            QWidget* host = shell->windowHost(window->id);
            QVERIFY(host && host->isVisible());
            QCOMPARE(host->geometry(), WindowFrame::geometryFor(rect));
            QVERIFY(shell->windowFrame(window->id)->body()->filled());
            for (qsizetype j = i + 1; j < shown.size(); ++j) {
                const QRectF cut = rect.intersected(shown[j].second);
                QVERIFY2(cut.width() <= 0 || cut.height() <= 0,
                         qPrintable(window->app.id + QStringLiteral(" overlaps ") + shown[j].first->app.id));
            }
            QVERIFY2(test::hasContent(picture.copy(rect.toRect().translated(deskInRoot))), qPrintable(window->app.id));
        }
    }

    // The taskbar shows one button per window, fits the app and stands below the desk.
    static void checkTaskbar(const Desk& d, int windows) {
        Taskbar* bar = d.shell()->taskbarSlot();
        QVERIFY(bar->isVisible());
        QCOMPARE(int(bar->taskButtons().size()), windows);
        const QRect inRoot(bar->mapTo(&d.root(), QPoint(0, 0)), bar->size());
        QVERIFY(d.root().rect().contains(inRoot));
        QCOMPARE(inRoot.bottom(), d.root().rect().bottom());
        // The button of the window in front stands in sight in the sideways list.
        for (TaskButton* b : bar->taskButtons()) {
            if (!b->isActive()) continue;
            auto* tasks = bar->findChild<QScrollArea*>(QStringLiteral("dock-tasks"));
            QVERIFY(tasks);
            // The list brings the button into view once it has laid out: waited for, not assumed.
            const auto inView = [b, tasks] { return QRect(b->mapTo(tasks->viewport(), QPoint(0, 0)), b->size()); };
            QTRY_VERIFY2(tasks->viewport()->rect().contains(inView()), qPrintable(b->titleText() + rectText(inView())));
        }
        // Nothing of the bar is pushed past its right end.
        const QRect account(bar->accountButton()->mapTo(bar, QPoint(0, 0)), bar->accountButton()->size());
        QVERIFY2(bar->rect().contains(account), qPrintable(rectText(account)));
    }

    // A menu stands inside the app window and draws something.
    static void checkMenu(const Desk& d, QMenu* menu) {
        QVERIFY(menu);
        const QRect app(d.root().mapToGlobal(QPoint(0, 0)), d.root().size());
        QVERIFY2(app.contains(menu->geometry()),
                 qPrintable(menu->objectName() + rectText(menu->geometry()) + QStringLiteral(" outside ") + rectText(app)));
        QVERIFY(test::hasContent(menu->grab().toImage()));
    }

    static void closeMenus() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(w) && w->isVisible()) w->close();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        // The desk's motions run at a tenth of their length; the checks wait for them to end.
        PacedAnimation::setTimeScaleForTests(0.1);
    }
    void cleanupTestCase() { PacedAnimation::setTimeScaleForTests(1); }
    void cleanup() {
        closeMenus();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        ChatDesign::setForTests(std::nullopt);
        ShellPerf::resetForTests();
    }

    void looks_data() {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("dark");
        for (bool classic : {true, false})
            for (bool dark : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(classic ? "classic" : "desk"),
                                                                     QLatin1String(dark ? "dark" : "light"))))
                    << classic << dark;
    }

    // One, two and three windows at each size.
    void windowsAtSizes_data() { looks_data(); }
    void windowsAtSizes() {
        QFETCH(bool, classic);
        QFETCH(bool, dark);
        Desk d(classic, dark);
        d.demo.open();
        if (QTest::currentTestFailed()) return;
        for (int count = 1; count <= 3; ++count) {
            d.openWindow(kSections[count - 1]);
            if (QTest::currentTestFailed()) return;
            for (const QSize size : kSizes) {
                d.resize(size);
                const QImage picture = d.root().grab().toImage();
                QVERIFY(test::hasContent(picture));
                QVERIFY(test::savePng(picture, d.file(QStringLiteral("%1w-%2").arg(count).arg(size.width()))));
                // A narrow desk shows the two front-most windows as panes.
                const bool narrow = d.shell()->controller().compact();
                checkWindows(d, narrow ? std::min(count, 2) : count, picture);
                if (QTest::currentTestFailed()) return;
                checkTaskbar(d, count);
                if (QTest::currentTestFailed()) return;
                // With windows up neither the desk's orb nor its texts stay in sight.
                QVERIFY(!d.shell()->deskOrb()->isVisibleTo(d.shell()->deskArea()) || !d.shell()->plan().orbShown);
            }
        }
    }

    // Dragging a tiled window's top over another's slot shows where it would drop; releasing
    // swaps the two.
    void dropPreview_data() { looks_data(); }
    void dropPreview() {
        QFETCH(bool, classic);
        QFETCH(bool, dark);
        Desk d(classic, dark);
        d.demo.open();
        if (QTest::currentTestFailed()) return;
        for (const char* id : kSections) d.openWindow(id);
        d.resize(QSize(1280, 720));
        ShellController& c = d.shell()->controller();
        QVERIFY(c.arranged());
        ShellWindow* first = c._bySlot().first();
        ShellWindow* last = c._bySlot().last();
        WindowFrame* frame = d.shell()->windowFrame(first->id);
        QVERIFY(frame->strip()->isVisible());
        // The strip lets presses through to the page under it; the pan is watched on the way.
        const QPoint grip = frame->strip()->geometry().center();
        QWidget* under = frame->childAt(grip);
        QVERIFY(under && frame->body()->isAncestorOf(under));
        const QPointF from = d.shell()->deskArea()->mapFromGlobal(frame->mapToGlobal(QPointF(grip)));
        const QPointF by = c.rectOf(last)->center() - from;
        const QImage before = d.root().grab().toImage();
        DeskDrag drag(under, under->mapFrom(frame, grip));
        drag.to(by / 2);
        drag.to(by);
        QVERIFY(c.dragging());
        QVERIFY(c.dropPreview());
        QCOMPARE(*c.dropPreview(), *c.rectOf(last));
        QVERIFY(d.demo.comesToRest());
        auto* layer = d.shell()->deskArea()->findChild<DropPreviewLayer*>();
        QVERIFY(layer && layer->isVisible() && layer->showing());
        QVERIFY(QRectF(d.shell()->deskArea()->rect()).contains(layer->shape()));
        const QImage picture = d.root().grab().toImage();
        QVERIFY(test::savePng(picture, d.file(QStringLiteral("drag-drop"))));
        // The preview is drawn: the slot is lit with the preview's cyan above the window being
        // dragged, which hangs from the pointer in the slot's middle and shows its own page there.
        const QPoint probe = QPoint(int(layer->shape().center().x()), int(layer->shape().top()) + 60) +
                             d.shell()->deskArea()->mapTo(&d.root(), QPoint(0, 0));
        const QColor lit = picture.pixelColor(probe), unlit = before.pixelColor(probe);
        const auto cyanness = [](const QColor& c) { return c.green() + c.blue() - 2 * c.red(); };
        QVERIFY2(cyanness(lit) > cyanness(unlit) + 16, qPrintable(lit.name() + unlit.name()));
        drag.release(by);
        QTRY_VERIFY(!c.dragging());
        QVERIFY(!c.dropPreview());
        QCOMPARE(c._bySlot().last(), first);
        QVERIFY(!layer->isVisible());
    }

    // Pulling a window's bottom-right corner shows the rectangle a resize would commit.
    void resizePreview_data() { looks_data(); }
    void resizePreview() {
        QFETCH(bool, classic);
        QFETCH(bool, dark);
        Desk d(classic, dark);
        d.demo.open();
        if (QTest::currentTestFailed()) return;
        d.openWindow("accounts");
        d.resize(QSize(1280, 720));
        ShellController& c = d.shell()->controller();
        ShellWindow* w = c.windows().first();
        WindowFrame* frame = d.shell()->windowFrame(w->id);
        SizeGrip* corner = nullptr;
        for (SizeGrip* g : frame->grips())
            if (g->dx() == 1 && g->dy() == 1) corner = g;
        QVERIFY(corner && corner->isVisible());
        DeskDrag drag(corner, corner->rect().center());
        drag.to({-120, -80});
        drag.to({-260, -160});
        QVERIFY(c.resizePreview());
        const QRectF preview = *c.resizePreview();
        QVERIFY2(QRectF(d.shell()->deskArea()->rect()).contains(preview), qPrintable(rectText(preview)));
        QVERIFY(preview.width() < c.rectOf(w)->width());
        auto* layer = d.shell()->deskArea()->findChild<ResizePreviewLayer*>();
        QVERIFY(layer && layer->isVisible() && layer->showing());
        QVERIFY(test::savePng(d.root().grab().toImage(), d.file(QStringLiteral("resize"))));
        drag.release({-260, -160});
        QTRY_VERIFY(!c.resizePreview());
        QCOMPARE(w->rect, preview);
        // Showing nothing, the layer over the whole desk goes: standing there it would make Qt
        // lay every layer under the dorudod again with each of its steps.
        QVERIFY(!layer->isVisible());
    }

    // On a 700 x 900 app two windows share the area as panes with the handle between them.
    void splitHandle_data() { looks_data(); }
    void splitHandle() {
        QFETCH(bool, classic);
        QFETCH(bool, dark);
        Desk d(classic, dark);
        d.demo.open();
        if (QTest::currentTestFailed()) return;
        d.openWindow("accounts");
        d.openWindow("balances");
        d.resize(QSize(700, 900));
        ShellController& c = d.shell()->controller();
        QVERIFY(c.compact());
        QCOMPARE(c.shown().size(), 2);
        auto* handle = d.shell()->deskArea()->findChild<SplitHandle*>();
        QVERIFY(handle && handle->isVisible());
        const QRect area = d.shell()->deskArea()->rect();
        QVERIFY2(area.contains(handle->geometry()), qPrintable(rectText(handle->geometry())));
        // The pill sits on the 6 px gap between the panes.
        const QRectF upper = *c.rectOf(c.shown().first());
        const QRectF lower = *c.rectOf(c.shown().last());
        const QRectF pill = handle->pillRect().translated(handle->pos());
        QVERIFY(pill.center().y() > std::min(upper.bottom(), lower.bottom()));
        QVERIFY(pill.center().y() < std::max(upper.top(), lower.top()));
        // Handle stands above both panes.
        QList<QWidget*> kids;
        for (QObject* o : d.shell()->deskArea()->children())
            if (auto* w = qobject_cast<QWidget*>(o)) kids.append(w);
        QVERIFY(kids.indexOf(handle) > kids.indexOf(d.shell()->windowHost(c.shown().last()->id)));
        const QImage picture = d.root().grab().toImage();
        QVERIFY(test::savePng(picture, d.file(QStringLiteral("split-700"))));
        checkWindows(d, 2, picture);
    }

    // The taskbar's menus: a window's place menu at its button and the layout menu, inside the
    // app window. The app stands away from the edges of the test screen (800 x 800), so a menu
    // that leaves the window is not pulled back in by the screen's bounds.
    void taskbarMenus_data() { looks_data(); }
    void taskbarMenus() {
        QFETCH(bool, classic);
        QFETCH(bool, dark);
        Desk d(classic, dark);
        d.demo.open(QSize(760, 740));
        if (QTest::currentTestFailed()) return;
        d.root().move(20, 20);
        for (const char* id : kSections) d.openWindow(id);
        d.resize(QSize(760, 740));
        QVERIFY(!d.shell()->controller().compact());
        Taskbar* bar = d.shell()->taskbarSlot();
        QVERIFY(bar->isVisible());
        const QList<TaskButton*> buttons = bar->taskButtons();
        QCOMPARE(buttons.size(), 3);
        // The last button's menu, right-clicked near its right end.
        TaskButton* last = buttons.last();
        QVERIFY(last->hasMenu());
        QTest::mouseClick(last, Qt::RightButton, {}, QPoint(last->width() - 6, last->height() / 2));
        QTRY_VERIFY(visibleMenu("dock-place-menu"));
        QMenu* place = visibleMenu("dock-place-menu");
        checkMenu(d, place);
        QVERIFY(test::savePng(withMenu(&d.root(), place), d.file(QStringLiteral("place-menu"))));
        closeMenus();

        QWidget* layoutButton = bar->layoutButton();
        QVERIFY(layoutButton->isVisible());
        QTest::mouseClick(layoutButton, Qt::LeftButton, {}, layoutButton->rect().center());
        QTRY_VERIFY(visibleMenu("dock-layout-menu"));
        QMenu* layouts = visibleMenu("dock-layout-menu");
        checkMenu(d, layouts);
        QVERIFY(test::savePng(withMenu(&d.root(), layouts), d.file(QStringLiteral("layout-menu"))));
        closeMenus();
    }

    // The layers over a shown window at 1600 x 1000 and 420 x 1000, in Russian and English:
    // the signs with the desk shaded behind them, and the conversation over the window, which
    // it covers; and two windows side by side at 1600. The checks: the signs' catcher shades,
    // the conversation stands where the desk puts it and the window is out of sight under it.
    void layersOverAWindow_data() {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        for (bool classic : {true, false})
            for (bool dark : {true, false})
                for (const char* language : {"ru", "en"})
                    QTest::addRow("%s-%s-%s", classic ? "classic" : "desk", dark ? "dark" : "light", language)
                        << classic << dark << QString::fromLatin1(language);
    }
    void layersOverAWindow() {
        QFETCH(bool, classic);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        Desk d(classic, dark);
        d.demo.f.scope->get<Preferences>().setString("locale", language);
        d.demo.open(QSize(1600, 1000));
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = d.shell();
        d.openWindow("skins");
        if (QTest::currentTestFailed()) return;
        for (const QSize size : {QSize(1600, 1000), QSize(420, 1000)}) {
            d.resize(size);
            const QString at = QStringLiteral("%1-%2").arg(language).arg(size.width());
            shell->openLauncher();
            QVERIFY(d.demo.comesToRest());
            QVERIFY(shell->launcher()->catcherFill().alpha() > 0);
            QImage picture = d.root().grab().toImage();
            QVERIFY(test::hasContent(picture));
            QVERIFY(test::savePng(picture, d.file(QStringLiteral("over-signs-") + at)));
            shell->closeLauncher();
            QVERIFY(d.demo.comesToRest());
            shell->askAnywhere();
            QVERIFY(d.demo.comesToRest());
            QWidget* talk = shell->findChild<QWidget*>(QStringLiteral("oracle-slot"));
            QVERIFY(talk && talk->isVisible());
            QCOMPARE(talk->geometry(), shell->plan().oracleRect.toRect());
            if (!classic) {
                for (const ShellWindow* w : shell->controller().shown()) QVERIFY(!shell->windowHost(w->id)->isVisible());
            }
            picture = d.root().grab().toImage();
            QVERIFY(test::hasContent(picture));
            QVERIFY(test::savePng(picture, d.file(QStringLiteral("over-talk-") + at)));
            shell->closeOracle();
            QVERIFY(d.demo.comesToRest());
        }
        d.resize(QSize(1600, 1000));
        d.openWindow("buying");
        if (QTest::currentTestFailed()) return;
        QVERIFY(d.demo.comesToRest());
        const QImage picture = d.root().grab().toImage();
        checkWindows(d, 2, picture);
        QVERIFY(test::savePng(picture, d.file(QStringLiteral("side-by-side-") + language)));
    }


    // The shortcut help over the desk with windows, at every size: the panel inside the area,
    // 16 from its edges at least.
    void shortcutHelp_data() { looks_data(); }
    void shortcutHelp() {
        QFETCH(bool, classic);
        QFETCH(bool, dark);
        Desk d(classic, dark);
        d.demo.open();
        if (QTest::currentTestFailed()) return;
        d.openWindow("accounts");
        d.shell()->showHelp();
        for (const QSize size : kSizes) {
            d.resize(size);
            auto* help = d.shell()->deskArea()->findChild<ShortcutsHelp*>();
            QVERIFY(help && help->isVisible());
            QCOMPARE(help->geometry(), d.shell()->deskArea()->rect());
            const QRect panel = help->panel()->geometry();
            QVERIFY2(help->rect().adjusted(16, 16, -16, -16).contains(panel), qPrintable(rectText(panel)));
            QVERIFY(panel.width() <= ShortcutsHelp::maxPanelWidth(help->width()));
            QCOMPARE(help->capsAbove(), help->width() < ShortcutsHelp::kNarrow);
            const QImage picture = d.root().grab().toImage();
            QVERIFY(test::hasContent(picture.copy(QRect(help->panel()->mapTo(&d.root(), QPoint(0, 0)), panel.size()))));
            QVERIFY(test::savePng(picture, d.file(QStringLiteral("help-%1").arg(size.width()))));
        }
        d.shell()->hideHelp();
    }

    // Economy mode: the still wall instead of the painted one, with and without a window; and,
    // apart, the offer above the taskbar while the device strains.
    void economy_data() { looks_data(); }
    void economy() {
        QFETCH(bool, classic);
        QFETCH(bool, dark);
        Desk d(classic, dark);
        d.demo.open();
        if (QTest::currentTestFailed()) return;
        ShellPerf::setEconomy(true);
        for (const QSize size : {QSize(1280, 720), QSize(420, 720)}) {
            d.resize(size);
            auto* wall = d.shell()->deskArea()->findChild<EconomyWall*>();
            QVERIFY(wall && wall->isVisible());
            QCOMPARE(wall->geometry(), d.shell()->deskArea()->rect());
            const QImage picture = d.root().grab().toImage();
            QVERIFY(test::hasContent(picture));
            QVERIFY(test::savePng(picture, d.file(QStringLiteral("economy-%1").arg(size.width()))));
        }
        d.openWindow("accounts");
        d.resize(QSize(1280, 720));
        QVERIFY(test::savePng(d.root().grab().toImage(), d.file(QStringLiteral("economy-window"))));
        ShellPerf::setEconomy(false);

        // The offer: the device stays strained at the top for the (short) window.
        ShellPerf::setOfferWindowMsForTests(20);
        ShellPerf::setLevel(2);
        for (int i = 0; i < 6; ++i) ShellPerf::_judge(QList<double>(6, 90.0));
        QTRY_VERIFY(ShellPerf::suggestEconomy());
        for (const QSize size : {QSize(1280, 720), QSize(420, 720)}) {
            d.resize(size);
            auto* offer = d.root().findChild<EconomyOffer*>();
            QVERIFY(offer && offer->isVisible());
            const QRect inRoot(offer->mapTo(&d.root(), QPoint(0, 0)), offer->size());
            QVERIFY2(d.root().rect().contains(inRoot), qPrintable(rectText(inRoot)));
            // Above the taskbar, below the desk area.
            Taskbar* bar = d.shell()->taskbarSlot();
            QVERIFY(!bar->isVisible() || inRoot.bottom() < bar->mapTo(&d.root(), QPoint(0, 0)).y());
            const QImage picture = d.root().grab().toImage();
            QVERIFY(test::hasContent(picture.copy(inRoot)));
            QVERIFY(test::savePng(picture, d.file(QStringLiteral("economy-offer-%1").arg(size.width()))));
        }
    }
};

QUANDREL_TEST(TstDeskDemoWindows);
#include "tst_desk_demo_windows.moc"
