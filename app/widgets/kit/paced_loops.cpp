/*
 * Runs repeating animations tied to a host widget's visibility and to the motion allowed, and
 * paints two small figures with them. Visibility, governor and motion changes all lead to aim(),
 * which starts the animation or rests it. While it runs, ticks go through a gate to hand(), which
 * stores the value and calls the owner back; at the end of a period onFinished() starts the next
 * sweep. The painted widgets only schedule a repaint in that callback and read the stored value
 * when they paint.
 */
#include "widgets/kit/paced_loops.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "platform/frame_governor.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/scenery/motion_scope.h"

namespace quandrel {

PacedLoop::PacedLoop(QWidget* host, int periodMs, qreal restValue, OnValue onValue)
    : QObject(host), _host(host), _anim(new PacedAnimation(periodMs, this)), _rest(std::clamp(restValue, 0.0, 1.0)),
      _shown(_rest), _onValue(std::move(onValue)) {
    connect(_anim, &PacedAnimation::tick, this, &PacedLoop::onTick);
    // A status change is never held back by the pacing: the next sweep starts at once.
    connect(_anim, &PacedAnimation::finished, this, &PacedLoop::onFinished);
    connect(&ShellPerf::notifier(), &ShellPerf::levelChanged, this, &PacedLoop::aim);
    connect(&ShellPerf::notifier(), &ShellPerf::economyChanged, this, &PacedLoop::aim);
    connect(&PacedAnimation::motionNotifier(), &PacedAnimation::motionReducedChanged, this, &PacedLoop::aim);
    if (_host) {
        _host->installEventFilter(this);
        // A host already on screen sends no Show event to start the loop, so it is aimed here.
        if (_host->isVisible()) aim();
    }
}

PacedLoop::~PacedLoop() {
    // Once the host goes, no ticks are left to come.
    _anim->stop();
}

bool PacedLoop::mayMove() { return ShellPerf::mayMove(); }

bool PacedLoop::moves() const { return mayMove() && !motionReducedAt(_host); }

bool PacedLoop::isRunning() const { return _moving; }

qreal PacedLoop::value() const { return _shown; }

int PacedLoop::periodMs() const { return _anim->durationMs(); }

void PacedLoop::setPeriodMs(int periodMs) { _anim->setDurationMs(periodMs); }

void PacedLoop::setRestValue(qreal restValue) {
    restValue = std::clamp(restValue, 0.0, 1.0);
    if (restValue == _rest) return;
    _rest = restValue;
    // A running loop only stores the new value, and a hidden one hands it on at its next Show if
    // it still may not move.
    if (!_moving && _host && _host->isVisible()) {
        _restShown = true;
        hand(_rest);
    }
}

void PacedLoop::aim() {
    if (!_host) return;
    // Off screen nothing ticks: the loop stops and picks up again when shown.
    const bool shown = _host->isVisible();
    if (shown && moves()) {
        // Repeated calls are harmless: a loop already moving keeps its place instead of starting
        // its sweep again.
        if (!_moving) {
            _moving = true;
            _restShown = false;
            _anim->forward(_resumeFrom);
        }
        return;
    }
    // Cleared before the stop, so onTick() drops any tick that still arrives.
    _moving = false;
    if (_anim->isRunning()) {
        const qreal at = _anim->value();
        // A loop stopped at 0.4 resumes at 0.4; one stopped at 1 has no sweep left, so it begins
        // again at 0.
        _resumeFrom = at < 1 ? at : 0;
        _anim->stop();
    }
    if (shown && !_restShown) {
        _restShown = true;
        hand(_rest);
    }
}

bool PacedLoop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _host && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // Forgetting the rest frame makes the next Show hand it on again, along with any rest
        // value set while hidden.
        if (event->type() == QEvent::Hide) _restShown = false;
        aim();
    }
    // The host still has to handle its own event, so it is never swallowed.
    return false;
}

void PacedLoop::onTick() {
    if (!_moving || !_gate.pass()) return;
    hand(_anim->value());
}

