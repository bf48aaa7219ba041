#include "platform/paced_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/frame_governor.h"

namespace quandrel {
namespace {
bool gMotionReduced = false;
double gPaceTimeScale = 1.0;
}  // namespace

PacedAnimation::PacedAnimation(int durationMs, QObject* parent)
    : QObject(parent), _durationMs(std::max(1, int(std::lround(durationMs * gPaceTimeScale)))) {
    _controller.setStartValue(0.0);
    _controller.setEndValue(1.0);
    _controller.setDuration(_durationMs);
    connect(&_controller, &QVariantAnimation::valueChanged, this, &PacedAnimation::onValue);
    connect(&_controller, &QVariantAnimation::finished, this, [this] {
        _value = 1.0;
        // The resting frame always reaches the painter, even inside a frame gap: otherwise the
        // view could stay drawn a few percent short of its end.
        ++_passed;
        _sincePassed.restart();
        Q_EMIT tick();
        Q_EMIT finished();
    });
}

bool PacedAnimation::isRunning() const { return _controller.state() == QAbstractAnimation::Running; }

void PacedAnimation::forward(qreal from) {
    from = std::clamp(from, 0.0, 1.0);
    _controller.stop();
    _value = from;
    _sincePassed.invalidate();
    _controller.setStartValue(from);
    _controller.setDuration(std::max(1, int(std::lround(_durationMs * (1.0 - from)))));
    _controller.start();
}

void PacedAnimation::stop() {
    _controller.stop();
    _value = 1.0;
}

void PacedAnimation::onValue(const QVariant& v) {
    if (_controller.state() != QAbstractAnimation::Running) return;
    _value = v.toReal();
    const int gap = FrameGovernor::gapMs();
    if (gap > 0 && _sincePassed.isValid() && _sincePassed.elapsed() < gap) return;
    ++_passed;
    _sincePassed.restart();
    Q_EMIT tick();
}

bool PacedAnimation::motionReduced() { return gMotionReduced; }
void PacedAnimation::setMotionReduced(bool reduced) { gMotionReduced = reduced; }
void PacedAnimation::setTimeScaleForTests(double scale) { gPaceTimeScale = scale > 0 ? scale : 1.0; }

}  // namespace quandrel
