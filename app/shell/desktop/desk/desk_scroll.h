#pragma once
// A vertically scrolling desk column over a clear background: the side feed, or a column of the
// day strip, the feed and the pinned tiles.
#include <QScrollArea>
#include <functional>

namespace quandrel {

class DeskScroll final : public QScrollArea {
    Q_OBJECT
public:
    DeskScroll(QWidget* content, QWidget* parent = nullptr);
    using PieceFn = std::function<QWidget*(QWidget* parent)>;
    // A column of an optional strip, the feed and the tiles, 14 apart, with 14 below on a phone;
    // the feed and the tiles are made inside it, in this order.
    [[nodiscard]] static DeskScroll* column(QWidget* strip, const PieceFn& feed, const PieceFn& tiles, bool phone,
                                            QWidget* parent = nullptr);
};

}  // namespace quandrel
