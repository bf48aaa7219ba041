#pragma once
// A wrapped title or body text of the report screens in the look's own text colour (a fixed
// light tone would read as a tint on the light look).
#include <QLabel>

#include "theme/app_theme.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

[[nodiscard]] inline QLabel* reportInkLabel(const QString& text, qreal size, int weight = 400) {
    QLabel* l = plainLabel(text, AppTheme::current().bodyMedium.withSize(size).withWeight(weight));
    l->setWordWrap(true);
    return l;
}

}  // namespace quandrel
