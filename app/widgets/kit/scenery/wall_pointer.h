#pragma once
// The pointer-driven depth of the wall: where the pointer is over the desktop, how far it leans
// from the centre, the layer that moves against it, and the scenery's two depth switches.
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <optional>

namespace quandrel {

// The pointer over the desktop area (none while it is outside) and the area's size. The desktop
// sets the position on moves, clears it when the pointer leaves and sets the size at layout.
class WallPointer final : public QObject {
    Q_OBJECT
public:
    explicit WallPointer(QObject* parent = nullptr) : QObject(parent) {}

    void setPosition(std::optional<QPointF> position);
    void clearPosition() { setPosition(std::nullopt); }
    void setArea(QSizeF area);
    [[nodiscard]] std::optional<QPointF> position() const { return _position; }
    [[nodiscard]] QSizeF area() const { return _area; }

    // (x ÷ width × 2 − 1, y ÷ height × 2 − 1), each held to −1..1; (0, 0) with no position or
    // no area.
    [[nodiscard]] QPointF lean() const;

Q_SIGNALS:
    void changed();

private:
    std::optional<QPointF> _position;
    QSizeF _area;
};

// Holds one child filling it, moved by −lean × depth: against the pointer, so with depth 8 and
// the pointer at the right edge the child sits 8 px to the left. A pointer change only moves the
// child; what it paints is its own business (the backdrop shows its finished picture).
class WallShift final : public QWidget {
    Q_OBJECT
public:
    WallShift(WallPointer* pointer, qreal depth, QWidget* child, QWidget* parent = nullptr);

    void setDepth(qreal depth);
    [[nodiscard]] qreal depth() const { return _depth; }
    [[nodiscard]] QWidget* child() const { return _child; }
    // The child's offset now, whole pixels.
    [[nodiscard]] QPoint offset() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    QPointer<WallPointer> _pointer;
    qreal _depth;
    QPointer<QWidget> _child;
};

// The scenery's depth switches.
struct WallDepth final {
    // The sections cast coloured light on the wall.
    static constexpr bool signLight = true;
    // The dorudod mirrors itself in the floor: only at full speed (governor level 0).
    [[nodiscard]] static bool reflection();
};

}  // namespace quandrel
