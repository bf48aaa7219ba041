/*
 * Marks a place dark with a dynamic property, and picks a widget's look by searching it and its
 * ancestors for that mark.
 */
#include "theme/look_place.h"

#include <QVariant>
#include <QWidget>

namespace quandrel {
namespace {
constexpr char kDarkPlace[] = "quandrelDarkPlace";
}  // namespace

const AppTheme& themeOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->property(kDarkPlace).toBool()) return AppTheme::dark();
    // Also the answer for a null widget, since the loop then never runs.
    return AppTheme::current();
}

void markDarkPlace(QWidget* place) { place->setProperty(kDarkPlace, true); }

}  // namespace quandrel
