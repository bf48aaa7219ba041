#pragma once
// Hands its owner every event of the live-event client current at the time, and listens again
// whenever the holder replaces the client, so a new sign-in or server address does not leave the
// owner deaf. Held as a member, it ends with its owner.
#include <QMetaObject>
#include <QObject>
#include <functional>

#include "utils/json.h"

namespace quandrel {

class WsClientHolder;

class LiveEvents : public QObject {
public:
    explicit LiveEvents(QObject* parent = nullptr) : QObject(parent) {}

    // The client the holder gives now, then each one it makes after.
    void follow(WsClientHolder& holder, std::function<void(const Json&)> heard);
    // Hears nothing more, whatever client comes next.
    void stop();
    [[nodiscard]] bool listening() const { return bool(_subscription); }

private:
    void listen();

    WsClientHolder* _holder = nullptr;
    std::function<void(const Json&)> _heard;
    QMetaObject::Connection _follow;
    QMetaObject::Connection _subscription;
};

}  // namespace quandrel
