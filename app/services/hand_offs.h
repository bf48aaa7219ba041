#pragma once
// Small hand-offs to things outside the app, and hooks whose counterpart this system lacks:
// each gives its fixed answer so that callers keep their place in the start and session roads.
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace quandrel {

// The devices page of the VPN cabinet, signed on with the token when there is one.
[[nodiscard]] QUrl vpnCabinetUri(const std::optional<QString>& token);
// Runs the token request; an empty text or any failure gives none, reported nowhere.
QCoro::Task<std::optional<QString>> fetchVpnToken(std::function<QCoro::Task<QString>()> request);

class ApiClient;
// A companion on the user's phone: never connected in this system.
class PhoneGlance final {
public:
    static QCoro::Task<bool> connect(ApiClient* client);
    static QCoro::Task<> disconnect();
};

// Speech input: none here; the listener recognises nothing.
class SpeechListener {
public:
    virtual ~SpeechListener() = default;
    [[nodiscard]] virtual bool available() const = 0;
};
[[nodiscard]] std::unique_ptr<SpeechListener> createSpeechListener();

}  // namespace quandrel
