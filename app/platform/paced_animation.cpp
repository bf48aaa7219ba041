#include "platform/paced_animation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/frame_governor.h"

namespace quandrel {
namespace {

bool gMotionReduced = false;
double gPaceTimeScale = 1.0;

// The display frames of the process, counted from one start so every ticker lands on the same
// slots and a window repaints once for all of them.
const QElapsedTimer& frameEpoch() {
    static const QElapsedTimer epoch = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return epoch;
}

// While set, the time of a clock the tests move by hand (milliseconds since the epoch).
std::optional<double> gManualNowMs;

double epochMs() { return gManualNowMs ? *gManualNowMs : double(frameEpoch().nsecsElapsed()) / 1e6; }

// The first display frame at least `waitMs` from now whose number is a multiple of `every`, in
// milliseconds since the epoch. Paced tickers that skip frames keep to the same multiples, so
// they still wake together. A wake-up that lands a little before its frame must not take that
// same frame again, so the next one is always at least 2 ms off.
double frameAfter(double waitMs, int every = 1) {
    const double grid = PacedTicker::kFrameMs * std::max(1, every);
    return std::ceil((epochMs() + std::max(waitMs, 2.0)) / grid) * grid;
}

}  // namespace

// The one timer every paced ticker waits on. Each ticker asks for one display frame at a time;
// the timer is armed for the earliest ask and, when it fires, wakes every ticker due by then.
class FrameClock final : public QObject {
public:
    static FrameClock& instance();
    // None once the application (its parent) is gone: a ticker dropped then has nothing to leave.
    [[nodiscard]] static FrameClock* existing();

    void ask(PacedTicker* ticker, double dueMs) {
        drop(ticker);
        _asks.push_back({ticker, dueMs});
        arm();
    }
    void drop(const PacedTicker* ticker) {
        std::erase_if(_asks, [ticker](const Ask& a) { return a.ticker == ticker; });
    }
    [[nodiscard]] bool pending(const PacedTicker* ticker) const {
        return std::any_of(_asks.begin(), _asks.end(), [ticker](const Ask& a) { return a.ticker == ticker; });
    }

    // The manual clock's step: each due frame on the way is fired at its own time, as the timer
    // would fire it, and the time ends at `untilMs`.
    void runManualUntil(double untilMs) {
        for (;;) {
            std::erase_if(_asks, [](const Ask& a) { return a.ticker.isNull(); });
            if (_asks.empty()) break;
            double first = _asks.front().dueMs;
            for (const Ask& a : _asks) first = std::min(first, a.dueMs);
            if (first > untilMs) break;
            gManualNowMs = std::max(*gManualNowMs, first);
            fire();
        }
        gManualNowMs = std::max(*gManualNowMs, untilMs);
    }
    // The timer follows whichever clock is in use.
    void rearm() {
        _timer.stop();
        _armedFor = std::numeric_limits<double>::infinity();
        arm();
    }

private:
    struct Ask {
        QPointer<PacedTicker> ticker;
        double dueMs;
    };
    // A timer fires on whole milliseconds: an ask due within this of the firing counts as due.
    static constexpr double kLateToleranceMs = 1.5;

    explicit FrameClock(QObject* parent) : QObject(parent) {
        _timer.setSingleShot(true);
        _timer.setTimerType(Qt::PreciseTimer);
        connect(&_timer, &QTimer::timeout, this, &FrameClock::fire);
    }

    void arm() {
        std::erase_if(_asks, [](const Ask& a) { return a.ticker.isNull(); });
        if (_asks.empty() || gManualNowMs) {
            // The manual clock fires its frames itself.
            _timer.stop();
            return;
        }
        double first = _asks.front().dueMs;
        for (const Ask& a : _asks) first = std::min(first, a.dueMs);
        const int wait = std::max(0, int(std::ceil(first - epochMs())));
        if (_timer.isActive() && _armedFor <= first) return;
        _armedFor = first;
        _timer.start(wait);
    }

    void fire() {
        _armedFor = std::numeric_limits<double>::infinity();
        const double now = epochMs() + kLateToleranceMs;
        std::vector<QPointer<PacedTicker>> due;
        std::erase_if(_asks, [&](const Ask& a) {
            if (a.dueMs > now) return false;
            due.push_back(a.ticker);
            return true;
        });
        // A ticker may ask again, or another may go, while these wake.
        for (const QPointer<PacedTicker>& t : due)
            if (t) t->wake();
        arm();
    }

