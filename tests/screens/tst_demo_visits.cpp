// Entering the demo and leaving it five times: what a visit made is gone once the demo is left,
// so the next visit starts from nothing and memory does not grow visit by visit. Every QObject
// is followed through Qt's object hooks, so nothing made and kept out of sight escapes.
#include <QLabel>
#include <QtTest>

#include "async_test.h"
#include "auth_gate.h"
#include "demo_start.h"
#include "fake_server.h"
#include "object_hooks.h"
#include "objects/framework/trade_cache.h"
#include "platform/shown_caches.h"
#include "shell/cards/marked_text.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
#include "screens/entry/demo_frame.h"
#include "services/demo_mode.h"
#include "services/demo_server.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/messages_controller.h"
#include "state/skin_data_watch.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

using namespace quandrel;
using test::FakeServer;

class TstDemoVisits final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;
    test::AliveObjects _first;
    test::AliveObjects _second;
    std::unique_ptr<test::ObjectHooks> _hooks;

    // Enters the demo, waits for the desk's first reads and leaves; what it makes goes to `into`.
    void visit(QuandrelApp& root, test::AliveObjects* into) {
        auto& auth = _f->scope->get<AuthController>();
        _hooks->record(into);
        QVERIFY(test::settle(auth.startDemo()).ok());
        QTRY_COMPARE(root.property("currentScreen").toString(), QString("DemoFrame"));
        auto* frame = qobject_cast<DemoFrame*>(root.gate()->currentPage());
        QVERIFY(frame);
        // the visit shows the demo's figures before it ends
        QTRY_VERIFY(!_f->scope->get<MessagesController>().state().conversations.empty());
        QTRY_VERIFY(!_f->scope->get<AccountsHolder>().state().accounts.empty());
        auto* exit = frame->bar()->findChild<KitButton*>("demo-exit");
        QVERIFY(exit);
        QMetaObject::invokeMethod(exit, &QPushButton::click);
        QTRY_COMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
        QVERIFY(!DemoMode::isOn());
        test::flushDeletes();
        _hooks->record(nullptr);
    }

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        _hooks = std::make_unique<test::ObjectHooks>(std::vector<test::AliveObjects*>{&_first, &_second});
    }
    void cleanupTestCase() { _hooks.reset(); }
    void init() {
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        test::readyForDemo(*_server, _f->scope->get<Preferences>());
        // The skin data watch and the objects' request cache are the scope's, made by whichever
        // visit first shows a skin name or an object panel (a later turn of the demo's
        // conversation may be the first to); made here, they live with the scope like the
        // holders the first visit makes.
        (void)_f->scope->get<SkinDataWatch>();
        (void)_f->scope->get<TradeCache>();
        Demo::resetForTests();
    }
    void cleanup() {
        Demo::stop();
        _server.reset();
        _f.reset();
    }

    void nothingOfTheFirstVisitOutlivesIt() {
        auto root = std::make_unique<QuandrelApp>();
        root->resize(1280, 720);
        root->show();
        QTRY_COMPARE(root->property("currentScreen").toString(), QString("LoginScreen"));
        visit(*root, &_first);
        QVERIFY(_hooks->made() > 1000);
        visit(*root, &_second);
        for (int i = 0; i < 3; ++i) visit(*root, nullptr);

        // A visit after the first leaves nothing of ours behind.
        const QStringList second = test::oursAmong(_second);
        QVERIFY2(second.isEmpty(), qPrintable(second.join(u'\n')));
        // The holders the visits filled keep nothing of them.
        QVERIFY(_f->scope->get<AccountsHolder>().state().accounts.empty());
        QVERIFY(_f->scope->get<MessagesController>().state().conversations.empty());
        QVERIFY(!_f->scope->get<SessionUserIdHolder>().get());

        // The first visit made the scope's holders on first use: they, and nothing else of
        // ours, go with the scope.
        root.reset();
        test::flushDeletes();
        _f.reset();
        test::flushDeletes();
        const QStringList first = test::oursAmong(_first);
        QVERIFY2(first.isEmpty(), qPrintable(first.join(u'\n')));
    }

    // The caches of laid-out texts and label sizes hold the visit's words while it lasts; once it
    // is left they hold no more than the sign-in screen alone needs.
    void aLeftVisitLeavesNothingInTheCaches() {
        auto root = std::make_unique<QuandrelApp>();
        root->resize(1280, 720);
        root->show();
        QTRY_COMPARE(root->property("currentScreen").toString(), QString("LoginScreen"));
        // The sign-in screen's own share, with whatever an earlier test left let go first.
        shown_caches::releaseAll();
        QVERIFY(QTest::qWaitForWindowExposed(root.get()));
        test::flushDeletes();
        const int laidAtSignIn = laidTextsKept();
        const int sizesAtSignIn = labelSizesKept();
        const int releases = shown_caches::releases();

        auto& auth = _f->scope->get<AuthController>();
        QVERIFY(test::settle(auth.startDemo()).ok());
        QTRY_COMPARE(root->property("currentScreen").toString(), QString("DemoFrame"));
        QTRY_VERIFY(!_f->scope->get<MessagesController>().state().conversations.empty());
        auto* frame = qobject_cast<DemoFrame*>(root->gate()->currentPage());
        QVERIFY(frame);
        // What the desk lays out first comes with its timers; a text measured and a label sized
        // on the demo's frame stand for it, whenever those run.
        (void)textAdvance(frame->font(), QStringLiteral("AK-47 | Redline (FT) · 2 281 ₽"));
        QLabel* said = plainLabel(QStringLiteral("Алексей (демо)"), frame->font(), Qt::white, frame);
        said->setWordWrap(true);
        (void)said->heightForWidth(120);
        QVERIFY(laidTextsKept() > laidAtSignIn);
        QVERIFY(labelSizesKept() > sizesAtSignIn);

        auto* exit = frame->bar()->findChild<KitButton*>("demo-exit");
        QVERIFY(exit);
        QMetaObject::invokeMethod(exit, &QPushButton::click);
        QTRY_COMPARE(root->property("currentScreen").toString(), QString("LoginScreen"));
        QTRY_COMPARE(shown_caches::releases(), releases + 1);
        test::flushDeletes();
        QVERIFY2(laidTextsKept() <= laidAtSignIn, qPrintable(QString::number(laidTextsKept())));
        QVERIFY2(labelSizesKept() <= sizesAtSignIn, qPrintable(QString::number(labelSizesKept())));
    }
};

QUANDREL_TEST(TstDemoVisits);
#include "tst_demo_visits.moc"
