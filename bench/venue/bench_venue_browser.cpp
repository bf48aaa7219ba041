// The venue browser's cost against a bare QWebEngineView: a loopback page opened cold (the
// engine's first start in a fresh process, with its first profile and view) and warm (eight more
// pages, each a new view in the same profile), until the document is complete. Each side runs
// in a process of its own, the browser's through the app's own path (the runner's engine module
// under the app's web views, the screen that holds the page). Prints both p50s and their ratio;
// aim ≤ 1.2. Exits 1 on a miss, 2 when the engine cannot run here.
//   bench_venue_browser [bare|app <engine> <address>]
#include <QApplication>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstdio>
#include <functional>
#include <unistd.h>

#include "../objects/bench_frame.h"
#include "platform/web_views.h"
#include "scope_fixture.h"
#include "screens/common/venue_browser_screen.h"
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

void printTimes(double cold, const std::vector<double>& warm) {
    const QJsonObject out{{"cold", cold}, {"warm", bench::p50(warm)}};
    std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
}

int runBare(const QString& folder, const QUrl& address) {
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
        delete view;
    }
    printTimes(times.front(), std::vector<double>(times.begin() + 1, times.end()));
    delete profile;
    return 0;
}

int runApp(const QString& engine, const QString& folder, const QUrl& address) {
    qputenv("LOCALAPPDATA", folder.toUtf8());
    test::ScopeFixture scope;
    LoadedWebEngine host(engine);
    WebViews::useHost(&host);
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
        delete screen;
    }
    printTimes(times.front(), std::vector<double>(times.begin() + 1, times.end()));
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
    const QString engine = QStringLiteral(QUANDREL_WEB_ENGINE_LIBRARY);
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
    return bench::misses() ? 1 : 0;
}
