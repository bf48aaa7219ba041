// The venue browser's cost against a bare QWebEngineView: a loopback page opened cold (the
// engine's first start in a fresh process, with its first profile and view) and warm (eight more
// pages, each a new view in the same profile), until the document is complete. Each side runs
// in a process of its own, the browser's through the app's own path (the runner's engine module
// under the app's web views, the screen that holds the page). Prints both p50s and their ratio;
// aim ≤ 1.2. Then, once the last page has closed and the engine has settled, each side's memory
// and helper processes and the process's CPU at rest: the browser's growth since before its
// first page beside the bare view's (aim ≤ 1.2×), and its idle CPU (aim ≤ 1 % of a core). Last,
// a window's own full-size motion at 60 frames, before a page is shown in that window and once
// the page has gone (aim ≤ 1.2× before).
// Exits 1 on a miss, 2 when the engine cannot run here. An engine library given on the command
// line is measured in place of the build's own.
//   bench_venue_browser [<engine library>|bare|app <engine> <address>]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLibrary>
#include <QHttpServer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QPainter>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

#include "../objects/bench_frame.h"
#include "platform/web_views.h"
#include "scope_fixture.h"
#include "services/last_figures.h"
#include "screens/common/venue_browser_screen.h"
#include "process_family.h"
#include "web_view_plugin.h"

using namespace quandrel;

namespace {

constexpr int kWarmOpens = 8;

const QByteArray kPage = "<!doctype html><html><head><title>AK-47</title></head><body><h1>AK-47 | Redline</h1>" +
                         QByteArray("<div>1 234,50 ₽</div>").repeated(200) + "</body></html>";

// Polls the page's state every 2 ms (the same for both sides) until it is complete.
void untilComplete(const std::function<void(const QString&, std::function<void(QString)>)>& run) {
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        run(QStringLiteral("location.protocol + document.readyState"), [&done](const QString& s) {
            if (s == QLatin1String("http:complete")) done = true;
        });
    });
    poll.start(2);
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// The engine lets go of a closed page within this; past it the figures are taken as they are.
constexpr int kSettleBoundMs = 20'000;
// The span over which the process's CPU at rest is taken.
constexpr int kIdleMs = 4000;

double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double cpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// The loop itself, asleep between events: a loop of processEvents calls would spin and be measured.
void runLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// What is left once the last page has closed: the loop runs until `settled` holds (or the bound),
// then the process rests while its CPU is taken.
QJsonObject afterClose(double before, int helpersOpen, const std::function<bool()>& settled) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kSettleBoundMs && !(settled() && quandrel::test::descendantProcesses() < helpersOpen))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    runLoopFor(500);
    const double cpu = cpuSeconds();
    QElapsedTimer rest;
    rest.start();
    runLoopFor(kIdleMs);
    const double idle = 100.0 * (cpuSeconds() - cpu) / (double(rest.nsecsElapsed()) / 1e9);
    return {{"before", before}, {"rss", residentMiB()}, {"helpersOpen", helpersOpen},
            {"helpers", quandrel::test::descendantProcesses()}, {"idle", idle}};
}

// A window's own motion, repainted whole 60 times a second as the desk's scenery can be: what it
// costs tells whether the window still composes through GL once the page it showed has gone.
class Pulse final : public QWidget {
public:
    explicit Pulse(QWidget* parent) : QWidget(parent) {
        QObject::connect(&_tick, &QTimer::timeout, this, [this] {
            ++_frame;
            update();
        });
    }
    // The process's CPU while the motion runs, in % of a core.
    double share() {
        _tick.start(16);
        runLoopFor(300);
        const double cpu = cpuSeconds();
        QElapsedTimer span;
        span.start();
        runLoopFor(kIdleMs / 2);
        const double used = 100.0 * (cpuSeconds() - cpu) / (double(span.nsecsElapsed()) / 1e9);
        _tick.stop();
        return used;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromHsv(_frame % 360, 90, 120));
    }

private:
    QTimer _tick;
    int _frame = 0;
};

// The motion's cost in a window of its own, before a page is shown in it and once that page has
// gone: `showPage` puts one page into the window, loads it and closes it; `settled` says the
// engine has let go.
void pulseFigures(QJsonObject& out, const std::function<void(QWidget*)>& showPage, const std::function<bool()>& settled) {
    QWidget window;
    window.resize(1280, 800);
    auto* pulse = new Pulse(&window);
    pulse->setGeometry(window.rect());
    window.show();
    runLoopFor(300);
    out.insert("pulseBefore", pulse->share());
    showPage(&window);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kSettleBoundMs && !settled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    runLoopFor(500);
    out.insert("pulseAfter", pulse->share());
}

