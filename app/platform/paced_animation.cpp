#include "platform/paced_animation.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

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

// Milliseconds from now to the first display frame at least `waitMs` away. A wake-up that lands
// a little before its frame must not take that same frame again, so the next one is always at
// least 2 ms off.
int msToFrameAfter(double waitMs) {
    const double now = double(frameEpoch().nsecsElapsed()) / 1e6;
    const double frame = std::ceil((now + std::max(waitMs, 2.0)) / PacedTicker::kFrameMs) * PacedTicker::kFrameMs;
    return std::max(1, int(std::lround(frame - now)));
}

}  // namespace

PacedTicker::PacedTicker(QObject* parent) : QObject(parent) {
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &PacedTicker::wake);
}

PacedTicker::~PacedTicker() { _timer.stop(); }

void PacedTicker::start() {
    _clock.start();
    _active = true;
    scheduleTick(false);
}

void PacedTicker::stop() {
    _active = false;
    _timer.stop();
}

void PacedTicker::setMuted(bool muted) {
    if (muted == _muted) return;
    _muted = muted;
    // The pending wait is left to fire unheard; unmuted, the next frame is asked for at once.
    if (!_muted && _active && !_timer.isActive()) scheduleTick(false);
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

// The wait and the frame it asks for are one timer: the frame is the first display slot after
// the wait, so a paced ticker wakes once per tick.
void PacedTicker::scheduleTick(bool rescheduling) {
    const int gap = ShellPerf::gapMs();
    const double wait = (!rescheduling || gap <= kEveryFrameGapMs) ? 0.0 : double(gap - kEarlyMs);
    _timer.start(msToFrameAfter(wait));
}

void PacedTicker::wake() {
    ++_wakeUps;
    if (!_active || _muted) return;
    const qint64 elapsed = _clock.elapsed();
    Q_EMIT tick(elapsed);
    if (_active && !_timer.isActive()) scheduleTick(true);
}

PacedAnimation::PacedAnimation(int durationMs, QObject* parent)
    : QObject(parent), _durationMs(std::max(1, int(std::lround(durationMs * gPaceTimeScale)))) {
    connect(&_ticker, &PacedTicker::tick, this, &PacedAnimation::onTick);
    if (parent && parent->isWidgetType()) _ticker.muteWhileHidden(static_cast<QWidget*>(parent));
}

void PacedAnimation::forward(qreal from) {
    _from = std::clamp(from, 0.0, 1.0);
    _value = _from;
    _runMs = std::max(1, int(std::lround(_durationMs * (1.0 - _from))));
    _ticker.start();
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
void PacedAnimation::setMotionReduced(bool reduced) { gMotionReduced = reduced; }
void PacedAnimation::setTimeScaleForTests(double scale) { gPaceTimeScale = scale > 0 ? scale : 1.0; }

}  // namespace quandrel
