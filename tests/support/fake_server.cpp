#include "fake_server.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include "services/pinned_tls.h"

namespace quandrel::test {
namespace {

void openssl(const QStringList& args, const QString& dir) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    // Test set-up may block; the app never does.
    if (!p.waitForFinished(60'000) || p.exitCode() != 0) {
        qFatal("openssl %s failed: %s", qPrintable(args.join(' ')), p.readAllStandardError().constData());
    }
}

void makeAuthority(const QString& dir, const QString& name, const QString& subject) {
    openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
             name + ".key", "-out", name + ".crt", "-days", "3", "-subj", subject, "-addext",
             "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
            dir);
}

void makeServer(const QString& dir, const QString& ca, const QString& name) {
    QFile ext(dir + "/" + name + ".ext");
    ext.open(QIODevice::WriteOnly);
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
              "keyUsage=critical,digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    ext.close();
    openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", name + ".key",
             "-out", name + ".csr", "-subj", "/CN=127.0.0.1"},
            dir);
    openssl({"x509", "-req", "-in", name + ".csr", "-CA", ca + ".crt", "-CAkey", ca + ".key", "-CAcreateserial", "-out",
             name + ".crt", "-days", "2", "-extfile", name + ".ext"},
            dir);
}

QSslConfiguration serverConfiguration(const QString& certPath, const QString& keyPath) {
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    certFile.open(QIODevice::ReadOnly);
    keyFile.open(QIODevice::ReadOnly);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
    conf.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    return conf;
}

QSslConfiguration signerConfiguration(bool otherRoot) {
    const auto& certs = TestCertificates::get();
    return serverConfiguration(otherRoot ? certs.otherServerCertPath : certs.serverCertPath,
                               otherRoot ? certs.otherServerKeyPath : certs.serverKeyPath);
}

QByteArray okHead(qint64 declaredLength) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(declaredLength) + "\r\n\r\n";
}

QByteArray methodName(QHttpServerRequest::Method m) {
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    default: return "OTHER";
    }
}

}  // namespace

const TestCertificates& TestCertificates::get() {
    static QTemporaryDir dir;
    static const TestCertificates certs = [] {
        TestCertificates c;
        c.dir = dir.path();
        makeAuthority(c.dir, "root", "/CN=Quandrel Test Root");
        makeServer(c.dir, "root", "server");
        makeAuthority(c.dir, "other", "/CN=Unrelated Test Root");
        makeServer(c.dir, "other", "otherserver");
        c.rootCertPath = c.dir + "/root.crt";
        c.serverCertPath = c.dir + "/server.crt";
        c.serverKeyPath = c.dir + "/server.key";
        c.otherRootCertPath = c.dir + "/other.crt";
        c.otherServerCertPath = c.dir + "/otherserver.crt";
        c.otherServerKeyPath = c.dir + "/otherserver.key";
        return c;
    }();
    return certs;
}

std::optional<QByteArray> RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [k, v] : headers) {
        if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
    }
    return std::nullopt;
}

std::optional<QString> RecordedRequest::queryValue(const QString& key) const {
    for (const auto& [k, v] : query) {
        if (k == key) return v;
    }
    return std::nullopt;
}

Json RecordedRequest::json() const {
    if (body.isEmpty()) return nullptr;
    return parseJson(body);
}

Reply Reply::json(const Json& value, int status) {
    Reply r;
    r.status = status;
    r.body = dumpJson(value);
    return r;
}

Reply Reply::raw(QByteArray body, int status, QByteArray contentType) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

Reply Reply::empty(int status) {
    Reply r;
    r.status = status;
    r.contentType.clear();
    return r;
}

Reply Reply::hangUp() {
    Reply r;
    r.hang = true;
    return r;
}

Reply Reply::dropConnection() {
    Reply r;
    r.drop = true;
    return r;
}

Reply Reply::cutMidBody(const QByteArray& body, qsizetype sentBytes) {
    Reply r;
    r.wire = okHead(body.size()) + body.left(sentBytes);
    r.closeAfterWire = true;
    return r;
}

