#include "startup_probes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>

#include "bench_commands.h"
#include "host_window.h"
#include "process_clock.h"

namespace quandrel {
namespace {
constexpr int kScreenWaitMs = 3000;
constexpr int kPollMs = 25;
constexpr int kFootprintWaitMs = 60000;
const char* const kScreenProperty = "currentScreen";
// What the window shows while the app restores its session; the report waits past it.
const QLatin1String kRestoringScreen("SplashScreen");
}  // namespace

SelfTestReport::SelfTestReport(HostWindow* window, QString path, QStringList arguments)
    : QObject(window), _window(window), _path(std::move(path)), _arguments(std::move(arguments)) {
    connect(window, &RunnerWindow::revealed, this, [this] {
        _waiting.start();
        // From the event loop: the window may be shown while the app is still starting.
        QTimer::singleShot(0, this, &SelfTestReport::poll);
    });
}

void SelfTestReport::poll() {
    if (!_window) return;
    QWidget* root = _window->rootView();
    const QVariant screen = root != nullptr ? root->property(kScreenProperty) : QVariant();
    const bool named = screen.isValid() && screen.toString() != kRestoringScreen;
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
    if (event->type() != QEvent::Paint || !_window || !_window->rootView() || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != _window.data())
        return QObject::eventFilter(watched, event);
    if (!_painted) {
        _painted = true;
        // Taken once the paint (and the flush that follows it) is done.
        QTimer::singleShot(0, this, [] { printFirstFrameLine(); });
    }
    if (!_signInPainted && _window->rootView()->property(kScreenProperty).toString() == QLatin1String("LoginScreen")) {
        _signInPainted = true;
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, &FirstFrameProbe::reportSignIn);
    }
    return QObject::eventFilter(watched, event);
}

void FirstFrameProbe::reportSignIn() {
    std::printf("sign-in-frame since-start-ms=%.1f cpu-ms=%.1f\n", millisecondsSinceProcessStart().value_or(-1.0),
                processCpuMilliseconds().value_or(-1.0));
    std::fflush(stdout);
    if (_window) _window->close();
}

FootprintProbe::FootprintProbe(HostWindow* window) : QObject(window), _window(window) {
    connect(new BenchCommands(this), &BenchCommands::command, this, &FootprintProbe::onCommand);
    connect(window, &RunnerWindow::revealed, this, [this] { awaitScreen(QStringLiteral("LoginScreen")); });
}

void FootprintProbe::awaitScreen(const QString& name) {
    _awaited = name;
    _waiting.start();
    poll();
}

void FootprintProbe::poll() {
    if (!_window || _awaited.isEmpty()) return;
    QWidget* root = _window->rootView();
    if (root != nullptr && root->property(kScreenProperty).toString() == _awaited) {
        // Whatever the screen starts after its first frame is part of its footprint.
        QTimer::singleShot(kSettleMs, this, [this, name = _awaited] { BenchCommands::announce(name); });
        _awaited.clear();
        return;
    }
    if (_waiting.elapsed() >= kFootprintWaitMs) {
        std::fprintf(stderr, "The screen %s never showed\n", qPrintable(_awaited));
        _window->close();
        return;
    }
    QTimer::singleShot(kPollMs, this, &FootprintProbe::poll);
}

void FootprintProbe::onCommand(const QString& line) {
    if (!_window) return;
    if (line == QLatin1String("demo")) {
        auto* demo = _window->findChild<QAbstractButton*>(QStringLiteral("login-demo"));
        if (demo == nullptr) {
            std::fprintf(stderr, "The sign-in screen has no demo button\n");
            _window->close();
            return;
        }
        demo->click();
        awaitScreen(QStringLiteral("DemoFrame"));
    } else if (line == QLatin1String("quit")) {
        _window->close();
    }
}

void installStartupProbes(HostWindow* window, const QStringList& arguments) {
    const QString reportPath = qEnvironmentVariable("QUANDREL_SELFTEST_REPORT");
    if (!reportPath.isEmpty()) new SelfTestReport(window, reportPath, arguments);
    if (qEnvironmentVariable("QUANDREL_BENCH_FIRST_FRAME") == QLatin1String("1")) new FirstFrameProbe(window);
    if (qEnvironmentVariable("QUANDREL_BENCH_FOOTPRINT") == QLatin1String("1")) new FootprintProbe(window);
}

}  // namespace quandrel
