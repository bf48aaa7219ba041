#include <QWidget>
#include <algorithm>
#include <cmath>
#include <QtTest>

#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Counts the repaints a top-level window is asked for.
class RepaintCounter final : public QObject {
public:
    RepaintCounter(QWidget* window, int* count) : _count(count) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest) ++*_count;
        return false;
    }

private:
    int* _count;
};

}  // namespace

class TstPacedTicker final : public QObject {
    Q_OBJECT

    // Moves the frame clock a millisecond at a time; what each step posts (a window's repaint
    // request) is delivered before the next, as the event loop does between two timer firings.
    static void run(int ms) {
        for (int i = 0; i < ms; ++i) {
            PacedTicker::advanceClockForTests(1);
            QCoreApplication::sendPostedEvents();
        }
    }
    // Runs the clock until the condition holds, for at most `limitMs`.
    template <class Condition>
    static bool runUntil(Condition condition, int limitMs) {
        for (int i = 0; i < limitMs && !condition(); ++i) run(1);
        return condition();
    }

private Q_SLOTS:
    void init() { PacedTicker::manualClockForTests(1000.0); }
    void cleanup() {
        PacedTicker::realClockForTests();
        ShellPerf::resetForTests();
    }

    // The time between ticks: a frame at level 0, two frames (about 32 ms) at 1 and four (about
    // 64 ms) at 2. The first gap waits for the first frame of the level's spacing, so it may be
    // longer, but it never comes early and stays below where the next level begins.
    void intervalFollowsTheLevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("frames");
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("below");
        QTest::newRow("level 0") << 0 << 1 << 15.0 << 31.0;
        QTest::newRow("level 1") << 1 << 2 << 31.0 << 63.0;
        QTest::newRow("level 2") << 2 << 4 << 63.0 << 2 * 4 * PacedTicker::kFrameMs;
    }
    void intervalFollowsTheLevel() {
        QFETCH(int, level);
        QFETCH(int, frames);
        QFETCH(double, least);
        QFETCH(double, below);
        ShellPerf::setLevel(level);
        PacedTicker ticker;
        QList<qint64> at;
        connect(&ticker, &PacedTicker::tick, this, [&](qint64 elapsed) { at << elapsed; });
        ticker.start();
        QVERIFY(runUntil([&] { return at.size() >= 9; }, 2000));
        ticker.stop();
        for (qsizetype i = 1; i < at.size(); ++i) {
            const double gap = double(at[i] - at[i - 1]);
            // Whole milliseconds: a gap may read one short of its frames.
            QVERIFY2(gap >= least - 1 && gap < below, qPrintable(QStringLiteral("gap %1: %2").arg(i).arg(gap)));
            if (i >= 2) {
                QVERIFY2(std::abs(gap - frames * PacedTicker::kFrameMs) < 1,
                         qPrintable(QStringLiteral("gap %1: %2").arg(i).arg(gap)));
            }
        }
        QCOMPARE(ticker.wakeUps(), at.size());  // one wake-up per tick
    }

    // Tickers started apart still wake on the same frames and in one call, so a window with two
    // animated children repaints once per frame, not once per ticker.
    void tickersShareTheWindowsRepaints_data() {
        QTest::addColumn<int>("level");
        QTest::newRow("level 0") << 0;
        QTest::newRow("level 1") << 1;
        QTest::newRow("level 2") << 2;
    }
    void tickersShareTheWindowsRepaints() {
        QFETCH(int, level);
        ShellPerf::setLevel(level);
        QWidget window;
        window.resize(200, 100);
        auto* left = new QWidget(&window);
        auto* right = new QWidget(&window);
        left->setGeometry(0, 0, 100, 100);
        right->setGeometry(100, 0, 100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::sendPostedEvents();
        int repaints = 0;
        RepaintCounter counter(&window, &repaints);
        PacedTicker a, b;
        int ticksA = 0, ticksB = 0;
        connect(&a, &PacedTicker::tick, this, [&] { ++ticksA; left->update(); });
        connect(&b, &PacedTicker::tick, this, [&] { ++ticksB; right->update(); });
        a.start();
        run(7);
        b.start();
        // The frames on which either ticked, each with the repaints it asked for.
        int framesTicked = 0;
        for (int ms = 0; ms < 600; ++ms) {
            const int before = ticksA + ticksB;
            run(1);
            if (ticksA + ticksB > before) ++framesTicked;
        }
        a.stop();
        b.stop();
        QVERIFY(ticksA >= 4 && ticksB >= 4);
        const QString counts = QStringLiteral("%1 repaints on %2 frames for %3 and %4 ticks")
                                   .arg(repaints)
                                   .arg(framesTicked)
                                   .arg(ticksA)
                                   .arg(ticksB);
        // B may start a frame later than A; from then on they share every frame.
        QVERIFY2(framesTicked <= std::max(ticksA, ticksB) + 1, qPrintable(counts));
        // One repaint for each frame, whichever ticked on it.
        QVERIFY2(repaints == framesTicked, qPrintable(counts));
    }

    void aMutedTickerWakesWithoutTicking() {
        ShellPerf::setLevel(2);
        PacedTicker ticker;
        int ticks = 0;
        connect(&ticker, &PacedTicker::tick, this, [&] { ++ticks; });
        ticker.start();
        QVERIFY(runUntil([&] { return ticks >= 1; }, 100));
        run(5);
        ticker.setMuted(true);
        const int before = ticks, woke = ticker.wakeUps();
        const qint64 mutedAt = ticker.elapsedMs();
        run(300);
        QCOMPARE(ticks, before);
        QCOMPARE(ticker.wakeUps() - woke, 1);  // the pending wait fires, unheard
        QCOMPARE(ticker.elapsedMs() - mutedAt, 300);  // its time went on
        // Unmuted, it asks for the next frame at once.
        ticker.setMuted(false);
        run(int(PacedTicker::kFrameMs) + 3);
        QCOMPARE(ticks, before + 1);
    }

    void hiddenWidgetsMuteTheirAnimation() {
        QWidget host;
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        PacedAnimation anim(400, &host);
        QVERIFY(!anim.ticker().isMuted());
        host.hide();
        QVERIFY(anim.ticker().isMuted());
        host.show();
        QVERIFY(!anim.ticker().isMuted());
        anim.forward(0);
        QSignalSpy done(&anim, &PacedAnimation::finished);
        run(399);
        QCOMPARE(done.count(), 0);
        // It rests on the first frame at or after its end.
        QVERIFY(runUntil([&] { return done.count() == 1; }, int(PacedTicker::kFrameMs) + 3));
        QCOMPARE(anim.value(), 1.0);
    }
};

QUANDREL_TEST(TstPacedTicker);
#include "tst_paced_ticker.moc"
