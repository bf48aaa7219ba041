#pragma once
// Whether animations may run inside a part of the window: the platform's own wish for less
// motion, or a wrapper above that turned animations off for everything under it (economy mode).
class QWidget;

namespace quandrel {

[[nodiscard]] bool motionReducedAt(const QWidget* view);
// Turns animations off (or back to the platform's setting) for the view and all under it.
void setMotionOffBelow(QWidget* view, bool off);

}  // namespace quandrel
