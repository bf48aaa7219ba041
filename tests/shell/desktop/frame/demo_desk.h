#pragma once
// The demo desk as the app opens it: a fresh state scope, the fake server answering the demo's
// opening, the app's root shown and signed into the demo, its desk up and the demo accounts in.
// The root goes before the demo stops.
#include <QDeadlineTimer>
#include <QVariantAnimation>
#include <QtTest>
#include <memory>

#include "async_test.h"
#include "demo_start.h"
#include "fake_server.h"
#include "platform/preferences.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
#include "services/demo_mode.h"
#include "services/demo_server.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/core/shell_controller.h"
#include "shell/desktop/frame/desktop_shell.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"

namespace quandrel::test {

struct DemoDesk {
    ScopeFixture f;
    FakeServer server;
    std::unique_ptr<QuandrelApp> root;
    QPointer<DesktopShell> shell;

    // Before the app opens: the preferences the demo starts from.
    explicit DemoDesk(bool taught = false) {
        Preferences& prefs = f.scope->get<Preferences>();
        test::readyForDemo(server, prefs);
        if (taught) prefs.setBool(DesktopShell::kTaughtKey, true);
        Demo::resetForTests();
    }
    ~DemoDesk() {
        root.reset();
        Demo::stop();
    }
    DemoDesk(const DemoDesk&) = delete;
    DemoDesk& operator=(const DemoDesk&) = delete;

    // Opens the app at a size and signs into the demo; the caller checks
    // QTest::currentTestFailed() after it.
    void open(QSize size = QSize(1280, 720)) {
        // The look a test set is the device's stored one: the app restores the stored look at start.
        Preferences& prefs = f.scope->get<Preferences>();
        if (!prefs.contains("theme_mode")) prefs.setString("theme_mode", themeModeText(f.scope->get<ThemeModeHolder>().get()));
        root = std::make_unique<QuandrelApp>();
        root->resize(size);
        root->show();
        QTRY_COMPARE(root->property("currentScreen").toString(), QString("LoginScreen"));
        QVERIFY(settle(f.scope->get<AuthController>().startDemo()).ok());
        QTRY_VERIFY(root->findChild<DesktopShell*>() != nullptr);
        shell = root->findChild<DesktopShell*>();
        QTRY_VERIFY(!f.scope->get<AccountsHolder>().state().accounts.empty());
    }

    // The desk laid out for its area and at rest, the titles of its conversation typed in and
    // no other one-off animation under it running; and all of it still so once what is queued
    // has run (the pages' layouts and the reveals a pass leaves for the next turn). What a
    // look at where the pieces stand, or a picture of them, waits for. False when the desk does
    // not come to rest within the tries' time.
    [[nodiscard]] bool comesToRest() const {
        const auto still = [this] {
            if (!shell || shell->controller().area() != QSizeF(shell->deskArea()->size()) || !shell->atRest())
                return false;
            for (const TypeIn* title : shell->findChildren<TypeIn*>())
                if (title->isVisible() && title->shown() != title->text()) return false;
            for (const QVariantAnimation* a : shell->findChildren<QVariantAnimation*>())
                if (a->state() == QAbstractAnimation::Running && a->loopCount() > 0) return false;
            return true;
        };
        const QDeadlineTimer until(30000);  // as long as a QTRY waits
        while (!until.hasExpired()) {
            QCoreApplication::processEvents();
            if (still()) {
                QCoreApplication::processEvents();
                if (still()) return true;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        }
        return false;
    }
};

}  // namespace quandrel::test
