#pragma once
// The frame-rate governor's published level: 0 smooth, 1 paced, 2 strained. Paced animations
// read it to space their repaints; glow strokes, strikes and halos give way at higher levels.
// One governor per process, so everything here is static; the measuring side sets the level.
#include <QObject>

namespace quandrel {

class FrameGovernor final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static int level();
    // Clamped to 0..2; listeners hear only real changes.
    static void setLevel(int level);
    // The least time between two repaints of a paced animation at the current level.
    [[nodiscard]] static int gapMs();
    [[nodiscard]] static int gapMsFor(int level);
    // Loops and one-off transitions may move while the level is below 2.
    [[nodiscard]] static bool mayMove() { return level() < 2; }

    // The object that carries levelChanged.
    [[nodiscard]] static FrameGovernor& notifier();

Q_SIGNALS:
    void levelChanged(int level);

private:
    FrameGovernor() = default;
    int _level = 0;
};

}  // namespace quandrel
