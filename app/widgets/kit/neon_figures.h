#pragma once
// Headline figures drawn as neon tubes: a glow of stroked glyph outlines, a bright tube and
// core, and a strike (a short flicker) when the figure's text changes.
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include "theme/metrics.h"

namespace quandrel {

class PacedAnimation;
class ClampedText;

// Glow intensity along the 600 ms strike (v from 0 to 1, 1 at rest).
[[nodiscard]] qreal neonStrikeIntensity(qreal v);
// clamp(size / 26, 0.9, 2.4).
[[nodiscard]] qreal neonScale(qreal size);
// Below 24 px a figure is filled; from 24 px up it is an outlined tube.
[[nodiscard]] inline bool neonIsSmall(qreal size) { return size < 24; }

class NeonFigure final : public QWidget {
    Q_OBJECT
public:
    NeonFigure(QString text, QColor color, qreal size, bool live = false, QWidget* parent = nullptr);

    // A new text strikes (unless the governor or the platform asks for less motion); colour
    // or size alone never do.
    void setText(const QString& text);
    void setColor(QColor color);
    void setFigureSize(qreal size);
    // Keep the figure whole in a narrower slot by shrinking it (never enlarging).
    void setScaleDown(bool on);
    [[nodiscard]] const QString& text() const { return _text; }
    [[nodiscard]] QColor color() const { return _color; }
    [[nodiscard]] bool isStriking() const;
    [[nodiscard]] bool haloShown() const;
    [[nodiscard]] QFont figureFont() const;
    // The text's own box, and the room around it that the glow spreads into.
    [[nodiscard]] QSizeF textSize() const;
    [[nodiscard]] int glowPad() const;
    // How many times the glyph outlines were laid out (the cache keeps them per width).
    [[nodiscard]] int layouts() const { return _layouts; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return _scaleDown; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] const QPainterPath& outline();
    void refit();
    // The figure's scale in its slot: below 1 only while shrunk to fit.
    [[nodiscard]] qreal fitScale() const;
    void paintFigure(QPainter& p, qreal fit);

    QString _text;
    QColor _color;
    qreal _size;
    bool _live;
    bool _scaleDown = false;
    PacedAnimation* _strike;
    QPainterPath _outline;
    QString _outlineKey;
    // The text's measure for the text and size it was taken at: layouts ask it many times over.
    mutable QString _measuredText;
    mutable qreal _measuredSize = -1;
    mutable QSizeF _measured;
    int _layouts = 0;
    // The still figure as last shown, and what it was drawn for.
    QPixmap _picture;
    QString _pictureKey;
};

// A neon figure over a small grey label; the figure shrinks to its slot, the label keeps its
// size and is cut after labelLines lines.
class NeonStat final : public QWidget {
    Q_OBJECT
public:
    NeonStat(QString value, QString label, QColor color, qreal size = textSize::stat, int labelLines = 1, QWidget* parent = nullptr);
    [[nodiscard]] NeonFigure* figure() const { return _figure; }
    [[nodiscard]] ClampedText* label() const { return _label; }

private:
    NeonFigure* _figure;
    ClampedText* _label;
};

}  // namespace quandrel