void printFigures(double cold, const std::vector<double>& warm, const QJsonObject& rest) {
    QJsonObject out{{"cold", cold}, {"warm", bench::p50(warm)}};
    for (auto it = rest.begin(); it != rest.end(); ++it) out.insert(it.key(), it.value());
    std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
}

int runBare(const QString& folder, const QUrl& address) {
    const double before = residentMiB();
    int helpersOpen = 0;
    std::vector<double> times;
    QWebEngineProfile* profile = nullptr;
    for (int i = 0; i <= kWarmOpens; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!profile) {
            profile = new QWebEngineProfile(QStringLiteral("bare"));
            profile->setPersistentStoragePath(folder + QStringLiteral("/bare"));
        }
        auto* view = new QWebEngineView;
        view->setPage(new QWebEnginePage(profile, view));
        view->resize(1000, 700);
        view->show();
        view->load(address);
        untilComplete([view](const QString& script, std::function<void(QString)> done) {
            view->page()->runJavaScript(script, [done](const QVariant& v) { done(v.toString()); });
        });
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        helpersOpen = quandrel::test::descendantProcesses();
        delete view;
    }
    // The bare view closes its profile with its last page, as the browser does.
    delete profile;
    QJsonObject rest = afterClose(before, helpersOpen, [] { return true; });
    pulseFigures(
        rest,
        [&](QWidget* window) {
            auto* shown = new QWebEngineProfile(QStringLiteral("bare"));
            shown->setPersistentStoragePath(folder + QStringLiteral("/bare"));
            auto* view = new QWebEngineView(window);
            view->setPage(new QWebEnginePage(shown, view));
            view->setGeometry(0, 0, 1000, 700);
            view->show();
            view->load(address);
            untilComplete([view](const QString& script, std::function<void(QString)> done) {
                view->page()->runJavaScript(script, [done](const QVariant& v) { done(v.toString()); });
            });
            delete view;
            delete shown;
        },
        [] { return true; });
    printFigures(times.front(), std::vector<double>(times.begin() + 1, times.end()), rest);
    return 0;
}