    QTimer _timer;
    double _armedFor = std::numeric_limits<double>::infinity();
    std::vector<Ask> _asks;
};

namespace {
QPointer<FrameClock> gFrameClock;
}  // namespace

FrameClock& FrameClock::instance() {
    if (!gFrameClock) gFrameClock = new FrameClock(QCoreApplication::instance());
    return *gFrameClock;
}

FrameClock* FrameClock::existing() { return gFrameClock.data(); }

PacedTicker::PacedTicker(QObject* parent) : QObject(parent) {}

PacedTicker::~PacedTicker() {
    if (FrameClock* clock = FrameClock::existing()) clock->drop(this);
}

bool PacedTicker::pending() const {
    const FrameClock* clock = FrameClock::existing();
    return clock && clock->pending(this);
}

void PacedTicker::manualClockForTests(double startMs) {
    gManualNowMs = startMs;
    FrameClock::instance().rearm();
}

void PacedTicker::advanceClockForTests(double ms) {
    if (!gManualNowMs) return;
    FrameClock::instance().runManualUntil(*gManualNowMs + std::max(0.0, ms));
}

void PacedTicker::realClockForTests() {
    gManualNowMs.reset();
    FrameClock::instance().rearm();
}

qint64 PacedTicker::elapsedMs() const { return _active ? qint64(std::floor(epochMs() - _startMs)) : 0; }

void PacedTicker::start() {
    _startMs = epochMs();
    _active = true;
    scheduleTick(false);
}

void PacedTicker::stop() {
    _active = false;
    if (FrameClock* clock = FrameClock::existing()) clock->drop(this);
}

void PacedTicker::setMuted(bool muted) {
    if (muted == _muted) return;
    _muted = muted;
    // The pending wait is left to fire unheard; unmuted, the next frame is asked for at once.
    if (!_muted && _active && !pending()) scheduleTick(false);
}

void PacedTicker::muteWhileHidden(QWidget* widget) {
    if (_watched) _watched->removeEventFilter(this);
    _watched = widget;
    if (!widget) return;
    widget->installEventFilter(this);
    setMuted(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

bool PacedTicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _watched) {
        if (event->type() == QEvent::Hide) setMuted(true);
        else if (event->type() == QEvent::Show) setMuted(false);
    }
    return false;
}

// The wait and the frame it asks for are one ask of the clock: the frame is the first display
// slot after the wait, so a paced ticker wakes once per tick.
void PacedTicker::scheduleTick(bool rescheduling) {
    const int gap = ShellPerf::gapMs();
    if (!rescheduling || gap <= kEveryFrameGapMs) {
        FrameClock::instance().ask(this, frameAfter(0));
        return;
    }
    const double wait = double(gap - kEarlyMs);
    FrameClock::instance().ask(this, frameAfter(wait, int(std::ceil(wait / kFrameMs))));
}

void PacedTicker::wake() {
    ++_wakeUps;
    if (!_active || _muted) return;
    const qint64 elapsed = elapsedMs();
    Q_EMIT tick(elapsed);
    if (_active && !pending()) scheduleTick(true);
}

PacedAnimation::PacedAnimation(int durationMs, QObject* parent)
    : QObject(parent), _durationMs(scaledMs(durationMs)) {
    connect(&_ticker, &PacedTicker::tick, this, &PacedAnimation::onTick);
    if (parent && parent->isWidgetType()) _ticker.muteWhileHidden(static_cast<QWidget*>(parent));
}

void PacedAnimation::forward(qreal from) {
    _from = std::clamp(from, 0.0, 1.0);
    _value = _from;
    _runMs = std::max(1, int(std::lround(_durationMs * (1.0 - _from))));
    _ticker.start();
}

void PacedAnimation::setDurationMs(int durationMs) {
    const int ms = scaledMs(durationMs);
    if (ms == _durationMs) return;
    _durationMs = ms;
    if (_ticker.isActive()) forward(_value);
}

void PacedAnimation::stop() {
    _ticker.stop();
    _value = 1.0;
}

void PacedAnimation::onTick(qint64 elapsedMs) {
    if (elapsedMs >= _runMs) {
        // The resting frame always reaches the painter, so the view never stays drawn short
        // of its end.
        _ticker.stop();
        _value = 1.0;
        ++_passed;
        Q_EMIT tick();
        Q_EMIT finished();
        return;
    }
    _value = _from + (1.0 - _from) * double(elapsedMs) / _runMs;
    ++_passed;
    Q_EMIT tick();
}

bool PacedAnimation::motionReduced() { return gMotionReduced; }
void PacedAnimation::setMotionReduced(bool reduced) {
    if (reduced == gMotionReduced) return;
    gMotionReduced = reduced;
    Q_EMIT motionNotifier().motionReducedChanged(reduced);
}

PacedAnimation& PacedAnimation::motionNotifier() {
    static PacedAnimation* notifier = new PacedAnimation(1);
    return *notifier;
}
void PacedAnimation::setTimeScaleForTests(double scale) { gPaceTimeScale = scale > 0 ? scale : 1.0; }
int PacedAnimation::scaledMs(int durationMs) { return std::max(1, int(std::lround(durationMs * gPaceTimeScale))); }

namespace {
PaceGate::Clock gPaceClock;
}  // namespace

void PaceGate::setClockForTests(Clock clock) { gPaceClock = std::move(clock); }

qint64 PaceGate::nowMs() { return gPaceClock ? gPaceClock() : QDateTime::currentMSecsSinceEpoch(); }

bool PaceGate::pass() {
    const int gap = ShellPerf::gapMs();
    if (gap <= 0) return true;
    const qint64 now = nowMs();
    if (_passed && now - _lastMs < gap) return false;
    _passed = true;
    _lastMs = now;
    return true;
}

}  // namespace quandrel
