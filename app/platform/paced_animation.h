#pragma once
// The paced animation ticker and the animation that runs on it. A plain ticker wakes every
// display frame; `PacedTicker` wakes every frame only at governor level 0 and otherwise sleeps
// the frame gap less 8 ms (24 ms at level 1, 56 ms at level 2) before it asks for the next
// frame, so a weak machine spends a third or a quarter of the wake-ups. Its time is real time,
// so what it drives is never behind in time, only in how often it paints.
// Every ticker of the process wakes from one frame clock: the tickers due on a display frame
// wake in one call, so their repaints meet in one window repaint (separate timers, even on the
// same millisecond, each get a repaint of their own).
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace quandrel {

class PacedTicker final : public QObject {
    Q_OBJECT
public:
    explicit PacedTicker(QObject* parent = nullptr);
    ~PacedTicker() override;

    void start();
    void stop();
    [[nodiscard]] bool isActive() const { return _active; }
    // A muted ticker keeps its time but asks for no frames; unmuted it asks again at once.
    void setMuted(bool muted);
    [[nodiscard]] bool isMuted() const { return _muted; }
    // Muted while the widget is hidden (and whenever it is hidden again).
    void muteWhileHidden(QWidget* widget);
    // Milliseconds since start.
    [[nodiscard]] qint64 elapsedMs() const;
    // Timer wake-ups since creation, muted ones included (benches and tests).
    [[nodiscard]] int wakeUps() const { return _wakeUps; }

    // The display frame the ticker aligns to; Qt Widgets has no frame callback of its own.
    static constexpr double kFrameMs = 1000.0 / 60.0;
    // Frames at or below this gap are asked for at once, as a plain ticker does.
    static constexpr int kEveryFrameGapMs = 17;
    static constexpr int kEarlyMs = 8;

    // Tests run the frame clock by hand: its time starts at `startMs` and moves only by
    // advanceClockForTests, which wakes the tickers due on the way, one frame at a time, as its
    // timer would. realClockForTests goes back to the real clock.
    static void manualClockForTests(double startMs);
    static void advanceClockForTests(double ms);
    static void realClockForTests();

Q_SIGNALS:
    void tick(qint64 elapsedMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FrameClock;
    void scheduleTick(bool rescheduling);
    void wake();
    [[nodiscard]] bool pending() const;
    double _startMs = 0;
    QPointer<QWidget> _watched;
    bool _active = false;
    bool _muted = false;
    int _wakeUps = 0;
};

// An animation of a real number from a start to 1 (at rest at 1) on a paced ticker: its value
// always follows real time; its ticks reach listeners as often as the governor's level allows.
// Made with a widget parent, it is muted while that widget is hidden.
class PacedAnimation final : public QObject {
    Q_OBJECT
public:
    explicit PacedAnimation(int durationMs = 600, QObject* parent = nullptr);

    [[nodiscard]] qreal value() const { return _value; }
    [[nodiscard]] bool isRunning() const { return _ticker.isActive(); }
    // Runs forward from `from` to 1.
    void forward(qreal from = 0);
    void stop();
    [[nodiscard]] int durationMs() const { return _durationMs; }
    // A running animation keeps its value and goes on at the new pace.
    void setDurationMs(int durationMs);
    // Ticks passed on to listeners since creation (tests watch the pacing with it).
    [[nodiscard]] int passedTicks() const { return _passed; }
    [[nodiscard]] PacedTicker& ticker() { return _ticker; }

    // True when the platform asks for animations to be left out; the host sets it.
    [[nodiscard]] static bool motionReduced();
    static void setMotionReduced(bool reduced);
    // Carries `motionReducedChanged` to the loops, which rest or move again at once.
    [[nodiscard]] static PacedAnimation& motionNotifier();
    // Stretches or shortens every animation made afterwards (tests run them fast).
    static void setTimeScaleForTests(double scale);
    // A length under that scale, for the views' own Qt animations, so the tests' scale reaches them.
    [[nodiscard]] static int scaledMs(int durationMs);

Q_SIGNALS:
    void tick();
    void finished();
    void motionReducedChanged(bool reduced);

private:
    void onTick(qint64 elapsedMs);
    PacedTicker _ticker;
    qreal _from = 0;
    qreal _value = 1.0;
    int _durationMs;
    int _runMs = 1;
    int _passed = 0;
};

// The pacing step of a loop: a tick passes when the governor's gap for the current level (read
// anew each time) has gone by on the wall clock since the last pass; at a gap of 0 every tick
// passes. The first tick always passes.
class PaceGate final {
public:
    using Clock = std::function<qint64()>;  // milliseconds
    [[nodiscard]] bool pass();
    // Tests drive the wall clock; none restores the system one.
    static void setClockForTests(Clock clock);
    [[nodiscard]] static qint64 nowMs();

private:
    qint64 _lastMs = 0;
    bool _passed = false;
};

}  // namespace quandrel
