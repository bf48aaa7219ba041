/*
 * Places items left to right and starts a new run when the next one would pass the width. One
 * routine, arrange, serves both measuring (heightForWidth, which moves nothing) and placing
 * (setGeometry), so the height asked for and the height used follow the same rules. Empty items,
 * such as hidden widgets, take neither room nor spacing.
 */
#include "widgets/kit/wrap_layout.h"

#include <algorithm>

#include <QWidget>

namespace quandrel {

WrapLayout::WrapLayout(int hSpacing, int vSpacing, QWidget* parent) : QLayout(parent), _h(hSpacing), _v(vSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrapLayout::addItem(QLayoutItem* item) { _items.append(item); }

QLayoutItem* WrapLayout::takeAt(int index) {
    if (index < 0 || index >= _items.size()) return nullptr;
    return _items.takeAt(index);
}

int WrapLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize WrapLayout::minimumSize() const {
    QSize s;
    for (const QLayoutItem* item : _items) s = s.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize WrapLayout::sizeHint() const {
    // One run when there is room for it.
    int w = 0, h = 0, n = 0;
    for (const QLayoutItem* item : _items) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        w += s.width() + (n++ ? _h : 0);
        h = std::max(h, s.height());
    }
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

void WrapLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::arrange(const QRect& rect, bool apply) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int y = area.y();
    QList<QPair<QLayoutItem*, QSize>> run;
    int runWidth = 0, runHeight = 0;
    auto flush = [&] {
        if (run.isEmpty()) return;
        if (apply) {
            const int room = std::max(0, area.width() - runWidth);
            // The right edge wins when both settings are on. Room is held at 0 or more, so a run
            // never starts left of the area.
            int x = area.x() + (_atEnd ? room : _centred ? room / 2 : 0);
            for (const auto& [item, s] : run) {
                item->setGeometry(QRect(QPoint(x, y + (runHeight - s.height()) / 2), s));
                x += s.width() + _h;
            }
        }
        y += runHeight + _v;
        run.clear();
        runWidth = runHeight = 0;
    };
    for (QLayoutItem* item : _items) {
        if (item->isEmpty()) continue;
        QSize s = item->sizeHint();
        // An item wider than the area is narrowed to it, though not below 1, and its height is
        // then asked for that narrowed width.
        s.setWidth(std::min(s.width(), std::max(1, area.width())));
        if (item->hasHeightForWidth()) s.setHeight(item->heightForWidth(s.width()));
        const int needed = run.isEmpty() ? s.width() : runWidth + _h + s.width();
        // With a width of 100, _h of 8 and three items 40 wide, two make 88; the third would need
        // 136, so it opens a new run.
        if (!run.isEmpty() && needed > area.width()) flush();
        runWidth = run.isEmpty() ? s.width() : runWidth + _h + s.width();
        runHeight = std::max(runHeight, s.height());
        run.append({item, s});
    }
    flush();
    // Each flush leaves _v below its run, so the last one is taken off: two runs 20 high with _v
    // of 6 end at 52 and use 46.
    const int used = y - area.y() - (y > area.y() ? _v : 0);
    return used + m.top() + m.bottom();
}

}  // namespace quandrel
