/*
 * Exercises coroutines and callbacks tied to an owner object, the failure sink behind launch,
 * modal sheets, the route stack and the notice queue. A coroutine started with launch runs until
 * its first real wait; the test then changes something, such as destroying the owner, and spins
 * the event loop with a QTRY macro until the coroutine has ended. Results come back through
 * pointers to the test's locals, so a test has to see its coroutine end before it returns. The
 * failure sink and the overlay host are process-wide, and the tests that set them clear them at
 * their end, since both refer to locals.
 */
#include <QtTest>

#include <QCoro/QCoroTimer>

#include "platform/async_utils.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// Writes each navigator call as one line of text, so a test can compare the whole order of events
// at once. A null previous route is written as "-", as happens for the first push.
struct RecordingObserver final : NavigatorObserver {
    QStringList log;
    void didPush(const Route& r, const Route* p) override { log << "push " + r.name + " over " + (p ? p->name : "-"); }
    void didPop(const Route& r, const Route* p) override { log << "pop " + r.name + " to " + (p ? p->name : "-"); }
    void didRemove(const Route& r, const Route*) override { log << "remove " + r.name; }
    // The new route comes first in the arguments but last in the text.
    void didReplace(const Route& n, const Route& o) override { log << "replace " + o.name + " with " + n.name; }
};
// Gives 7 or throws, in both cases only after a real suspension of 10 ms, which leaves the caller
// time to destroy the owner first. The timer has to be started before the co_await, because QCoro
// treats an inactive timer as already done and would not suspend.
QCoro::Task<int> answerLater(bool fails) {
    QTimer t;
    t.setSingleShot(true);
    t.start(10);
    co_await t;
    if (fails) throw std::runtime_error("refused");
    co_return 7;
}

// A coroutine of the owner's: what it got, and when its frame ended (returned or unwound).
QCoro::Task<> ownersWork(QObject* owner, bool fails, int* got, bool* ended) {
    // The destructor of a local runs whether the coroutine returns, throws or has its frame
    // destroyed while suspended. A plain assignment after the co_await would miss the last two.
    struct EndMark {
        bool* ended;
        ~EndMark() { *ended = true; }
    } mark{ended};
    *got = co_await tiedTo(owner, answerLater(fails));
}
// Settles after the owner's call whether or not it failed: what failed, and whether it got there.
QCoro::Task<> ownersSettle(QObject* owner, bool fails, std::exception_ptr* failure, bool* settled, bool* ended) {
    struct EndMark {
        bool* ended;
        ~EndMark() { *ended = true; }
    } mark{ended};
    // QCoro tasks start eagerly, so the 10 ms timer is already running when failureOf takes the
    // task over.
    QCoro::Task<int> asking = answerLater(fails);
    *failure = (co_await failureOf(owner, std::move(asking))).error;
    *settled = true;
}
// Sleeps for the owner's sake; says whether it woke (false when it unwound).
QCoro::Task<> ownersSleep(QObject* owner, std::chrono::milliseconds delay, bool* woke, bool* ended) {
    struct EndMark {
        bool* ended;
        ~EndMark() { *ended = true; }
    } mark{ended};
    co_await sleepFor(delay, owner);
    *woke = true;
}
}  // namespace

