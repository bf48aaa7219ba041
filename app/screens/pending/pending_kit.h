#pragma once
// Small pieces the approval wait's views share.
#include <QLabel>
#include <optional>

#include "theme/app_theme.h"

namespace quandrel::pending {

// A wrapped plain-text label in a theme style (its colour unless one is given).
inline QLabel* label(const QString& text, const TextStyle& style, std::optional<QColor> color = std::nullopt,
                     QWidget* parent = nullptr) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(style.font());
    const auto& t = AppTheme::current();
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color ? t.shown(*color) : t.role(style.color));
    l->setPalette(pal);
    return l;
}

// The cyan-to-violet gradient of the discs, bars and title.
inline QLinearGradient brandGradient(const QRectF& box) {
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, AppTheme::current().shown(tone::cyan));
    g.setColorAt(1, AppTheme::current().shown(tone::violet));
    return g;
}

}  // namespace quandrel::pending
