// Entering the demo and leaving it five times: what a visit made is gone once the demo is left,
// so the next visit starts from nothing and memory does not grow visit by visit. Every QObject
// is followed through Qt's object hooks, so nothing made and kept out of sight escapes.
#include <QLabel>
#include <QtTest>
#include <mutex>
#include <unordered_map>

#include "async_test.h"
#include "auth_gate.h"
#include "fake_server.h"
#include "objects/framework/trade_cache.h"
#include "platform/paced_animation.h"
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

// Qt's object hooks (as debuggers use them): called for every QObject made and destroyed.
QT_BEGIN_NAMESPACE
extern Q_CORE_EXPORT quintptr qtHookData[];
QT_END_NAMESPACE

using namespace quandrel;
using test::FakeServer;

namespace {

enum : int { kHookVersion = 0, kHookAdd = 3, kHookRemove = 4 };
using ObjectHook = void (*)(QObject*);

// The objects made while recording, still alive: each with the order it was made in.
using Alive = std::unordered_map<QObject*, int>;
struct VisitObjects {
    Alive* recording = nullptr;
    std::vector<Alive*> watched;
    int made = 0;
};
// The hooks run on whichever thread makes or destroys an object, also while they are being
// taken out and after the test is gone (a network thread ends its objects when it likes): the
// records are read under the lock and only while there are some.
std::mutex gVisitLock;
VisitObjects* gVisit = nullptr;
ObjectHook gPreviousAdd = nullptr;
ObjectHook gPreviousRemove = nullptr;

void visitAdded(QObject* o) {
    {
        const std::lock_guard<std::mutex> hold(gVisitLock);
        if (gVisit && gVisit->recording) gVisit->recording->emplace(o, gVisit->made++);
    }
    if (gPreviousAdd) gPreviousAdd(o);
}
void visitRemoved(QObject* o) {
    {
        const std::lock_guard<std::mutex> hold(gVisitLock);
        if (gVisit)
            for (Alive* alive : gVisit->watched) alive->erase(o);
    }
    if (gPreviousRemove) gPreviousRemove(o);
}

// Ours: a class of the app or any widget (a view), as opposed to Qt's own pieces.
QStringList oursAmong(const Alive& alive) {
    // Held while reading, so no object goes on another thread meanwhile.
    const std::lock_guard<std::mutex> hold(gVisitLock);
    QStringList out;
    for (const auto& [object, order] : alive) {
        const QString name = QString::fromLatin1(object->metaObject()->className());
        if (!name.startsWith(QLatin1String("quandrel::")) && !object->isWidgetType()) continue;
        // the backdrop's render thread, the frame governor and the speech output live for the
        // process, by design
        if (name == QLatin1String("quandrel::BackdropRenderer") || name == QLatin1String("quandrel::ShellPerf") ||
            name == QLatin1String("quandrel::VoiceOut"))
            continue;
        // and so does the one reduced-motion notifier of the paced animations, with its ticker
        PacedAnimation& motion = PacedAnimation::motionNotifier();
        if (object == &motion || object == &motion.ticker()) continue;
        out << QString::number(order) + QLatin1Char(' ') + name + QLatin1Char(' ') + object->objectName();
    }
    out.sort();
    return out;
}

void flushDeletes() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

}  // namespace

class TstDemoVisits final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;
    VisitObjects _visit;
    Alive _first;
    Alive _second;

    // Enters the demo, waits for the desk's first reads and leaves; what it makes goes to `into`.
    void visit(QuandrelApp& root, Alive* into) {
        auto& auth = _f->scope->get<AuthController>();
        {
            const std::lock_guard<std::mutex> hold(gVisitLock);
            _visit.recording = into;
        }
        QVERIFY(test::settle(auth.startDemo()).ok());
        QTRY_COMPARE(root.property("currentScreen").toString(), QString("DemoFrame"));
        auto* frame = qobject_cast<DemoFrame*>(root.gate()->currentPage());
        QVERIFY(frame);
        // the visit shows the demo's figures before it ends
        QTRY_VERIFY(!_f->scope->get<MessagesController>().state().conversations.empty());
        QTRY_VERIFY(!_f->scope->get<AccountsHolder>().state().accounts.empty());
        auto* exit = frame->findChild<KitButton*>("demo-exit");
        QVERIFY(exit);
        QMetaObject::invokeMethod(exit, &QPushButton::click);
        QTRY_COMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
        QVERIFY(!DemoMode::isOn());
        flushDeletes();
        const std::lock_guard<std::mutex> hold(gVisitLock);
        _visit.recording = nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        QVERIFY(qtHookData[kHookVersion] >= 1);
        _visit.watched = {&_first, &_second};
        {
            const std::lock_guard<std::mutex> hold(gVisitLock);
            gVisit = &_visit;
        }
        gPreviousAdd = reinterpret_cast<ObjectHook>(qtHookData[kHookAdd]);
        gPreviousRemove = reinterpret_cast<ObjectHook>(qtHookData[kHookRemove]);
        qtHookData[kHookAdd] = reinterpret_cast<quintptr>(&visitAdded);
        qtHookData[kHookRemove] = reinterpret_cast<quintptr>(&visitRemoved);
    }
    void cleanupTestCase() {
        qtHookData[kHookAdd] = reinterpret_cast<quintptr>(gPreviousAdd);
        qtHookData[kHookRemove] = reinterpret_cast<quintptr>(gPreviousRemove);
        // A hook already under way on another thread finds no records once this is done.
        const std::lock_guard<std::mutex> hold(gVisitLock);
        gVisit = nullptr;
    }
    void init() {
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        _server->answerJson("POST", "/public/demo-open", Json::object());
        holder<Preferences>().setString("server_url", _server->baseUrl());
        holder<Preferences>().setBool("onboarding_seen", true);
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
        QVERIFY(_visit.made > 1000);
        visit(*root, &_second);
        for (int i = 0; i < 3; ++i) visit(*root, nullptr);

        // A visit after the first leaves nothing of ours behind.
        const QStringList second = oursAmong(_second);
        QVERIFY2(second.isEmpty(), qPrintable(second.join(u'\n')));
        // The holders the visits filled keep nothing of them.
        QVERIFY(_f->scope->get<AccountsHolder>().state().accounts.empty());
        QVERIFY(_f->scope->get<MessagesController>().state().conversations.empty());
        QVERIFY(!_f->scope->get<SessionUserIdHolder>().get());

        // The first visit made the scope's holders on first use: they, and nothing else of
        // ours, go with the scope.
        root.reset();
        flushDeletes();
        _f.reset();
        flushDeletes();
        const QStringList first = oursAmong(_first);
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
        flushDeletes();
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

        auto* exit = frame->findChild<KitButton*>("demo-exit");
        QVERIFY(exit);
        QMetaObject::invokeMethod(exit, &QPushButton::click);
        QTRY_COMPARE(root->property("currentScreen").toString(), QString("LoginScreen"));
        QTRY_COMPARE(shown_caches::releases(), releases + 1);
        flushDeletes();
        QVERIFY2(laidTextsKept() <= laidAtSignIn, qPrintable(QString::number(laidTextsKept())));
        QVERIFY2(labelSizesKept() <= sizesAtSignIn, qPrintable(QString::number(labelSizesKept())));
    }
};

QUANDREL_TEST(TstDemoVisits);
#include "tst_demo_visits.moc"