class TstPlatformMechanisms final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The continuation runs only while the owner lives; an owner gone is no failure to report.
    void tiedContinuationFollowsTheOwner_data() {
        QTest::addColumn<bool>("ownerGoes");
        QTest::addColumn<bool>("taskFails");
        QTest::newRow("owner stays, answer") << false << false;
        QTest::newRow("owner stays, failure") << false << true;
        QTest::newRow("owner goes, answer") << true << false;
        QTest::newRow("owner goes, failure") << true << true;
    }
    void tiedContinuationFollowsTheOwner() {
        QFETCH(bool, ownerGoes);
        QFETCH(bool, taskFails);
        int reported = 0;
        // The sink counts what escapes a launched coroutine, which is how the test tells a
        // reported failure from one dropped with its owner.
        setFailureSink([&](std::exception_ptr, const QString&) { ++reported; });
        auto owner = std::make_unique<QObject>();
        int got = 0;
        bool ended = false;
        launch(ownersWork(owner.get(), taskFails, &got, &ended));
        // The event loop has not run since launch, so the 10 ms timer cannot have fired: the owner
        // goes while the coroutine is still waiting.
        if (ownerGoes) owner.reset();
        QTRY_VERIFY(ended);
        // got keeps its 0 unless the co_await returned a value, so 7 appears only in the row where
        // the owner stays and the task answers.
        QCOMPARE(got, !ownerGoes && !taskFails ? 7 : 0);
        // With the owner alive the exception leaves ownersWork and launch passes it to the sink,
        // once. With the owner gone the count stays 0, even for the failing task.
        QCOMPARE(reported, !ownerGoes && taskFails ? 1 : 0);
        // The sink refers to the local counter, so it is removed before that counter goes out of
        // scope.
        setFailureSink({});
    }

    // The failure comes back to settle with instead of being thrown; an owner gone still ends the
    // caller before it settles, and neither is reported.
    void failureOfGivesTheFailureBack_data() {
        QTest::addColumn<bool>("ownerGoes");
        QTest::addColumn<bool>("taskFails");
        QTest::newRow("answer") << false << false;
        QTest::newRow("failure") << false << true;
        QTest::newRow("owner goes") << true << true;
    }
    void failureOfGivesTheFailureBack() {
        QFETCH(bool, ownerGoes);
        QFETCH(bool, taskFails);
        int reported = 0;
        setFailureSink([&](std::exception_ptr, const QString&) { ++reported; });
        auto owner = std::make_unique<QObject>();
        std::exception_ptr failure;
        bool settled = false, ended = false;
        launch(ownersSettle(owner.get(), taskFails, &failure, &settled, &ended));
        if (ownerGoes) owner.reset();
        QTRY_VERIFY(ended);
        // A failing task still settles while the owner lives, because the exception arrives as a
        // value. In the row where the owner goes, the lines after the co_await never run, so
        // failure stays null although the task was told to fail.
        QCOMPARE(settled, !ownerGoes);
        QCOMPARE(bool(failure), !ownerGoes && taskFails);
        QCOMPARE(reported, 0);
        setFailureSink({});
    }

    // A wait for an owner that goes ends at once, long before its delay, and reports nothing.
    void ownersSleepEndsWithTheOwner_data() {
        QTest::addColumn<bool>("ownerGoes");
        QTest::newRow("owner stays") << false;
        QTest::newRow("owner goes") << true;
    }
    void ownersSleepEndsWithTheOwner() {
        QFETCH(bool, ownerGoes);
        int reported = 0;
        setFailureSink([&](std::exception_ptr, const QString&) { ++reported; });
        auto owner = std::make_unique<QObject>();
        bool woke = false, ended = false;
        // Both branches convert to milliseconds, their common type. The hour is far beyond the
        // five seconds QTRY_VERIFY waits by default, so the row passes only if the owner's end
        // cuts the sleep short.
        launch(ownersSleep(owner.get(), ownerGoes ? std::chrono::hours(1) : std::chrono::milliseconds(10), &woke, &ended));
        if (ownerGoes) owner.reset();
        QTRY_VERIFY(ended);
        QCOMPARE(woke, !ownerGoes);
        QCOMPARE(reported, 0);
        setFailureSink({});
    }

    // A kept callback (a stored tap action) runs while its owner lives and never after.
    void tiedCallbackFollowsTheOwner_data() {
        QTest::addColumn<bool>("ownerGoes");
        QTest::newRow("owner stays") << false;
        QTest::newRow("owner goes") << true;
    }
    void tiedCallbackFollowsTheOwner() {
        QFETCH(bool, ownerGoes);
        auto owner = std::make_unique<QObject>();
        int runs = 0;
        // The wrapper is kept in a std::function that outlives the owner, as a stored action would
        // be, and calling it after that has to do nothing.
        const std::function<void()> kept = tiedTo(owner.get(), [&runs] { ++runs; });
        QStringList picked;
        const std::function<void(const QString&)> keptPick =
            tiedTo(owner.get(), [&picked](const QString& key) { picked << key; });
        kept();
        keptPick(QStringLiteral("a"));
        if (ownerGoes) owner.reset();
        kept();
        keptPick(QStringLiteral("b"));
        QCOMPARE(runs, ownerGoes ? 1 : 2);
        // The two-element list is wrapped in parentheses because braces do not shield a comma from
        // the preprocessor, and QCOMPARE would see an extra argument.
        QCOMPARE(picked, ownerGoes ? QStringList{QStringLiteral("a")} : QStringList({QStringLiteral("a"), QStringLiteral("b")}));

        // A callback with arguments gets them while the owner lives.
        auto other = std::make_unique<QObject>();
        QStringList got;
        const std::function<void(const QString&, int)> chosen =
            tiedTo(other.get(), [&got](const QString& id, int n) { got << id + QString::number(n); });
        chosen(QStringLiteral("a"), 1);
        if (ownerGoes) other.reset();
        chosen(QStringLiteral("b"), 2);
        const QStringList expected = ownerGoes ? QStringList{QStringLiteral("a1")}
                                               : QStringList{QStringLiteral("a1"), QStringLiteral("b2")};
        QCOMPARE(got, expected);

        // One that gives a task (a reload asked by a sheet) gives a task already done once the owner went.
        auto reloader = std::make_unique<QObject>();
        int reloads = 0;
        // The tied callback has to return a task even when it does not run its body. waitFor spins
        // an event loop until the task is done, so a task that never finished would hang the
        // second call.
        const std::function<QCoro::Task<>()> reload = tiedTo(reloader.get(), [&reloads]() -> QCoro::Task<> {
            ++reloads;
            co_return;
        });
        QCoro::waitFor(reload());
        if (ownerGoes) reloader.reset();
        QCoro::waitFor(reload());
        QCOMPARE(reloads, ownerGoes ? 1 : 2);
    }

    // A kept callback that takes arguments and gives a value (a row maker, a counter) gives an
    // empty value once its owner went, and never runs then.
    void tiedCallbackWithArgumentsGivesNothingAfterTheOwner() {
        auto owner = std::make_unique<QObject>();
        int runs = 0;
        // The callback keeps a raw pointer to its own owner. That holds because the wrapper does
        // not run it once the owner is gone, so the stale pointer is never handed out.
        const std::function<QObject*(int)> make = tiedTo(owner.get(), [&runs, o = owner.get()](int index) -> QObject* {
            ++runs;
            return index >= 0 ? o : nullptr;
        });
        const std::function<bool(const QString&)> check = tiedTo(owner.get(), [](const QString& s) { return !s.isEmpty(); });
        QCOMPARE(make(1), owner.get());
        QVERIFY(check(QStringLiteral("x")));
        owner.reset();
        QCOMPARE(make(1), nullptr);
        // A live callback would answer true for "x", so false here is the empty value of bool and
        // not an answer from the lambda. In the same way make(1) would have given a non-null
        // pointer.
        QVERIFY(!check(QStringLiteral("x")));
        QCOMPARE(runs, 1);

        // With an answer of its own for then (a filter asked after its screen closed), that answers.
        auto screen = std::make_unique<QObject>();
        // The third argument answers in place of the empty value once the owner is gone. It
        // receives the same arguments but leaves the number out, so "b" and 2 give "fallback:b"
        // and not "screen:b2".
        const std::function<QString(const QString&, int)> filter = tiedTo(
            screen.get(), [](const QString& url, int n) -> QString { return QStringLiteral("screen:") + url + QString::number(n); },
            [](const QString& url, int) -> QString { return QStringLiteral("fallback:") + url; });
        QCOMPARE(filter(QStringLiteral("a"), 1), QStringLiteral("screen:a1"));
        screen.reset();
        QCOMPARE(filter(QStringLiteral("b"), 2), QStringLiteral("fallback:b"));
    }

    void launchedFailuresReachTheSinkAfterAWait() {
        int caught = 0;
        QString what;
        setFailureSink([&](std::exception_ptr e, const QString&) {
            ++caught;
            try {
                // An exception_ptr cannot be inspected directly; rethrowing it is the way to reach
                // the message.
                std::rethrow_exception(e);
            } catch (const std::runtime_error& err) {
                what = err.what();
            }
        });
        // The lambda captures nothing because the closure is a temporary that dies at the end of
        // this statement, while the coroutine is still waiting on its timer.
        launch([]() -> QCoro::Task<> {
            QTimer t;
            t.start(5);
            co_await t;
            throw std::runtime_error("late");
        }());
        // The co_return is never reached, but its presence makes the lambda a coroutine. The
        // exception is therefore stored in the task instead of leaving the call, and launch
        // receives a task that has already failed without suspending once.
        launch([]() -> QCoro::Task<> { throw std::logic_error("early"); co_return; }());
        QTRY_COMPARE(caught, 2);
        QCOMPARE(what, QString("late"));
        setFailureSink({});
    }

    void sheetResultIsAwaitedWithoutNestedLoop() {
        QWidget host;
        host.resize(640, 480);
        // Registered before present is called below without a window of its own.
        OverlayHost::set(&host);
        std::optional<QVariant> result;
        auto* sheet = new ModalSheet(new QLabel("content"));
        // Pointers go in as parameters, which are copied into the coroutine frame. Captures would
        // live in the temporary closure and be gone when the coroutine resumes.
        launch([](ModalSheet* s, std::optional<QVariant>* out) -> QCoro::Task<> {
            *out = co_await ModalSheet::present(s);
        }(sheet, &result));
        // launch has returned while the sheet is still unanswered: the wait is a suspended
        // coroutine, not an event loop running inside present.
        QVERIFY(!result.has_value());
        QVERIFY(sheet->isVisible() || !host.isVisible());
        sheet->finish(QStringLiteral("42"));
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->toString(), QString("42"));
        // The host is a local, so the process-wide pointer is cleared before it dangles.
        OverlayHost::set(nullptr);
    }

    void sheetGoneWithItsWindowAnswersNone() {
        // Two levels of absence are told apart. The optional is empty while the coroutine still
        // waits; once it resumes the optional holds a QVariant, which is invalid if nobody gave an
        // answer.
        std::optional<QVariant> result;
        {
            QWidget host;
            auto* sheet = new ModalSheet(new QLabel("x"));
            launch([](ModalSheet* s, QWidget* h, std::optional<QVariant>* out) -> QCoro::Task<> {
                *out = co_await ModalSheet::present(s, h);
            }(sheet, &host, &result));
        }
        // The host was destroyed at the brace above with the coroutine suspended. It has to be
        // resumed all the same, or result would stay empty and this would time out.
        QTRY_VERIFY(result.has_value());
        QVERIFY(!result->isValid());
    }

    void sheetDismissal_data() {
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("dismissible") << true;
        QTest::newRow("not dismissible") << false;
    }
    void sheetDismissal() {
        QFETCH(bool, dismissible);
        QWidget host;
        host.resize(640, 480);
        auto* sheet = new ModalSheet(new QLabel("x"));
        sheet->setDismissible(dismissible);
        bool done = false;
        launch([](ModalSheet* s, QWidget* h, bool* d) -> QCoro::Task<> {
            co_await ModalSheet::present(s, h);
            *d = true;
        }(sheet, &host, &done));
        // Both ways of dismissing are tried in turn. A dismissible sheet needs only one of them to
        // work, while the other kind has to withstand both.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::keyClick(sheet, Qt::Key_Escape);
        // One pass over the pending events and no QTRY wait, because one row expects that nothing
        // happens.
        QCoreApplication::processEvents();
        QCOMPARE(done, dismissible);
        // Ends the sheet that refused dismissal, so that its coroutine finishes while done and the
        // host still exist.
        if (!dismissible) sheet->finish();
        QTRY_VERIFY(done);
    }

    void navigatorTellsObservers() {
        Navigator nav;
        RecordingObserver obs;
        nav.addObserver(&obs);
        nav.push(new QWidget, "AuthGate");
        nav.push(new QWidget, "SettingsScreen");
        // Replacing keeps the depth at two, so the pop that follows returns to AuthGate and leaves
        // one route.
        nav.replaceTop(new QWidget, "SecurityScreen");
        QVERIFY(nav.pop());
        QVERIFY(!nav.pop());  // the first route stays
        QCOMPARE(obs.log, QStringList({"push AuthGate over -", "push SettingsScreen over AuthGate",
                                       "replace SettingsScreen with SecurityScreen", "pop SecurityScreen to AuthGate"}));
        QCOMPARE(nav.routes().size(), size_t(1));
    }

    void noticesReplaceAndQueue() {
        QWidget host;
        host.resize(800, 600);
        host.show();
        OverlayHost::set(&host);
        Notices::show("first");
        // show replaces the visible notice at once, while enqueue below leaves it in place and
        // waits its turn.
        Notices::show("second");
        QCOMPARE(Notices::currentText(), QString("second"));
        Notices::enqueue("third", 50);
        QCOMPARE(Notices::currentText(), QString("second"));
        Notices::show("shown", NoticeAction{"Повторить", [] {}}, 30);
        // Waiting until no text is left gives the next part a clean start: "a" then appears at
        // once, and "b" only after the 30 ms of "a".
        QTRY_VERIFY(Notices::currentText().isEmpty());
        Notices::enqueue("a", 30);
        Notices::enqueue("b", 30);
        QCOMPARE(Notices::currentText(), QString("a"));
        QTRY_COMPARE(Notices::currentText(), QString("b"));
        OverlayHost::set(nullptr);
    }
};

QUANDREL_TEST(TstPlatformMechanisms);
#include "tst_platform_mechanisms.moc"
