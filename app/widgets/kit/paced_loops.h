#pragma once
// Endless loops on a paced animation: they pass frames on at most once per frame gap of the
// governor's level (0, 32 or 64 ms at levels 0, 1, 2) and stand still on a rest value at level 2
// (economy mode pins it there), when the platform asks for less motion, and while hidden: a
// resting loop costs no ticks. A loop that may move again resumes where it stopped.
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/paced_animation.h"

class QPainter;

namespace quandrel {

// A loop that hands its value (0..1, repeating every period) to `onValue` on every pass, and the
// rest value once when it comes to rest. It follows the host widget: it runs only while the host
// is shown, and goes with it.
class PacedLoop final : public QObject {
    Q_OBJECT
public:
    using OnValue = std::function<void(qreal)>;
    PacedLoop(QWidget* host, int periodMs, qreal restValue, OnValue onValue);
    ~PacedLoop() override;

    // Loops and one-off transitions may move while the governor's level is below 2; a view that
    // asks before a transition changes at once when it is false.
    [[nodiscard]] static bool mayMove();
    // Whether this loop moves where it stands: `mayMove` and no wish for less motion there.
    [[nodiscard]] bool moves() const;
    [[nodiscard]] bool isRunning() const;
    // The value shown now: the animation's while running, else the rest value.
    [[nodiscard]] qreal value() const;
    [[nodiscard]] qreal restValue() const { return _rest; }
    [[nodiscard]] int periodMs() const;
    // A running loop keeps running at the new pace, from where it is.
    void setPeriodMs(int periodMs);
    // A resting loop shows the new rest value at once.
    void setRestValue(qreal restValue);
    // Frames handed on since creation, rest frames included (tests and benches).
    [[nodiscard]] int passes() const { return _passes; }
    [[nodiscard]] PacedAnimation* animation() const { return _anim; }
    // Starts or rests the loop as its place and the governor allow; run on every change of them.
    void aim();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTick();
    void onFinished();
    void hand(qreal v);
    QPointer<QWidget> _host;
    PacedAnimation* _anim;
    PaceGate _gate;
    qreal _rest;
    qreal _shown;
    qreal _resumeFrom = 0;
    OnValue _onValue;
    int _passes = 0;
    bool _restShown = false;
    bool _moving = false;
};

// A painting of a fixed size that repaints on each pass of its loop, resting on the rest value.
class PacedPaint : public QWidget {
    Q_OBJECT
public:
    using Paint = std::function<void(QPainter& p, const QRectF& box, qreal value)>;
    PacedPaint(QSize size, int periodMs, qreal restValue, Paint paint, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return _size; }
    [[nodiscard]] PacedLoop* loop() const { return _loop; }
    [[nodiscard]] qreal value() const { return _loop->value(); }
    // Paints since creation (tests).
    [[nodiscard]] int paints() const { return _paints; }

protected:
    void paintEvent(QPaintEvent*) override;
    // Where the painting stands inside the widget (LightCursor leaves a gap before it).
    [[nodiscard]] virtual QRectF paintBox() const;

private:
    QSize _size;
    Paint _paint;
    PacedLoop* _loop;
    int _paints = 0;
};

// A small turning arc: 225° of the circle, starting at the top and going round every 1.1 s;
// at rest it stands at a tenth of a turn.
class PacedSpinner final : public PacedPaint {
    Q_OBJECT
public:
    explicit PacedSpinner(qreal size = 14, QColor color = QColor::fromRgba(0xFFF2E35C), qreal stroke = 2,
                          QWidget* parent = nullptr);
    // The arc's start in radians (0 pointing right, clockwise on screen) for a loop value.
    [[nodiscard]] static qreal startAngle(qreal value);
    static constexpr int kPeriodMs = 1100;
    static constexpr qreal kRestValue = 0.1;
};

// The pulsing cursor of a text still being written: a 3 px gap, then a 3 px wide glowing bar.
class LightCursor final : public PacedPaint {
    Q_OBJECT
public:
    explicit LightCursor(qreal height, QColor color = QColor::fromRgba(0xFF2EE6F0), QWidget* parent = nullptr);
    // The bar's brightness for a loop value: 1 at 0, 0.45 at a half, 0.725 at rest.
    [[nodiscard]] static qreal brightness(qreal value);
    static constexpr int kPeriodMs = 1100;
    static constexpr qreal kRestValue = 0.25;
    static constexpr int kGap = 3;
    static constexpr int kWidth = 3;

protected:
    [[nodiscard]] QRectF paintBox() const override;
};

}  // namespace quandrel
