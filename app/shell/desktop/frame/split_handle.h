#pragma once
// The handle on the line between two windows of a split: a cyan pill in the middle of a strip
// the desktop lays across the line. A vertical handle (windows side by side) takes horizontal
// drags, a horizontal one vertical drags; each move hands on its distance, the release ends it.
#include <QImage>
#include <QWidget>
#include <functional>

namespace quandrel {

class SplitHandle final : public QWidget {
    Q_OBJECT
public:
    using DragFn = std::function<void(qreal)>;
    using EndFn = std::function<void()>;
    SplitHandle(DragFn onDrag, EndFn onEnd, bool vertical, QWidget* parent = nullptr);

    [[nodiscard]] bool isVertical() const { return _vertical; }
    void setVertical(bool vertical);
    // The pill's box inside the strip.
    [[nodiscard]] QRectF pillRect() const;
    static constexpr qreal kPillLength = 54;
    static constexpr qreal kPillThickness = 5;
    static constexpr int kStrip = 28;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    DragFn _onDrag;
    EndFn _onEnd;
    bool _vertical;
    QImage _shadow;
    bool _dragging = false;
    QPointF _last;
};

}  // namespace quandrel
