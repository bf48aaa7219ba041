// The launcher's half of the scenery bench: what one frame of its open flight costs, and one
// frame of it open, over 1280 × 720 and 1920 × 1080 desks at the screen's pixel ratio (2 gives
// four times the pixels), at governor levels 0 and 2. A frame is the whole launcher
// rendered into a picture of the desk's pixel size: the flight moves every item, the orbit
// lines and the dorudod, while the sign light stays one baked image. Those frames hold the signs
// still; the rows "on the clock" open the launcher in real time, so its signs switch on while
// they fly (every opening makes its items anew) and the dorudod turns.
#include "launcher_frames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <vector>

#include "l10n/app_localizations.h"
#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "platform/state_scope.h"
#include "shell/desktop/frame/launcher.h"
#include "shell/core/shell_app.h"
#include "theme/app_theme.h"
#include "widgets/kit/scenery/holo_dorudod.h"
#include "widgets/kit/scenery/orb.h"

namespace quandrel {
namespace {

constexpr int kFlightFrames = 21;  // a 340 ms flight at 60 frames a second
constexpr int kRestRuns = 15;
constexpr int kLightingMs = 1900;  // the last sign's stagger and switch-on

DeskMarks benchMarks() {
    DeskMarks m;
    m.append({QStringLiteral("overview"), LiveMark{QStringLiteral("+1 240 ₽"), QColor::fromRgba(tone::green), {},
                                                   {0, 300, 520, 910, 1240}}});
    m.append({QStringLiteral("buying"), LiveMark{QStringLiteral("7 сделок"), QColor::fromRgba(tone::yellow), {},
                                                 {12, 8, 15, 4, 9, 11, 6}, MiniTraceKind::bars}});
    const QColor on = QColor::fromRgba(tone::green), off = QColor::fromRgba(tone::red);
    m.append({QStringLiteral("accounts"), LiveMark{std::nullopt, QColor::fromRgba(tone::cyan), {on, on, off}}});
    m.append({QStringLiteral("messages"), LiveMark{QStringLiteral("2 новых"), QColor::fromRgba(tone::violet)}});
    return m;
}

void report(const char* what, QSize pixels, int level, std::vector<double> ms, bool total) {
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("%-34s %4d x %4d  level %d  median %6.2f ms  slowest %6.2f", what, pixels.width(), pixels.height(), level,
                ms[ms.size() / 2], ms.back());
    if (total) std::printf("  all %2zu frames %7.1f ms", ms.size(), sum);
    std::printf("\n");
}

}  // namespace

void benchLauncherFrames() {
    // The program's state, as main makes it: the theme's outdoor look reads it.
    StateScope* before = StateScope::installed();
    StateScope scope;
    StateScope::install(&scope);
    const qreal ratio = qApp->devicePixelRatio();
    for (const QSize area : {QSize(1280, 720), QSize(1920, 1080)})
    for (const int level : {0, 2}) {
        const QSize pixels = area * ratio;
        ShellPerf::setLevel(level);
        QWidget desk;
        desk.resize(area);
        desk.setAutoFillBackground(true);
        QPalette pal = desk.palette();
        pal.setColor(QPalette::Window, QColor(0x05, 0x07, 0x0B));
        desk.setPalette(pal);
        PacedAnimation* turn = makeDorudodTurn(&desk);
        auto* launcher = new Launcher(turn, &desk);
        launcher->setGeometry(desk.rect());
        launcher->setSections(shellApps(AppLocalizationsRu(), false, std::nullopt));
        launcher->setColor(QColor::fromRgba(tone::yellow));
        launcher->setMarks(benchMarks());
        launcher->setBadges({{QStringLiteral("messages"), QStringLiteral("2")}});
        launcher->setReflection(level == 0 ? 1 : 0);
        desk.show();
        QApplication::processEvents();

        QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        const auto render = [&] {
            QElapsedTimer clock;
            clock.start();
            QPainter p(&frame);
            desk.render(&p);
            p.end();
            return double(clock.nsecsElapsed()) / 1e6;
        };
        // First use: the signs' glows and the sign light are made once for the run.
        launcher->jumpTo(1);
        render();
        launcher->jumpTo(0);

        std::vector<double> flight;
        for (int i = 1; i <= kFlightFrames; ++i) {
            launcher->jumpTo(double(i) / kFlightFrames);
            flight.push_back(render());
        }
        report("launcher open flight, per frame", pixels, level, flight, true);
        std::vector<double> rest;
        for (int i = 0; i < kRestRuns; ++i) rest.push_back(render());
        report("launcher open, one frame", pixels, level, rest, false);
        // Its shares: the dorudod alone, and the items alone.
        const auto timePart = [&](const QList<QWidget*>& parts, const std::function<void(int)>& before = {}) {
            std::vector<double> ms;
            for (int i = 0; i < kRestRuns; ++i) {
                if (before) before(i);
                QElapsedTimer clock;
                clock.start();
                QPainter p(&frame);
                for (QWidget* w : parts) w->render(&p, w->pos());
                p.end();
                ms.push_back(double(clock.nsecsElapsed()) / 1e6);
            }
            return ms;
        };
        report("  of which the dorudod", pixels, level, timePart({launcher->orb()}), false);
        // Open, the dorudod turns on its clock: every frame of it is a new pose.
        HoloDorudod* dorudod = launcher->orb()->dorudod();
        const auto turnOn = [dorudod](int i) { dorudod->advance(std::fmod(0.5 + 0.032 / 24 * (i + 1), 1.0)); };
        dorudod->advance(0.5);
        report("  of which the dorudod, turning", pixels, level, timePart({launcher->orb()}, turnOn), false);
        // The same poses painted whole, nothing kept: what every frame cost before the cache.
        {
            std::vector<double> ms;
            const QSizeF box(dorudod->size());
            for (int i = 0; i < kRestRuns; ++i) {
                turnOn(i);
                QElapsedTimer clock;
                clock.start();
                QPainter p(&frame);
                HoloPainter{&dorudod->state(), dorudod->color(), dorudod->reflection()}.paint(p, box, level);
                p.end();
                ms.push_back(double(clock.nsecsElapsed()) / 1e6);
            }
            report("  of which the dorudod, unkept", pixels, level, ms, false);
        }
        QList<QWidget*> items;
        for (LauncherItem* item : launcher->items()) items.append(item);
        report("  of which the items", pixels, level, timePart(items), false);
        // The same on the clock, as the desk sees it: its signs switch on while they fly (and
        // for a second and a half after), a frame due every 16.7 ms.
        {
            launcher->jumpTo(0);
            turn->forward(0);
            launcher->open();
            std::vector<double> flying, lighting;
            QElapsedTimer run;
            run.start();
            for (int i = 1; run.elapsed() < kLightingMs; ++i) {
                const qint64 due = qint64(i * 1000.0 / 60);
                while (run.elapsed() < due) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                const bool moving = launcher->moving();
                (moving ? flying : lighting).push_back(render());
            }
            if (!flying.empty()) report("launcher flight on the clock", pixels, level, flying, false);
            if (!lighting.empty()) report("  then open, signs switching on", pixels, level, lighting, false);
            turn->stop();
        }
    }
    ShellPerf::setLevel(0);
    StateScope::install(before);
}

}  // namespace quandrel