Reply Reply::declaredLength(qint64 length, const QByteArray& start) {
    Reply r;
    r.wire = okHead(length) + start;
    return r;
}

Reply Reply::after(int ms) const {
    Reply r = *this;
    r.delayMs = ms;
    return r;
}

Reply Reply::held(const QString& name) const {
    Reply r = *this;
    r.heldAs = name;
    return r;
}

void FakeServer::trustTestRoot() {
    PinnedTls::resetForTests(TestCertificates::get().rootCertPath);
    (void)PinnedTls::contextNow();
}

FakeServer::FakeServer(Signer signer, QObject* parent) : QAbstractHttpServer(parent) {
    const QSslConfiguration conf = signerConfiguration(signer == Signer::otherRoot);
    sslSetup(conf);
    _port = listen(QHostAddress::LocalHost, 0);
    if (_port == 0) qFatal("fake server could not listen");

    _ws = std::make_unique<QWebSocketServer>(QStringLiteral("fake"), QWebSocketServer::SecureMode);
    _ws->setSslConfiguration(conf);
    if (!_ws->listen(QHostAddress::LocalHost, 0)) qFatal("fake WebSocket server could not listen");
    _wsPort = _ws->serverPort();
    connect(_ws.get(), &QWebSocketServer::newConnection, this, &FakeServer::takeWsConnection);
    // A session's live client opens its socket on the server's own address, as in the app.
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &FakeServer::takeWsConnection);
}

FakeServer::~FakeServer() {
    for (auto& s : _sockets) {
        if (s) s->abort();
    }
    _waiting.clear();
    _held.clear();
}

QString FakeServer::baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(_port); }

QString FakeServer::wsBaseUrl() const { return QStringLiteral("wss://127.0.0.1:%1").arg(_wsPort); }

void FakeServer::on(const QByteArray& method, const QString& path, Handler handler) {
    _routes.emplace_back(method, path, std::move(handler));
}

void FakeServer::answerJson(const QByteArray& method, const QString& path, const Json& body, int status) {
    answer(method, path, Reply::json(body, status));
}

void FakeServer::answer(const QByteArray& method, const QString& path, Reply reply) {
    on(method, path, [reply](const RecordedRequest&) { return reply; });
}

void FakeServer::answerSequence(const QByteArray& method, const QString& path, std::vector<Reply> replies) {
    auto queue = std::make_shared<std::deque<Reply>>(replies.begin(), replies.end());
    on(method, path, [queue](const RecordedRequest&) {
        Reply r = queue->front();
        if (queue->size() > 1) queue->pop_front();
        return r;
    });
}

int FakeServer::count(const QByteArray& method, const QString& path) const {
    int n = 0;
    for (const auto& r : _requests) n += (r.method == method && r.path == path) ? 1 : 0;
    return n;
}

bool FakeServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    RecordedRequest rec;
    rec.method = methodName(request.method());
    rec.path = request.url().path(QUrl::FullyEncoded);
    for (const auto& [k, v] : request.query().queryItems(QUrl::FullyDecoded)) rec.query.append({k, v});
    for (const auto& [k, v] : request.headers()) rec.headers.append({k, v});
    rec.body = request.body();
    _requests.push_back(rec);
    _connections.removeAll(nullptr);
    if (!_connections.contains(socket)) _connections.append(socket);

    Handler handler = _fallback;
    for (auto it = _routes.rbegin(); it != _routes.rend(); ++it) {
        if (std::get<0>(*it) == rec.method && std::get<1>(*it) == rec.path) {
            handler = std::get<2>(*it);
            break;
        }
    }
    const Reply reply = handler ? handler(rec) : Reply::empty(404);
    Q_EMIT requestArrived();

    if (reply.hang) return true;
    if (reply.drop) {
        socket->abort();
        return true;
    }
    if (!reply.wire.isEmpty()) {
        socket->write(reply.wire);
        // What was written still goes out before the close.
        if (reply.closeAfterWire) socket->disconnectFromHost();
        return true;
    }
    auto responder = std::make_unique<QHttpServerResponder>(makeResponder(request, socket));
    if (!reply.heldAs.isEmpty()) {
        _held.push_back(Held{std::move(responder), reply, QPointer<QTcpSocket>(socket)});
        return true;
    }
    if (reply.delayMs <= 0) {
        respond(*responder, reply);
        return true;
    }
    QHttpServerResponder* raw = responder.get();
    _waiting.push_back(std::move(responder));
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(reply.delayMs, this, [this, raw, reply, guard] {
        for (auto it = _waiting.begin(); it != _waiting.end(); ++it) {
            if (it->get() != raw) continue;
            if (guard) respond(*raw, reply);
            _waiting.erase(it);
            return;
        }
    });
    return true;
}

