/*
 * Turns wheel movement over the strip into horizontal scrolling, preferring a sideways delta over
 * a vertical one.
 */
#include "widgets/kit/sideways_scroll.h"

#include <QScrollBar>
#include <QWheelEvent>

#include "widgets/kit/scroll_setups.h"

namespace quandrel {

SidewaysScroll::SidewaysScroll(QWidget* parent) : QScrollArea(parent) {
    asStripScroll(this);
}

void SidewaysScroll::wheelEvent(QWheelEvent* e) {
    const QPoint d = e->angleDelta();
    const int step = d.x() != 0 ? d.x() : d.y();
    QScrollBar* bar = horizontalScrollBar();
    if (bar->maximum() <= 0) {
        e->ignore();  // nothing to move: the page around it scrolls
        return;
    }
    // A notch of 120 moves the bar by 60, and setValue keeps the result within the bar's range.
    bar->setValue(bar->value() - step / 2);
    e->accept();
}

}  // namespace quandrel
