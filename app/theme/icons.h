#pragma once
// Icons by meaning, drawn from the Material Icons font shipped with the app.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

namespace quandrel {

// The glyph of a Material icon name ("warning_amber"); a name the font lacks falls back
// to a neutral circle so a row never shows a missing-glyph box.
[[nodiscard]] QString iconGlyph(const QString& name);
[[nodiscard]] bool hasIcon(const QString& name);
[[nodiscard]] QFont iconFont(qreal pixelSize);
void paintIcon(QPainter& p, const QRectF& box, const QString& name, const QColor& color);
// A Material icon in a colour as an icon of `size` logical pixels at a pixel density, for menu
// entries.
[[nodiscard]] QIcon glyphIcon(const QString& name, const QColor& color, int size, qreal dpr);

}  // namespace quandrel
