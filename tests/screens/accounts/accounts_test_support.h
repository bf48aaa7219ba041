#pragma once
// What the account screens' tests share: a world with the loopback server and a navigator, the
// account and issue records as the server writes them, and finding what is shown over the window.
#include <QtTest>
#include <QAbstractButton>
#include <QApplication>
#include <ctime>

#include "platform/launcher.h"
#include "services/client_errors_hook.h"
#include "platform/notices.h"
#include "screens/entry_test_support.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "async_test.h"

namespace quandrel::test::acct {

inline Json accountJson(const char* id, const char* label, bool running = true) {
    Json a = Json::parse(R"({"currency":"RUB","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00Z",
        "autoMode":true,"autoTrackNewItems":false,"autoListUnlistedItems":true,"role":"owner"})");
    a["id"] = id;
    a["label"] = label;
    a["running"] = running;
    return a;
}

inline Json with(Json object, const Json& extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) object[it.key()] = it.value();
    return object;
}

inline Json issueJson(const char* type, const char* severity, const char* accountId, const char* message) {
    Json i{{"type", type}, {"severity", severity}, {"message", message}, {"detectedAt", "2026-03-07T09:05:00Z"}};
    i["accountId"] = accountId ? Json(accountId) : Json(nullptr);
    return i;
}

// The loopback server's test root trusted, and failures that reach the reporter kept quiet.
inline void clientErrorsQuiet() {
    FakeServer::trustTestRoot();
    clientErrors::setReporterForTests([](std::exception_ptr) {});
}

// An empty JSON answer the server holds until the test releases that name.
inline Reply heldReply(const QString& name, const Json& body = Json::object(), int status = 200) {
    Reply r = Reply::json(body, status);
    r.heldAs = name;
    return r;
}

// Lets the held answer go once its request has come.
inline void releaseWhenHeld(FakeServer& server, const QString& name) {
    QTRY_VERIFY(server.heldCount(name) >= 1);
    server.release(name);
}

// A visible widget of that name anywhere (dialogs open over the window).
template <class W = QWidget>
W* visibleWidget(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* typed = qobject_cast<W*>(w)) return typed;
    return nullptr;
}

inline void clickVisible(const QString& name) {
    auto* button = visibleWidget<QAbstractButton>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Local times of the tests read in one zone, whatever the machine's.
inline void useMoscowTime() {
    qputenv("TZ", "Europe/Moscow");
    tzset();
}

// A world whose user is signed in, with the accounts held.
struct AccountsWorld {
    EntryWorld world;

    // Dialogs open over the navigator, which stands shown.
    AccountsWorld() { world.navigator->show(); }

    void signIn(bool isOperator) {
        AppUser u;
        u.id = QStringLiteral("u1");
        u.email = QStringLiteral("u1@example.test");
        u.isOperator = isOperator;
        AuthState s;
        s.token = QStringLiteral("tok-u1");
        s.user = u;
        world.auth().setState(s);
    }
    void hold(const Json& accounts) {
        world.server->answerJson("GET", "/accounts", Json{{"accounts", accounts}});
        auto& holder = world.fixture->scope->get<AccountsHolder>();
        QVERIFY(settle(holder.controller().load()).ok());
    }
    [[nodiscard]] AccountsHolder& accounts() const { return world.fixture->scope->get<AccountsHolder>(); }
    [[nodiscard]] FakeServer& server() const { return *world.server; }
};

}  // namespace quandrel::test::acct
