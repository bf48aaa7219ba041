// What a demo visit changes is gone once it is left, in the stored preferences and in the
// holders that copy them, apart from the look, the classic or desk view and the language picked
// for the device; what was stored before the demo stays as it was.
#include <QtTest>

#include "async_test.h"
#include "auth_gate.h"
#include "demo_start.h"
#include "fake_server.h"
#include "objects/framework/trade_cache.h"
#include "platform/frame_governor.h"
#include "platform/preferences.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
#include "screens/entry/demo_frame.h"
#include "screens/home/home_screen.h"
#include "screens/home/home_shell.h"
#include "services/demo_server.h"
#include "services/last_figures.h"
#include "shell/desktop/frame/desktop_shell.h"
#include "state/auth_controller.h"
#include "state/buy_queue_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using test::FakeServer;

namespace {

const QString kDemoUser = QStringLiteral("demo-7f3a");

// The keys a visit writes under the demo user, and the device-wide ones it flips.
const QStringList kDemoKeys{"ask.history." + kDemoUser, BuyQueueController::kBase + "." + kDemoUser,
                            "haptics_enabled", "perf.economy"};

QStringList storedKeys(Preferences& prefs) {
    prefs.sync();
    return QSettings(prefs.fileName(), QSettings::IniFormat).allKeys();
}

}  // namespace

class TstDemoLeavesNothing final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;
    std::unique_ptr<QuandrelApp> _root;

    Preferences& prefs() { return _f->scope->get<Preferences>(); }
    AuthController& auth() { return _f->scope->get<AuthController>(); }
    HomeShell* shell() { return _root->findChild<HomeShell*>(); }
    QString screen() { return _root->property("currentScreen").toString(); }

    void enter() {
        QVERIFY(test::settle(auth().startDemo()).ok());
        QTRY_COMPARE(screen(), QString("DemoFrame"));
        QTRY_VERIFY(shell() != nullptr);
    }
    // Leaves by the bar's button and waits until the demo's views and its held changes are gone.
    void leave() {
        auto* frame = qobject_cast<DemoFrame*>(_root->gate()->currentPage());
        QVERIFY(frame);
        auto* exit = frame->bar()->findChild<KitButton*>("demo-exit");
        QVERIFY(exit);
        QMetaObject::invokeMethod(exit, &QPushButton::click);
        QTRY_COMPARE(screen(), QString("LoginScreen"));
        QTRY_VERIFY(!prefs().holding());
        QTRY_VERIFY(!shell());
    }
    // The view the device holds shows: the classic home or the desk.
    void expectView(bool classic) {
        QTRY_COMPARE(_f->scope->get<ClassicShellNotifier>().get(), classic);
        if (classic) QTRY_VERIFY(qobject_cast<HomeScreen*>(shell()->content()) != nullptr);
        else QTRY_VERIFY(qobject_cast<DesktopShell*>(shell()->content()) != nullptr);
    }
    void chooseView(bool classic) {
        QVERIFY(test::settle(_f->scope->get<ClassicShellNotifier>().setClassic(classic)).ok());
        expectView(classic);
    }
    // Nothing of an earlier visit shows: the desk, an empty queue, no asked questions.
    void expectFreshDemo() {
        expectView(false);
        QVERIFY(_f->scope->get<BuyQueueHolder>().controller().state().items.empty());
        QVERIFY(!prefs().contains("ask.history." + kDemoUser));
        QVERIFY(_f->scope->get<HapticsHolder>().get());
        QVERIFY(!ShellPerf::economy());
    }
    // Asks the desk, queues a skin to buy, turns haptics off and economy on; goes to the classic
    // view and back to the desk, which the device keeps.
    void changeEverything(int visit) {
        auto* desk = qobject_cast<DesktopShell*>(shell()->content());
        QVERIFY(desk);
        const QString asked = QStringLiteral("продажи за неделю %1").arg(visit);
        desk->dorudodAsk(asked);
        QTRY_VERIFY(prefs().stringList("ask.history." + kDemoUser).value_or(QStringList()).contains(asked));
        BuyQueueItem item;
        item.name = QStringLiteral("AK-47 | Redline (Field-Tested)");
        item.cost = 120000;
        _f->scope->get<BuyQueueHolder>().controller().toggle(item);
        QVERIFY(prefs().contains(BuyQueueController::kBase + "." + kDemoUser));
        QVERIFY(test::settle(auth().setHapticsEnabled(false)).ok());
        ShellPerf::setEconomy(true);
        chooseView(true);
        chooseView(false);
        for (const QString& key : kDemoKeys) QVERIFY2(prefs().contains(key), qPrintable(key));
    }

