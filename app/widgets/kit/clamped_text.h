#pragma once
// Plain text wrapped onto at most a given number of lines, the last one cut with an
// ellipsis. Outside text shown here is never read as rich text.
#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>

#include "widgets/kit/width_heights.h"

namespace quandrel {

class ClampedText final : public QWidget {
    Q_OBJECT
public:
    // color: read at every paint, so a change of look shows at once; empty: the palette text.
    using ColorFn = std::function<QColor()>;
    ClampedText(QString text, QFont font, ColorFn color = {}, int maxLines = 1,
                QWidget* parent = nullptr);
    void setText(const QString& text);
    void setColor(ColorFn color);
    void setAlignment(Qt::Alignment a);
    // Line height as a factor of the font size (0: the font's own).
    void setLineHeight(qreal factor);
    [[nodiscard]] const QString& text() const { return _text; }
    // The lines as shown at a width (the last one elided when the text goes on).
    [[nodiscard]] const QStringList& linesAt(int width) const;
    [[nodiscard]] static QStringList clampLines(const QString& text, const QFont& font, int width, int maxLines);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] static QStringList breakClamped(const QString& text, const QFont& font, int width, int maxLines);
    [[nodiscard]] qreal lineStep() const;
    QString _text;
    QFont _font;
    ColorFn _color;
    int _maxLines;
    qreal _lineHeight = 0;
    Qt::Alignment _align = Qt::AlignLeft;
    // Breaking text into lines is the costly part of a paint or a layout pass, and rows ask
    // for the same widths again and again.
    mutable WidthKept<QStringList> _lines;
    mutable qreal _advance = -1;
};

}  // namespace quandrel
