#pragma once
// The live-event connection of the signed-in session: one WebSocket through the pinned trust,
// every text frame that is one JSON object handed to the listeners. It never sends anything;
// a dropped or refused connection is tried again after 3 s, doubled per attempt up to 30 s.
// Without the pinned root a secure one is never opened (the root is read once a run).
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <optional>

#include "services/http_types.h"
#include "utils/json.h"

class QWebSocket;

namespace quandrel {

class WsClient final : public QObject {
    Q_OBJECT
public:
    // address: the server address with its first "http" made "ws".
    WsClient(QString address, QString token, QObject* parent = nullptr);
    ~WsClient() override;

    [[nodiscard]] static QString liveAddressOf(const QString& serverUrl);
    [[nodiscard]] static std::chrono::milliseconds reconnectDelay(int attempt);
    // The event a text frame carries: the frame's JSON object, nothing for any other frame.
    [[nodiscard]] static std::optional<Json> readFrame(const QString& text);
    // The largest frame and message taken: the cap of a server answer.
    static constexpr qint64 kMaxEventBytes = 32LL * 1024 * 1024;

    // Clears the disposed mark and opens the connection.
    void connect();
    // Drops the connection and opens a new one at once, the delays started over.
    void reconnectNow();
    // Ends the client for good; listeners see ended().
    void dispose();

    [[nodiscard]] const QString& address() const { return _address; }
    [[nodiscard]] int attempt() const { return _attempt; }
    [[nodiscard]] bool isDisposed() const { return _disposed; }
    [[nodiscard]] bool isWaiting() const { return _reconnectTimer.isActive(); }
    [[nodiscard]] int pendingDelayMs() const { return _reconnectTimer.isActive() ? _reconnectTimer.interval() : -1; }
    // Why the last open did not connect at all: the failure an https request meets with no
    // pinned root (FailureKind::NoPinnedRoot), none otherwise.
    [[nodiscard]] const std::optional<HttpFailure>& refusal() const { return _refusal; }

    // Scales the reconnect delays (1.0 in the app). The connect time-out keeps its real 12 s, so a
    // slow handshake (a sanitizer build, a loaded machine) is not taken for a failed open.
    static void setTimeScaleForTests(double scale);

Q_SIGNALS:
    // One JSON object per text frame; delivered after the frame handler has returned.
    void event(const quandrel::Json& object);
    void ended();

private:
    [[nodiscard]] QUrl connectionUrl() const;
    void open();
    void dropSocket();
    void scheduleReconnect();
    void onFrame(const QString& text);

    QString _address;
    QString _token;
    QPointer<QWebSocket> _socket;
    QTimer _reconnectTimer;
    QTimer _connectTimer;
    std::optional<HttpFailure> _refusal;
    int _attempt = 0;
    bool _disposed = false;
};

}  // namespace quandrel

