// A change of look with windows open on the demo desk: every open window takes the new look at
// once (its page's palette, its title and its glass), and nothing under a window shows through it.
#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

#include "l10n/desk_texts.h"
#include "l10n/chat_desk_texts.h"
#include "shell/chat/current/back_to_dorudod.h"
#include "shell/core/shell_controller.h"
#include "shell/core/shell_app.h"
#include "shell/desktop/frame/demo_desk.h"
#include "shell/desktop/frame/window_frame.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/outdoor_mode.h"
#include "widgets/blocker_gate.h"
#include "widgets/kit/app_bar.h"

using namespace quandrel;

namespace {

const char* const kLookSections[] = {"accounts", "balances"};

// A section window as the desk design opens one: from the signs.
void openLookWindow(DesktopShell* shell, const char* id) {
    const std::optional<ShellApp> app = shellAppById(shell->allApps(), QString::fromLatin1(id));
    QVERIFY2(app, id);
    shell->signs();
    shell->openApp(*app);
}

QList<WindowFrame*> openFrames(DesktopShell* shell) {
    QList<WindowFrame*> out;
    for (ShellWindow* w : shell->controller().stacked())
        if (WindowFrame* f = shell->windowFrame(w->id)) out.append(f);
    return out;
}

// What a window shows of its look, read from its page: the page's text colour, its title's, and
// the glass under them.
struct WindowLook {
    QColor text, title, glass;
};

WindowLook lookOf(WindowFrame* frame) {
    WindowLook look;
    QWidget* host = frame->body()->host();
    look.text = host->palette().color(QPalette::WindowText);
    if (auto* bar = host->findChild<AppBar*>())
        for (QLabel* l : bar->findChildren<QLabel*>())
            if (l->text() == bar->titleText()) look.title = l->palette().color(QPalette::WindowText);
    const QImage shot = frame->body()->grab().toImage();
    // The bottom edge of the body, between its rounded corners: the glass alone (pages leave
    // their last rows blank).
    look.glass = shot.pixelColor(shot.width() / 2, shot.height() - 2);
    return look;
}

// The texts of a window that do not read on its glass: each shown label's colour against the
// glass, as it lies over it.
QStringList unreadLabels(WindowFrame* frame, const QColor& glass) {
    QStringList out;
    for (QLabel* l : frame->body()->host()->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(frame) || l->text().trimmed().isEmpty() || !l->pixmap().isNull()) continue;
        const QColor ink = l->palette().color(QPalette::WindowText);
        const double ratio = AppColors::contrast(over(ink, glass), glass);
        if (ratio < kLargeContrast) out << QStringLiteral("«%1» %2 (%3:1)").arg(l->text().left(40), ink.name()).arg(ratio, 0, 'f', 2);
    }
    return out;
}

// The desk's own bars as they are seen, each read at a spot of its ground that no text or mark
// covers: the demo bar's and the health banner's left ends, the taskbar under the orb and along
// its empty middle. An invalid colour: the bar is not shown.
struct BarLook {
    QColor demoBar, banner, taskbarOrb, taskbarMiddle;
    QColor bannerTitle;
};

QColor seenAt(const QImage& shot, const QWidget* root, const QWidget* w, QPoint at) {
    if (!w || !w->isVisibleTo(root)) return {};
    const QPoint p = w->mapTo(root, at);
    return shot.pixelColor(p);
}

BarLook barsOf(test::DemoDesk& desk) {
    QWidget* root = desk.root.get();
    const QImage shot = root->grab().toImage();
    const auto* bar = root->findChild<QWidget*>(QStringLiteral("demo-bar"));
    const auto* banner = root->findChild<BlockerBanner*>();
    auto* taskbar = root->findChild<QWidget*>(QStringLiteral("taskbar-slot"));
    BarLook look;
    look.demoBar = seenAt(shot, root, bar, QPoint(3, 3));
    look.banner = seenAt(shot, root, banner, QPoint(3, 3));
    if (banner) look.bannerTitle = banner->title()->palette().color(QPalette::WindowText);
    if (taskbar) {
        look.taskbarOrb = seenAt(shot, root, taskbar, QPoint(2, taskbar->height() - 3));
        look.taskbarMiddle = seenAt(shot, root, taskbar, QPoint(taskbar->width() / 2, 4));
    }
    return look;
}

