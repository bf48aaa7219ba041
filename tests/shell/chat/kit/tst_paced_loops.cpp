/*
 * Checks when looping animations move, rest and resume, how a waiting line times its words, and
 * how a dialog guards a wipe. The loop tests replace wall time for the pacing: init installs a
 * clock that reads _clock, and LoopFixture moves that clock and emits the animation's tick by
 * hand, so which ticks pass follows from the numbers in the test. Values that pass come back
 * through the loop's callback into the fixture's list. Performance level, reduced motion and the
 * clock are static state, so init and cleanup reset them around each row.
 */
#include <QtTest>
#include <QCoro/QCoroTask>
#include <cmath>
#include <numbers>

#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "shell/chat/kit/confirm_wipe.h"
#include "shell/chat/kit/conversation_views.h"
#include "test_registry.h"
#include "widgets/kit/paced_loops.h"

using namespace quandrel;

namespace {

// A shown host with one loop, the values it was handed and a clock the test moves.
struct LoopFixture {
    QWidget host;
    QList<qreal> handed;
    std::unique_ptr<PacedLoop> loop;
    // The callback captures this, so the fixture must stay where it was built; the unique_ptr
    // member together with the declared destructor rules out copies and moves.
    explicit LoopFixture(qreal rest = 0.35, bool show = true) {
        host.resize(120, 40);
        // The loop is attached while the host is still hidden, and showing the host is what sets
        // it running.
        loop = std::make_unique<PacedLoop>(&host, 1400, rest, [this](qreal v) { handed.append(v); });
        if (show) host.show();
    }
    // The loop goes first because it holds a pointer to the host and a callback that writes into
    // handed.
    ~LoopFixture() { loop.reset(); }
    // A tick of the loop's animation at a time of the wall clock.
    void tickAt(qint64 ms, qint64& clock) {
        // The clock moves before the tick is emitted, since the pacing reads it while handling the
        // tick. ms is a copy, so a call such as tickAt(_clock + 5, _clock) is well defined.
        clock = ms;
        Q_EMIT loop->animation()->tick();
    }
};

}  // namespace

class TstPacedLoops final : public QObject {
    Q_OBJECT
private:
    qint64 _clock = 0;

private Q_SLOTS:
    // Qt Test calls init before each data row as well as before each plain test, so rows do not
    // inherit a level or a clock from one another.
    void init() {
        ShellPerf::resetForTests();
        ShellPerf::setLevel(0);
        PacedAnimation::setMotionReduced(false);
        // passesPerLevel adds its tick offsets to this same number written out, so the two must
        // change together.
        _clock = 1'000'000;
        PaceGate::setClockForTests([this] { return _clock; });
    }
    void cleanup() {
        // The installed clock captures this test object, so it is taken out before the object can
        // go away. Cleanup also runs after a failed check.
        PaceGate::setClockForTests({});
        PacedAnimation::setMotionReduced(false);
        ShellPerf::resetForTests();
        ShellPerf::setLevel(0);
    }

