#pragma once
// What the object benches share: the median of a run, a figure printed beside its aim (a miss is
// counted), a window waited on until it shows, and one frame's layout and paint.
#include <QApplication>
#include <QScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <ctime>
#include <vector>

#include "theme/kit_style.h"

namespace quandrel::bench {

inline double p50(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline int& misses() {
    static int n = 0;
    return n;
}

inline void report(const QString& figure, double value, double aim, const char* unit = "ms") {
    const bool met = value <= aim;
    if (!met) ++misses();
    qInfo("%-58s %9.3f %s   (aim ≤ %g)%s", qPrintable(figure), value, unit, aim, met ? "" : "  MISSED");
}

inline void waitExposed(QWidget& w) {
    QElapsedTimer t;
    t.start();
    while ((!w.windowHandle() || !w.windowHandle()->isExposed()) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

// The UI thread's own time in ms: the answers' parse on the worker and the waits are not in it
// (the fake server's share of the thread is, unless it answers on a thread of its own).
inline double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A scrolling page of the width, shown and exposed, that holds one object at a time.
struct BenchPage {
    QScrollArea area;
    explicit BenchPage(int width, int height = 900) {
        // As the app holds a panel: in its own style (its thin scroll bar, not the bare style's
        // shaded one) and without a frame.
        KitStyle::install();
        area.setFrameShape(QFrame::NoFrame);
        area.setWidgetResizable(true);
        area.resize(width, height);
        area.show();
        waitExposed(area);
    }
};

// Lays out and paints what is pending, as a frame would. A turn of the loop runs the queued calls
// before it paints (the paint's request is posted at low priority), a widget's show put off by
// its layout among them, so they count in the frame.
inline void frame(QWidget& w) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.repaint();
}

// What is left after a frame (layouts of new parts, deferred deletes) is done before the next.
inline void settle() {
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

// The time of one change and the frame that shows it, ms; what it leaves is settled after.
template <class Fn>
double timedFrame(QWidget& w, Fn&& fn) {
    QElapsedTimer t;
    t.start();
    fn();
    frame(w);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    settle();
    return ms;
}

// A bench program's run: a home of its own, offscreen unless a display is named, the cases of
// Bench as test functions; it fails when a case fails or a figure misses its aim.
template <class Bench>
int runBench(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A case that measures many sizes and layouts runs past QtTest's five minutes on a loaded
    // machine; a bench is ended by whoever runs it, not by a test time-out.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT")) qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    QApplication app(argc, argv);
    Bench bench;
    const int failed = QTest::qExec(&bench, argc, argv);
    return failed != 0 || misses() != 0 ? 1 : 0;
}

}  // namespace quandrel::bench
