#include "widgets/kit/sideways_scroll.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace quandrel {

SidewaysScroll::SidewaysScroll(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

void SidewaysScroll::wheelEvent(QWheelEvent* e) {
    const QPoint d = e->angleDelta();
    const int step = d.x() != 0 ? d.x() : d.y();
    QScrollBar* bar = horizontalScrollBar();
    if (bar->maximum() <= 0) {
        e->ignore();  // nothing to move: the page around it scrolls
        return;
    }
    bar->setValue(bar->value() - step / 2);
    e->accept();
}

}  // namespace quandrel
