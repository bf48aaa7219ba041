#pragma once
// An animation controller (0 to 1, at rest at 1) whose ticks reach listeners only as often as
// the frame governor's level allows: every tick at level 0, else once per frame gap. The value
// is always the controller's own, so a painter that reads it on a passed tick is never behind
// in time, only in how often it paints.
#include <QElapsedTimer>
#include <QEasingCurve>
#include <QObject>
#include <QVariantAnimation>

namespace quandrel {

class PacedAnimation final : public QObject {
    Q_OBJECT
public:
    explicit PacedAnimation(int durationMs = 600, QObject* parent = nullptr);

    [[nodiscard]] qreal value() const { return _value; }
    [[nodiscard]] bool isRunning() const;
    // Runs the controller forward from `from` to 1.
    void forward(qreal from = 0);
    void stop();
    [[nodiscard]] int durationMs() const { return _durationMs; }
    // Ticks passed on to listeners since creation (tests watch the pacing with it).
    [[nodiscard]] int passedTicks() const { return _passed; }

    // True when the platform asks for animations to be left out; the host sets it.
    [[nodiscard]] static bool motionReduced();
    static void setMotionReduced(bool reduced);
    // Stretches or shortens every controller made afterwards (tests run them fast).
    static void setTimeScaleForTests(double scale);

Q_SIGNALS:
    void tick();
    void finished();

private:
    void onValue(const QVariant& v);

    QVariantAnimation _controller;
    QElapsedTimer _sincePassed;
    qreal _value = 1.0;
    int _durationMs;
    int _passed = 0;
};

}  // namespace quandrel
