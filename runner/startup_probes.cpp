#include "startup_probes.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>

#include "host_window.h"
#include "process_clock.h"

namespace quandrel {
namespace {
constexpr int kScreenWaitMs = 3000;
constexpr int kPollMs = 25;
const char* const kScreenProperty = "currentScreen";
}  // namespace

SelfTestReport::SelfTestReport(HostWindow* window, QString path, QStringList arguments)
    : QObject(window), _window(window), _path(std::move(path)), _arguments(std::move(arguments)) {
    connect(window, &RunnerWindow::revealed, this, [this] {
        _waiting.start();
        poll();
    });
}

void SelfTestReport::poll() {
    if (!_window) return;
    QWidget* root = _window->rootView();
    const bool named = root != nullptr && root->property(kScreenProperty).isValid();
    if (named || _waiting.elapsed() >= kScreenWaitMs) {
        write();
        return;
    }
    QTimer::singleShot(kPollMs, this, &SelfTestReport::poll);
}

void SelfTestReport::write() {
    QWidget* root = _window->rootView();
    const QVariant screen = root != nullptr ? root->property(kScreenProperty) : QVariant();
    const QRect frame = _window->frameGeometry();
    QJsonObject report{
        {"title", _window->windowTitle()},
        {"visible", _window->isVisible()},
        {"x", frame.x()},
        {"y", frame.y()},
        {"width", _window->width()},
        {"height", _window->height()},
        {"currentScreen", screen.isValid() ? QJsonValue(screen.toString()) : QJsonValue()},
        {"arguments", QJsonArray::fromStringList(_arguments)},
    };
    QSaveFile file(_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(report).toJson()) < 0 || !file.commit())
        std::fprintf(stderr, "Cannot write the self-test report %s\n", qPrintable(_path));
    _window->close();
}

FirstFrameProbe::FirstFrameProbe(HostWindow* window) : QObject(window), _window(window) {
    // Any widget of the window counts: the root view itself gets no paint while opaque children
    // cover all of it.
    connect(window, &RunnerWindow::revealed, this, [this] { qApp->installEventFilter(this); });
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event) {
    if (!_painted && event->type() == QEvent::Paint && _window && _window->rootView() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == _window.data()) {
        _painted = true;
        qApp->removeEventFilter(this);
        // Taken once the paint (and the flush that follows it) is done.
        QTimer::singleShot(0, this, &FirstFrameProbe::report);
    }
    return QObject::eventFilter(watched, event);
}

void FirstFrameProbe::report() {
    const std::int64_t stamp = steadyNanoseconds();
    const auto sinceStart = millisecondsSinceProcessStart();
    std::printf("first-frame since-start-ms=%.1f steady-ns=%lld\n", sinceStart.value_or(-1.0),
                static_cast<long long>(stamp));
    std::fflush(stdout);
    if (_window) _window->close();
}

void installStartupProbes(HostWindow* window, const QStringList& arguments) {
    const QString reportPath = qEnvironmentVariable("QUANDREL_SELFTEST_REPORT");
    if (!reportPath.isEmpty()) new SelfTestReport(window, reportPath, arguments);
    if (qEnvironmentVariable("QUANDREL_BENCH_FIRST_FRAME") == QLatin1String("1")) new FirstFrameProbe(window);
}

}  // namespace quandrel
