/*
 * Scrolls an area sideways by filtering the pointer events of its viewport and of the views handed
 * to watch. A left press records the pointer and the bar's value, a long enough sideways move
 * turns it into a drag, and the release ends it. Until a drag starts the events pass through, so
 * taps still work; after that the moves and the release are consumed.
 */
#include "shell/chat/kit/drag_scroll.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

namespace quandrel {

// The area is also the parent, so the filter is destroyed together with it.
DragScroll::DragScroll(QScrollArea* area, DragScrollOptions options)
    : QObject(area), _area(area), _options(std::move(options)) {
    if (_area) _area->viewport()->installEventFilter(this);
}

void DragScroll::watch(QWidget* view) {
    if (!view) return;
    view->installEventFilter(this);
    // Covers only the views that exist now; ones added later need another call.
    for (QWidget* inner : view->findChildren<QWidget*>()) inner->installEventFilter(this);
}

bool DragScroll::eventFilter(QObject* watched, QEvent* event) {
    // Only pointer events touch the area: the others also arrive while the area is being torn
    // down, when it is no longer a scroll area.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    if (!_area) return false;
    QScrollBar* bar = _area->horizontalScrollBar();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            // Global coordinates, because the watched views move under the pointer as the area
            // scrolls.
            _from = e->globalPosition().toPoint();
            _startValue = bar->value();
            _dragged = false;
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (!_from || !(e->buttons() & Qt::LeftButton)) break;
        const QPoint moved = e->globalPosition().toPoint() - *_from;
        // Mostly sideways: an upward flick on a chip stays the chip's.
        if (!_dragged && std::abs(moved.x()) >= _options.from && std::abs(moved.x()) >= std::abs(moved.y())) {
            // With the default threshold of 6, a move of (8, 3) starts a drag, while (8, 9) is too
            // steep and (5, 0) too short.
            _dragged = true;
            if (_options.started) _options.started();
        }
        if (_dragged) {
            // Counted from the press, so steps do not add up errors: start 100 and a move of -30
            // give 130.
            bar->setValue(_startValue - moved.x());
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) break;
        const bool dragged = _dragged;
        _from.reset();
        _dragged = false;
        // A drag is not a tap on the view it ended over.
        if (dragged) return true;
        break;
    }
    case QEvent::Wheel: {
        if (!_options.wheel) break;
        const auto* e = static_cast<QWheelEvent*>(event);
        const QPoint d = e->pixelDelta().isNull() ? e->angleDelta() / 2 : e->pixelDelta();
        // A sideways delta wins; a plain vertical wheel is used only when there is none.
        const int step = d.x() != 0 ? d.x() : d.y();
        if (step != 0 && bar->maximum() > 0) {
            bar->setValue(bar->value() - step);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quandrel