void PacedLoop::onFinished() {
    // The sweep is complete, so a later start must not reuse an old stopping point. If motion is
    // no longer allowed, aim() brings the loop to rest.
    _resumeFrom = 0;
    if (_moving && _host && _host->isVisible() && moves()) _anim->forward(0);
    else aim();
}

void PacedLoop::hand(qreal v) {
    _shown = v;
    ++_passes;
    if (_onValue) _onValue(v);
}

PacedPaint::PacedPaint(QSize size, int periodMs, qreal restValue, Paint paint, QWidget* parent)
    : QWidget(parent), _size(size), _paint(std::move(paint)) {
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _loop = new PacedLoop(this, periodMs, restValue, [this](qreal) { update(); });
}

void PacedPaint::paintEvent(QPaintEvent*) {
    ++_paints;
    if (!_paint) return;
    SmoothPainter p(this);
    _paint(p, paintBox(), _loop->value());
}

QRectF PacedPaint::paintBox() const { return QRectF(rect()); }

namespace {

PacedPaint::Paint spinPaint(QColor color, qreal stroke) {
    return [color, stroke](QPainter& p, const QRectF& box, qreal v) {
        // A stroke is centred on its path, so the inset keeps the outer half of a 2 px pen inside
        // the box.
        const QRectF r = box.adjusted(1, 1, -1, -1);
        QPen pen(color, stroke);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Qt counts angles counter-clockwise in sixteenths of a degree.
        const qreal startDeg = PacedSpinner::startAngle(v) * 180.0 / std::numbers::pi;
        // Both angles are negated to turn clockwise. At v = 0 the start is -90°, passed as 1440
        // sixteenths, which is the top.
        p.drawArc(r, int(std::lround(-startDeg * 16)), -225 * 16);
    };
}

// Moves each channel the fraction t of its way to full: 0.2 at t = 0.35 becomes 0.48.
QColor cursorTowardWhite(QColor c, qreal t) {
    return QColor::fromRgbF(float(c.redF() + (1 - c.redF()) * t), float(c.greenF() + (1 - c.greenF()) * t),
                            float(c.blueF() + (1 - c.blueF()) * t));
}

PacedPaint::Paint cursorPaint(QColor color) {
    return [color](QPainter& p, const QRectF& box, qreal v) {
        const qreal k = LightCursor::brightness(v);
        p.setPen(Qt::NoPen);
        // The glow: a few widening layers in place of a blur, fading outward.
        QColor glow = color;
        constexpr int kLayers = 3;
        for (int i = kLayers; i >= 1; --i) {
            const qreal grow = 0.5 + i;
            // Each layer has alpha 0.1375 at full brightness; they overlap, so the glow is densest
            // beside the bar.
            glow.setAlphaF(float(0.55 * k / (kLayers + 1)));
            p.setBrush(glow);
            p.drawRoundedRect(box.adjusted(-grow, -grow, grow, grow), 2 + grow, 2 + grow);
        }
        QColor core = cursorTowardWhite(color, 0.35);
        core.setAlphaF(float(k));
        p.setBrush(core);
        p.drawRoundedRect(box, 2, 2);
    };
}

}  // namespace

PacedSpinner::PacedSpinner(qreal size, QColor color, qreal stroke, QWidget* parent)
    : PacedPaint(QSize(int(std::ceil(size)), int(std::ceil(size))), kPeriodMs, kRestValue, spinPaint(color, stroke),
                 parent) {}

qreal PacedSpinner::startAngle(qreal value) { return 2 * std::numbers::pi * value - std::numbers::pi / 2; }

// The widget leaves the gap before the bar and a little room after it for the glow.
LightCursor::LightCursor(qreal height, QColor color, QWidget* parent)
    : PacedPaint(QSize(kGap + kWidth + kGap, int(std::ceil(height))), kPeriodMs, kRestValue, cursorPaint(color),
                 parent) {}

qreal LightCursor::brightness(qreal value) {
    return (std::cos(2 * std::numbers::pi * value) * 0.5 + 0.5) * 0.55 + 0.45;
}

QRectF LightCursor::paintBox() const { return {qreal(kGap), 0, qreal(kWidth), qreal(height())}; }

}  // namespace quandrel