int FakeServer::release(const QString& name) {
    int sent = 0;
    for (auto it = _held.begin(); it != _held.end();) {
        if (it->reply.heldAs != name) {
            ++it;
            continue;
        }
        if (it->socket) respond(*it->responder, it->reply);
        ++sent;
        it = _held.erase(it);
    }
    return sent;
}

int FakeServer::heldCount(const QString& name) const {
    return int(std::count_if(_held.begin(), _held.end(), [&name](const Held& h) { return h.reply.heldAs == name; }));
}

void FakeServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    auto responder = makeResponder(request, socket);
    respond(responder, Reply::empty(404));
}

void FakeServer::respond(QHttpServerResponder& responder, const Reply& reply) {
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    if (!reply.contentType.isEmpty()) responder.writeHeader("Content-Type", reply.contentType);
    for (const auto& [k, v] : reply.headers) responder.writeHeader(k, v);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

void FakeServer::takeWsConnection() {
    while (_ws->hasPendingConnections() || hasPendingWebSocketConnections()) {
        QWebSocket* socket =
            _ws->hasPendingConnections() ? _ws->nextPendingConnection() : nextPendingWebSocketConnection().release();
        socket->setParent(this);
        _wsUrls.append(socket->requestUrl());
        if (_refuseWs) {
            socket->close();
            continue;
        }
        _sockets.append(socket);
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QWebSocket::textMessageReceived, this, [this] { ++_wsFramesReceived; });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this] { ++_wsFramesReceived; });
        Q_EMIT wsConnected();
    }
}

int FakeServer::openSockets() const {
    int n = 0;
    for (const auto& s : _sockets) n += (s && s->state() == QAbstractSocket::ConnectedState) ? 1 : 0;
    return n;
}

void FakeServer::sendText(const QString& text) {
    for (auto& s : _sockets) {
        if (s) s->sendTextMessage(text);
    }
}

void FakeServer::sendBinary(const QByteArray& bytes) {
    for (auto& s : _sockets) {
        if (s) s->sendBinaryMessage(bytes);
    }
}

void FakeServer::dropSockets() {
    for (auto& s : _sockets) {
        if (s) s->abort();
    }
    _sockets.clear();
}

void FakeServer::setWsDown(bool down) {
    if (down) {
        _ws->close();
        dropSockets();
        return;
    }
    if (!_ws->isListening() && !_ws->listen(QHostAddress::LocalHost, _wsPort))
        qFatal("fake WebSocket server could not listen again");
}

void FakeServer::cutConnections() {
    for (auto& c : _connections) {
        if (c) c->abort();
    }
    _connections.clear();
}

void FakeServer::setDown(bool down) {
    for (QTcpServer* s : servers()) {
        if (down) s->close();
        else if (!s->isListening() && !s->listen(QHostAddress::LocalHost, _port))
            qFatal("fake server could not listen again");
    }
    if (down) cutConnections();
}

void FakeServer::setSigner(Signer signer) {
    const QSslConfiguration conf = signerConfiguration(signer == Signer::otherRoot);
    sslSetup(conf);
    for (QTcpServer* s : servers()) {
        if (auto* ssl = qobject_cast<QSslServer*>(s)) ssl->setSslConfiguration(conf);
    }
    _ws->setSslConfiguration(conf);
    cutConnections();
}

void FakeServer::closeSockets() {
    for (auto& s : _sockets) {
        if (s) s->close();
    }
    _sockets.clear();
}

}  // namespace quandrel::test
