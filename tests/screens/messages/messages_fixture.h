#pragma once
// What the messages screen tests share: a signed-in scope on the fake server (whose HTTPS port
// also serves the session's live socket), a navigator the screens are pushed on, a fixed clock
// for the thread's local copies in a zone five hours east of UTC, and the records as the server
// writes them.
#include <QSignalSpy>
#include <QTest>
#include <ctime>

#include "panel_fixture.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "screens/messages/thread_screen.h"
#include "state/auth_controller.h"
#include "state/ws_client_holder.h"

namespace quandrel::test {

inline const QDateTime kMsgNow(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

inline void messagesZone() {
    qputenv("TZ", "Asia/Yekaterinburg");
    tzset();
}

inline std::string msgAt(int minutesAgo) {
    return kMsgNow.addSecs(-60 * qint64(minutesAgo)).toString(Qt::ISODate).toStdString();
}

inline Json conversationJson(const char* id, const char* name, const char* last, int unread, bool online = false,
                             int minutesAgo = 5) {
    return Json{{"otherUserId", id}, {"displayName", name}, {"lastText", last},
                {"lastAt", msgAt(minutesAgo)}, {"unread", unread}, {"online", online}};
}

inline Json postJson(const char* id, const char* user, const char* name, const char* text, bool fromMe = false,
                     bool canDelete = false, int minutesAgo = 5) {
    return Json{{"id", id},         {"userId", user},         {"displayName", name}, {"fromMe", fromMe},
                {"online", false},  {"text", text},           {"createdAt", msgAt(minutesAgo)},
                {"canDelete", canDelete}};
}

inline Json personJson(const char* id, const char* name, bool online = false, bool creator = false) {
    return Json{{"userId", id}, {"displayName", name}, {"online", online}, {"isCreator", creator}};
}

inline Json messageJson(const char* id, bool fromMe, const char* text, int minutesAgo = 5,
                        const Json& skin = nullptr) {
    return Json{{"id", id}, {"fromMe", fromMe}, {"text", text}, {"marketHashName", skin},
                {"createdAt", msgAt(minutesAgo)}};
}

inline Json threadJson(const char* name, std::vector<Json> messages) {
    Json list = Json::array();
    for (Json& m : messages) list.push_back(std::move(m));
    return Json{{"displayName", name}, {"messages", list}};
}

struct MessagesWorld : SignedInPanels {
    Navigator* nav = nullptr;

    void up() {
        signedInStart();
        nav = new Navigator(_host.get());
        nav->resize(_host->size());
        nav->show();
        ThreadScreen::setClockForTests([] { return kMsgNow; });
        server().answerJson("GET", QStringLiteral("/messages/conversations"), Json{{"conversations", Json::array()}});
    }
    void down() {
        Notices::hide();
        ThreadScreen::setClockForTests({});
        nav = nullptr;
        signedInStop();
    }
    FakeServer& server() { return *_rest.server; }
    [[nodiscard]] AppContext context() const { return _f->context(nav); }
    // The page as the first route of the navigator, shown at the host's size.
    template <class W>
    W* pushed(W* page, const QString& name) {
        nav->push(page, name);
        QCoreApplication::processEvents();
        return page;
    }
    [[nodiscard]] QWidget* top() const { return nav->top() ? nav->top()->page.data() : nullptr; }

    // The session's live client, once its socket is open on the server.
    [[nodiscard]] bool liveOpen(int sockets = 1) {
        if (!holder<WsClientHolder>().get()) return false;
        return QTest::qWaitFor([&] { return server().openSockets() == sockets; }, 10000);
    }
    // A new token: the live client is replaced by one for it.
    void renewToken(const QString& token) {
        AuthState s = holder<AuthController>().state();
        s.token = token;
        holder<AuthController>().setState(s);
    }
};

}  // namespace quandrel::test
