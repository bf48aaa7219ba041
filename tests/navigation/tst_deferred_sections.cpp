/*
 * Drives section loads by hand and checks what a DeferredSection view shows while its section is
 * waiting, ready or failed. A test puts its own loader in place before it builds the view, because
 * building the view starts the load; it then ends the load through a signal. The view changes its
 * content once the event loop runs, hence the QTRY checks after that signal. Views of one section
 * share the ready state kept by the DeferredSections of their scope, and each test gets a new
 * scope.
 */
#include <QtTest>

#include <QCoro/QCoroSignal>

#include "navigation/deferred_sections.h"
#include "shell/core/placeholder_screen.h"
#include "scope_fixture.h"
#include "state/auth_controller.h"
#include "test_registry.h"
#include "timer_wait.h"

using namespace quandrel;

// Exists for its signal alone: a loader's coroutine suspends on it until a test emits it.
class Gate final : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

namespace {
// A loader that finishes when the test says so, or fails.
struct ControlledLoader {
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    bool fail = false;
    int calls = 0;
    DeferredSections::Loader loader() {
        // The coroutine reaches `this` through the lambda object, also after it resumes. Both this
        // struct and the stored lambda must therefore stay alive and in place until the load has
        // ended.
        return [this]() -> QCoro::Task<> {
            // Counted before the wait, so `calls` tells how many loads were started, not how many
            // ended.
            ++calls;
            co_await qCoro(gate.get(), &Gate::opened);
            // Read after the gate opens, so what counts is the value at the time of finish(), not
            // at the start of the load.
            if (fail) throw std::runtime_error("load failed");
        };
    }
    // A signal is not remembered: this ends the loads already waiting at the gate, and a load
    // started later waits for another call.
    void finish() { Q_EMIT gate->opened(); }
};
}  // namespace

class TstDeferredSections final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;

    DeferredSections& sections() { return _scope->scope->get<DeferredSections>(); }
    [[nodiscard]] AppContext context() const { return _scope->context(); }

