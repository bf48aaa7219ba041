// The demo desk left alone at 1920 × 1080, offscreen unless QT_QPA_PLATFORM says otherwise:
// after it settles, for some seconds (default 10, the first argument), the repaints of the
// window and their cost (median and slowest), the CPU share of one core and the timer wake-ups
// per second, each CPU share beside its aim; first with economy mode off, then on; then the same
// with the launcher left open. The desk and the classic look at rest aim under 3 % of a core, the
// open launcher under 10 %, economy mode under 1 %. The classic look is measured with its orb's
// pictures kept, then, for reference, drawn afresh as before. After the classic look, its floor: a plain
// opaque view of the dorudod's size repainted with every tick of the same clock, in the dorudod's
// place and then alone over the window, with the dorudod at rest: what the toolkit's repaint and
// the flush cost whatever the dorudod paints. Beside the open launcher, its floor likewise: a plain
// widget of the dorudod's size in its place repainted every 16 ms over the still desk.
//   build/bench/desktop/bench_desktop_idle 60
// A second argument, "desk" or "classic", keeps one look (for a profiler's run); "poses" times
// only the dorudod's pose making and laying, over the boxes of the launcher's and the classic
// desk's dorudods at ratios 1 and 2, without a window.
//   build/bench/desktop/bench_desktop_idle 10 classic
//   build/bench/desktop/bench_desktop_idle 600 poses
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QPainter>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <memory>
#include <vector>

#include "async_test.h"
#include "fake_server.h"
#include "platform/app_paths.h"
#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
#include "services/demo_mode.h"
#include "services/demo_server.h"
#include "shell/core/chat_design.h"
#include "shell/desktop/frame/desktop_shell.h"
#include "shell/desktop/frame/launcher.h"
#include "shell/desktop/frame/launcher_stage.h"
#include "widgets/kit/scenery/holo_dorudod.h"
#include "widgets/kit/scenery/orb.h"
#include "state/auth_controller.h"

using namespace quandrel;

namespace {

// Times every repaint of a top-level window and each view's painting, and counts the timer
// wake-ups. The frame governor times repaints by delivering the event again from its filter:
// only the outer delivery counts as a repaint.
class MeteredApp final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (!_on) return QApplication::notify(receiver, event);
        const QEvent::Type type = event->type();
        if (type == QEvent::Timer) {
            // A tick's own work (the dorudod makes its next pose there) is timed apart from
            // the repaints.
            ++_timers;
            if (_inTimer) return QApplication::notify(receiver, event);
            _inTimer = true;
            QElapsedTimer clock;
            clock.start();
            const bool done = QApplication::notify(receiver, event);
            _timerMs += double(clock.nsecsElapsed()) / 1e6;
            _inTimer = false;
            return done;
        }
        if (type == QEvent::Paint) {
            QElapsedTimer clock;
            clock.start();
            const bool done = QApplication::notify(receiver, event);
            Painted& p = _paints[QString::fromLatin1(receiver->metaObject()->className())];
            ++p.count;
            p.ms += double(clock.nsecsElapsed()) / 1e6;
            return done;
        }
        const bool frame = type == QEvent::UpdateRequest && receiver->isWidgetType() &&
                           static_cast<QWidget*>(receiver)->isWindow() && _inFrame == nullptr;
        if (!frame) return QApplication::notify(receiver, event);
        _inFrame = event;
        QElapsedTimer clock;
        clock.start();
        const bool done = QApplication::notify(receiver, event);
        _frames.push_back(double(clock.nsecsElapsed()) / 1e6);
        _inFrame = nullptr;
        return done;
    }
    void begin() {
        _frames.clear();
        _paints.clear();
        _timers = 0;
        _timerMs = 0;
        _on = true;
    }
    void end() { _on = false; }
    [[nodiscard]] const std::vector<double>& frames() const { return _frames; }
    [[nodiscard]] long timers() const { return _timers; }
    [[nodiscard]] double timerMs() const { return _timerMs; }
    // The views that took the most painting time, by class: paints and milliseconds each (a
    // view's time includes its children's).
    [[nodiscard]] QString busiest() const {
        QList<std::pair<Painted, QString>> byCost;
        for (auto it = _paints.cbegin(); it != _paints.cend(); ++it) byCost.append({it.value(), it.key()});
        std::sort(byCost.begin(), byCost.end(), [](const auto& a, const auto& b) { return a.first.ms > b.first.ms; });
        QStringList top;
        for (qsizetype i = 0; i < std::min<qsizetype>(6, byCost.size()); ++i) {
            const Painted& p = byCost[i].first;
            top << QStringLiteral("%1 %2 × %3 ms").arg(byCost[i].second).arg(p.count).arg(p.ms / double(p.count), 0, 'f', 2);
        }
        return top.join(QStringLiteral(", "));
    }

