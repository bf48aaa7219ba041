#pragma once
// A wrapped title or body text of the report screens in the look's own text colour (a fixed
// light tone would read as a tint on the light look).
#include <QLabel>

#include "theme/app_theme.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

[[nodiscard]] inline QLabel* reportInkLabel(const QString& text, qreal size, int weight = 400) {
    return plainLabel(text, AppTheme::current().bodyMedium.withSize(size).withWeight(weight));
}

// A wrapped text of the report screens in a given size, weight and colour (already as shown).
[[nodiscard]] inline QLabel* reportTextLabel(const QString& text, qreal size, int weight, QColor colour) {
    return plainLabel(text, AppTheme::textFont(size, weight), colour);
}

}  // namespace quandrel
