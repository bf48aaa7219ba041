#pragma once
// Plain text painted from a layout kept across paints: a label shapes its text on every paint
// otherwise, and colour pictures in the text (emoji) are read again each time. The layout is kept
// by text, font and width, shared by every painter, so a row made anew for a text shown before
// paints without shaping it again.
#include <QString>

#include <Qt>

class QFont;
class QLabel;
class QPainter;
class QRectF;
class QWidget;

namespace quandrel {

// The label paints its plain text from a kept layout while it can (plain, one direction, no
// frame, indent, selection or tabs); anything else it paints as before.
void keepLabelText(QLabel* label);

// The same, painted from a kept picture of the laid-out text in its colour: a row that moves or
// is painted again blits its texts instead of drawing their glyphs one by one. The picture is
// antialiased in grey (it has no background of its own to blend subpixels against).
void keepLabelPicture(QLabel* label);
void keepLabelPictures(QWidget* root);

// Draws a plain text into the box in the painter's pen, as QPainter::drawText would with the
// alignment (and word wrap), from the kept layout.
void paintKeptText(QPainter& p, const QRectF& box, Qt::Alignment align, bool wrap, const QString& text,
                   const QFont& font);

// paintKeptText from a kept picture of the text in the painter's pen colour (see
// keepLabelPicture); a painter that scales or a pen that is not a plain colour draws the glyphs.
void paintKeptTextPicture(QPainter& p, const QRectF& box, Qt::Alignment align, bool wrap, const QString& text,
                          const QFont& font);

// The height the text takes in the font at the width with word wrap, as QFontMetricsF::
// boundingRect with Qt::TextWordWrap gives it, from the kept layout.
[[nodiscard]] qreal keptTextHeight(const QString& text, const QFont& font, int width);

// The pictures are bounded by their bytes: about a screen of the board's text, cut to its ink
// (more only spreads them over the heap the other windows share); a long wrapped note holds as
// much as dozens of figures.
inline constexpr qsizetype kKeptTextPictureBytes = 1024 * 1024;

// Layouts and pictures kept, and the pictures' bytes (tests).
[[nodiscard]] int keptTextLayouts();
[[nodiscard]] int keptTextPictures();
[[nodiscard]] qsizetype keptTextPictureBytes();

}  // namespace quandrel
