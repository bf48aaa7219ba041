// The desk in demo mode as the app shows it: the conversation over the backdrop with its
// greeting, at a wide and a phone size. The pictures land beside the bundle, in "desk".
#include <QtTest>

#include "auth_gate.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "platform/preferences.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
#include "screens/demo_frame.h"
#include "services/demo_mode.h"
#include "services/demo_server.h"
#include "async_test.h"
#include "shell/chat/chat_only_mode.h"
#include "shell/chat/oracle_view.h"
#include "shell/desktop_shell.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "test_registry.h"

using namespace quandrel;

// Starts the whole app against a local fake server, enters demo mode from the login screen and
// waits until the desk, its conversation and the accounts are there. It then grabs the window at
// two widths, checking that each picture has content, and saves two more with a section open and
// after the signs are called up. Preferences and static modes are set before the app is built, and
// demo mode is stopped only once the app is gone.
class TstDeskDemo final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }

    void demoDeskShowsTheConversation() {
        test::ScopeFixture f;
        test::FakeServer server;
        server.answerJson("POST", "/public/demo-open", Json::object());
        // Set before the app is built, so that it starts with the fake server's address.
        holder<Preferences>().setString("server_url", server.baseUrl());
        holder<Preferences>().setBool("onboarding_seen", true);
        Demo::resetForTests();
        ChatOnlyMode::resetForTests();
        {
            // The inner block destroys the app before Demo::stop() runs; the server and the
            // fixture, declared outside it, outlive both.
            QuandrelApp root;
            root.resize(1280, 720);
            root.show();
            QTRY_COMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
            QVERIFY(test::settle(f.scope->get<AuthController>().startDemo()).ok());
            // The shell appears some time after the demo start settles, so the lookup is retried
            // before the pointer is taken.
            QTRY_VERIFY(root.findChild<DesktopShell*>() != nullptr);
            DesktopShell* shell = root.findChild<DesktopShell*>();
            QTRY_VERIFY(shell->oracleView()->isVisible());
            QTRY_VERIFY(!f.scope->get<AccountsHolder>().state().accounts.empty());
            QCOMPARE(shell->thread().entries().size(), 1);
            for (const QSize size : {QSize(1280, 720), QSize(420, 720)}) {
                root.resize(size);
                QTest::qWait(400);
                const QImage picture = root.grab().toImage();
                QVERIFY(test::hasContent(picture));
                // The width names the file, giving desk-demo-1280.png and desk-demo-420.png, so
                // the sizes in the loop need different widths.
                picture.save(test::galleryDir("desk") + QStringLiteral("/desk-demo-%1.png").arg(size.width()));
            }
            // The section list and a section card, at the wide size.
            root.resize(1280, 720);
            // The loop leaves the window 420 wide, which is why it is widened again before the
            // section opens.
            shell->openSection(shell->allApps(), QStringLiteral("guide"));
            QTest::qWait(300);
            root.grab().toImage().save(test::galleryDir("desk") + QStringLiteral("/desk-demo-card.png"));
            shell->signs();
            QTest::qWait(500);
            root.grab().toImage().save(test::galleryDir("desk") + QStringLiteral("/desk-demo-list.png"));
        }
        Demo::stop();
    }
};

QUANDREL_TEST(TstDeskDemo);
#include "tst_desk_demo.moc"
