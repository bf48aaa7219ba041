// Every section window of the demo desk shows something: a page that draws more than its glass.
// The attention window shows the attention object over the desk's own store, the issues the
// launcher counts.
#include <QTabBar>
#include <QtTest>

#include "gallery_support.h"
#include "platform/paced_animation.h"
#include "screens/accounts/health_issues_screen.h"
#include "screens/messages/messages_screen.h"
#include "shell/desktop/frame/demo_desk.h"
#include "shell/desktop/frame/launcher.h"
#include "shell/desktop/frame/window_frame.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"

using namespace quandrel;

class TstSectionWindows final : public QObject {
    Q_OBJECT

    // The section's window, opened from the signs as the desk design opens it, filled and still.
    static WindowFrame* openWindow(test::DemoDesk& desk, const ShellApp& app) {
        DesktopShell* shell = desk.shell;
        shell->signs();
        shell->openApp(app);
        WindowFrame* frame = nullptr;
        const auto opened = [&] {
            for (ShellWindow* w : shell->controller().shown())
                if (w->app.id == app.id) frame = shell->windowFrame(w->id);
            return frame && frame->body()->filled() && frame->isVisible();
        };
        if (!QTest::qWaitFor(opened, 10000) || !desk.comesToRest()) return nullptr;
        return frame;
    }

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        PacedAnimation::setTimeScaleForTests(0.1);
    }
    void cleanupTestCase() { PacedAnimation::setTimeScaleForTests(1); }

    void everySectionWindowShowsSomething() {
        test::DemoDesk desk(true);
        desk.open();
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        QTRY_VERIFY(shell->live()->issuesLoaded);
        for (const ShellApp& app : shell->userApps()) {
            WindowFrame* frame = openWindow(desk, app);
            QVERIFY2(frame, qPrintable(app.id));
            QWidget* body = frame->body();
            // The page's content, under the title strip the window draws itself.
            const QRect under = body->rect().adjusted(0, frame->strip()->height(), 0, 0);
            QVERIFY2(test::hasContent(body->grab(under).toImage()), qPrintable(app.id));
            shell->controller().minimizeAll();
            QTRY_VERIFY(shell->controller().shown().isEmpty());
        }
    }

    void theAttentionWindowShowsTheDesksIssues() {
        test::DemoDesk desk(true);
        desk.open();
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        QTRY_VERIFY(shell->live()->issuesLoaded);
        const qsizetype issues = qsizetype(shell->live()->issues.size());
        QVERIFY(issues > 0);
        const std::optional<ShellApp> app = shellAppByKey(shell->allApps(), SectionKey::health);
        QVERIFY(app);
        WindowFrame* frame = openWindow(desk, *app);
        QVERIFY(frame);
        // The health issues screen, one card per issue the desk knows of.
        auto* screen = frame->body()->findChild<HealthIssuesScreen*>();
        QVERIFY(screen);
        QVERIFY(screen->isVisible());
        QTRY_COMPARE(screen->cards().size(), issues);
    }

    // The messages window is the messages screen over the demo's conversations, and the launcher
    // counts their unread messages on the section.
    void theMessagesWindowShowsTheChats() {
        test::DemoDesk desk(true);
        desk.open();
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        const std::optional<ShellApp> app = shellAppByKey(shell->allApps(), SectionKey::messages);
        QVERIFY(app);
        WindowFrame* frame = openWindow(desk, *app);
        QVERIFY(frame);
        auto* screen = frame->body()->findChild<MessagesScreen*>();
        QVERIFY(screen);
        QTRY_COMPARE(screen->chatsTab()->shownState(), QStringLiteral("list"));
        QCOMPARE(screen->tabs()->tabText(0), QString::fromUtf8("Чаты · 3"));
        shell->openLauncher();
        QTRY_VERIFY(shell->launcher()->item(QStringLiteral("messages")));
        QCOMPARE(shell->launcher()->item(QStringLiteral("messages"))->badge(), std::optional<QString>(QStringLiteral("3")));
    }
};

QUANDREL_TEST(TstSectionWindows);
#include "tst_section_windows.moc"
