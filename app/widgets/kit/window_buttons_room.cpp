/*
 * Walks from the widget itself up its parents until one carries the host property as true; null
 * gives false.
 */
#include "widgets/kit/window_buttons_room.h"

#include <QVariant>
#include <QWidget>

namespace quandrel {

bool WindowButtonsRoom::inDeskWindow(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->property(kHostProperty).toBool()) return true;
    return false;
}

}  // namespace quandrel