int runApp(const QString& engine, const QString& folder, const QUrl& address) {
    qputenv("LOCALAPPDATA", folder.toUtf8());
    test::ScopeFixture scope;
    // A person signed in, so the page opens in a profile kept on disk, as the bare side's is.
    QCoro::waitFor(holder<LastFigures>().bindOwner(QStringLiteral("bench-person")));
    LoadedWebEngine host(engine);
    WebViews::useHost(&host);
    const double before = residentMiB();
    int helpersOpen = 0;
    std::vector<double> times;
    for (int i = 0; i <= kWarmOpens; ++i) {
        QElapsedTimer clock;
        clock.start();
        VenueBrowserPage page;
        // The browser opens https pages of the known sites only; the loopback page is loaded into
        // the page it made, as the purchase run's bar does.
        page.address = QUrl(QStringLiteral("https://lis-skins.com/"));
        page.title = QStringLiteral("lis-skins");
        page.profileFixed = true;
        page.profile = QStringLiteral("bench");
        auto* screen = new VenueBrowserScreen(scope.context(), page);
        screen->resize(1000, 760);
        screen->show();
        while (!screen->ready() && !screen->unavailable()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (screen->unavailable()) return 2;
        WebPage* web = screen->webPage();
        web->setNavigationFilter({});
        web->load(address);
        untilComplete([web](const QString& script, std::function<void(QString)> done) { web->runScript(script, done); });
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        helpersOpen = quandrel::test::descendantProcesses();
        delete screen;
    }
    // The engine's own count of its pages and profiles, where it has one.
    QLibrary seam(engine);
    const auto live = reinterpret_cast<void (*)(int*, int*)>(seam.resolve("quandrel_web_engine_live"));
    const auto settled = [live] {
        int pages = 0;
        int profiles = 0;
        if (live) live(&pages, &profiles);
        return pages == 0 && profiles == 0;
    };
    QJsonObject rest = afterClose(before, helpersOpen, settled);
    pulseFigures(
        rest,
        [&](QWidget* window) {
            VenueBrowserPage page;
            page.address = QUrl(QStringLiteral("https://lis-skins.com/"));
            page.title = QStringLiteral("lis-skins");
            page.profileFixed = true;
            page.profile = QStringLiteral("bench");
            auto* screen = new VenueBrowserScreen(scope.context(), page, window);
            screen->setGeometry(0, 0, 1000, 760);
            screen->show();
            while (!screen->ready() && !screen->unavailable())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            if (WebPage* web = screen->webPage()) {
                web->setNavigationFilter({});
                web->load(address);
                untilComplete([web](const QString& script, std::function<void(QString)> done) { web->runScript(script, done); });
            }
            delete screen;
        },
        settled);
    printFigures(times.front(), std::vector<double>(times.begin() + 1, times.end()), rest);
    WebViews::useHost(nullptr);
    return 0;
}

std::optional<QJsonObject> child(const QStringList& args) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    // The page server answers on this thread: the wait runs the loop.
    while (p.state() != QProcess::NotRunning) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    const QJsonObject out = QJsonDocument::fromJson(p.readAllStandardOutput().trimmed().split('\n').last()).object();
    if (out.isEmpty()) return std::nullopt;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Both sides alike: the engine's sandbox cannot run as root (the engine module does the same).
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A bare engine view wants the shared GL context from the start; the app's path makes it at
    // the first page, as the runner does.
    if (argc > 1 && qstrcmp(argv[1], "bare") == 0) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("bare")) return runBare(args[2], QUrl(args[3]));
    if (args.size() >= 5 && args[1] == QLatin1String("app")) return runApp(args[2], args[3], QUrl(args[4]));

    QHttpServer pages;
    pages.route("/page", [] { return QHttpServerResponse(QByteArray("text/html; charset=utf-8"), kPage); });
    const quint16 port = pages.listen(QHostAddress::LocalHost);
    const QString address = QStringLiteral("http://127.0.0.1:%1/page").arg(port);
    const QString engine = args.size() == 2 ? args[1] : QStringLiteral(QUANDREL_WEB_ENGINE_LIBRARY);
    QTemporaryDir bareData;
    QTemporaryDir appData;
    const auto bare = child({QStringLiteral("bare"), bareData.path(), address});
    const auto ours = child({QStringLiteral("app"), engine, appData.path(), address});
    if (!bare || !ours) {
        std::printf("the engine cannot run here\n");
        return 2;
    }
    const double coldRatio = ours->value("cold").toDouble() / bare->value("cold").toDouble();
    const double warmRatio = ours->value("warm").toDouble() / bare->value("warm").toDouble();
    std::printf("cold: browser %.1f ms, bare view %.1f ms\n", ours->value("cold").toDouble(), bare->value("cold").toDouble());
    std::printf("warm p50: browser %.1f ms, bare view %.1f ms\n", ours->value("warm").toDouble(),
                bare->value("warm").toDouble());
    bench::report(QStringLiteral("cold ratio"), coldRatio, 1.2, "x");
    bench::report(QStringLiteral("warm ratio"), warmRatio, 1.2, "x");
    const auto grown = [](const QJsonObject& o) { return o.value("rss").toDouble() - o.value("before").toDouble(); };
    std::printf("after the last page closed: browser %.0f MiB (%.0f before its first page), %d of %d helper "
                "processes left; bare view %.0f MiB (%.0f before), %d of %d left\n",
                ours->value("rss").toDouble(), ours->value("before").toDouble(), ours->value("helpers").toInt(),
                ours->value("helpersOpen").toInt(), bare->value("rss").toDouble(), bare->value("before").toDouble(),
                bare->value("helpers").toInt(), bare->value("helpersOpen").toInt());
    bench::report(QStringLiteral("memory grown after close, against the bare view's"),
                  grown(*ours) / std::max(1.0, grown(*bare)), 1.2, "x");
    bench::report(QStringLiteral("idle CPU after close"), ours->value("idle").toDouble(), 1.0, "%");
    std::printf("(bare view's idle CPU after close: %.2f %%)\n", bare->value("idle").toDouble());
    std::printf("a window's own 60-frame motion, before its page and once it has gone: browser %.1f %% -> %.1f %%, "
                "bare view %.1f %% -> %.1f %%\n",
                ours->value("pulseBefore").toDouble(), ours->value("pulseAfter").toDouble(),
                bare->value("pulseBefore").toDouble(), bare->value("pulseAfter").toDouble());
    bench::report(QStringLiteral("that motion after its page, against before"),
                  ours->value("pulseAfter").toDouble() / std::max(0.1, ours->value("pulseBefore").toDouble()), 1.2, "x");
    return bench::misses() ? 1 : 0;
}
