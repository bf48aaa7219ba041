#pragma once
// What object galleries share: a signed-in scope on the fake server in the given look with the
// objects' clock fixed, serving the demo's own answers.
#include <QDateTime>
#include <initializer_list>
#include <string>

#include "demo_answers.h"
#include "fake_server.h"
#include "objects/framework/object_clock.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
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
    // Answers each GET path with the demo's answer for it.
    void serveDemo(std::initializer_list<const char*> paths) {
        for (const char* path : paths)
            rest.server->answerJson("GET", QString::fromUtf8(path), demoAnswers().at(std::string("GET ") + path));
    }
};

}  // namespace quandrel::test
