/*
 * Sets up the process and a signed-in world for tests of the team screens, and builds the Json
 * those screens would receive. A suite calls the one-time preparation first, then makes a world
 * for a role. Answers are put together from small task and proposal builders that feed the
 * overview builder, which sorts tasks into board columns. The finders then search the whole
 * application's widgets, so they also reach dialogs that are separate windows.
 */
#pragma once
// The team screens' tests: a signed-in world with a team role, overview answers built from a few
// tasks, proposals, events and people, and finders for controls shown over the window.
#include <QApplication>
#include <QtTest>

#include "notice_host.h"
#include "platform/app_lifecycle.h"
#include "services/api_client.h"
#include "state/api_client_holder.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "screens/entry_test_support.h"
#include "services/client_errors_hook.h"
#include "state/auth_controller.h"
#include "test_registry.h"
#include "theme/fonts.h"

namespace quandrel::test {

inline const QString kTeamOverviewPath = QStringLiteral("/team/overview");

inline void prepareTeamOnce() {
    FakeServer::trustTestRoot();
    // Client errors raised during tests go to an empty reporter and are dropped here.
    clientErrors::setReporterForTests([](std::exception_ptr) {});
    useBundledFontsOnly();
    // A fixed time zone keeps shown times the same on each machine.
    qputenv("TZ", "UTC");
}

// A world with a user of that team role signed in, in Russian.
inline std::unique_ptr<EntryWorld> teamWorld(const QString& role = QStringLiteral("owner"), bool twoFactor = true) {
    // Language and lifecycle state belong to the process and not to the world, so they are set
    // again each time in case an earlier test changed them.
    AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    AppLifecycle::instance().report(LifecycleState::resumed);
    auto world = std::make_unique<EntryWorld>();
    AppUser u;
    u.id = QStringLiteral("u1");
    u.email = QStringLiteral("u1@example.test");
    u.teamRole = role;
    u.twoFactorEnabled = twoFactor;
    AuthState s;
    s.token = QStringLiteral("tok-u1");
    s.user = u;
    world->auth().setState(s);
    return world;
}

// The state doubles as the board column key in overviewJson, so it has to match one of the five
// keys there letter for letter.
inline Json taskJson(qint64 number, const char* state, const char* title, Json assignees = Json::array()) {
    return Json{{"number", number}, {"title", title}, {"state", state}, {"kind", "баг"},
                {"assignees", std::move(assignees)}, {"author", Json{{"login", "ann"}, {"name", "Анна"}}}};
}

inline Json proposalJson(qint64 number, const char* title, const char* state = "open") {
    Json p{{"number", number}, {"title", title}, {"state", state}, {"author", Json{{"login", "bob"}, {"name", "Боб"}}},
           {"headSha", "0123456789abcdef"}};
    return p;
}

// The overall state is written out by hand, not worked out from the items; a test that turns one
// item red has to change both.
inline Json allGreenChecks() {
    Json items = Json::array();
    for (const char* c : {"rivud/секреты", "rivud/бэкенд", "rivud/приложение", "rivud/демо"})
        items.push_back(Json{{"context", c}, {"state", "success"}, {"description", "ok"}});
    return Json{{"state", "success"}, {"items", items}};
}

// An overview: the user's role and login, the board's tasks by column key, proposals, people.
inline Json overviewJson(const char* role, const char* login, std::vector<Json> tasks, std::vector<Json> proposals = {},
                         Json counts = Json::object(), std::vector<Json> activity = {}, std::vector<Json> people = {}) {
    Json columns = Json::array();
    // These keys fix the column order, and a column without tasks is still sent with an empty
    // list. A task in "в работе" lands in the second column; one whose state matches no key
    // appears nowhere.
    for (const char* key : {"обсуждение", "в работе", "на ревью", "принято", "отклонено"}) {
        Json list = Json::array();
        // Each task must carry a text "state", since it is read without a check.
        for (const Json& t : tasks)
            if (t["state"].get<std::string>() == key) list.push_back(t);
        columns.push_back(Json{{"key", key}, {"tasks", list}});
    }
    Json ps = Json::array();
    for (Json& p : proposals) ps.push_back(std::move(p));
    Json acts = Json::array();
    for (Json& a : activity) acts.push_back(std::move(a));
    Json folks = Json::array();
    for (Json& p : people) folks.push_back(std::move(p));
    return Json{{"teamName", "Rivud"},
                {"url", ""},
                {"me", Json{{"login", login}, {"role", role}, {"name", "Я"}}},
                {"counts", std::move(counts)},
                {"proposals", std::move(ps)},
                {"board", Json{{"columns", std::move(columns)}}},
                {"activity", std::move(acts)},
                {"people", std::move(folks)}};
}

// A visible widget of that name anywhere (dialogs open over the window).
template <class W = QWidget>
W* teamShown(const QString& name) {
    // Hidden widgets and those of another type are passed over, and the search goes on. With
    // several matches the first one found is returned, so names should be unique among what is
    // visible.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* typed = qobject_cast<W*>(w)) return typed;
    return nullptr;
}

// The button must be visible and enabled, because a click on a disabled one would do nothing and
// the test would fail later, far from the cause. A failed check returns from this function alone,
// so the calling test runs on, already marked as failed.
inline void teamTap(const QString& name) {
    auto* b = teamShown<QAbstractButton>(name);
    QVERIFY2(b, qPrintable(name));
    QVERIFY2(b->isEnabled(), qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

inline int requestCount(const FakeServer& server, const QByteArray& method, const QString& path) {
    return server.count(method, path);
}

}  // namespace quandrel::test
