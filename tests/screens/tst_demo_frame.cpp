/*
 * Takes the app into the demo and out again against a fake server whose request log shows what
 * really leaves the app. Entering is reported to the server once, the home then lives on demo
 * data, and after the exit a client from the holder reaches the server again. A second test feeds
 * mouse events with made-up times to see which clicks get through when the slides close under the
 * pointer. The last one measures the bar's text without an app.
 */
#include <QtTest>

#include "any_path.h"
#include "async_test.h"
#include "auth_gate.h"
#include "fake_server.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
#include "screens/entry/demo_frame.h"
#include "screens/entry/onboarding_screen.h"
#include "screens/home/home_shell.h"
#include "services/demo_mode.h"
#include "services/demo_server.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/messages_controller.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using test::FakeServer;

class TstDemoFrame final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;

private Q_SLOTS:
    void initTestCase() { FakeServer::trustTestRoot(); }
    void init() {
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        // The address comes from the running fake server, so the server is created first; an app
        // built later in the test finds it in the preferences.
        holder<Preferences>().setString("server_url", _server->baseUrl());
        // With the slides marked as seen, the demo opens straight on the home; the slides test
        // turns this back before building its app.
        holder<Preferences>().setBool("onboarding_seen", true);
        Demo::resetForTests();
    }
    void cleanup() {
        Demo::stop();
        _server.reset();
        _f.reset();
    }

    void exitReturnsToSignInAndTheNextClientReachesTheServer() {
        _server->answerJson("POST", "/public/demo-open", Json::object());
        _server->answerJson("GET", "/health", Json::object());
        QuandrelApp root;
        root.resize(1280, 720);
        root.show();
        QTRY_COMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
        auto& auth = _f->scope->get<AuthController>();
        QVERIFY(test::settle(auth.startDemo()).ok());
        // Compared without waiting: the frame must already be up when startDemo() has settled.
        QCOMPARE(root.property("currentScreen").toString(), QString("DemoFrame"));
        // The report to the server travels on its own, so it may arrive after the demo has
        // started.
        QTRY_COMPARE(_server->count("POST", "/public/demo-open"), 1);

        auto* frame = qobject_cast<DemoFrame*>(root.gate()->currentPage());
        QVERIFY(frame);
        QVERIFY(qobject_cast<HomeShell*>(frame->child()));
        auto* text = frame->bar()->findChild<TwoLineText*>();
        QCOMPARE(text->text(), QString("Демо: выдуманные аккаунты и цифры, ничего не сохраняется"));
        // The home inside answers from the demo file: nothing reaches the server.
        auto& messages = _f->scope->get<MessagesController>();
        QTRY_VERIFY(!messages.state().conversations.empty());
        QVERIFY(!messages.state().error);
        QVERIFY(messages.state().totalUnread() > 0);
        // Taken after the messages have loaded, so the count already holds what entering the demo
        // sent; leaving must not raise it.
        const int before = int(_server->requests().size());

        auto* exit = frame->bar()->findChild<KitButton*>("demo-exit");
        QVERIFY(exit && exit->isVisible());
        QCOMPARE(exit->text(), QString("Выйти из демо"));
        QTest::mouseClick(exit, Qt::LeftButton);
        QTRY_COMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
        QVERIFY(!DemoMode::isOn());
        QVERIFY(!auth.state().token);
        QTRY_COMPARE(int(_server->requests().size()), before);  // leaving sends nothing

        // The client is asked from its holder only after the exit. The one recorded health request
        // proves that the answer came from the server and not from the demo.
        const auto health = test::settle(test::getJson(_f->scope->get<ApiClientHolder>().get(), "/health"));
        QVERIFY(health.ok());
        QTRY_COMPARE(_server->count("GET", "/health"), 1);
    }

    // A double-click on the first slide's «Пропустить»: its first half closes the slides and
    // the home comes under the pointer; the second half reaches nothing there. A click of its
    // own, later, does. The demo's bar stands over the slides all the while.
    void secondHalfOfADoubleClickStaysOnTheSlides_data() {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("presses");
        // 120 ms lies within the usual double-click interval, so the second press must reach
        // nothing; 2000 ms is well past it, so that press counts as a click of its own.
        QTest::newRow("a double-click") << 120 << 0;
        QTest::newRow("two clicks, slowly") << 2000 << 1;
    }
    void secondHalfOfADoubleClickStaysOnTheSlides() {
        QFETCH(int, gapMs);
        QFETCH(int, presses);
        holder<Preferences>().setBool("onboarding_seen", false);
        _server->answerJson("POST", "/public/demo-open", Json::object());
        QuandrelApp root;
        root.resize(1280, 720);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QTRY_COMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
        QVERIFY(test::settle(_f->scope->get<AuthController>().startDemo()).ok());
        QTRY_VERIFY(root.findChild<OnboardingScreen*>() && root.findChild<OnboardingScreen*>()->isVisible());
        auto* slides = root.findChild<OnboardingScreen*>();
        auto* skip = slides->findChild<KitButton*>("onboarding-skip");
        // A non-empty visible region means the button is actually exposed, so the click aimed at
        // its centre can land on it.
        QTRY_VERIFY(skip->isVisible() && !skip->visibleRegion().isEmpty());
        auto* exit = root.findChild<KitButton*>("demo-exit");
        QVERIFY(exit && exit->isVisible());
        // The app's widget is the window itself, so this point serves both as a window position
        // for the events and as a position for childAt.
        const QPoint at = skip->mapTo(&root, skip->rect().center());
        QWindow* window = root.windowHandle();
        const QPointF global = window->mapToGlobal(QPointF(at));
        // Starting a second after the last known mouse time keeps the first click from pairing
        // with one from an earlier test.
        int stamp = QTest::lastMouseTimestamp + 1000;
        // The time is passed in with each event, so the gap is exact and nobody waits for it: with
        // 120 the presses are stamped stamp and stamp + 120, each released 20 ms later.
        const auto click = [&](int when) {
            qt_handleMouseEvent(window, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, when);
            qt_handleMouseEvent(window, QPointF(at), global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, when + 20);
            QCoreApplication::processEvents();
        };
        click(stamp);
        // The slides go and the home comes under the pointer before the second half.
        QTRY_VERIFY(!root.findChild<OnboardingScreen*>());
        // A guarded pointer, because a click that gets through may destroy the widget it hits.
        QPointer<QWidget> under;
        QTRY_VERIFY((under = root.childAt(at)) && root.findChild<HomeShell*>()->isAncestorOf(under));
        QVERIFY(exit->isVisible());
        // The presses that reach what lies under the pointer (a filter of its own runs after the
        // application's).
        struct PressCount final : QObject {
            int n = 0;
            // The second press of a pair can arrive as a double-click event, so both types are
            // counted. Returning false lets the event go on to the widget.
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) ++n;
                return false;
            }
        } count;
        under->installEventFilter(&count);
        click(stamp + gapMs);
        QCOMPARE(count.n, presses);
        // What lies there still answers a click of its own.
        if (presses == 0) {
            // Five seconds later the press is no part of the pair, so it must arrive: only the
            // second half was held back, and the home isn't left deaf.
            click(stamp + gapMs + 5000);
            QCOMPARE(count.n, 1);
        }
        if (under) under->removeEventFilter(&count);
        // The hand-made events don't go through QTest's own clock. Moving it past their last
        // stamp, at most stamp + gapMs + 5020, keeps the next mouseClick from being taken as half
        // of a double-click.
        QTest::lastMouseTimestamp = stamp + gapMs + 6000;
        QTest::mouseClick(exit, Qt::LeftButton);
        QTRY_COMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
    }

    void barTextKeepsToTwoLines() {
        TwoLineText text;
        text.setFont(AppTheme::textFont(14));
        text.setText(QStringLiteral("Демо: выдуманные аккаунты и цифры, ничего не сохраняется"));
        // At 2000 wide the sentence fits on one line; at 150 it needs more than two, so the second
        // line ends in an ellipsis (U+2026) and the height stays at two line spacings.
        text.resize(2000, 40);
        QCOMPARE(text.lines().size(), 1);
        text.resize(150, 40);
        const QStringList lines = text.lines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].endsWith(QChar(0x2026)));
        QCOMPARE(text.heightForWidth(150), 2 * QFontMetrics(text.font()).lineSpacing());
    }
};

QUANDREL_TEST(TstDemoFrame);
#include "tst_demo_frame.moc"
