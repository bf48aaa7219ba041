// Every way out of the demo ends it the same way, and the next visit is like the first: the
// same first answers, and no request to any server but the demo's own, in either look.
#include <QtTest>

#include "async_test.h"
#include "auth_gate.h"
#include "demo_start.h"
#include "fake_server.h"
#include "platform/preferences.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
#include "screens/entry/demo_frame.h"
#include "screens/home/home_screen.h"
#include "screens/home/home_shell.h"
#include "services/demo_mode.h"
#include "services/demo_server.h"
#include "services/server_reach.h"
#include "shell/desktop/frame/desktop_shell.h"
#include "shell/desktop/frame/taskbar.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/messages_controller.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using test::FakeServer;

namespace {

enum class WayOut { demoBar, deskSettings, deskAccountMenu, classicSettings, classicDemoBar };

// What a visit shows first, once its reads have come.
struct FirstAnswers {
    std::size_t accounts = 0;
    std::size_t conversations = 0;
    bool operator==(const FirstAnswers&) const = default;
};

}  // namespace

Q_DECLARE_METATYPE(WayOut)

class TstDemoWaysOut final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;
    std::unique_ptr<QuandrelApp> _root;

    AuthController& auth() { return _f->scope->get<AuthController>(); }
    QString screen() { return _root->property("currentScreen").toString(); }
    HomeShell* shell() { return _root->findChild<HomeShell*>(); }
    // What reached the service's own server, but the demo's opening count.
    QStringList serverAsked() const {
        QStringList out;
        for (const test::RecordedRequest& r : _server->requests())
            if (r.path != QLatin1String("/public/demo-open")) out << QString::fromLatin1(r.method) + u' ' + r.path;
        return out;
    }

    // In by the sign-in screen's button, as a person comes in.
    FirstAnswers enter() {
        auto* demo = _root->findChild<KitButton*>("login-demo");
        [&] { QVERIFY(demo); }();
        if (!demo) return {};
        QMetaObject::invokeMethod(demo, &QPushButton::click);
        [&] {
            QTRY_COMPARE(screen(), QString("DemoFrame"));
            QVERIFY(DemoMode::isOn());
            QTRY_VERIFY(shell() != nullptr);
            QTRY_VERIFY(!_f->scope->get<AccountsHolder>().state().accounts.empty());
            QTRY_VERIFY(!_f->scope->get<MessagesController>().state().conversations.empty());
        }();
        return {_f->scope->get<AccountsHolder>().state().accounts.size(),
                _f->scope->get<MessagesController>().state().conversations.size()};
    }
    void leave(WayOut way) {
        auto* frame = qobject_cast<DemoFrame*>(_root->gate()->currentPage());
        QVERIFY(frame);
        if (way == WayOut::classicSettings || way == WayOut::classicDemoBar) {
            QVERIFY(test::settle(_f->scope->get<ClassicShellNotifier>().setClassic(true)).ok());
            QTRY_VERIFY(qobject_cast<HomeScreen*>(shell()->content()) != nullptr);
        }
        if (way == WayOut::deskAccountMenu) {
            // The taskbar's account menu, «Выйти» in it, and its confirmation.
            auto* bar = shell()->findChild<Taskbar*>();
            QVERIFY(bar);
            QTest::mouseClick(bar->accountButton(), Qt::LeftButton);
            QWidget* row = nullptr;
            QTRY_VERIFY((row = _root->findChild<QWidget*>("account-logout")) != nullptr);
            QTest::mouseClick(row, Qt::LeftButton);
            KitButton* yes = nullptr;
            QTRY_VERIFY((yes = _root->findChild<KitButton*>("account-logout-confirm-confirm")) != nullptr);
            QTest::mouseClick(yes, Qt::LeftButton);
        } else if (way == WayOut::deskSettings) {
            // The settings window of the desk, and «Выйти» in it.
            auto* desk = qobject_cast<DesktopShell*>(shell()->content());
            QVERIFY(desk);
            desk->openSettings();
            KitButton* out = nullptr;
            QTRY_VERIFY((out = _root->findChild<KitButton*>("settings-logout")) != nullptr);
            QMetaObject::invokeMethod(out, &QPushButton::click);
        } else if (way == WayOut::classicSettings) {
            // The home's gear, then «Выйти» at the end of the settings.
            auto* gear = shell()->findChild<IconButton*>("home-settings");
            QVERIFY(gear);
            QMetaObject::invokeMethod(gear, &QToolButton::click);
            KitButton* out = nullptr;
            QTRY_VERIFY((out = _root->findChild<KitButton*>("settings-logout")) != nullptr);
            QMetaObject::invokeMethod(out, &QPushButton::click);
        } else {
            auto* exit = frame->bar()->findChild<KitButton*>("demo-exit");
            QVERIFY(exit);
            QMetaObject::invokeMethod(exit, &QPushButton::click);
        }
        QTRY_COMPARE(screen(), QString("LoginScreen"));
        QVERIFY(!DemoMode::isOn());
        QTRY_VERIFY(!_f->scope->get<Preferences>().holding());
        QTRY_VERIFY(!shell());
    }

private Q_SLOTS:
    void initTestCase() { FakeServer::trustTestRoot(); }
    void init() {
        Demo::resetForTests();
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        test::readyForDemo(*_server, _f->scope->get<Preferences>());
        _root = std::make_unique<QuandrelApp>();
        _root->resize(1280, 720);
        _root->show();
        QTRY_COMPARE(screen(), QString("LoginScreen"));
    }
    void cleanup() {
        _root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Demo::stop();
        _server.reset();
        _f.reset();
    }

    void nextVisitIsLikeTheFirst_data() {
        QTest::addColumn<WayOut>("way");
        QTest::newRow("demo bar") << WayOut::demoBar;
        QTest::newRow("desk settings «Выйти»") << WayOut::deskSettings;
        QTest::newRow("desk account menu «Выйти»") << WayOut::deskAccountMenu;
        QTest::newRow("classic look, demo bar") << WayOut::classicDemoBar;
        QTest::newRow("classic look, settings «Выйти»") << WayOut::classicSettings;
    }
    void nextVisitIsLikeTheFirst() {
        QFETCH(WayOut, way);
        // Whatever the sign-in screen asked of the server before is not the demo's.
        QTRY_VERIFY(!_f->scope->get<ServerReach>().unreachable());
        _server->clearRequests();
        const FirstAnswers first = enter();
        QVERIFY(first.accounts > 0);
        leave(way);
        // Back on the sign-in screen, after what the left visit had still under way.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        const FirstAnswers second = enter();
        QCOMPARE(second.accounts, first.accounts);
        QCOMPARE(second.conversations, first.conversations);
        QVERIFY(!_f->scope->get<ServerReach>().unreachable());
        QVERIFY2(serverAsked().isEmpty(), qPrintable(serverAsked().join(u", ")));
        leave(WayOut::demoBar);
    }
};

QUANDREL_TEST(TstDemoWaysOut);
#include "tst_demo_ways_out.moc"
