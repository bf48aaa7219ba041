#include "services/ws_client.h"

#include <QWebSocket>
#include <algorithm>

#include "services/http_transport.h"
#include "services/http_types.h"
#include "services/pinned_tls.h"

namespace quandrel {
namespace {
double gWsTimeScale = 1.0;
int wsScaled(std::chrono::milliseconds ms) {
    return std::max(1, static_cast<int>(static_cast<double>(ms.count()) * gWsTimeScale));
}
constexpr std::chrono::milliseconds kConnectTimeout{12'000};
}  // namespace

void WsClient::setTimeScaleForTests(double scale) { gWsTimeScale = scale > 0 ? scale : 1.0; }

WsClient::WsClient(QString address, QString token, QObject* parent)
    : QObject(parent), _address(std::move(address)), _token(std::move(token)) {
    _reconnectTimer.setSingleShot(true);
    _connectTimer.setSingleShot(true);
    QObject::connect(&_reconnectTimer, &QTimer::timeout, this, &WsClient::open);
    QObject::connect(&_connectTimer, &QTimer::timeout, this, [this] {
        if (_socket) _socket->abort();
    });
}

WsClient::~WsClient() {
    _disposed = true;
    dropSocket();
}

QString WsClient::liveAddressOf(const QString& serverUrl) {
    QString address = serverUrl;
    const qsizetype at = address.indexOf(QLatin1String("http"));
    if (at >= 0) address.replace(at, 4, QStringLiteral("ws"));
    return address;
}

std::chrono::milliseconds WsClient::reconnectDelay(int attempt) {
    const int clamped = std::clamp(attempt, 0, 10);
    return std::chrono::milliseconds(std::min<qint64>(3000LL << clamped, 30'000));
}

// The token goes exactly as stored: the server reads it from the query as it is.
QUrl WsClient::connectionUrl() const { return QUrl(_address + QStringLiteral("/ws?token=") + _token); }

void WsClient::connect() {
    _disposed = false;
    open();
}

void WsClient::open() {
    if (_disposed) return;
    dropSocket();
    // Refused here, not by the TLS backend's empty trust list (which not every backend keeps):
    // nothing goes out, and trying again would meet the same missing root.
    _refusal = PinnedTls::refusal(connectionUrl());
    if (_refusal) return;
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    _socket = socket;
    PinnedTls::applyTo(*socket);
    // An event is read whole into memory, so it is held to the cap of an answer (Qt's own limit
    // is 2 GiB); a larger frame or message closes the connection, which is then tried again.
    socket->setMaxAllowedIncomingFrameSize(quint64(kMaxEventBytes));
    socket->setMaxAllowedIncomingMessageSize(quint64(kMaxEventBytes));
    // One reconnect per connection: whichever of the error and the end comes first.
    auto ended = std::make_shared<bool>(false);
    const auto end = [this, socket, ended] {
        if (*ended || socket != _socket) return;
        *ended = true;
        _connectTimer.stop();
        scheduleReconnect();
    };
    QObject::connect(socket, &QWebSocket::connected, this, [this] { _connectTimer.stop(); });
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, &WsClient::onFrame);
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray&) { _attempt = 0; });
    QObject::connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, end);
    QObject::connect(socket, &QWebSocket::disconnected, this, end);
    _connectTimer.start(int(kConnectTimeout.count()));
    socket->open(connectionUrl());
}

// Decoded as answers are, with their cap on nesting: an event's text is made by walking it.
std::optional<Json> WsClient::readFrame(const QString& text) {
    std::optional<Json> value = decodeJsonBody(text.toUtf8());
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

void WsClient::onFrame(const QString& text) {
    _attempt = 0;
    std::optional<Json> value = readFrame(text);
    if (!value) return;  // not an event: dropped, the connection stays
    QMetaObject::invokeMethod(this, [this, object = std::move(*value)] { Q_EMIT event(object); }, Qt::QueuedConnection);
}

void WsClient::scheduleReconnect() {
    if (_disposed) return;
    _reconnectTimer.stop();
    _reconnectTimer.start(wsScaled(reconnectDelay(_attempt)));
    ++_attempt;
}

void WsClient::dropSocket() {
    _connectTimer.stop();
    if (!_socket) return;
    QWebSocket* socket = _socket;
    _socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void WsClient::reconnectNow() {
    if (_disposed) return;
    _reconnectTimer.stop();
    _attempt = 0;
    open();
}

void WsClient::dispose() {
    _disposed = true;
    _reconnectTimer.stop();
    dropSocket();
    Q_EMIT ended();
}

}  // namespace quandrel
