#pragma once
// A pan over a part of a view that stays clickable: presses reach the controls under it as
// usual; only once the pointer has moved past the slop does the pan take over, cancel the press
// of the control under it and keep the rest of the gesture. Watches the whole application, so
// nothing has to lie above the controls to catch the gesture.
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class QMouseEvent;
class QWidget;

namespace quandrel {

class PanWatch final : public QObject {
    Q_OBJECT
public:
    // Watches presses on `area` and everything inside it.
    explicit PanWatch(QWidget* area);
    ~PanWatch() override;

    // Whether a press at this point of the area (its own coordinates), on this widget, may
    // start a pan. All presses may when it is not set.
    std::function<bool(const QWidget* receiver, QPointF local)> accepts;
    // Only a mostly horizontal movement starts the pan.
    bool horizontalOnly = false;
    // Off: no new pan starts; a running one goes on to its end.
    bool enabled = true;

    std::function<void(QPointF global)> onStart;
    std::function<void(QPointF delta, QPointF global)> onUpdate;
    // The last global position and the release velocity in px/s (zero when unknown).
    std::function<void(QPointF global, QPointF velocity)> onEnd;
    std::function<void()> onCancel;

    // Ends a running pan without an end (as the platform does when it takes the pointer away).
    void cancel();

    static constexpr qreal kSlop = 4;
    static constexpr int kVelocityWindowMs = 100;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Sample {
        qint64 ms;
        QPointF at;
    };
    bool onPress(QWidget* receiver, QMouseEvent* e);
    bool onMove(QMouseEvent* e);
    bool onRelease(QMouseEvent* e);
    void start(QMouseEvent* e);
    void reset();
    [[nodiscard]] qint64 stamp(const QMouseEvent* e) const;
    [[nodiscard]] QPointF velocity() const;

    QPointer<QWidget> _area;
    QPointer<QWidget> _pressed;  // the control the press went to
    bool _tracking = false;
    bool _panning = false;
    bool _cancelling = false;
    QPointF _pressAt, _last;
    qint64 _lastStamp = -1;
    QList<Sample> _samples;
    QElapsedTimer _clock;
};

}  // namespace quandrel
