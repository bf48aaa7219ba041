/*
 * Puts a column of desk pieces into a see-through scroll area. The column is filled before it is
 * handed over, since QScrollArea needs the layout in place by then, and the area owns it
 * afterwards.
 */
#include "shell/desktop/desk/desk_scroll.h"

#include <QVBoxLayout>

#include "widgets/kit/scroll_setups.h"

namespace quandrel {

DeskScroll::DeskScroll(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    asColumnScroll(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWidget(content);
    // Has to follow setWidget, which would switch the fill back on.
    content->setAutoFillBackground(false);  // the scroll area sets it; the wall shows through
}

DeskScroll* DeskScroll::column(QWidget* strip, const PieceFn& feed, const PieceFn& tiles, bool phone,
                              QWidget* parent) {
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, phone ? 14 : 0);
    rows->setSpacing(0);
    if (strip) {
        rows->addWidget(strip);
        rows->addSpacing(14);
    }
    rows->addWidget(feed(content));
    QWidget* made = tiles(content);
    rows->addSpacing(14);
    rows->addWidget(made);
    // Takes up the spare height, so a short column stays at the top.
    rows->addStretch(1);
    return new DeskScroll(content, parent);
}

}  // namespace quandrel
