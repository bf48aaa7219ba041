#pragma once
// A real server on loopback for tests: HTTPS (QAbstractHttpServer) and a secure WebSocket
// server (QWebSocketServer), both on 127.0.0.1 with ports the OS picks, with certificates
// made at test time in the process (OpenSSL). The app's pinned trust is pointed at the test
// root, so the pinned-trust path is the one under test. The HTTPS port takes WebSocket upgrades
// as well, so a session's live client on the server's address is served like the other port's.
//
//   FakeServer server;                       // signed by the test root
//   FakeServer::trustTestRoot();             // the app trusts only that root
//   server.answerJson("GET", "/accounts", {{"accounts", Json::array()}});
//   auto client = ApiClient::create(server.baseUrl(), "ru", "t0k");
//   auto out = settle(client->getAccounts());
//   QTRY_COMPARE(server.requests().size(), 1);
#include <QAbstractHttpServer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "utils/json.h"

class QHttpServerResponder;
class QTcpSocket;

namespace quandrel::test {

// A throw-away CA with a server certificate for 127.0.0.1, and a second, unrelated CA
// with its own server certificate: made once per test process.
struct TestCertificates {
    QString dir;
    QString rootCertPath;
    QString serverCertPath;
    QString serverKeyPath;
    QString otherRootCertPath;
    QString otherServerCertPath;
    QString otherServerKeyPath;

    [[nodiscard]] static const TestCertificates& get();
};

struct RecordedRequest {
    QByteArray method;
    QString path;  // as sent, percent-encoding kept
    QList<std::pair<QString, QString>> query;  // decoded, in order
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    [[nodiscard]] std::optional<QByteArray> header(const QByteArray& name) const;
    [[nodiscard]] std::optional<QString> queryValue(const QString& key) const;
    [[nodiscard]] bool hasBody() const { return !body.isEmpty(); }
    // The body read as JSON (null when it is none).
    [[nodiscard]] Json json() const;
};

struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<std::pair<QByteArray, QByteArray>> headers;
    int delayMs = 0;
    bool hang = false;  // never answer
    bool drop = false;  // close the connection without an answer
    // Bytes written as they are in place of a formed answer (status line, headers and any
    // part of a body); then the connection is closed when closeAfterWire, else left open.
    QByteArray wire;
    bool closeAfterWire = false;
    // Kept by the server until the test lets answers held under this name go (FakeServer::release).
    QString heldAs;

    [[nodiscard]] static Reply json(const Json& value, int status = 200);
    [[nodiscard]] static Reply raw(QByteArray body, int status = 200, QByteArray contentType = "text/plain");
    [[nodiscard]] static Reply empty(int status);
    [[nodiscard]] static Reply hangUp();
    [[nodiscard]] static Reply dropConnection();
    // A 200 answer that declares the whole of body but ends after its first sentBytes.
    [[nodiscard]] static Reply cutMidBody(const QByteArray& body, qsizetype sentBytes);
    // A 200 answer that declares length bytes, sends start and then waits.
    [[nodiscard]] static Reply declaredLength(qint64 length, const QByteArray& start);
    [[nodiscard]] Reply after(int ms) const;
    [[nodiscard]] Reply held(const QString& name) const;
};

class FakeServer final : public QAbstractHttpServer {
    Q_OBJECT
public:
    enum class Signer { testRoot, otherRoot };
    using Handler = std::function<Reply(const RecordedRequest&)>;

    explicit FakeServer(Signer signer = Signer::testRoot, QObject* parent = nullptr);
    ~FakeServer() override;

    // Makes the app trust the test root alone (and nothing else).
    static void trustTestRoot();

    [[nodiscard]] QString baseUrl() const;  // "https://127.0.0.1:<port>"
    // Whether the address is one of a fake server that is still up.
    [[nodiscard]] static bool isLive(const QUrl& address);
    [[nodiscard]] quint16 port() const { return _port; }

    // Routes by method and exact path (percent-encoding kept); the newest route wins. Set from
    // another thread than the server's, a route is handed to the server's thread.
    void on(const QByteArray& method, const QString& path, Handler handler);
    void answerJson(const QByteArray& method, const QString& path, const Json& body, int status = 200);
    void answer(const QByteArray& method, const QString& path, Reply reply);
    // Successive replies; the last one repeats.
    void answerSequence(const QByteArray& method, const QString& path, std::vector<Reply> replies);
    // What an unknown route gets (404 with an empty body unless set).
    void setFallback(Handler handler);