// Alike to the eye: a channel apart at most (a gradient's rounding).
bool alike(const QColor& a, const QColor& b) {
    if (a.isValid() != b.isValid()) return false;
    return !a.isValid() || (std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
                            std::abs(a.blue() - b.blue()) <= 2);
}

QString named(const QColor& c) { return c.isValid() ? c.name() : QStringLiteral("none"); }

// The change of look has faded in: the picture of the old look laid over the window is gone.
bool lookFadedIn(const QWidget* root) {
    for (const QLabel* l : root->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (!l->pixmap().isNull() && l->geometry() == root->rect()) return false;
    return true;
}

// Switches the desk's look to the other one (or, twice, away and back within one turn) and
// waits for the switch to have faded in and the desk to rest.
void switchLook(test::DemoDesk& desk, bool fromDark, bool toDark, bool twice) {
    auto& mode = desk.f.scope->get<ThemeModeHolder>();
    if (twice) mode.set(fromDark ? ThemeMode::light : ThemeMode::dark);
    mode.set(toDark ? ThemeMode::dark : ThemeMode::light);
    QTRY_COMPARE(&AppTheme::current(), toDark ? &AppTheme::dark() : &AppTheme::light());
    QTRY_VERIFY(lookFadedIn(desk.root.get()));
    QVERIFY(desk.comesToRest());
}

// The desk in a look, with the given windows open and at rest.
void openDeskIn(test::DemoDesk& desk, bool dark, QSize size, const QStringList& sections) {
    desk.f.scope->get<ThemeModeHolder>().set(dark ? ThemeMode::dark : ThemeMode::light);
    desk.open(size);
    if (QTest::currentTestFailed()) return;
    BlockerBanner* banner = nullptr;
    QTRY_VERIFY((banner = desk.root->findChild<BlockerBanner*>()) && banner->isVisible());
    for (const QString& id : sections) openLookWindow(desk.shell, id.toLatin1().constData());
    QTRY_COMPARE(openFrames(desk.shell).size(), int(sections.size()));
    for (WindowFrame* f : openFrames(desk.shell)) QTRY_VERIFY(f->body()->filled());
    QVERIFY(desk.comesToRest());
}

// The labels of a window that do not read on the ground they stand on, as it is seen.
QStringList unreadOnTheirGround(WindowFrame* frame) {
    QStringList out;
    const QImage shot = frame->grab().toImage();
    for (QLabel* l : frame->body()->host()->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(frame) || l->text().trimmed().isEmpty() || !l->pixmap().isNull()) continue;
        // Read where the label is seen: a row scrolled out of its view shows nothing.
        const QRect seen = l->visibleRegion().boundingRect();
        if (seen.isEmpty()) continue;
        const QPoint at = l->mapTo(frame, seen.topLeft());
        if (!frame->windowRect().contains(at)) continue;
        const QColor ground = shot.pixelColor(at);
        const QColor ink = over(l->palette().color(QPalette::WindowText), ground);
        const bool large = l->font().pixelSize() >= 18 || (l->font().pixelSize() >= 14 && l->font().bold());
        const double ratio = AppColors::contrast(ink, ground);
        if (ratio < (large ? kLargeContrast : kBodyContrast))
            out << QStringLiteral("«%1» %2 on %3 (%4:1)").arg(l->text().left(40), ink.name(), ground.name()).arg(ratio, 0, 'f', 2);
    }
    return out;
}

}  // namespace

