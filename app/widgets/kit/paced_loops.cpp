#include "widgets/kit/paced_loops.h"

#include <QPainter>

#include "platform/frame_governor.h"

namespace quandrel {

PacedLoop::PacedLoop(QWidget* host, int periodMs, qreal restValue, OnValue onValue)
    : QObject(host), _host(host), _anim(new PacedAnimation(periodMs, this)), _rest(restValue),
      _onValue(std::move(onValue)) {}
PacedLoop::~PacedLoop() = default;
bool PacedLoop::mayMove() { return ShellPerf::mayMove(); }
bool PacedLoop::moves() const { return false; }
bool PacedLoop::isRunning() const { return _anim->isRunning(); }
qreal PacedLoop::value() const { return _rest; }
int PacedLoop::periodMs() const { return _anim->durationMs(); }
void PacedLoop::setPeriodMs(int periodMs) { _anim->setDurationMs(periodMs); }
void PacedLoop::setRestValue(qreal restValue) { _rest = restValue; }
void PacedLoop::aim() {}
bool PacedLoop::eventFilter(QObject*, QEvent*) { return false; }
void PacedLoop::onTick() {}
void PacedLoop::onFinished() {}
void PacedLoop::hand(qreal) {}

PacedPaint::PacedPaint(QSize size, int periodMs, qreal restValue, Paint paint, QWidget* parent)
    : QWidget(parent), _size(size), _paint(std::move(paint)),
      _loop(new PacedLoop(this, periodMs, restValue, [this](qreal) { update(); })) {}
void PacedPaint::paintEvent(QPaintEvent*) {}
QRectF PacedPaint::paintBox() const { return rect(); }

PacedSpinner::PacedSpinner(qreal size, QColor, qreal, QWidget* parent)
    : PacedPaint(QSize(int(size), int(size)), kPeriodMs, kRestValue, {}, parent) {}
qreal PacedSpinner::startAngle(qreal) { return 0; }

LightCursor::LightCursor(qreal height, QColor, QWidget* parent)
    : PacedPaint(QSize(kGap + kWidth, int(height)), kPeriodMs, kRestValue, {}, parent) {}
qreal LightCursor::brightness(qreal) { return 1; }
QRectF LightCursor::paintBox() const { return rect(); }

}  // namespace quandrel
