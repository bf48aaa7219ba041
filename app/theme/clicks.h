#pragma once
// What painted controls count as a tap.
#include <QMouseEvent>
#include <QWidget>

namespace quandrel {

// The left button let go inside the widget's own rectangle.
[[nodiscard]] inline bool isLeftClickInside(const QWidget& widget, const QMouseEvent& event) {
    return event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint());
}

}  // namespace quandrel
