#pragma once
// The one way a wrapped plain-text label in a fixed style is made (outside text is never read
// as rich text).
#include <QLabel>
#include <optional>

#include "theme/app_theme.h"

namespace quandrel {

// In the given font and colour (already as shown).
[[nodiscard]] QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color,
                                 QWidget* parent = nullptr);
// In a theme style: its colour unless one is given.
[[nodiscard]] QLabel* plainLabel(const QString& text, const TextStyle& style,
                                 std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);

// Sets a label's text colour in its palette (a style sheet would stop later palette changes).
void inkLabel(QLabel* label, const QColor& color);

// The label sizes worked out and kept for labels of the same key (tests).
[[nodiscard]] int labelSizesKept();

// A tooltip text that Qt shows as written: text that Qt would guess to be rich text is escaped.
[[nodiscard]] QString plainToolTip(const QString& text);

}  // namespace quandrel
