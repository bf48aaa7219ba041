// The Steam Guard code clock: the five tick steps in their order, the ten back-off ticks after a
// failure, a hidden panel that only counts down, late answers after disposal, the seconds read
// into a code's 30 s life, and the note turning yellow at 5 s. Ticks are driven by hand; one
// case lets the real timer run at a short interval.
#include <QCoro/QCoroSignal>
#include <QtTest>

#include "objects/steam/code_clock.h"
#include "scope_fixture.h"
#include "services/api_exception.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Answers the clock's fetches from a script; a held answer waits for `release`.
class ClockScript final : public QObject {
    Q_OBJECT
public:
    struct Answer {
        qint64 seconds = 0;  // -1000: a failure
        bool hold = false;
    };
    QList<Answer> answers;
    int asked = 0;
    void release() { Q_EMIT released(); }

    CodeClock::Fetch fetch() {
        return [this]() -> QCoro::Task<SteamGuardCode> {
            const Answer a = answers.isEmpty() ? Answer{} : answers.takeFirst();
            const int n = ++asked;
            if (a.hold) co_await qCoro(this, &ClockScript::released);
            if (a.seconds == -1000) throw ApiException(QStringLiteral("сервер недоступен"), 503);
            co_return SteamGuardCode{QStringLiteral("C%1").arg(n), a.seconds};
        };
    }

Q_SIGNALS:
    void released();
};

constexpr qint64 kFail = -1000;

}  // namespace

class TstGuardCodeClock final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;

