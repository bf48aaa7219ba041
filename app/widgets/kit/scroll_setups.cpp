/*
 * Configures the caller's QScrollArea in place; the strip takes the column's settings and turns
 * off the vertical bar too.
 */
#include "widgets/kit/scroll_setups.h"

namespace quandrel {

void asColumnScroll(QScrollArea* area) {
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
}

void asStripScroll(QScrollArea* area) {
    asColumnScroll(area);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace quandrel
