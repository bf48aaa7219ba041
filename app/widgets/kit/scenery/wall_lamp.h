#pragma once
// The faint lamp that follows the pointer over the wall: one additive gradient circle, repainted
// only where it was and where it goes.
#include <QPointer>
#include <QWidget>
#include <optional>

namespace quandrel {

class WallPointer;

// Paints the lamp for a pointer position (none: nothing) in the painter's coordinates: a circle
// of `radius` added to what lies under it, cyan at 3 % through violet at 1.2 % (45 % out) to
// nothing.
class LampPainter final {
public:
    LampPainter(const WallPointer* pointer, qreal radius) : _pointer(pointer), _radius(radius) {}
    void paint(QPainter& p) const;
    static void paintAt(QPainter& p, std::optional<QPointF> position, qreal radius);
    // The box the lamp lights around a position.
    [[nodiscard]] static QRect reach(QPointF position, qreal radius);
    // A new painter repaints when the pointer object or the radius differ.
    [[nodiscard]] bool shouldRepaint(const LampPainter& old) const {
        return old._pointer != _pointer || old._radius != _radius;
    }

private:
    const WallPointer* _pointer;
    qreal _radius;
};

// A full-area layer that ignores the pointer and hosts the lamp; the pointer's positions are in
// this layer's coordinates (the desktop lays it over the area the pointer is tracked on).
class WallLamp final : public QWidget {
    Q_OBJECT
public:
    WallLamp(WallPointer* pointer, qreal radius, QWidget* parent = nullptr);
    void setRadius(qreal radius);
    [[nodiscard]] qreal radius() const { return _radius; }
    [[nodiscard]] int paintCount() const { return _paints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    QPointer<WallPointer> _pointer;
    qreal _radius;
    std::optional<QPointF> _lit;  // where the lamp was last asked to be painted
    int _paints = 0;
};

}  // namespace quandrel
