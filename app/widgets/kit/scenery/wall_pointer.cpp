/*
 * Turns pointer movement into a shift of a child widget. A new position or area emits changed(),
 * which WallShift connects to place(); that asks offset(), which scales the pointer's lean by the
 * depth, and moves the child. Resizes and depth changes go through place() as well.
 */
#include "widgets/kit/scenery/wall_pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/frame_governor.h"

namespace quandrel {

void WallPointer::setPosition(std::optional<QPointF> position) {
    if (position == _position) return;
    _position = position;
    Q_EMIT changed();
}

void WallPointer::setArea(QSizeF area) {
    if (area == _area) return;
    _area = area;
    Q_EMIT changed();
}

QPointF WallPointer::lean() const {
    const qreal w = _area.width();
    const qreal h = _area.height();
    // Written as !(w > 0) so that a NaN size counts as no area too.
    if (!_position || !(w > 0) || !(h > 0)) return {0, 0};
    // std::clamp lets NaN through, and lround in offset() has no defined result for it.
    const auto held = [](qreal v) { return std::isfinite(v) ? std::clamp(v, -1.0, 1.0) : 0.0; };
    return {held(_position->x() / w * 2 - 1), held(_position->y() / h * 2 - 1)};
}

WallShift::WallShift(WallPointer* pointer, qreal depth, QWidget* child, QWidget* parent)
    : QWidget(parent), _pointer(pointer), _depth(depth), _child(child) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (_child) {
        _child->setParent(this);
        _child->show();
    }
    if (_pointer) connect(_pointer, &WallPointer::changed, this, &WallShift::place);
    place();
}

void WallShift::setDepth(qreal depth) {
    if (depth == _depth) return;
    _depth = depth;
    place();
}

QPoint WallShift::offset() const {
    if (!_pointer || _depth == 0) return {};
    const QPointF lean = _pointer->lean();
    // With depth 8 and the pointer a quarter of the way across, the lean is −0.5 and the child
    // moves 4 px right.
    return {int(std::lround(-lean.x() * _depth)), int(std::lround(-lean.y() * _depth))};
}

void WallShift::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void WallShift::place() {
    if (!_child) return;
    const QRect to = rect().translated(offset());
    if (_child->geometry() != to) _child->setGeometry(to);
}

bool WallDepth::reflection() { return ShellPerf::level() == 0; }

}  // namespace quandrel
