#pragma once
// The two transient shapes of a window drag, each a layer over the whole desk that takes no
// input: the rectangle a resize would commit, and the slot a carried window would drop into.
#include <QPointer>
#include <QWidget>

namespace quandrel {

class ShellController;

class ResizePreviewLayer final : public QWidget {
    Q_OBJECT
public:
    explicit ResizePreviewLayer(ShellController* controller, QWidget* parent = nullptr);
    [[nodiscard]] bool showing() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void previewMoved();
    QPointer<ShellController> _controller;
    QRect _painted;  // what the last preview covered, glow included
};

class DropPreviewLayer final : public QWidget {
    Q_OBJECT
public:
    explicit DropPreviewLayer(ShellController* controller, QWidget* parent = nullptr);
    [[nodiscard]] bool showing() const;
    // The shape drawn: the slot shrunk by 8 on every side.
    [[nodiscard]] QRectF shape() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<ShellController> _controller;
};

}  // namespace quandrel