private Q_SLOTS:
    void initTestCase() { FakeServer::trustTestRoot(); }
    void init() {
        Demo::resetForTests();
        ShellPerf::resetForTests();
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        test::readyForDemo(*_server, _f->scope->get<Preferences>());
        // What a real user left on this device before trying the demo.
        prefs().setStringList("ask.history.u1", {"мои скины"});
        prefs().setString("theme_mode", "dark");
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
        ShellPerf::resetForTests();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void whatTheDemoChangedIsGoneButTheLookStays() {
        enter();
        expectFreshDemo();
        changeEverything(1);
        // The look, the view and the language are the device's: they outlive the demo.
        chooseView(true);
        QVERIFY(test::settle(auth().setThemeMode(ThemeMode::light)).ok());
        QVERIFY(test::settle(auth().setLocale(QStringLiteral("en"))).ok());
        // Nothing of it reaches the file while the demo runs.
        QStringList stored = storedKeys(prefs());
        for (const QString& key : kDemoKeys) QVERIFY2(!stored.contains(key), qPrintable(key));
        leave();

        stored = storedKeys(prefs());
        for (const QString& key : kDemoKeys) {
            QVERIFY2(!stored.contains(key), qPrintable(key));
            QVERIFY2(!prefs().contains(key), qPrintable(key));
        }
        QCOMPARE(prefs().string("theme_mode"), std::optional<QString>("light"));
        QCOMPARE(prefs().string("locale"), std::optional<QString>("en"));
        QCOMPARE(_f->scope->get<ThemeModeHolder>().get(), ThemeMode::light);
        QCOMPARE(_f->scope->get<LocaleHolder>().get(), QString("en"));
        QVERIFY(stored.contains("ui.classicShell"));
        QVERIFY(_f->scope->get<ClassicShellNotifier>().get());
        QVERIFY(_f->scope->get<HapticsHolder>().get());
        QVERIFY(!ShellPerf::economy());
        QCOMPARE(prefs().stringList("ask.history.u1"), std::optional<QStringList>(QStringList{"мои скины"}));

        // The device's own user finds the view chosen on it.
        Json u = Json::object();
        u["id"] = "u1";
        u["email"] = "u1@example.test";
        u["displayName"] = "Ваня";
        u["termsAcceptedAt"] = "2026-01-01T00:00:00Z";
        u["approved"] = true;
        AuthState s;
        s.token = "tok-u1";
        s.user = AppUser::fromJson(u);
        auth().setState(s);
        QTRY_COMPARE(screen(), QString("HomeShell"));
        QTRY_VERIFY(shell() && qobject_cast<HomeScreen*>(shell()->content()) != nullptr);
        QVERIFY(!prefs().holding());
    }

    // The classic or desk view chosen in a visit is the one the next visit opens with, and the
    // one after that; the view the device held before the first visit does not come back.
    void theViewChosenStaysForTheNextVisits_data() {
        QTest::addColumn<std::optional<int>>("before");  // the view stored before, classic 1
        QTest::addColumn<bool>("chosen");
        QTest::newRow("classic chosen") << std::optional<int>() << true;
        QTest::newRow("classic chosen over a desk kept") << std::optional<int>(0) << true;
        QTest::newRow("desk chosen over a classic kept") << std::optional<int>(1) << false;
    }
    void theViewChosenStaysForTheNextVisits() {
        QFETCH(std::optional<int>, before);
        QFETCH(bool, chosen);
        if (before) prefs().setBool("ui.classicShell", *before == 1);
        enter();
        expectView(before.value_or(0) == 1);
        chooseView(chosen);
        leave();
        QCOMPARE(prefs().boolValue("ui.classicShell", !chosen), chosen);
        for (int visit = 2; visit <= 3; ++visit) {
            enter();
            expectView(chosen);
            if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("visit %1").arg(visit)));
            leave();
        }
    }

    // What the demo's panels read is let go when it is left, not kept for the next visit or
    // the next user; the figures kept for the device's own user stay.
    void whatTheDemosPanelsReadGoesWithIt() {
        LastFigures& figures = _f->scope->get<LastFigures>();
        QVERIFY(test::settle(figures.bindOwner(QStringLiteral("u1"))).ok());
        Json kept = Json::object();
        kept["id"] = "u1";
        figures.record(QStringLiteral("user"), kept);
        QVERIFY(figures.peek(QStringLiteral("user")).has_value());

        enter();
        TradeCache& cache = _f->scope->get<TradeCache>();
        std::function<QCoro::Task<int>()> load = []() -> QCoro::Task<int> { co_return 42; };
        QCoro::Task<int> read = cache.get<int>(QStringLiteral("probe"), std::move(load));
        QVERIFY(test::settle(std::move(read)).ok());
        QCOMPARE(cache.peek<int>(QStringLiteral("probe")), std::optional<int>(42));
        const quint64 generation = figures.signOutGeneration();
        leave();

        QCOMPARE(cache.peek<int>(QStringLiteral("probe")), std::optional<int>());
        QVERIFY(figures.signOutGeneration() != generation);
        QCOMPARE(figures.owner(), std::optional<QString>("u1"));
        QVERIFY(figures.peek(QStringLiteral("user")).has_value());
    }

    // Left and entered ten times: each visit starts from nothing, and what was stored before
    // the first is all there after the last, beside the view the device now holds.
    void tenVisitsFindNothingStale() {
        const QStringList before = storedKeys(prefs());
        for (int visit = 1; visit <= 10; ++visit) {
            enter();
            expectFreshDemo();
            if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("visit %1").arg(visit)));
            changeEverything(visit);
            leave();
        }
        QStringList after = storedKeys(prefs());
        QVERIFY(after.removeOne("ui.classicShell"));
        QCOMPARE(after, before);
        QCOMPARE(prefs().stringList("ask.history.u1"), std::optional<QStringList>(QStringList{"мои скины"}));
    }
};

QUANDREL_TEST(TstDemoLeavesNothing);
#include "tst_demo_leaves_nothing.moc"
