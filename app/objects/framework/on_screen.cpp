/*
 * Null counts as off screen, and a hidden widget never reaches DeskSeen.
 */
#include "objects/framework/on_screen.h"

#include <QWidget>

#include "shell/chat/desk/desk_pages.h"

namespace quandrel {

bool objectOnScreen(const QWidget* w) { return w && w->isVisible() && DeskSeen::now(w); }

}  // namespace quandrel