    // Ticks (ms after the start) and how many reach the loop's view at each level.
    void passesPerLevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<int>("passes");
        QTest::newRow("level 0: every tick") << 0 << QList<int>{0, 5, 10, 16, 17} << 5;
        QTest::newRow("level 1: 20 ms apart give one") << 1 << QList<int>{0, 20} << 1;
        // The gap is counted from the last tick that passed, not the last that arrived: 20 is
        // dropped, and 32 passes although it comes just 12 ms after it.
        QTest::newRow("level 1: 32 ms after the last pass passes") << 1 << QList<int>{0, 20, 32} << 2;
        // The lambda yields 63 ticks, from 0 to 992. Passes fall on 0, 32, 64 and so on up to 992,
        // which is 992 / 32 + 1 = 32.
        QTest::newRow("level 1: a second of 16 ms ticks, one in two") << 1 << [] {
            QList<int> t;
            for (int ms = 0; ms < 1000; ms += 16) t << ms;
            return t;
        }() << 32;
        QTest::newRow("level 2: rests, no tick passes") << 2 << QList<int>{0, 64, 128, 200} << 0;
    }
    void passesPerLevel() {
        QFETCH(int, level);
        QFETCH(QList<int>, ticks);
        QFETCH(int, passes);
        ShellPerf::setLevel(level);
        LoopFixture f;
        // Construction and showing may already have handed over values, such as the rest value at
        // level 2, so passes are counted from here.
        const int atStart = int(f.handed.size());
        for (const int ms : ticks) f.tickAt(1'000'000 + ms, _clock);
        QCOMPARE(int(f.handed.size()) - atStart, passes);
        QCOMPARE(f.loop->isRunning(), level < 2);
        QCOMPARE(f.loop->animation()->isRunning(), level < 2);
    }

    // Level 2, economy mode and the platform's wish for less motion all rest the loop on its rest
    // value, handed once, with its animation stopped.
    void rests_data() {
        QTest::addColumn<QString>("why");
        QTest::newRow("level 2") << "level";
        QTest::newRow("economy") << "economy";
        QTest::newRow("reduced motion at level 0") << "motion";
    }
    void rests() {
        QFETCH(QString, why);
        LoopFixture f(0.35);
        QVERIFY(f.loop->isRunning());
        // Drops what the moving loop has handed over so far, so the list can be compared with
        // exactly one rest value.
        f.handed.clear();
        if (why == u"level") ShellPerf::setLevel(2);
        else if (why == u"economy") ShellPerf::setEconomy(true);
        else PacedAnimation::setMotionReduced(true);
        QVERIFY(!f.loop->isRunning());
        QVERIFY(!f.loop->animation()->isRunning());
        // Compared right after the setter with no event loop run, so the change must reach the
        // loop synchronously.
        QCOMPARE(f.handed, QList<qreal>{0.35});
        QCOMPARE(f.loop->value(), 0.35);
        // mayMove() answers for level and economy mode but not for reduced motion: in that row it
        // stays true although the loop rests.
        QCOMPARE(PacedLoop::mayMove(), why == u"motion");
        // Ticks that still arrive change nothing.
        f.tickAt(_clock + 100, _clock);
        QCOMPARE(f.handed.size(), 1);
    }

    // From level 2 back to 1 the loop moves again from where it stopped, with no rebuild asked.
    void resumesWhereItStopped() {
        ShellPerf::setLevel(1);
        LoopFixture f(0.35);
        QVERIFY(f.loop->isRunning());
        f.loop->animation()->forward(0.4);  // as if 40 % of a sweep had gone
        ShellPerf::setLevel(2);
        QVERIFY(!f.loop->isRunning());
        ShellPerf::setLevel(1);
        QVERIFY(f.loop->isRunning());
        // A restart from 0 would fall below 0.4, and so would resuming from the rest value 0.35.
        // The upper bound catches a jump ahead.
        QVERIFY(f.loop->animation()->value() >= 0.4);
        QVERIFY(f.loop->animation()->value() < 0.5);
    }

    void hiddenLoopsDoNotRestart() {
        LoopFixture f(0.35);
        f.host.hide();
        QVERIFY(!f.loop->isRunning());
        // Going to level 2 and back would resume a visible loop; a hidden one has to wait until
        // its host is shown again.
        ShellPerf::setLevel(2);
        ShellPerf::setLevel(0);
        QVERIFY(!f.loop->isRunning());
        QVERIFY(!f.loop->animation()->isRunning());
        f.host.show();
        QVERIFY(f.loop->isRunning());
    }

    void restValueAndPeriodChanges() {
        ShellPerf::setLevel(2);
        LoopFixture f(0.35);
        // A loop that is already resting hands the new rest value over at once, without waiting
        // for a tick.
        f.loop->setRestValue(0.6);
        QCOMPARE(f.handed.last(), 0.6);
        QCOMPARE(f.loop->value(), 0.6);

        ShellPerf::setLevel(0);
        QVERIFY(f.loop->isRunning());
        f.loop->animation()->forward(0.3);
        // The position is kept as a fraction of the sweep, not as elapsed time: 0.3 is 420 ms of
        // 1400 but 840 ms of 2800.
        f.loop->setPeriodMs(2800);
        QVERIFY(f.loop->isRunning());
        QCOMPARE(f.loop->periodMs(), 2800);
        QVERIFY(f.loop->animation()->value() >= 0.3);  // no restart from 0
    }

    // The end of a sweep starts the next one at once, even where its value tick was dropped.
    void sweepsRepeatAtOnce() {
        ShellPerf::setLevel(1);
        LoopFixture f;
        f.tickAt(_clock, _clock);
        f.tickAt(_clock + 5, _clock);  // dropped by the pacing
        // Emitted by hand to show that the restart hangs on finished and not on a value reaching
        // 1, which pacing could swallow.
        Q_EMIT f.loop->animation()->finished();
        QVERIFY(f.loop->isRunning());
        QVERIFY(f.loop->animation()->isRunning());
        QVERIFY(f.loop->animation()->value() < 0.1);
    }

    void spinnerAndCursorAtRest() {
        ShellPerf::setLevel(2);
        QWidget host;
        auto* spinner = new PacedSpinner(14, QColor::fromRgba(0xFFF2E35C), 2, &host);
        auto* cursor = new LightCursor(18, QColor::fromRgba(0xFF2EE6F0), &host);
        host.show();
        QCOMPARE(spinner->value(), 0.1);
        QCOMPARE(spinner->size(), QSize(14, 14));
        QVERIFY(!spinner->loop()->isRunning());
        QCOMPARE(cursor->value(), 0.25);
        QVERIFY(!cursor->loop()->isRunning());
        QCOMPARE(cursor->height(), 18);
        // The turn is measured in radians from the top: 0.1 gives 0.628 - 1.571, about -0.942.
        QVERIFY(qFuzzyCompare(PacedSpinner::startAngle(0.1), 2 * std::numbers::pi * 0.1 - std::numbers::pi / 2));
        QVERIFY(qFuzzyCompare(PacedSpinner::startAngle(0), -std::numbers::pi / 2));  // the top
        // Brightness swings between 1.0 at 0 and 0.45 at 0.5; a quarter of the way round gives
        // their midpoint, (1.0 + 0.45) / 2 = 0.725.
        QVERIFY(qFuzzyCompare(LightCursor::brightness(0.25), 0.725));
        QVERIFY(qFuzzyCompare(LightCursor::brightness(0), 1.0));
        QVERIFY(qFuzzyCompare(LightCursor::brightness(0.5), 0.45));
    }

    // ---- the waiting line ----

    void thinkingThresholds_data() {
        QTest::addColumn<int>("goneMs");
        QTest::addColumn<bool>("model");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QList<int>>("delays");
        // Delays are the thresholds of 3000 and 10000 ms less the time already gone, and
        // thresholds already passed get no timer: 1000 gone leaves 2000 and 9000, 5000 leaves
        // 5000, 12000 leaves none.
        QTest::newRow("just started") << 0 << false << QString() << QList<int>{3000, 10000};
        QTest::newRow("1 s, model") << 1000 << true << QString() << QList<int>{2000, 9000};
        QTest::newRow("5 s: one timer for 5 s") << 5000 << false << QStringLiteral("Думаю…") << QList<int>{5000};
        // Past the second threshold the model flag decides the words; without it the first wording
        // stays.
        QTest::newRow("restored 12 s on, model") << 12000 << true << QStringLiteral("Собираю факты…") << QList<int>{};
        QTest::newRow("restored 12 s on, other") << 12000 << false << QStringLiteral("Думаю…") << QList<int>{};
    }
    void thinkingThresholds() {
        QFETCH(int, goneMs);
        QFETCH(bool, model);
        QFETCH(QString, words);
        QFETCH(QList<int>, delays);
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
        // The clock is frozen at now, so the time gone is exactly goneMs and the delays can be
        // compared without tolerance.
        Thinking view(now.addMSecs(-goneMs), model, [now] { return now; });
        view.show();
        QCOMPARE(view.words(), words);
        QCOMPARE(view.pendingDelaysMs(), delays);
        // Off the screen no timer is left.
        view.hide();
        QVERIFY(view.pendingDelaysMs().isEmpty());
    }

    // Each timer moves the time waited to its threshold and draws again.
    void thinkingTimersFire() {
        QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
        const QDateTime start = now.addMSecs(-2990);
        Thinking view(start, true, [&now] { return now; });
        view.show();
        QCOMPARE(view.pendingDelaysMs(), (QList<int>{10, 7010}));
        // The injected clock does not move during the wait, so gone() reaches 3000 because the
        // timer sets its own threshold, not because time was read again.
        QTRY_COMPARE(view.gone(), qint64(3000));
        QCOMPARE(view.words(), QStringLiteral("Думаю…"));
        // The second timer is still listed with the delay it was armed with, 10000 - 2990, and not
        // with the time it has left.
        QCOMPARE(view.pendingDelaysMs(), QList<int>{7010});
    }

    void dotsOpacity_data() {
        QTest::addColumn<int>("dot");
        QTest::addColumn<qreal>("t");
        QTest::addColumn<qreal>("opacity");
        QTest::newRow("first dot at the wave") << 0 << 0.0 << 1.0;
        QTest::newRow("second dot waits") << 1 << 0.0 << 0.625;
        QTest::newRow("third dot waits") << 2 << 0.0 << 0.625;
        QTest::newRow("first dot half faded") << 0 << 1.0 / 6 << 0.8125;
        QTest::newRow("second dot lit at a third") << 1 << 1.0 / 3 << 1.0;
        // The rows fit a linear fade from 1.0 to 0.625 over a third of the sweep after each dot
        // lights. The third dot lights at 2/3, so at 0.9 it is 0.7 of the way down: 1 - 0.375 ×
        // 0.7 = 0.7375.
        QTest::newRow("third dot fading") << 2 << 0.9 << 0.7375;
        // At 1.0 the first and last dots have the same opacity as at 0, so a repeated sweep shows
        // no jump.
        QTest::newRow("the wave back at the first dot") << 0 << 1.0 << 1.0;
        QTest::newRow("the last dot faded at the end") << 2 << 1.0 << 0.625;
    }
    void dotsOpacity() {
        QFETCH(int, dot);
        QFETCH(qreal, t);
        QFETCH(qreal, opacity);
        QVERIFY2(std::abs(ThinkingDots::opacityOf(dot, t) - opacity) < 1e-9,
                 qPrintable(QString::number(ThinkingDots::opacityOf(dot, t))));
    }

    void dotsRest() {
        ShellPerf::setLevel(2);
        ThinkingDots dots;
        dots.show();
        QVERIFY(!dots.loop()->isRunning());
        QCOMPARE(dots.wave(), 0.0);
    }

    // ---- the asked wipe ----

    void confirmWipe_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("answer");  // the button pressed, or "escape"
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("wiped");
        QTest::newRow("greeting alone: not asked") << 1 << QString() << false << false;
        QTest::newRow("empty thread: not asked") << 0 << QString() << false << false;
        QTest::newRow("yes wipes") << 3 << QStringLiteral("chat-wipe-yes") << true << true;
        QTest::newRow("cancel keeps") << 3 << QStringLiteral("chat-wipe-no") << true << false;
        QTest::newRow("escape keeps") << 3 << QStringLiteral("escape") << true << false;
    }
    void confirmWipe() {
        QFETCH(int, entries);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(bool, wiped);
        QWidget window;
        window.resize(800, 600);
        window.show();
        int wipes = 0;
        std::optional<bool> result;
        // The coroutine reads its captures through this lambda object, so the lambda is kept in a
        // named variable that outlives the task rather than called as a temporary.
        auto run = [&]() -> QCoro::Task<> {
            // The quandrel:: qualifier is required, because inside this class the plain name finds
            // the test slot instead of the free function.
            result = co_await quandrel::confirmWipe(&window, entries, [&wipes] { ++wipes; });
        };
        auto task = run();
        // Looks the dialog up afresh on each call, so waiting code sees it once it appears and no
        // stale pointer is kept.
        const auto dialog = [] {
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == u"chat-wipe-dialog" && w->isVisible()) return w;
            // The cast gives both returns the type QWidget*, which the lambda's deduced return
            // type needs.
            return static_cast<QWidget*>(nullptr);
        };
        if (!asked) {
            QTRY_VERIFY(result.has_value());
            QVERIFY(!dialog());
            QCOMPARE(*result, false);
            QCOMPARE(wipes, 0);
            return;
        }
        QTRY_VERIFY(dialog());
        // The message is expected as the second label. The size check turns a missing label into a
        // failed comparison instead of an index out of range.
        const QString text = dialog()->findChildren<QLabel*>().size() >= 2
                                 ? dialog()->findChildren<QLabel*>().at(1)->text()
                                 : QString();
        QCOMPARE(text, QStringLiteral("Он уйдёт и с сервера — на всех устройствах и в Telegram. Вернуть его будет нельзя."));
        QCOMPARE(wipes, 0);  // nothing before an answer
        if (answer == u"escape") {
            // Escape goes to the dialog's parent, so closing by key depends on that widget
            // handling it.
            QWidget* sheet = dialog()->parentWidget();
            QTest::keyClick(sheet, Qt::Key_Escape);
        } else {
            auto* button = dialog()->findChild<QPushButton*>(answer);
            QVERIFY(button);
            button->click();
        }
        // The answer resumes the coroutine through the event loop at the latest, so the result is
        // waited for before the wipe count is read.
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, wiped);
        QCOMPARE(wipes, wiped ? 1 : 0);
    }
};

QUANDREL_TEST(TstPacedLoops);
#include "tst_paced_loops.moc"
