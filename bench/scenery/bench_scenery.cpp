// One backdrop picture (the shader pass, the desktop's wall scene with its skyline, the grain)
// at 1920 × 1080 and 3840 × 2160, rendered by the GL pass and by the painted pass on the render
// thread: the median, fastest and slowest of a run of renders, and the wall scene's share; and
// the pointer lamp's repaint, the one piece of the wall that paints on a pointer move.
// The picture is made once per change of the desktop's size or inputs, never per frame, and off
// the UI thread, so these figures bound how late a new picture is, not any frame.
// Then the launcher's frames (launcher_frames.cpp), at pixel ratio 1 here and at 2 in a second
// run of this program that it starts itself.
// Run under a display with GL for the GL figures:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/scenery/bench_scenery
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "launcher_frames.h"
#include "platform/app_paths.h"
#include "theme/app_theme.h"
#include "widgets/kit/scenery/backdrop_renderer.h"
#include "widgets/kit/scenery/wall_lamp.h"
#include "widgets/kit/scenery/wall_pointer.h"

using namespace quandrel;

namespace {

constexpr int kRuns = 9;

struct Figures {
    double median = 0, fastest = 0, slowest = 0;
};

Figures figuresOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

// The desktop's inputs at a size: the dorudod at the centre, a little above the middle.
BackdropJob desktopJob(QSize pixels) {
    const qreal s = pixels.width() / 1944.0;
    return {pixels, QPointF(pixels.width() / 2.0, pixels.height() * 0.5), 150 * s,
            WallScene(true, QColor::fromRgba(tone::yellow))};
}

void report(const char* what, QSize size, const Figures& f) {
    std::printf("%-34s %4d x %4d  median %7.1f ms  fastest %7.1f  slowest %7.1f\n", what, size.width(), size.height(),
                f.median, f.fastest, f.slowest);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppPaths::setDataDir(QString::fromUtf8(QUANDREL_TEST_DATA_DIR));
    if (app.arguments().contains(QStringLiteral("--launcher-only"))) {
        benchLauncherFrames();
        return 0;
    }
    if (!BackdropRenderer::warmUp()) {
        std::fprintf(stderr, "The backdrop shader asset cannot be read under %s\n", QUANDREL_TEST_DATA_DIR);
        return 1;
    }
    BackdropRenderer& renderer = BackdropRenderer::instance();
    const bool gl = renderer.glWorks();
    std::printf("platform %s, GL pass %s\n", qPrintable(QGuiApplication::platformName()),
                gl ? "available" : "not available here (painted pass only)");

    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        const BackdropJob job = desktopJob(size);
        for (const BackdropPass pass : {BackdropPass::gl, BackdropPass::cpu}) {
            if (pass == BackdropPass::gl && !gl) continue;
            renderer.renderNow(job, pass);  // first use: program, buffers, caches
            std::vector<double> ms;
            for (int i = 0; i < kRuns; ++i) ms.push_back(renderer.renderNow(job, pass).ms);
            report(pass == BackdropPass::gl ? "backdrop picture, GL pass" : "backdrop picture, painted pass", size,
                   figuresOf(ms));
        }
        // The wall scene alone, painted over a picture (both passes share it).
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x05, 0x07, 0x0B));
        std::vector<double> ms;
        for (int i = 0; i < kRuns; ++i) {
            QElapsedTimer clock;
            clock.start();
            QPainter p(&image);
            job.scene->paint(p, QSizeF(size), job.focus, job.radius);
            p.end();
            ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        report("  of which the wall scene", size, figuresOf(ms));
    }

    // What one pointer move repaints of the lamp at 1920 × 1080 (radius 420): its circle,
    // painted additively over the picture, on the UI thread.
    QImage wall(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    wall.fill(QColor(0x05, 0x07, 0x0B));
    WallPointer pointer;
    pointer.setArea(QSizeF(wall.size()));
    std::vector<double> ms;
    for (int i = 0; i < 30; ++i) {
        pointer.setPosition(QPointF(600 + 20 * i, 500));
        QElapsedTimer clock;
        clock.start();
        QPainter p(&wall);
        LampPainter(&pointer, 420).paint(p);
        p.end();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    report("pointer lamp, one move (r 420)", wall.size(), figuresOf(ms));

    benchLauncherFrames();
    // The same desk on a screen of twice the pixels.
    std::fflush(stdout);
    QProcess twice;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    twice.setProcessEnvironment(env);
    twice.setProcessChannelMode(QProcess::ForwardedChannels);
    twice.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--launcher-only")});
    twice.waitForFinished(-1);
    return twice.exitCode();
}
