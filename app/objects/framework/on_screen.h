#pragma once
// Whether a panel is on screen now: shown (not inside a hidden page, tab or pane) and its desk
// page seen. Polling panels skip their ticks otherwise.
class QWidget;

namespace quandrel {

[[nodiscard]] bool objectOnScreen(const QWidget* w);

}  // namespace quandrel
