#pragma once
// Plain text over the desktop's painted wall, lifted off it by a soft black shadow: wrapped
// onto at most a given number of lines with an ellipsis, or kept on one line and shrunk to fit.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

class QPainter;

namespace quandrel {

class ShadowText final : public QWidget {
    Q_OBJECT
public:
    // blur: the shadow's blur radius in px (sigma = 0.57735 · blur + 0.5).
    ShadowText(QString text, QFont font, QColor color, qreal blur, int maxLines = 1, QWidget* parent = nullptr);
    void setText(const QString& text);
    void setColor(QColor color);
    void setAlignment(Qt::Alignment a);
    // One line, scaled down (never up) to the width it gets.
    void setShrinkToFit(bool on);
    [[nodiscard]] const QString& text() const { return _text; }
    [[nodiscard]] const QFont& font() const { return _font; }
    [[nodiscard]] QColor color() const { return _color; }
    [[nodiscard]] QStringList linesAt(int width) const;
    // The factor the text is drawn at within a width (1 unless shrunk to fit).
    [[nodiscard]] qreal scaleAt(int width) const;
    // Off shapes the lines on every paint, as a plain text draw does (tests compare the two).
    void setKeptText(bool on) {
        _keptText = on;
        update();
    }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] qreal lineStep() const;
    void drawLines(QPainter& p, const QStringList& lines, QColor color) const;
    QString _text;
    QFont _font;
    QColor _color;
    qreal _blur;
    int _maxLines;
    qreal _lineHeight = 0;
    bool _shrink = false;
    Qt::Alignment _align = Qt::AlignHCenter;
    // The blurred shadow, kept until the text, its layout, the size or the ratio change: the orb
    // repaints its caption with every tick of the dorudod.
    QImage _shadow;
    qreal _shadowRatio = 0;
    // The lines last laid out, for that text at that width.
    QStringList _laid;
    QString _laidFor;
    int _laidWidth = -1;
    QList<qreal> _laidAdvances;
    bool _keptText = true;
};

}  // namespace quandrel
