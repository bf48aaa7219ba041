#pragma once
// A view made from the theme's tokens and the language's texts makes itself again when either
// changes: `redrawOnLookChange(this, [this] { rebuild(); })` in its constructor, in place of a
// changeEvent of its own. The redraw runs once the change has reached every child, and never
// after the view has gone.
#include <QWidget>
#include <functional>

namespace quandrel {

void redrawOnLookChange(QWidget* owner, std::function<void()> redraw);

}  // namespace quandrel
