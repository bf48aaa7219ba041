#pragma once
// The ring around the control the keyboard moved to on the desk. The desk's controls are
// painted by many hands; one layer over the desk draws the ring for all of them, in the look's
// focus colour, while the focus stays where Tab or Shift+Tab put it. Text fields show their
// caret and kit buttons paint their own ring.
#include <QPointer>
#include <QWidget>

namespace quandrel {

class FocusRing final : public QWidget {
    Q_OBJECT
public:
    explicit FocusRing(QWidget* desk);
    ~FocusRing() override;
    // The control ringed now, or null.
    [[nodiscard]] QWidget* target() const { return _target.data(); }
    // The ring's rectangle in the desk's coordinates (empty without a target).
    [[nodiscard]] QRect ringRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* target);
    void place();
    QWidget* _desk;
    QPointer<QWidget> _target;
};

}  // namespace quandrel
