#include "screens/pending/flow_row.h"

#include <QWidget>

namespace quandrel {

FlowRow::FlowRow(QWidget* parent, int hSpacing, int vSpacing) : QLayout(parent), _h(hSpacing), _v(vSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowRow::~FlowRow() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowRow::addItem(QLayoutItem* item) { _items.append(item); }

QLayoutItem* FlowRow::takeAt(int index) {
    if (index < 0 || index >= _items.size()) return nullptr;
    return _items.takeAt(index);
}

int FlowRow::heightForWidth(int width) const { return place(QRect(0, 0, width, 0), false); }

QSize FlowRow::sizeHint() const {
    int w = 0, h = 0;
    for (QLayoutItem* item : _items) {
        if (item->isEmpty()) continue;
        w += item->sizeHint().width() + (w ? _h : 0);
        h = std::max(h, item->sizeHint().height());
    }
    return {w, h};
}

QSize FlowRow::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : _items) size = size.expandedTo(item->minimumSize());
    return size;
}

void FlowRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    place(rect, true);
}

int FlowRow::place(const QRect& rect, bool apply) const {
    int x = rect.x(), y = rect.y(), lineHeight = 0;
    for (QLayoutItem* item : _items) {
        if (item->isEmpty()) continue;
        QSize size = item->sizeHint();
        size.setWidth(std::min(size.width(), rect.width()));
        if (x > rect.x() && x + size.width() > rect.right() + 1) {
            x = rect.x();
            y += lineHeight + _v;
            lineHeight = 0;
        }
        if (apply) item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + _h;
        lineHeight = std::max(lineHeight, size.height());
    }
    return y + lineHeight - rect.y();
}

}  // namespace quandrel
