// Every section window of the demo desk shows something: a page that draws more than its glass.
// The attention window shows the attention object over the desk's own store, the issues the
// launcher counts. A closed window takes what it made with it: the second time round, every
// section's window opened and closed leaves no more objects of ours, timers or widgets than the
// first, and what its pages read stays only in the request cache, within its ceiling.
#include <QAbstractAnimation>
#include <QApplication>
#include <QTabBar>
#include <QTimer>
#include <QtTest>
#include <map>

#include "gallery_support.h"
#include "object_hooks.h"
#include "objects/framework/trade_cache.h"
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

    // How many of each class are alive among the recorded: ours and widgets, and the timers and
    // animations that would keep a gone window's work running.
    static std::map<QString, int> aliveByClass(const test::AliveObjects& alive) {
        std::map<QString, int> counts;
        for (const QString& line : test::oursAmong(alive)) ++counts[line.section(QLatin1Char(' '), 1, 1)];
        for (const auto& [object, order] : alive) {
            if (qobject_cast<QTimer*>(object) && static_cast<QTimer*>(object)->isActive()) ++counts[QStringLiteral("running QTimer")];
            if (auto* a = qobject_cast<QAbstractAnimation*>(object); a && a->state() == QAbstractAnimation::Running)
                ++counts[QStringLiteral("running animation")];
        }
        return counts;
    }
    static QString grown(const std::map<QString, int>& before, const std::map<QString, int>& after) {
        QStringList out;
        for (const auto& [name, count] : after) {
            const auto was = before.find(name);
            const int earlier = was == before.end() ? 0 : was->second;
            if (count > earlier) out << QStringLiteral("%1: %2 -> %3").arg(name).arg(earlier).arg(count);
        }
        return out.join(u'\n');
    }
    // Every section's window opened, filled and closed again, one at a time, until its frame is
    // deleted.
    static void openAndCloseEach(test::DemoDesk& desk) {
        DesktopShell* shell = desk.shell;
        for (const ShellApp& app : shell->userApps()) {
            WindowFrame* frame = openWindow(desk, app);
            QVERIFY2(frame, qPrintable(app.id));
            QPointer<WindowFrame> gone = frame;
            QPointer<QWidget> page = frame->body()->host();
            QVERIFY(page);
            for (ShellWindow* w : shell->controller().windows()) shell->controller().close(w->id);
            test::flushDeletes();
            QTRY_VERIFY2(!gone && !page, qPrintable(app.id));
        }
        QVERIFY(desk.comesToRest());
        test::flushDeletes();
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

    void closedWindowsTakeWhatTheyMade() {
        test::AliveObjects alive;
        test::ObjectHooks hooks({&alive});
        test::DemoDesk desk(true);
        desk.open();
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        QTRY_VERIFY(shell->live()->issuesLoaded);
        QVERIFY(desk.comesToRest());
        // The scope's request cache, made here if no page has made it yet: it lives with the scope.
        TradeCache& cache = desk.f.scope->get<TradeCache>();
        // The first round makes what lives with the desk or the session (holders met first,
        // the desk's layers remade once no window is left); the second may make nothing more.
        hooks.record(&alive);
        openAndCloseEach(desk);
        if (QTest::currentTestFailed()) return;
        const std::map<QString, int> first = aliveByClass(alive);
        const qsizetype widgets = QApplication::allWidgets().size();
        const int kept = cache.kept();
        openAndCloseEach(desk);
        if (QTest::currentTestFailed()) return;
        hooks.record(nullptr);
        const std::map<QString, int> second = aliveByClass(alive);
        const QString more = grown(first, second);
        QVERIFY2(more.isEmpty(), qPrintable(more));
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        // What the pages read again replaces its own keys.
        QCOMPARE(cache.kept(), kept);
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
