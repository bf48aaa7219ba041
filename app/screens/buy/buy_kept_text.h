#pragma once
// Plain labels of the board that paint their text from a layout kept across paints: a label
// shapes its text on every paint otherwise, and the deal notes' colour pictures are read again
// each time. The layout is kept by text, font, width and alignment, shared by every label of the
// board, so a row made anew for a text shown before paints without shaping it again.
#include <QString>

#include <Qt>

class QFont;
class QLabel;
class QPainter;
class QRect;

namespace quandrel {

// The label paints its plain text from a kept layout while it can (plain, one direction, no
// frame, indent, selection or tabs); anything else it paints as before.
void keepLabelText(QLabel* label);

// Draws a plain text into the box in the painter's pen, as QPainter::drawText would with the
// alignment (and word wrap), from the kept layout.
void paintKeptText(QPainter& p, const QRect& box, Qt::Alignment align, bool wrap, const QString& text,
                   const QFont& font);

// Layouts kept for the board's labels (tests).
[[nodiscard]] int buyKeptLayouts();

}  // namespace quandrel
