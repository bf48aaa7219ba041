#pragma once
// A tap target around a view: a click is a tap, a press held for the hold time is a hold (and
// its release is no tap), and it glows while hovered or pressed. A sunk well lies a shade off its
// panel, as rows inside a panel do.
#include <QTimer>
#include <QWidget>

namespace quandrel {

class HoverGlow;

class GlowInkWell final : public QWidget {
    Q_OBJECT
public:
    explicit GlowInkWell(QWidget* child, bool sunk = false, QWidget* parent = nullptr);

    static constexpr int kHoldMs = 500;
    // How long a press is held before it is a hold; tests shorten it.
    void setHoldInterval(int ms) { _hold.setInterval(ms); }
    [[nodiscard]] int holdInterval() const { return _hold.interval(); }
    [[nodiscard]] bool isLit() const;
    [[nodiscard]] bool isPressed() const { return _pressed; }

Q_SIGNALS:
    void tapped();
    void held();

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void endPress();
    bool _sunk;
    bool _pressed = false;
    bool _heldDone = false;
    QTimer _hold;
    HoverGlow* _glow;
};

}  // namespace quandrel
