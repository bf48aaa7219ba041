#pragma once
// A widget's tooltip shown after a fixed rest of the pointer (the desk's 500 ms) in place of the
// style's own wake-up delay. The text is the widget's toolTip(), read when it shows.
#include <QObject>

class QTimer;
class QWidget;

namespace quandrel {

class DelayedTip final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDeskDelayMs = 500;
    // Owned by the widget; a second call changes the delay.
    static DelayedTip* attach(QWidget* widget, int delayMs = kDeskDelayMs);
    [[nodiscard]] static DelayedTip* of(const QWidget* widget);
    [[nodiscard]] int delayMs() const;
    [[nodiscard]] bool isPending() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DelayedTip(QWidget* widget, int delayMs);
    void show();
    QWidget* _widget;
    QTimer* _timer;
};

}  // namespace quandrel
