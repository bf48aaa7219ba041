// The demo desk as the app shows it, in both chat designs, at four sizes, light and dark; the
// pictures land beside the bundle, in "desk", for a look at overlap and clipping. Each picture
// must show something and the desk's orb must lie inside the area.
#include <QtTest>

#include "gallery_support.h"
#include "platform/paced_animation.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/core/chat_design.h"
#include "shell/desktop/frame/demo_desk.h"
#include "l10n/app_localizations.h"
#include "state/session_holders.h"
#include "test_registry.h"

using namespace quandrel;

class TstDeskDemoLook final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        // The desk's motions run at a tenth of their length; the pictures wait for them to end.
        PacedAnimation::setTimeScaleForTests(0.1);
    }
    void cleanupTestCase() { PacedAnimation::setTimeScaleForTests(1); }
    void cleanup() {
        ChatDesign::setForTests(std::nullopt);
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void desk_data() {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("dark");
        for (bool classic : {true, false})
            for (bool dark : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(classic ? "classic" : "desk"), QLatin1String(dark ? "dark" : "light"))))
                    << classic << dark;
    }
    void desk() {
        QFETCH(bool, classic);
        QFETCH(bool, dark);
        test::DemoDesk desk(true);
        ChatDesign::setForTests(classic ? std::optional(ChatDesign::current) : std::nullopt);
        desk.f.scope->get<ThemeModeHolder>().set(dark ? ThemeMode::dark : ThemeMode::light);
        desk.open();
        if (QTest::currentTestFailed()) return;
        QuandrelApp& root = *desk.root;
        DesktopShell* shell = desk.shell;
        {
            const QString design = QLatin1String(classic ? "classic" : "desk");
            const QString look = QLatin1String(dark ? "dark" : "light");
            for (const QSize size : {QSize(1920, 1080), QSize(1280, 720), QSize(700, 900), QSize(420, 720)}) {
                root.resize(size);
                QTRY_COMPARE(root.size(), size);
                QVERIFY(desk.comesToRest());
                const QRectF orb = shell->plan().orbBox;
                QVERIFY(QRectF(shell->deskArea()->rect()).contains(orb));
                // The conversation over the whole desk starts under its orb, not across it.
                if (OracleView* talk = shell->oracleView(); talk && talk->isVisible() && shell->plan().orbShown)
                    QVERIFY2(talk->geometry().top() >= orb.bottom(), qPrintable(QString::number(talk->geometry().top())));
                const QImage picture = root.grab().toImage();
                QVERIFY(test::hasContent(picture));
                test::savePng(picture, test::galleryDir("desk") + QStringLiteral("/desk-%1-%2-%3.png").arg(design, look).arg(size.width()));
            }
            if (classic) {
                // The launcher's stand-in over the desk, and a window with the conversation off.
                root.resize(1280, 720);
                QTRY_COMPARE(root.size(), QSize(1280, 720));
                shell->openLauncher();
                QVERIFY(desk.comesToRest());
                test::savePng(root.grab().toImage(), test::galleryDir("desk") + QStringLiteral("/desk-classic-%1-launcher.png").arg(look));
                shell->closeLauncher();
                QVERIFY(desk.comesToRest());
                shell->openSection(shell->allApps(), QStringLiteral("accounts"));
                QVERIFY(desk.comesToRest());
                test::savePng(root.grab().toImage(), test::galleryDir("desk") + QStringLiteral("/desk-classic-%1-window.png").arg(look));
            }
        }
    }

    // The demo desk with the English interface, for a look at which texts it shows in English:
    // the desk, the launcher open, and the settings and attention windows.
    void deskInEnglish_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        for (bool dark : {true, false})
            for (const QSize size : {QSize(1280, 720), QSize(420, 800)})
                QTest::addRow("%s-%dx%d", dark ? "dark" : "light", size.width(), size.height()) << dark << size;
    }
    void deskInEnglish() {
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        test::DemoDesk desk(true);
        desk.f.scope->get<ThemeModeHolder>().set(dark ? ThemeMode::dark : ThemeMode::light);
        desk.f.scope->get<Preferences>().setString("locale", "en");  // as the language switch leaves it
        desk.open(size);
        if (QTest::currentTestFailed()) return;
        QuandrelApp& root = *desk.root;
        DesktopShell* shell = desk.shell;
        QTRY_COMPARE(root.size(), size);
        const QString name = test::galleryDir("desk") + QStringLiteral("/desk-en-%1-%2x%3-%4.png")
                                                           .arg(QLatin1String(dark ? "dark" : "light"))
                                                           .arg(size.width())
                                                           .arg(size.height());
        const auto shoot = [&](const QString& what) {
            QVERIFY(desk.comesToRest());
            const QImage picture = root.grab().toImage();
            QVERIFY(test::hasContent(picture));
            test::savePng(picture, name.arg(what));
        };
        shoot(QStringLiteral("desk"));
        shell->openLauncher();
        shoot(QStringLiteral("launcher"));
        shell->closeLauncher();
        for (const char* id : {"settings", "health"}) {
            shell->openSection(shell->allApps(), QString::fromLatin1(id));
            shoot(QString::fromLatin1(id));
        }
    }
};

QUANDREL_TEST(TstDeskDemoLook);
#include "tst_desk_demo_look.moc"
