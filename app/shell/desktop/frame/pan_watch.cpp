/*
 * Runs a left-button gesture through three states: idle, tracking after an accepted press, and
 * panning once the slop is passed. The filter on the application hands events to a handler for
 * press, move or release, whose result says whether the event is swallowed: presses go through,
 * while moves and the release are held back during a pan. Callers hear onStart, then onUpdate,
 * then onEnd or onCancel. reset() leads back to idle from any state and runs before those two last
 * callbacks.
 */
#include "shell/desktop/frame/pan_watch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>

namespace quandrel {

PanWatch::PanWatch(QWidget* area) : QObject(area), _area(area) {
    _clock.start();
    qApp->installEventFilter(this);
}

PanWatch::~PanWatch() {
    if (qApp) qApp->removeEventFilter(this);
}

void PanWatch::cancel() {
    // A press that never became a pan ends silently, since onStart was not called for it.
    if (!_panning) {
        reset();
        return;
    }
    reset();
    if (onCancel) onCancel();
}

void PanWatch::reset() {
    _tracking = false;
    _panning = false;
    _pressed = nullptr;
    _samples.clear();
    _lastStamp = -1;
}

qint64 PanWatch::stamp(const QMouseEvent* e) const {
    // Events made by hand carry no time stamp; the watch's own clock stands in.
    return e->timestamp() ? qint64(e->timestamp()) : _clock.elapsed();
}

bool PanWatch::eventFilter(QObject* watched, QEvent* event) {
    // The release that start() sends passes through this filter too. Without the flag, onRelease
    // would take it for the end of the pan.
    if (_cancelling || !_area) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched->isWidgetType()) return onPress(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseMove:
        return watched->isWidgetType() && onMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return watched->isWidgetType() && onRelease(static_cast<QMouseEvent*>(event));
    case QEvent::WindowDeactivate:
        if (_tracking && watched == _area->window()) cancel();
        return false;
    case QEvent::Hide:
        if (_tracking && watched == _area) cancel();
        return false;
    default:
        return false;
    }
}

bool PanWatch::onPress(QWidget* receiver, QMouseEvent* e) {
    // Presses are never swallowed, so the control under the pointer still reacts at once.
    if (e->button() != Qt::LeftButton) return false;
    // A press that no control took travels up to the parents: the watch hears it once.
    if (_tracking && e->globalPosition() == _pressAt) return false;
    if (_panning) return false;
    reset();
    if (!enabled || !_area->isVisible()) return false;
    if (receiver != _area && !_area->isAncestorOf(receiver)) return false;
    const QPointF local = _area->mapFromGlobal(e->globalPosition());
    if (accepts && !accepts(receiver, local)) return false;
    _tracking = true;
    _pressed = receiver;
    _pressAt = _last = e->globalPosition();
    _lastStamp = stamp(e);
    // The press is the first sample, so even a pan of one move has two points to take a velocity
    // from.
    _samples = {{_lastStamp, _last}};
    return false;
}

bool PanWatch::onMove(QMouseEvent* e) {
    if (!_tracking) return false;
    if (!(e->buttons() & Qt::LeftButton)) {
        // The release went somewhere the watch did not hear.
        cancel();
        return false;
    }
    const QPointF at = e->globalPosition();
    const qint64 ms = stamp(e);
    if (at == _last && (_panning || at == _pressAt)) return _panning;  // the same move, heard again
    if (!_panning) {
        const QPointF moved = at - _pressAt;
        // With a slop of 4, a move of (3, 3) starts a free pan (length 4.24). Horizontal only, (5,
        // 3) starts one, while (5, 6) gives the gesture up.
        const bool far = horizontalOnly ? std::abs(moved.x()) >= kSlop && std::abs(moved.x()) > std::abs(moved.y())
                                        : std::hypot(moved.x(), moved.y()) >= kSlop;
        if (!far) {
            if (horizontalOnly && std::abs(moved.y()) >= kSlop) reset();  // a vertical scroll: not ours
            return false;
        }
        start(e);
    }
    // start() set _last back to the press, so the first delta includes the slop: pressed at x 100
    // and first far enough at 106, it is 6.
    const QPointF delta = at - _last;
    _last = at;
    _lastStamp = ms;
    _samples.append({ms, at});
    while (_samples.size() > 2 && ms - _samples.first().ms > kVelocityWindowMs) _samples.removeFirst();
    if (onUpdate) onUpdate(delta, at);
    return true;
}

void PanWatch::start(QMouseEvent* e) {
    _panning = true;
    // The control under the press lets go without a click: its release lands outside it.
    if (_pressed) {
        const QPointF away(-1e6, -1e6);
        QMouseEvent release(QEvent::MouseButtonRelease, away, away, Qt::LeftButton, Qt::NoButton, e->modifiers());
        _cancelling = true;
        QCoreApplication::sendEvent(_pressed, &release);
        _cancelling = false;
    }
    _last = _pressAt;
    if (onStart) onStart(_pressAt);
}

bool PanWatch::onRelease(QMouseEvent* e) {
    if (!_tracking || e->button() != Qt::LeftButton) return false;
    if (!_panning) {
        reset();
        return false;
    }
    const QPointF at = e->globalPosition();
    if (at != _last) {
        const qint64 ms = stamp(e);
        const QPointF delta = at - _last;
        _last = at;
        _samples.append({ms, at});
        if (onUpdate) onUpdate(delta, at);
    }
    const QPointF v = velocity();
    const QPointF last = _last;
    // The reset empties the samples, so velocity and last point are taken before it.
    reset();
    if (onEnd) onEnd(last, v);
    return true;
}

// Mean speed over the last 100 ms. Samples at 0, 40 and 130 ms with x 0, 10 and 55: the first is
// too old, so 45 px in 90 ms give 500 px/s.
QPointF PanWatch::velocity() const {
    if (_samples.size() < 2) return {};
    const Sample& b = _samples.last();
    int first = 0;
    while (first < _samples.size() - 2 && b.ms - _samples[first].ms > kVelocityWindowMs) ++first;
    const Sample& a = _samples[first];
    // Equal stamps would divide by zero.
    if (b.ms <= a.ms) return {};
    return (b.at - a.at) * (1000.0 / double(b.ms - a.ms));
}

}  // namespace quandrel
