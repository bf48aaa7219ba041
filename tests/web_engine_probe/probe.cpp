// Drives the embedded browser's engine in a process of its own for runner/tst_web_engine_view:
// opens one page in a named profile, follows its addresses and navigation requests, runs a
// script once the page has loaded, and prints what it saw as one JSON object. Exit 3 when the
// engine cannot start here, 4 when it refuses the profile. Whatever is no web page is refused.
//
//   web_engine_probe <engine library> <user-data folder> <profile> <address>
//                    [--script <file>] [--refuse <host>] [--wait-address <text>] [--wait-asked <text>]
//                    [--wait-cookie <text>] [--click <x,y>] [--keys <keys>]
// --wait-asked takes texts joined by "|", each of which some asked address must hold; --click
// clicks the view there once the page has loaded; --keys presses keys there then ("space",
// "enter", "a", joined by ","), each pressed and let go, as the user's; --closed 1 closes the page at the end and
// tells what of the engine still lives once the engine has settled (pages, profiles and its
// helper processes, open and closed); --host 1 shows the page inside a window of its own and
// tells whether that window was made anew once the page had gone.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

#include "process_family.h"
#include "web_view_plugin.h"

namespace {

void print(const QJsonObject& out) {
    std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    // As the runner: no shared GL context asked for at start; the engine's loader makes it.
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) return 2;
    QString script;
    QString refuse;
    QString waitAddress;
    QString waitAsked;
    QString waitCookie;
    std::optional<QPoint> clickAt;
    QStringList keys;
    bool closed = false;
    bool hosted = false;
    for (int i = 5; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--script")) {
            QFile file(args[i + 1]);
            if (file.open(QIODevice::ReadOnly)) script = QString::fromUtf8(file.readAll());
        } else if (args[i] == QLatin1String("--refuse")) {
            refuse = args[i + 1];
        } else if (args[i] == QLatin1String("--wait-address")) {
            waitAddress = args[i + 1];
        } else if (args[i] == QLatin1String("--wait-asked")) {
            waitAsked = args[i + 1];
        } else if (args[i] == QLatin1String("--wait-cookie")) {
            waitCookie = args[i + 1];
        } else if (args[i] == QLatin1String("--closed")) {
            closed = args[i + 1] == QLatin1String("1");
        } else if (args[i] == QLatin1String("--host")) {
            hosted = args[i + 1] == QLatin1String("1");
        } else if (args[i] == QLatin1String("--keys")) {
            keys = args[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (args[i] == QLatin1String("--click")) {
            const QStringList xy = args[i + 1].split(QLatin1Char(','));
            if (xy.size() == 2) clickAt = QPoint(xy[0].toInt(), xy[1].toInt());
        }
    }
    quandrel::LoadedWebEngine engine(args[1]);
    std::unique_ptr<quandrel::WebPage> page;
    std::unique_ptr<QWidget> host;
    if (hosted) {
        host = std::make_unique<QWidget>();
        host->setGeometry(40, 30, 900, 700);
    }
    if (!engine.prepare(args[2])) {
        print(QJsonObject{{"unavailable", true}});
        return 3;
    }
    page = engine.createPage(args[3], host.get());
    if (!page) {
        // The engine started and gave no page in that profile.
        print(QJsonObject{{"refused", true}});
        return 4;
    }
    QJsonArray addresses;
    QJsonArray asked;
    page->onAddress([&addresses](const QUrl& url) { addresses.append(url.toString()); });
    QJsonArray clicked;
    page->setNavigationFilter([&asked, &clicked, &refuse](const QUrl& url, quandrel::UserClick click) {
        asked.append(url.toString());
        clicked.append(click ? QJsonValue(double(*click)) : QJsonValue());
        // What is no web page would go to the desktop's own programs: never from a check.
        const QString scheme = url.scheme();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
        return refuse.isEmpty() || url.host() != refuse;
    });
    page->widget()->resize(800, 600);
    page->widget()->show();
    if (host) host->show();
    page->load(QUrl(args[4]));

    // The engine's own count of what lives, beside the helpers; polled after the page closes
    // until the engine has let go, or a bound passes.
    QLibrary seam(args[1]);
    const auto live = reinterpret_cast<void (*)(int*, int*)>(seam.resolve("quandrel_web_engine_live"));
    const auto renewed = reinterpret_cast<int (*)()>(seam.resolve("quandrel_web_engine_windows_renewed"));
    QTimer settle;
    // The page's view is the only window: its going must not end the run before the count.
    if (closed) QApplication::setQuitOnLastWindowClosed(false);
    auto closeAndCount = [&](QJsonObject& out) {
        int pages = -1;
        int profiles = -1;
        if (live) live(&pages, &profiles);
        out.insert("pagesOpen", pages);
        out.insert("profilesOpen", profiles);
        out.insert("helpersOpen", quandrel::test::descendantProcesses());
        const QRect hostPlace = host ? host->geometry() : QRect();
        page.reset();
        auto rounds = std::make_shared<int>(0);
        QObject::connect(&settle, &QTimer::timeout, &app, [&, rounds, hostPlace] {
            int p = -1;
            int f = -1;
            if (live) live(&p, &f);
            const int helpers = quandrel::test::descendantProcesses();
            if ((p != 0 || f != 0 || helpers >= out.value("helpersOpen").toInt()) && ++*rounds < 300) return;
            settle.stop();
            out.insert("pagesClosed", p);
            out.insert("profilesClosed", f);
            out.insert("helpersClosed", helpers);
            if (host) {
                out.insert("hostsRenewed", renewed ? renewed() : -1);
                out.insert("hostShown", host->isVisible());
                out.insert("hostKeptPlace", host->geometry() == hostPlace);
            }
            print(out);
            QCoreApplication::quit();
        });
        settle.start(100);
    };

    // Polled until the document is complete (and, when asked, the address reached), then the
    // script runs once and the process ends through the application's own quit, as the app's does.
    QJsonObject out;
    QTimer poll;
    bool finishing = false;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (finishing) return;
        // The blank page before the first load is complete too: the page's own address decides.
        // A cookie the page was given is waited for as the page reads it: by then the engine
        // holds it, and the profile writes it out as the process ends.
        page->runScript(QStringLiteral("location.protocol + '\\n' + document.cookie + '\\n' + document.readyState +"
                                       " '\\n' + (document.body ? document.body.innerText : '')"),
                        [&](const QString& read) {
                            if (finishing || !read.startsWith(QLatin1String("http"))) return;
                            if (!waitCookie.isEmpty() && !read.section(QLatin1Char('\n'), 1, 1).contains(waitCookie))
                                return;
                            const QString state = read.section(QLatin1Char('\n'), 2);
                            if (!state.startsWith(QLatin1String("complete"))) return;
                            const QString last = addresses.isEmpty() ? QString() : addresses.last().toString();
                            if (!waitAddress.isEmpty() && !last.contains(waitAddress)) return;
                            if (clickAt) {
                                // The input widget takes the user's events, as a real click's.
                                QWidget* input = page->widget()->focusProxy() ? page->widget()->focusProxy()
                                                                              : page->widget();
                                const QPointF at(*clickAt);
                                QMouseEvent press(QEvent::MouseButtonPress, at, input->mapToGlobal(at),
                                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                                QMouseEvent release(QEvent::MouseButtonRelease, at, input->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                                QCoreApplication::sendEvent(input, &press);
                                QCoreApplication::sendEvent(input, &release);
                                clickAt.reset();
                                return;
                            }
                            if (!keys.isEmpty()) {
                                QWidget* input = page->widget()->focusProxy() ? page->widget()->focusProxy()
                                                                              : page->widget();
                                page->widget()->activateWindow();
                                input->setFocus();
                                // One key a poll, so the focus each leaves is read before the next.
                                const QString name = keys.takeFirst();
                                const int key = name == QLatin1String("space")   ? Qt::Key_Space
                                                : name == QLatin1String("enter") ? Qt::Key_Return
                                                : name == QLatin1String("tab")   ? Qt::Key_Tab
                                                                                 : Qt::Key_A;
                                const QString text = name == QLatin1String("space")   ? QStringLiteral(" ")
                                                     : name == QLatin1String("enter") ? QStringLiteral("\r")
                                                     : name == QLatin1String("tab")   ? QStringLiteral("\t")
                                                                                      : QStringLiteral("a");
                                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
                                QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
                                QCoreApplication::sendEvent(input, &press);
                                QCoreApplication::sendEvent(input, &release);
                                return;
                            }
                            for (const QString& wanted : waitAsked.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                                const bool wasAsked = std::any_of(asked.begin(), asked.end(), [&](const QJsonValue& v) {
                                    return v.toString().contains(wanted);
                                });
                                if (!wasAsked) return;
                            }
                            finishing = true;
                            out.insert("body", state.section(QLatin1Char('\n'), 1));
                            auto done = [&](const QString& result) {
                                out.insert("script", result);
                                out.insert("addresses", addresses);
                                out.insert("asked", asked);
                                out.insert("clicked", clicked);
                                if (!closed) {
                                    print(out);
                                    page.reset();
                                    QCoreApplication::quit();
                                    return;
                                }
                                closeAndCount(out);
                            };
                            if (script.isEmpty()) done(QString());
                            else page->runScript(script, done);
                        });
    });
    poll.start(100);
    return QApplication::exec();
}
