#include "startup_probes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bench_commands.h"
#include "host_window.h"
#include "process_clock.h"

namespace quandrel {
namespace {
constexpr int kScreenWaitMs = 3000;
constexpr int kPollMs = 25;
// The desk walk of the footprint bench: twenty questions the demo answers, then the launcher's
// first five sections opened as windows. Each step is given time to settle.
constexpr int kWalkStepMs = 700;
const char* const kWalk[] = {
    "сколько стоит азимов авп фт", "что растёт", "самые продаваемые скины", "что в кейсе гамма 2",
    "из какого кейса азимов", "почему упала прибыль", "прогноз прибыли на месяц",
    "как менялась цена азимов авп фт за месяц", "почему такая цена азимов авп фт", "что в стоке",
    "когда придут деньги", "что на продаже", "почему нет продаж", "сайты для торговли", "сколько денег",
    "бот работает?", "сколько у меня всего", "продажи за неделю", "продажи вчера", "best deals",
};
constexpr int kWalkWindows = 5;
// The windows step: this many windows opened in all, a launcher's round at a time; and the visits step.
constexpr int kOpenedWindows = 50;
constexpr int kVisits = 10;
// The churn's own pace: it looks again this often, and gives up on a step that takes this long.
constexpr int kChurnPollMs = 4;
constexpr int kChurnStepMs = 10000;
constexpr int kChurnRetries = 20;
// A thousand windows take minutes: the churn says how far it has come this often, which also
// keeps the benchmark waiting for it.
constexpr int kChurnReportEvery = 50;
// The launcher's signs take a press once its flight in is over.
constexpr int kChurnLauncherMs = 400;
constexpr QPointF kTrineClose{40, 32};  // the centre of the grown close button
constexpr int kTrineGrowMs = 400;        // past the buttons' growth under the pointer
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
        QTimer::singleShot(kSettleMs, this, [this, name = _awaited, then = std::exchange(_then, {})] {
            if (then) then(); else BenchCommands::announce(name);
        });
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
    } else if (line == QLatin1String("walk")) {
        _walked = 0;
        _cards = 0;
        walkNext();
    } else if (line == QLatin1String("windows")) {
        _opened = 0;
        _mostShown = 0;
        _sections = 0;
        windowsNext();
    } else if (line == QLatin1String("visits")) {
        _visits = 0;
        visitsNext();
    } else if (line.startsWith(QLatin1String("churn "))) {
        _churns = 0;
        _churnsWanted = std::max(1, line.mid(6).trimmed().toInt());
        _churn = Churn::idle;
        _churnStep.start();
        churnNext();
    } else if (line.startsWith(QLatin1String("grab "))) {
        // A picture of the window as it stands, for looking at a run under a headless display.
        const QString path = line.mid(5).trimmed();
        std::printf("grabbed %s: %s\n", qPrintable(path), _window->grab().save(path) ? "yes" : "no");
        std::fflush(stdout);
    } else if (line.startsWith(QLatin1String("ask "))) {
        // One typed request, for looking at its answer with "grab".
        QWidget* desk = nullptr;
        for (QWidget* shell : _window->findChildren<QWidget*>(QStringLiteral("DesktopShell")))
            if (shell->isVisible()) desk = shell;
        if (desk != nullptr) askOn(desk, line.mid(4).trimmed());
    } else if (line.startsWith(QLatin1String("click "))) {
        // Presses the shown control of that name, for walking a run under a headless display.
        const QString name = line.mid(6).trimmed();
        QWidget* target = nullptr;
        for (QWidget* w : _window->findChildren<QWidget*>(name))
            if (w->isVisible()) target = w;
        if (auto* button = qobject_cast<QAbstractButton*>(target)) {
            button->click();
        } else if (target != nullptr) {
            const QPointF at = QRectF(target->rect()).center();
            const QPointF global = target->mapToGlobal(at);
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
        std::printf("clicked %s: %s\n", qPrintable(name), target != nullptr ? "yes" : "no");
        std::fflush(stdout);
    } else if (line.startsWith(QLatin1String("size "))) {
        const QStringList wh = line.mid(5).split(u' ', Qt::SkipEmptyParts);
        if (wh.size() == 2) _window->resize(wh[0].toInt(), wh[1].toInt());
    } else if (line == QLatin1String("quit")) {
        _window->close();
    }
}

bool FootprintProbe::askOn(QWidget* desk, const QString& text) {
    // The desk chat's line, or the chat field of the console and stream looks.
    QWidget* field = desk->findChild<QLineEdit*>(QStringLiteral("oracle-ask"));
    if (field == nullptr) {
        for (QPlainTextEdit* edit : desk->findChildren<QPlainTextEdit*>())
            if (edit->inherits("quandrel::ChatField") && edit->isVisible()) field = edit;
    }
    if (field == nullptr) return false;
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setText(text);
    } else {
        static_cast<QPlainTextEdit*>(field)->setPlainText(text);
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
    QCoreApplication::sendEvent(field, &release);
    return true;
}

void FootprintProbe::walkNext() {
    if (!_window) return;
    const auto stop = [this](const char* why) {
        std::fprintf(stderr, "%s\n", why);
        _window->close();
    };
    if (skipSlides()) {
        QTimer::singleShot(kWalkStepMs, this, &FootprintProbe::walkNext);
        return;
    }
    QWidget* desk = visibleDesk();
    if (desk == nullptr) return stop("The demo shows no desk");
    const int asks = int(std::size(kWalk));
    if (_walked == asks + kWalkWindows) {
        int windows = 0;
        for (const QWidget* frame : desk->findChildren<QWidget*>(QStringLiteral("WindowFrame")))
            if (frame->isVisible()) ++windows;
        std::printf("footprint walk: %d requests, %d cards, %d windows shown\n", asks, _cards, windows);
#if defined(__GLIBC__)
        // The heap as the allocator sees it: what is in use, and what it holds free but keeps.
        const struct mallinfo2 heap = mallinfo2();
        constexpr double kMiB = 1024.0 * 1024.0;
        std::printf("footprint heap: %.1f MiB in use (%.1f MiB of it in mapped blocks), %.1f MiB free in the heap\n",
                    double(heap.uordblks + heap.hblkhd) / kMiB, double(heap.hblkhd) / kMiB, double(heap.fordblks) / kMiB);
#endif
        QTimer::singleShot(kSettleMs, this, [] { BenchCommands::announce(QStringLiteral("Walked")); });
        return;
    }
    if (_walked == asks && _cards == 0) {
        // The desk chat's answer cards, or the other looks' cards.
        _cards = int(desk->findChildren<QWidget*>(QStringLiteral("desk-card")).size() +
                     desk->findChildren<QWidget*>(QStringLiteral("oracle-card")).size());
    }
    if (_walked >= asks) {
        // Each window: the conversation's signs button opens the launcher, then a press on the
        // next section's sign there opens that section in a window.
        auto* launcher = desk->findChild<QWidget*>(QStringLiteral("launcher"));
        const bool shown = launcher && launcher->isVisible();
        if (!openFromLauncher(desk, _walked - asks)) return stop("The launcher has too few sections");
        if (shown) ++_walked;
    } else {
        if (!askOn(desk, QString::fromUtf8(kWalk[_walked++]))) return stop("The desk has no ask field");
    }
    QTimer::singleShot(kWalkStepMs, this, &FootprintProbe::walkNext);
}

QWidget* FootprintProbe::visibleDesk() const {
    QWidget* desk = nullptr;
    for (QWidget* shell : _window->findChildren<QWidget*>(QStringLiteral("DesktopShell")))
        if (shell->isVisible()) desk = shell;
    return desk;
}

bool FootprintProbe::skipSlides() {
    // A fresh home opens the demo with its slides over the desk: they go first.
    auto* skip = _window->findChild<QAbstractButton*>(QStringLiteral("onboarding-skip"));
    if (!skip || !skip->isVisible()) return false;
    skip->click();
    return true;
}

// A launcher sign whose window the walk opens: a section, not the views button, and not the VPN
// cabinet, whose window is an outside page in the embedded browser: the engine is a module of its
// own, loaded for it, and its memory is not the app's.
static bool isMeasuredSection(const QWidget* item) {
    const QString name = item->objectName();
    return name.startsWith(QLatin1String("launcher-item-")) && name != QLatin1String("launcher-item-views") &&
           name != QLatin1String("launcher-item-vpn");
}

bool FootprintProbe::openFromLauncher(QWidget* desk, int number) {
    // The conversation's signs button opens the launcher; a press on a section's sign there opens
    // that section in a window. With the launcher closed, this call only opens it.
    auto* launcher = desk->findChild<QWidget*>(QStringLiteral("launcher"));
    if (!launcher || !launcher->isVisible()) {
        auto* signs = desk->findChild<QAbstractButton*>(QStringLiteral("oracle-signs"));
        if (signs == nullptr) return false;
        signs->click();
        return true;
    }
    QList<QWidget*> items;
    for (QWidget* item : launcher->findChildren<QWidget*>())
        if (isMeasuredSection(item)) items << item;
    if (items.size() <= number) return false;
    const QPointF at = items.at(number)->mapTo(launcher, items.at(number)->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, at, launcher->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, launcher->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(launcher, &press);
    QCoreApplication::sendEvent(launcher, &release);
    return true;
}

void FootprintProbe::closeFrame(QWidget* frame) {
    auto* trine = frame->findChild<QWidget*>(QStringLiteral("TrineButtons"));
    if (trine == nullptr) return;
    if (!_closing) {
        QMouseEvent move(QEvent::MouseMove, kTrineClose, trine->mapToGlobal(kTrineClose), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(trine, &move);
        _closing = true;
        return;
    }
    _closing = false;
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, kTrineClose, trine->mapToGlobal(kTrineClose), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(trine, &click);
    }
}

void FootprintProbe::windowsNext() {
    if (!_window) return;
    if (skipSlides()) {
        QTimer::singleShot(kWalkStepMs, this, &FootprintProbe::windowsNext);
        return;
    }
    QWidget* desk = visibleDesk();
    if (desk == nullptr) {
        std::fprintf(stderr, "The demo shows no desk\n");
        _window->close();
        return;
    }
    QList<QWidget*> frames;
    for (QWidget* frame : desk->findChildren<QWidget*>(QStringLiteral("WindowFrame")))
        if (frame->isVisible()) frames << frame;
    _mostShown = std::max<int>(_mostShown, frames.size());
    auto* launcher = desk->findChild<QWidget*>(QStringLiteral("launcher"));
    // The launcher holds its signs only while it shows.
    if (launcher && launcher->isVisible()) {
        _sections = 0;
        for (QWidget* item : launcher->findChildren<QWidget*>()) _sections += isMeasuredSection(item);
    }
    const int sections = _sections;
    // A round ends when every section was pressed once; its windows close before the next.
    const bool roundDone = _opened == kOpenedWindows || (sections > 0 && _opened > 0 && _opened % sections == 0);
    if (roundDone && (!frames.isEmpty() || _closing)) {
        if (launcher && launcher->isVisible()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(desk, &escape);
        } else if (!frames.isEmpty()) {
            closeFrame(frames.constLast());
        }
        QTimer::singleShot(_closing ? kTrineGrowMs : kWalkStepMs, this, &FootprintProbe::windowsNext);
        return;
    }
    if (_opened == kOpenedWindows) {
        std::printf("footprint windows: %d opened, at most %d shown at once, %d left\n", _opened, _mostShown,
                    int(frames.size()));
        QTimer::singleShot(kSettleMs, this, [] { BenchCommands::announce(QStringLiteral("Windowed")); });
        return;
    }
    const bool shown = launcher && launcher->isVisible();
    const int number = sections > 0 ? _opened % sections : 0;
    if (!openFromLauncher(desk, number)) {
        std::fprintf(stderr, "The launcher has too few sections\n");
        _window->close();
        return;
    }
    if (shown) ++_opened;
    QTimer::singleShot(kWalkStepMs, this, &FootprintProbe::windowsNext);
}

void FootprintProbe::churnNext() {
    if (!_window) return;
    if (_churn == Churn::idle && skipSlides()) {
        QTimer::singleShot(kWalkStepMs, this, &FootprintProbe::churnNext);
        return;
    }
    QWidget* desk = visibleDesk();
    // A loaded machine can leave a round stuck half-way (a launcher shown without its signs, a
    // press lost): the way back to the assistant closes it, and the round starts again.
    if (desk != nullptr && _churnStep.elapsed() > kChurnStepMs && _churnRetries < kChurnRetries) {
        ++_churnRetries;
        _churnRetried = true;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(desk, &escape);
        _churn = Churn::closing;
        _churnStep.start();
        QTimer::singleShot(kChurnPollMs, this, &FootprintProbe::churnNext);
        return;
    }
    if (desk == nullptr || _churnStep.elapsed() > kChurnStepMs) {
        const QList<QWidget*> left = desk ? desk->findChildren<QWidget*>(QStringLiteral("WindowFrame")) : QList<QWidget*>();
        std::fprintf(stderr, "The churn stopped after %d windows, at step %d, %d frames left\n", _churns, int(_churn),
                     int(left.size()));
        if (desk) {
            auto* signs = desk->findChild<QAbstractButton*>(QStringLiteral("oracle-signs"));
            auto* launcher = desk->findChild<QWidget*>(QStringLiteral("launcher"));
            std::fprintf(stderr, "  signs %s, launcher %s, %d rounds started again\n",
                         !signs ? "missing" : !signs->isVisible() ? "hidden" : !signs->isEnabled() ? "disabled" : "shown",
                         !launcher ? "missing" : launcher->isVisible() ? "shown" : "hidden", _churnRetries);
        }
        for (QWidget* frame : left)
            std::fprintf(stderr, "  shown %d, page %d\n", frame->isVisible(),
                         frame->findChild<QWidget*>(QStringLiteral("WindowHost")) != nullptr);
        _window->close();
        return;
    }
    // Every frame, shown or not: a closed window's goes only once its deletion has run.
    const QList<QWidget*> frames = desk->findChildren<QWidget*>(QStringLiteral("WindowFrame"));
    auto* launcher = desk->findChild<QWidget*>(QStringLiteral("launcher"));
    const bool launcherShown = launcher && launcher->isVisible();
    const auto next = [this](Churn step) {
        _churn = step;
        _churnStep.start();
    };
    switch (_churn) {
    case Churn::idle:
        if (!frames.isEmpty() || launcherShown) break;
        if (_churns == _churnsWanted) {
            std::printf("footprint churn: %d windows opened and closed in a row, %d stuck rounds started again\n", _churns,
                        _churnRetries);
            std::fflush(stdout);
            QTimer::singleShot(kSettleMs, this, [] { BenchCommands::announce(QStringLiteral("Churned")); });
            return;
        }
        if (openFromLauncher(desk, 0)) next(Churn::launching);
        break;
    case Churn::launching:
        // The first section's sign, pressed once the launcher shows it.
        if (launcherShown && _churnStep.elapsed() >= kChurnLauncherMs && openFromLauncher(desk, 0)) next(Churn::opening);
        break;
    case Churn::opening:
        // A press the launcher did not take: closed without a window, the round starts again;
        // still open (a loaded machine's press landed mid-animation), the sign is pressed again.
        if (frames.isEmpty() && _churnStep.elapsed() > kChurnLauncherMs) {
            if (!launcherShown) next(Churn::idle);
            else if (openFromLauncher(desk, 0)) next(Churn::opening);
            break;
        }
        for (QWidget* frame : frames) {
            if (frame->isVisible() && frame->findChild<QWidget*>(QStringLiteral("WindowHost")) != nullptr) {
                // The way back to the assistant closes every window.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(desk, &escape);
                next(Churn::closing);
                break;
            }
        }
        break;
    case Churn::closing:
        if (frames.isEmpty()) {
            if (!_churnRetried) {
                ++_churns;
                if (_churns % kChurnReportEvery == 0 && _churns < _churnsWanted) {
                    std::printf("footprint churn at %d of %d windows\n", _churns, _churnsWanted);
                    std::fflush(stdout);
                }
            }
            _churnRetried = false;
            next(Churn::idle);
        }
        break;
    }
    QTimer::singleShot(kChurnPollMs, this, &FootprintProbe::churnNext);
}

void FootprintProbe::visitsNext() {
    if (!_window) return;
    // Each visit's reading, for following the growth visit by visit.
    if (_visits > 0) {
        std::printf("footprint visit=%d\n", _visits);
        std::fflush(stdout);
    }
    if (_visits == kVisits) {
        std::printf("footprint visits: %d times left and entered again\n", _visits);
        std::fflush(stdout);
        BenchCommands::announce(QStringLiteral("Visited"));
        return;
    }
    auto* exit = _window->findChild<QAbstractButton*>(QStringLiteral("demo-exit"));
    if (exit == nullptr) {
        std::fprintf(stderr, "The demo has no way out\n");
        _window->close();
        return;
    }
    exit->click();
    _then = [this] {
        auto* demo = _window ? _window->findChild<QAbstractButton*>(QStringLiteral("login-demo")) : nullptr;
        if (demo == nullptr) return;
        demo->click();
        ++_visits;
        _then = [this] { visitsNext(); };
        awaitScreen(QStringLiteral("DemoFrame"));
    };
    awaitScreen(QStringLiteral("LoginScreen"));
}

void installStartupProbes(HostWindow* window, const QStringList& arguments) {
    const QString reportPath = qEnvironmentVariable("QUANDREL_SELFTEST_REPORT");
    if (!reportPath.isEmpty()) new SelfTestReport(window, reportPath, arguments);
    if (qEnvironmentVariable("QUANDREL_BENCH_FIRST_FRAME") == QLatin1String("1")) new FirstFrameProbe(window);
    if (qEnvironmentVariable("QUANDREL_BENCH_FOOTPRINT") == QLatin1String("1")) new FootprintProbe(window);
}

}  // namespace quandrel