    // On a server of a ServerThread, read these only while no request is under way.
    [[nodiscard]] const std::vector<RecordedRequest>& requests() const { return _requests; }
    [[nodiscard]] int count(const QByteArray& method, const QString& path) const;
    [[nodiscard]] const RecordedRequest& last() const { return _requests.back(); }
    // Sends the answers held under the name, in the order they came; gives how many went.
    int release(const QString& name);
    [[nodiscard]] int heldCount(const QString& name) const;
    void clearRequests() { _requests.clear(); }

    // ---- The WebSocket side ----
    [[nodiscard]] QString wsBaseUrl() const;  // "wss://127.0.0.1:<port>"
    // The request address of every WebSocket connection taken, in order.
    [[nodiscard]] const QList<QUrl>& wsConnections() const { return _wsUrls; }
    [[nodiscard]] int openSockets() const;
    void sendText(const QString& text);
    void sendBinary(const QByteArray& bytes);
    void closeSockets();
    // Taken connections are closed at once.
    void setRefuseWs(bool refuse) { _refuseWs = refuse; }
    // While set, the WebSocket port is closed, so connecting is refused; then it opens again
    // on the same port. Open connections are aborted as a network drop does.
    void setWsDown(bool down);
    void dropSockets();
    // Frames the clients sent to the server.
    [[nodiscard]] int wsFramesReceived() const { return _wsFramesReceived; }

    // Connections that reached the HTTPS port (REST and WebSocket alike), counted as each one's
    // TLS handshake begins: a client that refused to connect leaves it at nought.
    [[nodiscard]] int tlsConnections() const { return _tlsConnections; }

    // ---- Faults of the HTTPS side ----
    // While set, the port is closed (connecting is refused) and open connections are cut;
    // then it listens again on the same port.
    void setDown(bool down);
    // The certificate shown from the next connection on; open connections are cut, so the
    // next request meets it.
    void setSigner(Signer signer);

Q_SIGNALS:
    void requestArrived();
    void wsConnected();

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void respond(QHttpServerResponder& responder, const Reply& reply);
    void takeWsConnection();
    void cutConnections();

    static std::multiset<quint16>& livePorts();

    quint16 _port = 0;
    std::vector<std::tuple<QByteArray, QString, Handler>> _routes;
    Handler _fallback;
    std::vector<RecordedRequest> _requests;
    std::list<std::unique_ptr<QHttpServerResponder>> _waiting;
    struct Held {
        std::unique_ptr<QHttpServerResponder> responder;
        Reply reply;
        QPointer<QTcpSocket> socket;
    };
    std::list<Held> _held;

    std::unique_ptr<QWebSocketServer> _ws;
    QList<QPointer<QWebSocket>> _sockets;
    QList<QUrl> _wsUrls;
    bool _refuseWs = false;
    quint16 _wsPort = 0;
    int _wsFramesReceived = 0;
    int _tlsConnections = 0;
    QList<QPointer<QTcpSocket>> _connections;
};

// A thread of its own for a fake server, so that its TLS and JSON run beside the app's UI thread
// instead of on it: a bench that times the UI thread then measures the app alone. The server is
// made, serves and is deleted there; routes set from the test's thread are handed over to it.
class ServerThread final {
public:
    ServerThread();
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    [[nodiscard]] std::unique_ptr<FakeServer> make(FakeServer::Signer signer = FakeServer::Signer::testRoot);
    // Deletes a server made here, on this thread.
    void dispose(std::unique_ptr<FakeServer> server);

private:
    QThread _thread;
    QObject* _context;
};

// The last request of that method and path, its query aside (null when none came): other
// requests may come after it.
inline const RecordedRequest* lastRequest(const FakeServer& server, const QByteArray& method, const QString& path) {
    const auto& all = server.requests();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->method == method && it->path.section(QLatin1Char('?'), 0, 0) == path) return &*it;
    return nullptr;
}

}  // namespace quandrel::test
