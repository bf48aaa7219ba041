#pragma once
// Hands the heap's freed pages back to the system once the app rests after work. glibc keeps
// what a burst of work (answers read, cards and windows made) frees inside the heap, so without
// this the app's resident memory keeps its highest mark. Input and animations that start are
// what start work here: a trim follows a second without any, once per such pause. An animation
// that goes on puts the trim off only for a while after the work began (a pulsing dot runs for
// ever); a lone frame (a caret's blink, a clock's tick) never puts it off nor, after a trim it
// alone asked for, asks for another, so an app left alone costs nothing. The shared thread
// pool's idle threads end after the same rest. A window closed since the last trim: what it alone
// showed leaves the shown caches first (see shown_caches).
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace quandrel {

class MemoryTrim final : public QObject {
    Q_OBJECT
public:
    static constexpr int kRestMs = 1000;
    // Frames closer than this to the one before them are an animation, which is work going on.
    static constexpr int kAnimationGapMs = 250;
    // An animation puts the trim off for at most a rest after the input or start before it: one
    // that goes on longer is not that work's.
    static constexpr int kMostPutOffMs = kRestMs;

    // Watches the application's input from now on; once per process.
    static void install();
    // The one in use, if installed.
    [[nodiscard]] static MemoryTrim* instance();
    // Trims at once: after a burst of frees that no rest may follow (a session's caches let go).
    void trimNow() { trim(); }
    // How many times the heap was trimmed (tests).
    [[nodiscard]] int trims() const { return _trims; }
    // Tests shorten the rest, and with it the animation's gap (a quarter of the rest) and the
    // longest put-off.
    void setRestForTests(int ms) {
        _rest.setInterval(ms);
        _animation.setInterval(std::max(1, ms / 4));
        _putOff.setInterval(ms);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MemoryTrim();
    void trim();
    void frame();
    void arm();

    QTimer _rest;
    // Runs for the gap after each frame: a frame that finds it running belongs to an animation.
    QTimer _animation;
    // Runs from the input or start that armed the rest: while it does, an animation puts it off.
    QTimer _putOff;
    bool _animating = false;
    // Input or an animation's start came since the last trim; without either, lone frames ask for
    // one trim.
    bool _worked = false;
    bool _quiet = false;
    int _trims = 0;
};

}  // namespace quandrel
