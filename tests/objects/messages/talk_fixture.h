#pragma once
// What the conversation panel tests share: a signed-in scope on the fake server (whose HTTPS
// port also serves the session's live socket), a fixed objects' clock in a zone five hours east
// of UTC, and messages and posts as the server writes them.
#include <QSignalSpy>
#include <QTest>
#include <ctime>

#include "objects/framework/object_clock.h"
#include "panel_fixture.h"
#include "platform/notices.h"
#include "state/ws_client_holder.h"

namespace quandrel::test {

inline const QDateTime kTalkNow(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

inline void talkZone() {
    qputenv("TZ", "Asia/Yekaterinburg");
    tzset();
}

inline std::string talkAt(int minutesAgo) {
    return kTalkNow.addSecs(-60 * qint64(minutesAgo)).toString(Qt::ISODate).toStdString();
}

inline Json talkMessage(const QString& id, bool fromMe, const QString& text, int minutesAgo = 5,
                        const Json& skin = nullptr) {
    return Json{{"id", id.toStdString()}, {"fromMe", fromMe}, {"text", text.toStdString()},
                {"marketHashName", skin}, {"createdAt", talkAt(minutesAgo)}};
}

// A conversation of `count` messages "m0" … (oldest first), alternating sides.
inline Json talkThread(int count, const char* name = "Аня") {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(talkMessage(QStringLiteral("m%1").arg(i), i % 2 == 1, QStringLiteral("текст %1").arg(i), count - i));
    return Json{{"displayName", name}, {"messages", list}};
}

struct TalkPanels : SignedInPanels {
    void up() {
        signedInStart();
        setObjectClock([] { return kTalkNow; });
        server().answerJson("GET", QStringLiteral("/messages/conversations"), Json{{"conversations", Json::array()}});
    }
    void down() {
        Notices::hide();
        setObjectClock({});
        signedInStop();
    }
    FakeServer& server() { return *_rest.server; }
    QWidget* host() { return _host.get(); }

    // The session's live client, once its socket is open on the server.
    [[nodiscard]] bool liveOpen(int sockets = 1) {
        if (!holder<WsClientHolder>().get()) return false;
        return QTest::qWaitFor([&] { return server().openSockets() == sockets; }, 10000);
    }
};

}  // namespace quandrel::test
