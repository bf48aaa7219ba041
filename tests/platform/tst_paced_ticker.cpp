#include <QWidget>
#include <algorithm>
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

private Q_SLOTS:
    void cleanup() { ShellPerf::resetForTests(); }

    // The typical time between ticks: a frame at level 0, about 32 ms at 1 and 64 ms at 2. A
    // timer never fires early, so the lower bounds are firm. A busy machine only makes some ticks
    // late, so the median gap is read, and the upper bound is where the next level would begin:
    // what is checked is that each level paces as itself, not how fast the machine is.
    void intervalFollowsTheLevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("below");
        QTest::newRow("level 0") << 0 << 15.0 << 31.0;
        QTest::newRow("level 1") << 1 << 31.0 << 63.0;
        QTest::newRow("level 2") << 2 << 63.0 << 2 * 4 * PacedTicker::kFrameMs;
    }
    void intervalFollowsTheLevel() {
        QFETCH(int, level);
        QFETCH(double, least);
        QFETCH(double, below);
        ShellPerf::setLevel(level);
        PacedTicker ticker;
        QList<qint64> at;
        connect(&ticker, &PacedTicker::tick, this, [&](qint64 elapsed) { at << elapsed; });
        ticker.start();
        QTRY_VERIFY_WITH_TIMEOUT(at.size() >= 9, 20000);
        ticker.stop();
        QList<double> gaps;
        for (qsizetype i = 1; i < at.size(); ++i) gaps << double(at[i] - at[i - 1]);
        std::sort(gaps.begin(), gaps.end());
        const double median = gaps[gaps.size() / 2];
        // Whole milliseconds: a gap may read one short of its frames.
        QVERIFY2(median >= least - 1 && median < below, qPrintable(QString::number(median)));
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
        int repaints = 0;
        RepaintCounter counter(&window, &repaints);
        PacedTicker a, b;
        int ticksA = 0, ticksB = 0;
        connect(&a, &PacedTicker::tick, this, [&] { ++ticksA; left->update(); });
        connect(&b, &PacedTicker::tick, this, [&] { ++ticksB; right->update(); });
        a.start();
        QTest::qWait(7);
        b.start();
        QTest::qWait(600);
        a.stop();
        b.stop();
        QVERIFY(ticksA >= 4 && ticksB >= 4);
        QVERIFY2(repaints <= std::max(ticksA, ticksB) + 3,
                 qPrintable(QStringLiteral("%1 repaints for %2 and %3 ticks").arg(repaints).arg(ticksA).arg(ticksB)));
    }

    void aMutedTickerWakesWithoutTicking() {
        ShellPerf::setLevel(2);
        PacedTicker ticker;
        int ticks = 0;
        connect(&ticker, &PacedTicker::tick, this, [&] { ++ticks; });
        ticker.start();
        QTRY_VERIFY(ticks >= 1);
        QTest::qWait(5);
        ticker.setMuted(true);
        const int before = ticks, woke = ticker.wakeUps();
        QTest::qWait(300);
        QCOMPARE(ticks, before);
        QVERIFY(ticker.wakeUps() - woke <= 1);  // the pending wait fires, unheard
        QVERIFY(ticker.elapsedMs() >= 300);     // its time went on
        ticker.setMuted(false);
        QTRY_VERIFY(ticks > before);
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
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 3000);
        QCOMPARE(anim.value(), 1.0);
    }
};

QUANDREL_TEST(TstPacedTicker);
#include "tst_paced_ticker.moc"
