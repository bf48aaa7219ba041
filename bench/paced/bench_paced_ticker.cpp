// A shown widget repainted by a paced animation that starts over whenever it ends, for 5 s at
// each governor level: how often the ticker wakes and how much CPU the process spends. Aims:
// about 60 wake-ups a second at level 0, at most 20 at level 2. Then a paced loop for 5 s at each
// level: the frames it passes on a second. Aims: about 60 at level 0, at most 31 at level 1, none at
// level 2 (it rests); a missed loop aim makes the exit code 1.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>

#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "widgets/kit/paced_loops.h"

using namespace quandrel;

namespace {

// Runs two rounds one after the other inside the event loop, as a chain of single-shot timers. The
// first drives a filled circle through governor levels 0 to 2 and prints wake-ups, ticks, paints
// and CPU time; the second does the same with an endless loop and judges its pass rate. The
// widgets' counters only grow, so a level's figure is the difference between a reading at its
// start and one at its end. The second round begins after the first has hidden its widget, and it
// alone decides the exit code.
constexpr int kRunMs = 5000;

// User plus system time of the whole process, all threads together, so only a difference between
// two calls says anything about one level. 1 s and 250,000 µs come out as 1250 ms.
double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

class Pulse final : public QWidget {
public:
    Pulse() : _anim(new PacedAnimation(1200, this)) {
        // update() only asks for a paint, and requests made before the next paint merge into one,
        // so paints are counted apart from ticks.
        connect(_anim, &PacedAnimation::tick, this, qOverload<>(&QWidget::update));
        // One animation lasts 1200 ms and a level 5000 ms, so without this restart the circle
        // would stand still for most of the measurement.
        connect(_anim, &PacedAnimation::finished, this, [this] { _anim->forward(0); });
    }
    void run() { _anim->forward(0); }
    void halt() { _anim->stop(); }
    [[nodiscard]] int wakeUps() const { return _anim->ticker().wakeUps(); }
    [[nodiscard]] int ticks() const { return _anim->passedTicks(); }
    [[nodiscard]] int paints() const { return _paints; }

protected:
    void paintEvent(QPaintEvent*) override {
        ++_paints;
        QPainter p(this);
        p.fillRect(rect(), QColor(0x0C, 0x12, 0x1C));
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x2E, 0xE6, 0xF0));
        p.setPen(Qt::NoPen);
        // Radius 20 at value 0, 50 at 0.5 and 80 at 1, which stays inside the 240 px height.
        const qreal r = 20 + 60 * _anim->value();
        p.drawEllipse(QPointF(rect().center()), r, r);
    }

private:
    PacedAnimation* _anim;
    int _paints = 0;
};

// A ring whose size follows an endless paced loop.
class LoopRing final : public QWidget {
public:
    // The value is stored before the repaint is asked for, so paintEvent draws the size of the
    // latest pass.
    LoopRing() : _loop(new PacedLoop(this, 1200, 0.4, [this](qreal v) {
                     _v = v;
                     update();
                 })) {}
    [[nodiscard]] int passes() const { return _loop->passes(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x0C, 0x12, 0x1C));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xF2, 0xE3, 0x5C), 3));
        const qreal r = 20 + 60 * _v;
        p.drawEllipse(QPointF(rect().center()), r, r);
    }

private:
    PacedLoop* _loop;
    qreal _v = 0;
};

// Level 0 takes a band around 60, level 1 has an upper limit only: 150 passes in 5.0 s are 30 a
// second and meet it. The exact comparison with 0 works because the caller divides a whole count,
// and 0 over any positive time is exactly 0.
bool loopMeetsAim(int level, double perSecond) {
    switch (level) {
    case 0: return perSecond >= 45 && perSecond <= 75;
    case 1: return perSecond <= 31.5;
    default: return perSecond == 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Pulse pulse;
    pulse.resize(320, 240);
    pulse.show();
    LoopRing ring;
    ring.resize(320, 240);
    int misses = 0;
    int loopLevel = 0;
    // Declared before it is assigned because the lambda names itself when it schedules the next
    // level.
    std::function<void()> nextLoop;
    nextLoop = [&] {
        if (loopLevel > 2) {
            QCoreApplication::exit(misses == 0 ? 0 : 1);
            return;
        }
        ShellPerf::setLevel(loopLevel);
        ring.show();
        // Captured by value below, since this local is gone by the time the timer fires; the clock
        // is on the heap for the same reason.
        const int passesBefore = ring.passes();
        auto* clock = new QElapsedTimer;
        clock->start();
        QTimer::singleShot(kRunMs, &app, [&, passesBefore, clock] {
            // The timer may fire late, so rates use the time that really passed: 300 passes in
            // 5.02 s are 59.8 a second.
            const double seconds = double(clock->elapsed()) / 1000.0;
            delete clock;
            // The rest frame handed when the loop stops is not a moving frame.
            const int handed = ring.passes() - passesBefore - (loopLevel == 2 ? 1 : 0);
            // At level 2 one pass gives 1 - 1 = 0, and no pass at all gives -1, which is raised to
            // 0 so that it still counts as none.
            const double perSecond = std::max(0, handed) / seconds;
            const bool met = loopMeetsAim(loopLevel, perSecond);
            if (!met) ++misses;
            std::printf("loop, level %d: %.1f passes/s  (aim %s)%s\n", loopLevel, perSecond,
                        loopLevel == 0 ? "about 60" : loopLevel == 1 ? "at most 31" : "none",
                        met ? "" : "  MISSED");
            std::fflush(stdout);
            ring.hide();
            ++loopLevel;
            QTimer::singleShot(200, &app, nextLoop);
        });
    };

    int level = 0;
    std::function<void()> next;
    next = [&] {
        if (level > 2) {
            pulse.hide();
            QTimer::singleShot(200, &app, nextLoop);
            return;
        }
        ShellPerf::setLevel(level);
        const int wokeBefore = pulse.wakeUps(), ticksBefore = pulse.ticks(), paintsBefore = pulse.paints();
        const double cpuBefore = cpuMs();
        auto* clock = new QElapsedTimer;
        clock->start();
        pulse.run();
        QTimer::singleShot(kRunMs, &app, [&, wokeBefore, ticksBefore, paintsBefore, cpuBefore, clock] {
            pulse.halt();
            const double seconds = double(clock->elapsed()) / 1000.0;
            delete clock;
            const double cpu = cpuMs() - cpuBefore;
            // CPU share of one core: 250 ms over 5.0 s is 250 / 50 = 5 %.
            std::printf("level %d: %.1f wake-ups/s, %.1f ticks/s, %.1f paints/s, CPU %.0f ms in %.1f s (%.1f %%)%s\n",
                        level, (pulse.wakeUps() - wokeBefore) / seconds, (pulse.ticks() - ticksBefore) / seconds,
                        (pulse.paints() - paintsBefore) / seconds, cpu, seconds, cpu / (seconds * 10.0),
                        level == 0 ? "  (aim about 60)" : level == 2 ? "  (aim at most 20)" : "");
            std::fflush(stdout);
            ++level;
            QTimer::singleShot(200, &app, next);
        });
    };
    QTimer::singleShot(300, &app, next);
    return QApplication::exec();
}