private:
    struct Painted {
        long count = 0;
        double ms = 0;
    };
    bool _on = false;
    const QEvent* _inFrame = nullptr;
    std::vector<double> _frames;
    long _timers = 0;
    double _timerMs = 0;
    bool _inTimer = false;
    QHash<QString, Painted> _paints;
};

double cpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// Sleeps in the event loop, so what is measured is the desk's own work.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The CPU share each state aims under, in % of one core.
double aimFor(const char* what) {
    const QByteArray w(what);
    if (w.startsWith("floor") || w.endsWith("floor") || w.endsWith("afresh")) return 100;  // a reference, not a state of the desk
    if (w.endsWith("economy")) return 1;
    if (w == "launcher open") return 10;
    return 3;
}

// Fills its box with one of two colours in turn, so that every flush sends new pixels.
class PlainFloor final : public QWidget {
public:
    explicit PlainFloor(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void step() {
        _odd = !_odd;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), _odd ? QColor(0x10, 0x14, 0x1c) : QColor(0x12, 0x16, 0x1e));
    }

private:
    bool _odd = false;
};

void measure(MeteredApp& app, const char* what, int seconds) {
    // Measured at full speed (level 0) unless economy mode pins level 2: a loaded machine's slow
    // frames would otherwise let the governor halve the frames and the cost with them.
    const bool economy = ShellPerf::economy();
    int raises = 0;
    QObject hold;  // the level is set back as soon as it rises (no timer of the bench's own)
    if (!economy) {
        ShellPerf::setLevel(0);
        QObject::connect(&ShellPerf::notifier(), &ShellPerf::levelChanged, &hold, [&raises] {
            if (ShellPerf::economy() || ShellPerf::measured() == 0) return;
            ++raises;
            ShellPerf::setLevel(0);
        });
    }
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    app.begin();
    wait(seconds * 1000);
    app.end();
    QObject::disconnect(&ShellPerf::notifier(), nullptr, &hold, nullptr);
    const double elapsed = double(wall.elapsed()) / 1000.0;
    const double cpu = cpuSeconds() - cpu0;
    std::vector<double> f = app.frames();
    std::sort(f.begin(), f.end());
    const double median = f.empty() ? 0 : f[f.size() / 2];
    const double slowest = f.empty() ? 0 : f.back();
    const double share = 100.0 * cpu / elapsed;
    const bool reference = aimFor(what) >= 100;
    std::printf("%-16s %5.1f s  repaints %6.1f/s  median %6.2f ms  slowest %6.2f ms  CPU %5.1f %% %s%s  wake-ups %6.1f/s\n",
                what, elapsed, double(f.size()) / elapsed, median, slowest, share,
                reference ? "(reference)" : qPrintable(QStringLiteral("(aim ≤ %1 %)").arg(aimFor(what))),
                !reference && share > aimFor(what) ? "  MISSED" : "", double(app.timers()) / elapsed);
    if (raises > 0) std::printf("                 the governor raised the level %d times; held at 0\n", raises);
    if (!f.empty()) {
        double painting = 0;
        for (const double ms : f) painting += ms;
        // What a shown frame costs the process: its repaint and the ticks that led to it.
        std::printf("                 a frame: repaint %.2f ms + ticks %.2f ms (mean)\n", painting / double(f.size()),
                    app.timerMs() / double(f.size()));
        std::printf("                 costliest paints: %s\n", qPrintable(app.busiest()));
    }
}