class TstDeskLookSwitch final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void openWindowsTakeTheNewLook_data() {
        QTest::addColumn<bool>("fromDark");
        QTest::addColumn<bool>("toDark");
        QTest::addColumn<bool>("toOutdoor");
        QTest::newRow("dark to light") << true << false << false;
        QTest::newRow("light to dark") << false << true << false;
        QTest::newRow("dark to outdoor") << true << true << true;
        QTest::newRow("light to light outdoor") << false << false << true;
    }
    void openWindowsTakeTheNewLook() {
        QFETCH(bool, fromDark);
        QFETCH(bool, toDark);
        QFETCH(bool, toOutdoor);
        test::DemoDesk desk(true);
        desk.f.scope->get<ThemeModeHolder>().set(fromDark ? ThemeMode::dark : ThemeMode::light);
        desk.open(QSize(1600, 1000));
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        for (const char* id : kLookSections) openLookWindow(shell, id);
        QTRY_COMPARE(openFrames(shell).size(), 2);
        for (WindowFrame* f : openFrames(shell)) QTRY_VERIFY(f->body()->filled());
        QVERIFY(desk.comesToRest());

        desk.f.scope->get<ThemeModeHolder>().set(toDark ? ThemeMode::dark : ThemeMode::light);
        desk.f.scope->get<OutdoorMode>().set(toOutdoor);
        QTRY_COMPARE(&AppTheme::current(), toDark ? &AppTheme::dark() : &AppTheme::light());
        QCoreApplication::processEvents();
        const AppTheme& t = AppTheme::current();
        const QColor glass = WindowBody::glassColor();
        QCOMPARE(glass.alpha(), 255);
        for (WindowFrame* f : openFrames(shell)) {
            const WindowLook look = lookOf(f);
            const QString name = f->window()->app.id;
            QVERIFY2(look.text == t.role(t.onSurface), qPrintable(name + QStringLiteral(": text ") + look.text.name()));
            QVERIFY2(look.title.isValid(), qPrintable(name));
            QVERIFY2(AppColors::contrast(over(look.title, glass), glass) >= kBodyContrast,
                     qPrintable(name + QStringLiteral(": title ") + look.title.name() + QStringLiteral(" on ") + glass.name()));
            QVERIFY2(look.glass.rgba() == glass.rgba(), qPrintable(name + QStringLiteral(": glass ") + look.glass.name(QColor::HexArgb) +
                                                     QStringLiteral(", not ") + glass.name(QColor::HexArgb)));
        }
        desk.f.scope->get<OutdoorMode>().set(false);
    }

    // Windows opened in one look and read after a switch, or two switches within one frame: no
    // text keeps the colour of a look that is gone.
    void windowTextsFollowTheLook_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("fromDark");
        QTest::addColumn<bool>("twice");
        for (const char* section : {"settings"}) {
            QTest::addRow("%s, dark to light", section) << QString::fromLatin1(section) << true << false;
            QTest::addRow("%s, light to dark", section) << QString::fromLatin1(section) << false << false;
            QTest::addRow("%s, light to dark to light in a frame", section) << QString::fromLatin1(section) << false << true;
        }
    }
    void windowTextsFollowTheLook() {
        QFETCH(QString, section);
        QFETCH(bool, fromDark);
        QFETCH(bool, twice);
        test::DemoDesk desk(true);
        auto& mode = desk.f.scope->get<ThemeModeHolder>();
        mode.set(fromDark ? ThemeMode::dark : ThemeMode::light);
        desk.open(QSize(1600, 1000));
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        openLookWindow(shell, section.toLatin1().constData());
        QTRY_COMPARE(openFrames(shell).size(), 1);
        WindowFrame* frame = openFrames(shell).first();
        QTRY_VERIFY(frame->body()->filled());
        QVERIFY(desk.comesToRest());
        QVERIFY2(unreadLabels(frame, WindowBody::glassColor()).isEmpty(),
                 qPrintable(unreadLabels(frame, WindowBody::glassColor()).join(QStringLiteral(", "))));

        const bool toDark = twice ? fromDark : !fromDark;
        if (twice) mode.set(fromDark ? ThemeMode::light : ThemeMode::dark);
        mode.set(toDark ? ThemeMode::dark : ThemeMode::light);
        QTRY_COMPARE(&AppTheme::current(), toDark ? &AppTheme::dark() : &AppTheme::light());
        QCoreApplication::processEvents();
        const QStringList unread = unreadLabels(frame, WindowBody::glassColor());
        QVERIFY2(unread.isEmpty(), qPrintable(section + QStringLiteral(": ") + unread.join(QStringLiteral(", "))));
    }

    // The desk's own bars after a live change of look, with windows opened before it: the demo
    // bar and the health banner stand on the desk's dark backdrop and read as in the dark look
    // in every look; the taskbar shows the new look at once, under its orb as along the rest.
    void desksOwnBarsFollowTheLook_data() {
        QTest::addColumn<bool>("fromDark");
        QTest::addColumn<bool>("twice");
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1600, 1000), QSize(420, 900)}) {
            QTest::addRow("%dpx, dark to light", size.width()) << true << false << size;
            QTest::addRow("%dpx, light to dark", size.width()) << false << false << size;
            QTest::addRow("%dpx, light to dark to light in a frame", size.width()) << false << true << size;
        }
    }
    void desksOwnBarsFollowTheLook() {
        QFETCH(bool, fromDark);
        QFETCH(bool, twice);
        QFETCH(QSize, size);
        const bool toDark = twice ? fromDark : !fromDark;
        const QStringList sections = {QStringLiteral("settings"), QStringLiteral("skins")};
        BarLook dark, shown;
        {
            test::DemoDesk reference(true);
            openDeskIn(reference, true, size, sections);
            if (QTest::currentTestFailed()) return;
            dark = barsOf(reference);
        }
        BarLook fresh = dark;
        if (!toDark) {
            test::DemoDesk reference(true);
            openDeskIn(reference, false, size, sections);
            if (QTest::currentTestFailed()) return;
            fresh = barsOf(reference);
        }
        test::DemoDesk desk(true);
        openDeskIn(desk, fromDark, size, sections);
        if (QTest::currentTestFailed()) return;
        switchLook(desk, fromDark, toDark, twice);
        if (QTest::currentTestFailed()) return;
        shown = barsOf(desk);

        QVERIFY(shown.demoBar.isValid() && shown.banner.isValid());
        const auto check = [](const char* what, const QColor& seen, const QColor& wanted) {
            return alike(seen, wanted) ? QString()
                                       : QStringLiteral("%1: %2, not %3").arg(QString::fromLatin1(what), named(seen), named(wanted));
        };
        QStringList wrong;
        wrong << check("demo bar", shown.demoBar, dark.demoBar) << check("banner", shown.banner, dark.banner)
              << check("banner title", shown.bannerTitle, dark.bannerTitle)
              << check("taskbar under the orb", shown.taskbarOrb, fresh.taskbarOrb)
              << check("taskbar middle", shown.taskbarMiddle, fresh.taskbarMiddle);
        wrong.removeAll(QString());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        const double title = AppColors::contrast(over(shown.bannerTitle, shown.banner), shown.banner);
        QVERIFY2(title >= kBodyContrast, qPrintable(QStringLiteral("banner title %1:1").arg(title, 0, 'f', 2)));
    }

    // An object window keeps its own dark grounds in both looks, and a classic screen in a window
    // follows the look: after a switch nothing in either is left half-switched, each shown label
    // reads on the ground it stands on.
    void windowReadsAfterASwitch_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("fromDark");
        QTest::addColumn<bool>("twice");
        for (const char* section : {"deposits", "notifications", "report", "business", "balances", "settings", "messages",
                                    "team", "skins", "steam", "portfolio", "sales", "performance", "analytics",
                                    "accounts", "overview", "buying", "markets", "withdraw", "health", "guide",
                                    "vpn", "summary", "fee"}) {
            const QString name = QString::fromLatin1(section);
            QTest::addRow("%s, dark to light", section) << name << true << false;
            QTest::addRow("%s, light to dark", section) << name << false << false;
        }
        QTest::newRow("deposits, dark to light to dark in a frame") << QStringLiteral("deposits") << true << true;
    }
    void windowReadsAfterASwitch() {
        QFETCH(QString, section);
        QFETCH(bool, fromDark);
        QFETCH(bool, twice);
        test::DemoDesk desk(true);
        openDeskIn(desk, fromDark, QSize(1600, 1000), {section});
        if (QTest::currentTestFailed()) return;
        WindowFrame* frame = openFrames(desk.shell).first();
        QWidget* host = frame->body()->host();
        if (section == QLatin1String("analytics")) {
            // The hub paints its tiles: its only labels are the tiles' titles.
            const auto tilesShown = [host] {
                int shown = 0;
                for (QWidget* w : host->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^hub-tile-"))))
                    if (w->objectName() != QLatin1String("hub-tile-title") && w->isVisible()) ++shown;
                return shown;
            };
            QTRY_VERIFY(tilesShown() > 3);
        } else {
            // The health and VPN pages hold a few lines.
            const int least = section == QLatin1String("health") || section == QLatin1String("vpn") ? 2 : 10;
            QTRY_VERIFY(host->findChildren<QLabel*>().size() > least);
        }
        QVERIFY(desk.comesToRest());
        QVERIFY2(unreadOnTheirGround(frame).isEmpty(), qPrintable(unreadOnTheirGround(frame).join(QStringLiteral(", "))));
        const bool toDark = twice ? fromDark : !fromDark;
        switchLook(desk, fromDark, toDark, twice);
        if (QTest::currentTestFailed()) return;
        const QStringList unread = unreadOnTheirGround(frame);
        QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QStringLiteral(", "))));
    }

    // The pill back to the conversation fits its text after a live change of language.
    void backPillFitsAfterALanguageSwitch() {
        test::DemoDesk desk(true);
        desk.open(QSize(1600, 1000));
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        openLookWindow(shell, "accounts");
        BackToDorudod* back = nullptr;
        QTRY_VERIFY((back = shell->findChild<BackToDorudod*>()) && back->isVisible());
        for (const char* language : {"en", "ru", "en"}) {
            desk.f.scope->get<LocaleHolder>().set(QString::fromLatin1(language));
            QTRY_COMPARE(back->button()->text(), tx(chat_desk_texts::sectionsBack));
            QTRY_VERIFY2(back->width() >= back->button()->sizeHint().width(),
                         qPrintable(QStringLiteral("%1 < %2").arg(back->width()).arg(back->button()->sizeHint().width())));
        }
        desk.f.scope->get<LocaleHolder>().set(QStringLiteral("ru"));
    }

    // A window over another shows none of the other's text: a maximised window's glass is the
    // same wherever it lies over the window below.
    void nothingShowsThroughAMaximisedWindow() {
        test::DemoDesk desk(true);
        desk.open(QSize(1600, 1000));
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        for (const char* id : kLookSections) openLookWindow(shell, id);
        QTRY_COMPARE(openFrames(shell).size(), 2);
        for (WindowFrame* f : openFrames(shell)) QTRY_VERIFY(f->body()->filled());
        WindowFrame* top = openFrames(shell).last();
        const auto placed = [top, shell] { return QRect(top->mapTo(shell, QPoint()), top->size()); };
        const QRect before = placed();
        shell->controller().toggleMaximize(top->window()->id);
        QTRY_VERIFY(placed() != before);
        QVERIFY(desk.comesToRest());
        const QImage shot = shell->grab().toImage();
        const QRect body(top->mapTo(shell, top->windowRect().topLeft()), top->windowRect().size());
        // Along the bottom row of the top window, every pixel is its glass.
        const QColor glass = WindowBody::glassColor();
        const int y = body.bottom() - 2;
        for (int x = body.left() + 20; x < body.right() - 20; x += 3)
            QVERIFY2(shot.pixelColor(x, y).rgba() == glass.rgba(), qPrintable(QStringLiteral("%1: %2").arg(x).arg(shot.pixelColor(x, y).name())));
    }
};

QUANDREL_TEST(TstDeskLookSwitch);
#include "tst_desk_look_switch.moc"
