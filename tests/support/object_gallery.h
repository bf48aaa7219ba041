#pragma once
// What object galleries share: a signed-in scope on the fake server in the given look with the
// objects' clock fixed, serving the demo's own answers, and the page an object is shot on.
#include <QDateTime>
#include <initializer_list>
#include <string>

#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "objects/framework/object_clock.h"
#include "platform/overlay_host.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "shell/chat/inline/inline_kit.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "theme/app_theme.h"

namespace quandrel::test {

struct ObjectGalleryScope {
    ScopeFixture scope;
    RestFixture rest;

    ObjectGalleryScope(const QString& look, const QDateTime& now, const QString& user = QStringLiteral("u1")) {
        rest.fresh();
        scope.scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        signInAs(user);
        setObjectClock([now] { return now; });
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());
    }
    ~ObjectGalleryScope() {
        setObjectClock({});
        rest.done();
    }
    FakeServer& server() { return *rest.server; }
    // Answers every GET of the demo that carries no query with the demo's answer.
    void serveEveryDemoGet() {
        for (const auto& [key, answer] : demoAnswers().items()) {
            const QString k = QString::fromStdString(key);
            if (!k.startsWith(QLatin1String("GET /")) || k.contains(QLatin1Char('?'))) continue;
            rest.server->answerJson("GET", k.mid(4), answer);
        }
    }
    // Answers each GET path with the demo's answer for its path and query as sent, else for the
    // path alone (these answers differ by their query, as the demo server tells them); the
    // sales history's pages as the demo server cuts them from its one list.
    void serveDemoByQuery(std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            if (serveDemoHistory(path)) continue;
            rest.server->on("GET", QString::fromLatin1(path), [](const RecordedRequest& r) {
                QString key = QStringLiteral("GET ") + r.path;
                for (int i = 0; i < r.query.size(); ++i)
                    key += (i == 0 ? QLatin1Char('?') : QLatin1Char('&')) + r.query[i].first + QLatin1Char('=') + r.query[i].second;
                const Json& all = demoAnswers();
                const auto it = all.find(key.toStdString());
                return Reply::json(it != all.end() ? *it : all.at(QStringLiteral("GET ").append(r.path).toStdString()));
            });
        }
    }
    // Answers each GET path with the demo's answer for it (the sales history by its pages).
    void serveDemo(std::initializer_list<const char*> paths) {
        for (const char* path : paths)
            if (!serveDemoHistory(path))
                rest.server->answerJson("GET", QString::fromUtf8(path), demoAnswers().at(std::string("GET ") + path));
    }
    // The sales history is paged by the demo server itself; false for any other path.
    bool serveDemoHistory(const char* path) {
        if (QLatin1String(path) != QLatin1String("/accounts/sales/history")) return false;
        std::shared_ptr<DemoServer> demo = DemoServer::fromJson(demoFile());
        rest.server->on("GET", QString::fromLatin1(path), [demo](const RecordedRequest& r) {
            auto [status, body] = demo->answer(QStringLiteral("GET"), r.path, r.query);
            return Reply::json(body, status);
        });
        return true;
    }
};

// The gallery ground with overlays opening over it while it lives, the object under a host.
struct ObjectGalleryPage {
    ObjectGround ground;

    explicit ObjectGalleryPage(int width, int height = 1400) : ground(width, height) { OverlayHost::set(&ground.page); }
    ~ObjectGalleryPage() { OverlayHost::set(nullptr); }
    ObjectGalleryPage(const ObjectGalleryPage&) = delete;
    ObjectGalleryPage& operator=(const ObjectGalleryPage&) = delete;

    // Puts the object on the ground under a host (one that can ask and ignores what is asked,
    // unless not `canAsk`) and shows the page.
    void show(QWidget* object, bool canAsk = true) {
        InlineServices services;
        if (canAsk) services.ask = HostCall<const QString&>::of([](const QString&) {});
        ground.add(new InlineHost(services, object));
        ground.page.show();
    }
    // Saves the ground as gallery/objects-<name>-<look>-<width>.png.
    [[nodiscard]] bool save(const QString& name, const QString& look, int width) {
        return ground.save(QStringLiteral("objects-%1-%2-%3.png").arg(name, look).arg(width));
    }
};

}  // namespace quandrel::test
