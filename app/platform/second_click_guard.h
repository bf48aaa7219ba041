#pragma once
// A screen that closes on a click leaves the second half of a double-click to whatever comes
// under the pointer next: the press lands on a control the user never saw. Guarded by a screen,
// that second half (the press, or the double-click Qt makes of it, with its release) reaches no
// widget outside the screen; a press that begins no double-click with the screen's last one ends
// the guard.
class QWidget;

namespace quandrel {

void guardSecondClick(QWidget* screen);

}  // namespace quandrel
