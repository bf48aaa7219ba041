#pragma once
// Calls its owner back on every live event of one type, for as long as the owner lives; it
// listens again whenever the live-event client is replaced, so a new sign-in or server address
// does not leave a chat deaf.
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>

namespace quandrel {

class WsClientHolder;

class LiveReload final : public QObject {
    Q_OBJECT
public:
    // No holder (no state scope): it never hears anything.
    LiveReload(WsClientHolder* holder, QString type, std::function<void()> heard, QObject* owner);
    ~LiveReload() override;
    [[nodiscard]] bool listening() const { return bool(_subscription); }

private:
    void listen();
    WsClientHolder* _holder;
    std::string _type;
    std::function<void()> _heard;
    QMetaObject::Connection _subscription;
};

}  // namespace quandrel
