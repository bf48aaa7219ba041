#pragma once
// The bare on-off switch: it draws the value it is given and only reports a click, so the
// owner decides (and may ask first) before the value moves.
#include <QAbstractButton>
#include <QColor>

namespace quandrel {

class KitSwitch final : public QAbstractButton {
    Q_OBJECT
public:
    KitSwitch(bool on, QColor accent, QWidget* parent = nullptr);
    void setShownOn(bool on);
    [[nodiscard]] bool shownOn() const { return _on; }
    [[nodiscard]] QColor accent() const { return _accent; }
    [[nodiscard]] QSize sizeHint() const override { return {48, 28}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool _on;
    QColor _accent;
};

}  // namespace quandrel
