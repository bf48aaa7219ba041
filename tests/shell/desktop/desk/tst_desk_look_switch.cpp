// A change of look with windows open on the demo desk: every open window takes the new look at
// once (its page's palette, its title and its glass), and nothing under a window shows through it.
#include <QLabel>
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
