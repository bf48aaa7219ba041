// Drives the embedded browser's engine in a process of its own for runner/tst_web_engine_view:
// opens one page in a named profile, follows its addresses and navigation requests, runs a
// script once the page has loaded, and prints what it saw as one JSON object. Exit 3 when the
// engine cannot start here.
//
//   web_engine_probe <engine library> <user-data folder> <profile> <address>
//                    [--script <file>] [--refuse <host>] [--wait-address <text>] [--wait-asked <text>]
//                    [--wait-cookie <text>] [--click <x,y>]
// --wait-asked takes texts joined by "|", each of which some asked address must hold; --click
// clicks the view there once the page has loaded.
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <optional>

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
        } else if (args[i] == QLatin1String("--click")) {
            const QStringList xy = args[i + 1].split(QLatin1Char(','));
            if (xy.size() == 2) clickAt = QPoint(xy[0].toInt(), xy[1].toInt());
        }
    }
    quandrel::LoadedWebEngine engine(args[1]);
    std::unique_ptr<quandrel::WebPage> page;
    if (engine.prepare(args[2])) page = engine.createPage(args[3], nullptr);
    if (!page) {
        print(QJsonObject{{"unavailable", true}});
        return 3;
    }
    QJsonArray addresses;
    QJsonArray asked;
    page->onAddress([&addresses](const QUrl& url) { addresses.append(url.toString()); });
    QJsonArray clicked;
    page->setNavigationFilter([&asked, &clicked, &refuse](const QUrl& url, quandrel::UserClick click) {
        asked.append(url.toString());
        clicked.append(click ? QJsonValue(double(*click)) : QJsonValue());
        return refuse.isEmpty() || url.host() != refuse;
    });
    page->widget()->resize(800, 600);
    page->widget()->show();
    page->load(QUrl(args[4]));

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
                                print(out);
                                page.reset();
                                QCoreApplication::quit();
                            };
                            if (script.isEmpty()) done(QString());
                            else page->runScript(script, done);
                        });
    });
    poll.start(100);
    return QApplication::exec();
}