private Q_SLOTS:
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        // The timer never fires by itself: the cases tick by hand.
        CodeClock::setTickMsForTests(3'600'000);
    }
    void cleanup() {
        CodeClock::setTickMsForTests(0);
        _scope.reset();
    }

    // One tick after an answer, by the first step that holds.
    void tickSteps_data() {
        QTest::addColumn<qint64>("answered");
        QTest::addColumn<bool>("failedAfter");  // a second fetch failed: back-off set
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("asked");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("told");
        QTest::newRow("hidden counts down quietly") << qint64(12) << false << false << 1 << qint64(11) << 0;
        QTest::newRow("hidden at 0 stays 0") << qint64(0) << false << false << 1 << qint64(0) << 0;
        QTest::newRow("back-off pauses the countdown") << qint64(12) << true << true << 2 << qint64(12) << 0;
        QTest::newRow("counts down") << qint64(12) << false << true << 1 << qint64(11) << 1;
        QTest::newRow("1 s left fetches") << qint64(1) << false << true << 2 << qint64(1) << 1;
        QTest::newRow("0 s left fetches") << qint64(0) << false << true << 2 << qint64(0) << 1;
    }
    void tickSteps() {
        QFETCH(qint64, answered);
        QFETCH(bool, failedAfter);
        QFETCH(bool, active);
        QFETCH(int, asked);
        QFETCH(qint64, seconds);
        QFETCH(int, told);
        ClockScript script;
        script.answers = {{answered}, {failedAfter ? kFail : answered}};
        CodeClock clock(script.fetch());
        bool shown = true;
        clock.setActiveTest([&shown] { return shown; });
        clock.start();
        if (failedAfter) {
            clock.stop();
            clock.start();  // a restarted clock fetches at once
            QCOMPARE(clock.backoff(), CodeClock::kBackoffTicks);
        }
        shown = active;
        QSignalSpy spy(&clock, &CodeClock::changed);
        clock.tick();
        QCOMPARE(script.asked, asked);
        QCOMPARE(clock.secondsLeft(), seconds);
        QCOMPARE(spy.count(), told);
        QVERIFY(clock.code().has_value());
    }

    void firstFailureWaitsTenTicks() {
        ClockScript script;
        script.answers = {{kFail}, {kFail}, {20}};
        CodeClock clock(script.fetch());
        clock.start();
        QVERIFY(!clock.code());
        QCOMPARE(clock.error().value_or(QString()), QStringLiteral("сервер недоступен"));
        for (int i = 0; i < CodeClock::kBackoffTicks; ++i) clock.tick();
        QCOMPARE(script.asked, 1);
        clock.tick();  // the eleventh
        QCOMPARE(script.asked, 2);
        for (int i = 0; i < CodeClock::kBackoffTicks + 1; ++i) clock.tick();
        QCOMPARE(script.asked, 3);
        QCOMPARE(clock.code().value_or(QString()), QStringLiteral("C3"));
        QVERIFY(!clock.error());
    }

    // A code still good for 10 s outlives a failure; its countdown stands for the back-off.
    void failureKeepsLiveCode() {
        ClockScript script;
        script.answers = {{10}, {kFail}};
        CodeClock clock(script.fetch());
        clock.start();
        clock.stop();
        clock.start();
        QCOMPARE(clock.code().value_or(QString()), QStringLiteral("C1"));
        for (int i = 0; i < CodeClock::kBackoffTicks; ++i) clock.tick();
        QCOMPARE(clock.secondsLeft(), qint64(10));
        QCOMPARE(script.asked, 2);
        clock.tick();
        QCOMPARE(clock.secondsLeft(), qint64(9));
        QCOMPARE(script.asked, 2);
    }

    void failureDropsEndingCode() {
        ClockScript script;
        script.answers = {{1}, {kFail}};
        CodeClock clock(script.fetch());
        clock.start();
        clock.tick();
        QCOMPARE(script.asked, 2);
        QVERIFY(!clock.code());
    }

    void hiddenTwentySeconds() {
        ClockScript script;
        script.answers = {{15}, {25}};
        CodeClock clock(script.fetch());
        bool shown = true;
        clock.setActiveTest([&shown] { return shown; });
        clock.start();
        shown = false;
        QSignalSpy spy(&clock, &CodeClock::changed);
        for (int i = 0; i < 20; ++i) clock.tick();
        QCOMPARE(script.asked, 1);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(clock.secondsLeft(), qint64(0));
        shown = true;
        clock.tick();
        QCOMPARE(script.asked, 2);
        QCOMPARE(clock.secondsLeft(), qint64(25));
    }

    void disposeDropsLateAnswer() {
        ClockScript script;
        script.answers = {{Q_INT64_C(20), true}};
        CodeClock clock(script.fetch());
        clock.start();
        QVERIFY(clock.busy());
        clock.tick();  // a tick while the fetch runs asks nothing more
        QCOMPARE(script.asked, 1);
        QSignalSpy spy(&clock, &CodeClock::changed);
        clock.dispose();
        script.release();
        // The held answer resumes through a queued call: deliver it, so the late answer really arrives.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!clock.code());
        QCOMPARE(spy.count(), 0);
        QVERIFY(!clock.running());
        clock.start();
        QCOMPARE(script.asked, 1);
    }

    // The failure stays said while the code is asked again; only a code takes it away.
    void failureStaysWhileAskedAgain() {
        ClockScript script;
        script.answers = {{kFail}, {Q_INT64_C(20), true}};
        CodeClock clock(script.fetch());
        clock.start();
        for (int i = 0; i < CodeClock::kBackoffTicks + 1; ++i) clock.tick();
        QCOMPARE(script.asked, 2);
        QVERIFY(clock.busy());
        QCOMPARE(clock.error().value_or(QString()), QStringLiteral("сервер недоступен"));
        script.release();
        QTRY_VERIFY(!clock.busy());
        QVERIFY(!clock.error());
        QCOMPARE(clock.code().value_or(QString()), QStringLiteral("C2"));
    }

    // A clock deleted while its fetch runs: the late answer touches nothing.
    void deletedMidFetchEndsQuietly() {
        ClockScript script;
        script.answers = {{Q_INT64_C(20), true}};
        auto* clock = new CodeClock(script.fetch());
        clock->start();
        QVERIFY(clock->busy());
        delete clock;
        script.release();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(script.asked, 1);
    }

    void secondsReadIntoCodeLife_data() {
        QTest::addColumn<qint64>("answered");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("negative") << qint64(-40) << qint64(0);
        QTest::newRow("huge") << qint64(1) * 1'000'000'000'000 << qint64(30);
        QTest::newRow("in range") << qint64(17) << qint64(17);
    }
    void secondsReadIntoCodeLife() {
        QFETCH(qint64, answered);
        QFETCH(qint64, seconds);
        ClockScript script;
        script.answers = {{answered}};
        CodeClock clock(script.fetch());
        clock.start();
        QCOMPARE(clock.secondsLeft(), seconds);
    }

    void noteTurnsYellowAtFive_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<bool>("yellow");
        QTest::newRow("6 s") << qint64(6) << false;
        QTest::newRow("5 s") << qint64(5) << true;
    }
    void noteTurnsYellowAtFive() {
        QFETCH(qint64, seconds);
        QFETCH(bool, yellow);
        ClockScript script;
        script.answers = {{seconds + 1}};
        CodeClock clock(script.fetch());
        CodeView view(&clock, QStringLiteral("steam-code-a1"));
        clock.start();
        clock.tick();
        QCoreApplication::processEvents();
        QWidget* note = nullptr;
        for (QWidget* w : view.findChildren<QWidget*>(QStringLiteral("steam-code-note")))
            if (!w->property("noteTone").isNull() && w->isVisibleTo(&view)) note = w;
        QVERIFY(note);
        const QColor tone = note->property("noteTone").value<QColor>();
        QCOMPARE(tone == QColor(0xFFF2E35C), yellow);
    }

    // The real timer: a code that keeps running out is asked for again tick after tick.
    void timerTicks() {
        CodeClock::setTickMsForTests(5);
        ClockScript script;
        for (int i = 0; i < 6; ++i) script.answers << ClockScript::Answer{1};
        CodeClock clock(script.fetch());
        clock.start();
        QTRY_VERIFY(script.asked >= 4);
        clock.stop();
        QVERIFY(!clock.running());
    }
};

QUANDREL_TEST(TstGuardCodeClock);
#include "tst_guard_code_clock.moc"
