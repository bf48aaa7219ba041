#pragma once
// The dorudod orb: a square that takes taps, the dorudod drawn over it in a layer reaching past
// the square, and an optional idle caption under it. The widget is the union of all three; the
// square sits inside at squareRect().
#include <QColor>
#include <QWidget>
#include <optional>

namespace quandrel {

class HoloDorudod;
class PacedAnimation;

// The caption under an idle dorudod: a line of text and, when given, a figure with
// "за 7 дней" under it.
struct OrbIdle {
    QString caption;
    std::optional<QString> figure;
    QColor figureColor;
    bool compact = false;
    [[nodiscard]] QWidget* build(QWidget* parent = nullptr) const;
};

class Orb final : public QWidget {
    Q_OBJECT
public:
    Orb(PacedAnimation* animation, QColor color, qreal size, qreal energy = 0,
        std::optional<OrbIdle> idle = std::nullopt, qreal reflection = 0, QWidget* parent = nullptr);

    void setAnimation(PacedAnimation* animation);
    void setColor(QColor color);
    void setEnergy(qreal energy);
    void setReflection(qreal reflection);
    void setIdle(std::optional<OrbIdle> idle);
    void setOrbSize(qreal size);

    // The dorudod's layer relative to the square: 17.5 % of the size past each side, 12 % above
    // and 23 % below.
    [[nodiscard]] static QRectF dorudodRect(qreal size);
    // The caption's box relative to the square (its height is the caption's own).
    [[nodiscard]] static QRectF captionRect(qreal size, qreal height);
    [[nodiscard]] QRect squareRect() const;
    [[nodiscard]] qreal orbSize() const { return _size; }
    [[nodiscard]] HoloDorudod* dorudod() const { return _dorudod; }
    [[nodiscard]] QWidget* caption() const { return _caption; }
    // Places the widget so that its square's top-left lands on `topLeft` (parent coordinates).
    void moveSquareTo(QPoint topLeft);
    // The dorudod above the caption and the square, a caption made later too: for a host that
    // draws it opaque with what lies over it in its own paint.
    void keepDorudodOnTop(bool on);

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();
    // A new caption was made (or none is shown any more).
    void captionChanged();

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    qreal _size;
    HoloDorudod* _dorudod;
    QWidget* _hit;
    QWidget* _caption = nullptr;
    std::optional<OrbIdle> _idle;
    bool _pressed = false;
    bool _dorudodOnTop = false;
};

}  // namespace quandrel
