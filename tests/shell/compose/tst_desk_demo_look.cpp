// The demo desk as the app shows it, in both chat designs, at four sizes, light and dark; the
// pictures land beside the bundle, in "desk", for a look at overlap and clipping. Each picture
// must show something and the desk's orb must lie inside the area.
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "platform/preferences.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
#include "services/demo_mode.h"
#include "services/demo_server.h"
#include "shell/chat/chat_only_mode.h"
#include "shell/chat_design.h"
#include "shell/desktop_shell.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"

using namespace quandrel;

// Runs the whole app window over a fake server, once per pairing of chat design and theme. A row
// first sets the preferences, demo state, chat mode, design and theme, since the window is built
// on them, then signs in through the demo and waits for the shell and its accounts. The same
// window is then taken through the four sizes, with the orb and the picture checked at each size
// before it is saved. Classic rows also save the launcher and an open section, without a content
// check. The design override is lifted after each row.
class TstDeskDemoLook final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void cleanup() { ChatDesign::setForTests(std::nullopt); }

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
        test::ScopeFixture f;
        test::FakeServer server;
        server.answerJson("POST", "/public/demo-open", Json::object());
        holder<Preferences>().setString("server_url", server.baseUrl());
        holder<Preferences>().setBool("onboarding_seen", true);
        holder<Preferences>().setBool(DesktopShell::kTaughtKey, true);
        // A failed check returns from the function before Demo::stop() at its end, so a row resets
        // the demo itself and does not count on how the row before it ended.
        Demo::resetForTests();
        ChatOnlyMode::resetForTests();
        // Only the classic rows force a design; the desk rows pass nullopt, the same value
        // cleanup() uses to lift the override.
        ChatDesign::setForTests(classic ? std::optional(ChatDesign::current) : std::nullopt);
        f.scope->get<ThemeModeHolder>().set(dark ? ThemeMode::dark : ThemeMode::light);
        {
            QuandrelApp root;
            root.resize(1280, 720);
            root.show();
            QTRY_COMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
            QVERIFY(test::settle(f.scope->get<AuthController>().startDemo()).ok());
            QTRY_VERIFY(root.findChild<DesktopShell*>() != nullptr);
            DesktopShell* shell = root.findChild<DesktopShell*>();
            QTRY_VERIFY(!f.scope->get<AccountsHolder>().state().accounts.empty());
            const QString design = QLatin1String(classic ? "classic" : "desk");
            const QString look = QLatin1String(dark ? "dark" : "light");
            for (const QSize size : {QSize(1920, 1080), QSize(1280, 720), QSize(700, 900), QSize(420, 720)}) {
                root.resize(size);
                // The plan and the picture are read only after this wait, so that they belong to
                // the new size and not to the one before.
                QTest::qWait(600);
                const QRectF orb = shell->plan().orbBox;
                QVERIFY(QRectF(shell->deskArea()->rect()).contains(orb));
                const QImage picture = root.grab().toImage();
                QVERIFY(test::hasContent(picture));
                // The two-argument arg() fills %1 and %2 in one pass and the next one fills %3, as
                // in "desk-classic-dark-1920.png". The four widths differ, so no size overwrites
                // another.
                picture.save(test::galleryDir("desk") + QStringLiteral("/desk-%1-%2-%3.png").arg(design, look).arg(size.width()));
            }
            if (classic) {
                // The launcher's stand-in over the desk, and a window with the conversation off.
                root.resize(1280, 720);
                shell->openLauncher();
                QTest::qWait(600);
                root.grab().toImage().save(test::galleryDir("desk") + QStringLiteral("/desk-classic-%1-launcher.png").arg(look));
                shell->closeLauncher();
                QTest::qWait(400);
                shell->openSection(shell->allApps(), QStringLiteral("accounts"));
                QTest::qWait(900);
                root.grab().toImage().save(test::galleryDir("desk") + QStringLiteral("/desk-classic-%1-window.png").arg(look));
            }
        }
        Demo::stop();
    }
};

QUANDREL_TEST(TstDeskDemoLook);
#include "tst_desk_demo_look.moc"