private Q_SLOTS:
    // A new scope per test keeps sections made ready, and loaders replaced, in one test from
    // showing up in the next.
    void init() { _scope = std::make_unique<test::ScopeFixture>(); }
    void cleanup() { _scope.reset(); }

    void preloadRaisesArrivedOncePerSection() {
        auto& s = sections();
        QSignalSpy spy(&s, &DeferredSections::arrived);
        QCoro::waitFor(s.preload());
        QCoro::waitFor(s.load("guide"));  // already ready: no second rise
        QCOMPARE(s.arrivedCount(), 6);
        QCOMPARE(spy.count(), 6);
        for (const QString& n : DeferredSections::names()) QVERIFY(s.isReady(n));
    }

    void viewAfterPreloadShowsSectionAtOnce() {
        QCoro::waitFor(sections().preload());
        // No event loop runs between building the view and the checks, so a ready section has to
        // be shown by the constructor itself.
        DeferredSection view(context(), "guide");
        QVERIFY(view.content());
        QCOMPARE(view.content()->objectName(), QString("GuideScreen"));
        QVERIFY(!view.showsSpinner());
    }

    // The section's screen reads the scope its context names, not the one installed for the run;
    // a placeholder, where a section has no screen yet, follows that scope's user.
    void sectionScreenFollowsTheUserOfItsOwnScope() {
        StateScope own;
        QCoro::waitFor(own.get<DeferredSections>().preload());
        DeferredSection view(AppContext(own, nullptr), "vpn");
        QCOMPARE(view.content()->objectName(), QString("VpnCabinetScreen"));
        PlaceholderScreen placeholder(AppContext(own, nullptr), "VpnCabinetScreen", Text{"Zodorov", "Zodorov"});
        const auto userLine = [&placeholder] {
            const auto* label = placeholder.findChild<QLabel*>("placeholder-user");
            return label && !label->isHidden() ? label->text() : QString();
        };
        QCOMPARE(userLine(), QString());
        AuthState s;
        s.token = QStringLiteral("tok");
        s.user = AppUser::fromJson(Json::parse(R"({"id":"u","email":"u@example.test","displayName":"Ваня"})"));
        // Nothing is awaited before the next check, so the placeholder has to take over the new
        // user before setState() returns.
        own.get<AuthController>().setState(s);
        QCOMPARE(userLine(), QString("Ваня"));
        // The preload above ran in `own`; the fixture's scope must not have become ready through
        // it.
        QVERIFY(!sections().isReady("vpn"));
    }

    void fastLoadNeverShowsSpinner() {
        ControlledLoader c;
        sections().setLoaderForTests("vpn", c.loader());
        DeferredSection view(context(), "vpn");
        QCOMPARE(view.content()->objectName(), QString("DeferredWaiting"));
        c.finish();
        QTRY_COMPARE(view.content()->objectName(), QString("VpnCabinetScreen"));
        // Goes 50 ms past the spinner's delay. A delay timer that outlived the wait would put the
        // spinner over the finished screen here.
        QVERIFY(test::passTimersDueWithin(DeferredSection::kSpinnerDelayMs + 50));  // the spinner would be due by then
        QVERIFY(!view.showsSpinner());
        QCOMPARE(view.content()->objectName(), QString("VpnCabinetScreen"));
    }

    void failureShowsRetryAndRetryShowsSpinnerAtOnce() {
        ControlledLoader c;
        c.fail = true;
        sections().setLoaderForTests("vpn", c.loader());
        DeferredSection view(context(), "vpn");
        QTRY_VERIFY(view.showsSpinner());  // slower than 250 ms
        c.finish();
        QTRY_VERIFY(view.showsFailure());
        auto labels = view.content()->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels[0]->text(), QString("Раздел не загрузился"));
        QCOMPARE(labels[1]->text(), QString("Попробуйте ещё раз."));
        auto* retry = view.content()->findChild<QPushButton*>("DeferredRetry");
        QVERIFY(retry);
        QCOMPARE(retry->text(), QString("Ещё раз"));
        c.fail = false;
        // click() runs its handler before it returns, and no event loop runs before the next three
        // checks. Retry must by then have started the second load and shown the spinner, without
        // the delay of a first load.
        retry->click();
        QCOMPARE(view.content()->objectName(), QString("DeferredWaiting"));
        QVERIFY(view.content()->findChild<QProgressBar*>());  // spinner at once
        QCOMPARE(c.calls, 2);
        c.finish();
        QTRY_COMPARE(view.content()->objectName(), QString("VpnCabinetScreen"));
    }

    void sectionReadiedElsewhereShowsInWaitingView() {
        ControlledLoader c;
        sections().setLoaderForTests("guide", c.loader());
        DeferredSection first(context(), "guide");
        DeferredSection second(context(), "guide");
        c.finish();
        QTRY_COMPARE(first.content()->objectName(), QString("GuideScreen"));
        QTRY_COMPARE(second.content()->objectName(), QString("GuideScreen"));
        // Both views were waiting when the section became ready, yet it arrived just once.
        QCOMPARE(sections().arrivedCount(), 1);
    }

    void viewRemovedWhileLoadingDoesNothingLater() {
        ControlledLoader c;
        c.fail = true;
        sections().setLoaderForTests("admin-users", c.loader());
        auto* view = new DeferredSection(context(), "admin-users");
        delete view;
        c.finish();
        // What the ended load queued runs now; nothing must touch the deleted view.
        QCoreApplication::processEvents();
        // processEvents() can leave objects given to deleteLater() undeleted, so their deletion is
        // forced here, and one more round runs whatever that posts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(!sections().isReady("admin-users"));
    }
};

QUANDREL_TEST(TstDeferredSections);
#include "tst_deferred_sections.moc"