// A plain opaque view that repaints all of itself from one kept picture and a moving dot.
class FloorView final : public QWidget {
public:
    explicit FloorView(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void step() {
        ++_steps;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QSize device = (QSizeF(size()) * devicePixelRatioF()).toSize();
        if (_kept.size() != device) {
            _kept = QImage(device, QImage::Format_ARGB32_Premultiplied);
            _kept.fill(QColor::fromRgb(10, 12, 20));
            _kept.setDevicePixelRatio(devicePixelRatioF());
        }
        p.drawImage(QPointF(0, 0), _kept);
        p.fillRect(QRect(_steps % std::max(1, width() - 4), height() / 2, 4, 4), Qt::cyan);
    }

private:
    QImage _kept;
    int _steps = 0;
};

// The floor of the classic look: the largest shown dorudod hidden (a hidden dorudod only keeps
// time), and a plain view of its size stepped by a 24 s clock of its own, first in the
// dorudod's place (under the layers the desk lays over it), then as the window's top child.
void measureFloor(MeteredApp& app, QWidget& root, int seconds) {
    HoloDorudod* shown = nullptr;
    for (HoloDorudod* d : root.findChildren<HoloDorudod*>())
        if (d->isVisible() && (!shown || d->width() > shown->width())) shown = d;
    if (!shown) return;
    std::printf("                 the dorudod: %d × %d px at ratio %.0f\n", shown->width(), shown->height(),
                shown->devicePixelRatioF());
    const QRect place = shown->geometry();
    const QPoint inWindow = shown->mapTo(shown->window(), QPoint(0, 0));
    QWidget* parent = shown->parentWidget();
    for (const bool onTop : {false, true}) {
        std::unique_ptr<FloorView> view(new FloorView(onTop ? shown->window() : parent));
        view->setGeometry(onTop ? QRect(inWindow, place.size()) : place);
        PacedAnimation clock(24'000);
        QObject::connect(&clock, &PacedAnimation::finished, &clock, [&clock] { clock.forward(0); });
        QObject::connect(&clock, &PacedAnimation::tick, view.get(), [v = view.get()] { v->step(); });
        shown->hide();
        view->show();
        view->raise();
        clock.forward(0);
        wait(1000);
        measure(app, onTop ? "floor, on top" : "floor, in place", seconds);
        clock.stop();
        view.reset();
        shown->show();
    }
}
// Poses of a turning dorudod, one per display frame at level 0: what a tick makes and what the
// repaint lays, each a mean over the poses.
void measurePoses(int poses) {
    struct Box {
        const char* what;
        QSizeF box;
        qreal ratio;
        qreal reflection;
        qreal energy;
    };
    const Box boxes[] = {{"launcher", QSizeF(296, 296), 1, 1, 1},   {"launcher", QSizeF(296, 296), 2, 1, 1},
                         {"classic", QSizeF(296, 296), 1, 1, 0},    {"classic", QSizeF(296, 296), 2, 1, 0}};
    for (const Box& b : boxes) {
        HoloDorudodState state;
        state.energy = b.energy;
        const HoloPainter painter{&state, QColor::fromRgba(0xFF2EE6F0), b.reflection};
        HoloFrameCache cache;
        QImage wall((b.box * b.ratio).toSize(), QImage::Format_RGB32);
        wall.setDevicePixelRatio(b.ratio);
        wall.fill(QColor(10, 12, 20));
        double makeMs = 0, layMs = 0;
        qreal value = 0;
        state.tick(value, b.energy);
        for (int i = 0; i < poses; ++i) {
            value = std::fmod(value + 1.0 / 60 / 24, 1.0);
            state.tick(value, b.energy);
            QElapsedTimer clock;
            clock.start();
            cache.prepare(painter, b.box, b.ratio, 0);
            makeMs += double(clock.nsecsElapsed()) / 1e6;
            clock.restart();
            QPainter p(&wall);
            cache.paint(p, painter, b.box, b.ratio, 0);
            p.end();
            layMs += double(clock.nsecsElapsed()) / 1e6;
        }
        // The frames laid one over another, as a check that a change of the drawing's code
        // left its pixels as they were.
        const QByteArray pixels(reinterpret_cast<const char*>(wall.constBits()), wall.sizeInBytes());
        std::printf("poses %-9s %3.0f px, ratio %.0f, mirror %.0f: made %.3f ms, laid %.3f ms (mean of %d), pixels %s\n",
                    b.what, b.box.width(), b.ratio, b.reflection, makeMs / poses, layMs / poses, poses,
                    QCryptographicHash::hash(pixels, QCryptographicHash::Sha1).toHex().left(12).constData());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    MeteredApp app(argc, argv);
    app.setOrganizationName("quandrel-bench");
    app.setApplicationName("quandrel");
    AppPaths::setDataDir(QString::fromUtf8(QUANDREL_TEST_DATA_DIR));
    const int seconds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    StateScope programScope;
    StateScope::install(&programScope);

    if (argc > 2 && QByteArray(argv[2]) == "poses") {
        measurePoses(std::max(1, QString::fromLocal8Bit(argv[1]).toInt()));
        return 0;
    }
    test::FakeServer::trustTestRoot();
    // The desk design (the conversation over the wall) and the classic one (the idle desk with
    // its feed, strip and eye line).
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const bool classic : {false, true}) {
        if (!only.isEmpty() && only != QLatin1String(classic ? "classic" : "desk")) continue;
        ChatDesign::setForTests(classic ? std::optional(ChatDesign::current) : std::nullopt);
        Demo::resetForTests();
        test::ScopeFixture f;
        test::FakeServer server;
        server.answerJson("POST", "/public/demo-open", Json::object());
        f.scope->get<Preferences>().setString("server_url", server.baseUrl());
        f.scope->get<Preferences>().setBool("onboarding_seen", true);
        f.scope->get<Preferences>().setBool(DesktopShell::kTaughtKey, true);
        {
            QuandrelApp root;
            root.resize(1920, 1080);
            root.show();
            wait(500);
            if (!test::settle(f.scope->get<AuthController>().startDemo()).ok()) {
                std::fprintf(stderr, "The demo did not start\n");
                return 1;
            }
            QElapsedTimer t;
            t.start();
            while (!root.findChild<DesktopShell*>() && t.elapsed() < 20000) wait(50);
            if (!root.findChild<DesktopShell*>()) {
                std::fprintf(stderr, "The desk did not come\n");
                return 1;
            }
            wait(3000);  // the first figures, the backdrop's picture, the entrances
            DesktopShell* shell = root.findChild<DesktopShell*>();
            const LauncherStage* stage = shell->orbStage();
            const int unders = stage->underBakes(), overs = stage->overBakes(), lights = stage->lightBakes(),
                      mends = stage->underMends();
            measure(app, classic ? "classic" : "desk", seconds);
            if (classic) {
                std::printf("                 the orb's pictures %s: made under %d (%d of them in part), over %d, light %d times\n",
                            stage->isOn() ? "kept" : "not kept", stage->underBakes() - unders, stage->underMends() - mends,
                            stage->overBakes() - overs, stage->lightBakes() - lights);
                // Beside it, the same drawn as before the orb kept its pictures: every layer
                // under and over the dorudod repainted with each of its steps.
                shell->setKeepsOrbStage(false);
                wait(1000);
                measure(app, "classic, afresh", seconds);
                shell->setKeepsOrbStage(true);
                wait(1000);
                measureFloor(app, root, seconds);
            }
            ShellPerf::setEconomy(true);
            wait(1000);
            measure(app, classic ? "classic economy" : "desk economy", seconds);
            ShellPerf::setEconomy(false);
            // The launcher left open: its flight and the signs' switch-on over, what it costs at rest.
            if (!classic) {
                DesktopShell* desk = root.findChild<DesktopShell*>();
                desk->openLauncher();
                wait(3000);
                const LauncherStage* stage = desk->findChild<Launcher*>()->stage();
                const int under = stage->underBakes(), over = stage->overBakes();
                measure(app, "launcher open", seconds);
                {
                    const QWidget* d = desk->findChild<Launcher*>()->orb()->dorudod();
                    std::printf("                 the dorudod: %d × %d px at ratio %.0f; its stage made %d pictures of "
                                "the desk under it and %d of the items over it\n",
                                d->width(), d->height(), d->devicePixelRatioF(), stage->underBakes() - under,
                                stage->overBakes() - over);
                }
                ShellPerf::setEconomy(true);
                wait(1000);
                measure(app, "launcher economy", seconds);
                {
                    // Everything still under economy mode; only the plain box repaints.
                    const QWidget* dorudod = desk->findChild<Launcher*>()->orb()->dorudod();
                    PlainFloor plain(&root);
                    plain.setGeometry(QRect(dorudod->mapTo(&root, QPoint(0, 0)), dorudod->size()));
                    plain.show();
                    plain.raise();
                    QTimer beat;
                    beat.setTimerType(Qt::PreciseTimer);
                    QObject::connect(&beat, &QTimer::timeout, &plain, &PlainFloor::step);
                    beat.start(16);
                    wait(500);
                    measure(app, "launcher floor", seconds);
                }
                ShellPerf::setEconomy(false);
                desk->closeLauncher();
                wait(1000);
            }
        }
        Demo::stop();
    }
    ChatDesign::setForTests(std::nullopt);
    return 0;
}
