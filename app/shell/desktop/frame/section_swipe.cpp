/*
 * Turns horizontal pans into a sideways shift of the child window and, on release, into a request
 * to the controller for a neighbouring window. PanWatch callbacks drive the drag methods, while
 * the controller's swipeChanged signal starts the arrival slide in onSwiped. Spring back and
 * arrival share one animation that shrinks _startShift to zero, and _arriving tells them apart.
 * Position, hit region and opacity are brought up to date together in apply.
 */
#include "shell/desktop/frame/section_swipe.h"

#include <QResizeEvent>
#include <cmath>

#include "platform/paced_animation.h"
#include "shell/desktop/frame/pan_watch.h"
#include "shell/desktop/frame/window_frame.h"
#include "shell/core/shell_controller.h"

namespace quandrel {

SectionSwipe::SectionSwipe(ShellController* controller, int windowId, QWidget* child, QWidget* parent)
    : QWidget(parent), _windowId(windowId), _child(child), _watch(new PanWatch(this)) {
    setObjectName(QStringLiteral("SectionSwipe"));
    setProperty("quandrel.frameWrapper", true);
    if (_child) _child->setParent(this);
    _watch->horizontalOnly = true;
    _watch->accepts = [this](const QWidget*, QPointF) { return swipeEnabled(); };
    _watch->onUpdate = [this](QPointF delta, QPointF) { dragUpdate(delta.x()); };
    _watch->onEnd = [this](QPointF, QPointF velocity) { dragEnd(velocity.x()); };
    _watch->onCancel = [this] { dragCancel(); };
    setController(controller);
}

SectionSwipe::~SectionSwipe() = default;

void SectionSwipe::setController(ShellController* controller) {
    if (_controller == controller) return;
    // Without this, a replaced controller could still start slides here.
    if (_controller) disconnect(_controller, nullptr, this, nullptr);
    _controller = controller;
    if (controller) connect(controller, &ShellController::swipeChanged, this, &SectionSwipe::onSwiped);
}

bool SectionSwipe::swipeEnabled() const {
    if (!_controller || !_controller->canSwipe()) return false;
    const auto shown = _controller->shown();
    // The size test comes first because first() needs a non-empty list.
    return shown.size() == 1 && shown.first()->id == _windowId;
}

PacedAnimation& SectionSwipe::settle() {
    if (!_settle) {
        _settle = new PacedAnimation(kSettleMs, this);
        connect(_settle, &PacedAnimation::tick, this, &SectionSwipe::onSettleTick);
    }
    return *_settle;
}

bool SectionSwipe::settling() const { return _settle && _settle->isRunning(); }

qreal SectionSwipe::shownOpacity() const {
    // An arriving window fades in from 0.35; a spring back stays opaque because it clears
    // _arriving.
    if (_arriving && settling()) return 0.35 + 0.65 * easeOutCubic(_settle->value());
    return 1.0;
}

void SectionSwipe::dragUpdate(qreal dx) {
    if (_settle) _settle->stop();
    _arriving = false;
    _drag += dx;
    _shift = kFollow * _drag;
    apply();
}

void SectionSwipe::dragEnd(qreal velocity) {
    const qreal d = _drag;
    _drag = 0;
    // Distance decides first; a short fling decides by its speed.
    qreal decided = 0;
    if (std::abs(d) >= kDistance) decided = d;
    else if (std::abs(velocity) >= kSpeed) decided = velocity;
    if (decided == 0) {
        springBack();
        return;
    }
    // A drag of -80 px released at 600 px/s decides -80 and gives direction 1; a drag of 20 px at
    // the same speed decides 600 and gives -1.
    const int direction = decided > 0 ? -1 : 1;
    const auto shown = _controller ? _controller->swipeAlone(direction) : std::nullopt;
    if (!shown) {
        springBack();
        return;
    }
    const auto record = _controller ? _controller->swipe() : std::nullopt;
    // If the swipe has already set this wrapper's own arrival running, a reset here would cut it
    // off. Otherwise the shift left by the drag is dropped at once.
    if (!(settling() && record && record->id == _windowId)) {
        if (_settle) _settle->stop();
        _shift = 0;
        _arriving = false;
        apply();
    }
}

void SectionSwipe::dragCancel() {
    _drag = 0;
    springBack();
}

void SectionSwipe::springBack() {
    if (_shift == 0) return;
    _arriving = false;
    if (PacedAnimation::motionReduced()) {
        _shift = 0;
        apply();
        return;
    }
    // Released after 80 px of drag, the window starts back from 28 px (0.35 * 80).
    _startShift = _shift;
    settle().forward(0);
}

void SectionSwipe::onSwiped() {
    const auto record = _controller ? _controller->swipe() : std::nullopt;
    if (!record || record->id != _windowId || PacedAnimation::motionReduced()) return;
    _arriving = true;
    // With from at 1 and a width of 390, the slide starts 117 px to the right; a from of -1 starts
    // it as far to the left.
    _startShift = _shift = record->from * _width * kArrivingShare;
    settle().forward(0);
    // Comes after forward, since shownOpacity gives 1 unless the animation is running.
    apply();
}

void SectionSwipe::onSettleTick() {
    _shift = _startShift * (1 - easeOutCubic(_settle->value()));
    if (!_settle->isRunning()) {
        // The end sets an exact zero, which springBack tests for.
        _shift = 0;
        _arriving = false;
    }
    apply();
}

void SectionSwipe::apply() {
    if (_child) _child->setGeometry(QRect(QPoint(int(std::lround(_shift)), 0), size()));
    // The clicks this wrapper takes follow the shifted window.
    if (auto* frame = findChild<WindowFrame*>(); frame && !frame->mask().isEmpty()) shareHitRegion(frame, frame->mask());
    showAtOpacity(this, shownOpacity());
}

void SectionSwipe::resizeEvent(QResizeEvent* e) {
    const qreal w = e->size().width();
    // Only a size someone gave counts, not the one a widget starts with.
    if (testAttribute(Qt::WA_Resized) && std::isfinite(w) && w > 0) _width = w;
    apply();
}

}  // namespace quandrel
