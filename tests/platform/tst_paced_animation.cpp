/*
 * Checks that a higher strain level thins out an animation's ticks without changing the value it
 * ends on. FrameGovernor holds one level for the whole process, limited to 0 to 2, and the
 * animation reads its pace from there. That level and the animation's time scale outlive a single
 * test, so cleanup resets both after each one.
 */
#include <QtTest>

#include "platform/paced_animation.h"
#include "platform/frame_governor.h"
#include "test_registry.h"

using namespace quandrel;

class PacedAnimationTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() {
        FrameGovernor::setLevel(0);
        PacedAnimation::setTimeScaleForTests(1);
    }

    void levelsAndGaps() {
        QSignalSpy heard(&FrameGovernor::notifier(), &FrameGovernor::levelChanged);
        QCOMPARE(FrameGovernor::level(), 0);
        QCOMPARE(FrameGovernor::gapMs(), 0);
        FrameGovernor::setLevel(1);
        QCOMPARE(FrameGovernor::gapMs(), 32);
        FrameGovernor::setLevel(1);  // no change, no news
        FrameGovernor::setLevel(7);
        QCOMPARE(FrameGovernor::level(), 2);
        QCOMPARE(FrameGovernor::gapMs(), 64);
        QVERIFY(!FrameGovernor::mayMove());
        FrameGovernor::setLevel(-3);
        QCOMPARE(FrameGovernor::level(), 0);
        // Three changes are heard from four calls: 0 to 1, 1 to 2 (7 is held at 2) and 2 to 0 (-3
        // is held at 0). The repeated 1 is silent.
        QCOMPARE(heard.count(), 3);
    }

    void restsAtItsEnd() {
        PacedAnimation a(600);
        // An animation never started already stands at its end value.
        QCOMPARE(a.value(), 1.0);
        QVERIFY(!a.isRunning());
    }

    void strainedLevelsPassFewerTicks() {
        // The same 400 ms run passes about every frame at level 0 and at most one tick per
        // 64 ms at level 2; the resting tick always arrives.
        const auto run = [](int level) {
            FrameGovernor::setLevel(level);
            PacedAnimation a(400);
            QSignalSpy ticks(&a, &PacedAnimation::tick);
            QSignalSpy done(&a, &PacedAnimation::finished);
            a.forward(0);
            // Wrapped in its own lambda because the macro's bare return does not fit one that
            // returns a pair.
            [&] { QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 3000); }();
            return std::pair{int(ticks.count()), a.value()};
        };
        const auto [free, freeEnd] = run(0);
        const auto [strained, strainedEnd] = run(2);
        QCOMPARE(freeEnd, 1.0);
        QCOMPARE(strainedEnd, 1.0);
        // Whole-number division gives 400 / 64 = 6, so at most 8 ticks pass; the 2 leaves room for
        // the resting tick.
        QVERIFY2(strained <= 400 / 64 + 2, qPrintable(QString::number(strained)));
        QVERIFY2(free > strained, qPrintable(QStringLiteral("%1 vs %2").arg(free).arg(strained)));
    }

    void forwardStartsWhereAsked() {
        PacedAnimation::setTimeScaleForTests(0.1);
        PacedAnimation a(600);
        QCOMPARE(a.durationMs(), 60);
        a.forward(0);
        QVERIFY(a.isRunning());
        // Read straight after the start, this tells a run begun at 0 from one still resting at 1.
        QVERIFY(a.value() < 0.5);
        QTRY_VERIFY(!a.isRunning());
        QCOMPARE(a.value(), 1.0);
    }
};

QUANDREL_TEST(PacedAnimationTest);
#include "tst_paced_animation.moc"
