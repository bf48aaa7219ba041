/*
 * Runs an HTTPS and WebSocket server on the loopback address, with certificates made in the
 * process, and answers from routes the tests set. A request is recorded, matched to the newest
 * fitting route or the fallback, and its Reply is then sent at once, late, on release, as raw
 * bytes or not at all. WebSocket clients may come in by the main port or by a second one, and both
 * kinds end in the same socket list. Other methods take the server down, cut its connections or
 * change its certificate while it keeps its ports. ServerThread builds and destroys a server on a
 * thread of its own, where the server's objects must live.
 */
#include "fake_server.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <QDir>
#include <QMutex>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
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

// The test world's certificates, made in the process: a root that signs a server's for the
// loopback address, as a real authority would (EC P-256, SHA-256, a few days' validity).
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// qFatal ends the process, so callers carry on without a failure path and a certificate is never
// half made.
[[noreturn]] void certFailed(const char* what) {
    qFatal("test certificate: %s failed", what);
}

// The context names issuer and subject because values such as "hash" and "keyid:always" are worked
// out from those certificates. X509_add_ext stores a copy, so the extension made here is freed
// here; -1 appends it at the end.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext == nullptr || X509_add_ext(cert, ext, -1) != 1) certFailed(value);
    X509_EXTENSION_free(ext);
}

// A certificate for `key` named `commonName`, signed by the issuer (itself when null).
Cert makeCertificate(EVP_PKEY* key, const char* commonName, int days, X509* issuer, EVP_PKEY* issuerKey,
                     const std::vector<std::pair<int, const char*>>& extensions) {
    Cert cert(X509_new());
    if (!cert || X509_set_version(cert.get(), X509_VERSION_3) != 1) certFailed("version");
    // 63 random bits keep the serial positive and within eight bytes. It is written straight into
    // the certificate's own serial field, so the BIGNUM can be freed afterwards.
    BIGNUM* serial = BN_new();
    if (serial == nullptr || BN_rand(serial, 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
        BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert.get())) == nullptr)
        certFailed("serial");
    BN_free(serial);
    X509_NAME* name = X509_get_subject_name(cert.get());
    if (X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName), -1,
                                   -1, 0) != 1)
        certFailed("name");
    // With no issuer the certificate names itself as issuer, which makes it a root.
    if (X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name) != 1) certFailed("issuer");
    // Valid from now for the given days: 3 days are 3 * 24 * 3600 = 259200 seconds.
    if (X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0) == nullptr ||
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), long(days) * 24 * 3600) == nullptr)
        certFailed("validity");
    // The key must be in place before the extensions, since the subject key identifier is a hash
    // of it.
    if (X509_set_pubkey(cert.get(), key) != 1) certFailed("public key");
    X509* signer = issuer ? issuer : cert.get();
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    // This copies the issuer's key identifier, so the issuer must already carry one;
    // makeCertificate() gives one to each certificate. A root goes without this extension.
    if (issuer) addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    for (const auto& [nid, value] : extensions) addExtension(cert.get(), signer, nid, value);
    // Signing comes last because the signature covers all the fields and extensions set above; a
    // later change would make it invalid. Without an issuer key the certificate's own key signs.
    if (X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) == 0) certFailed("signature");
    return cert;
}

Key makeKey() {
    Key key(EVP_EC_gen("P-256"));
    if (!key) certFailed("key");
    return key;
}

// Runs the given PEM writer, which must return 1 on success, into memory and then saves the bytes
// to the path.
template <class Write>
void writePem(const QString& path, Write&& write) {
    BIO* bio = BIO_new(BIO_s_mem());
    if (bio == nullptr || write(bio) != 1) certFailed("PEM");
    char* data = nullptr;
    // The data pointer looks into the BIO's own buffer, so the BIO may be freed only after the
    // file has been written.
    const long size = BIO_get_mem_data(bio, &data);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data, size) != size) certFailed("file");
    BIO_free(bio);
}

void writeCertificate(const QString& path, X509* cert) {
    writePem(path, [&](BIO* bio) { return PEM_write_bio_X509(bio, cert); });
}

void writeKey(const QString& path, EVP_PKEY* key) {
    // No cipher and no passphrase: the key is stored in plain PEM, which serverConfiguration()
    // reads back without a password.
    writePem(path, [&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); });
}

// A root and the loopback server's certificate it signs, as <name>.crt / .key files.
void makeAuthorityAndServer(const QString& dir, const QString& ca, const char* caName, const QString& server) {
    const Key caKey = makeKey();
    const Cert caCert = makeCertificate(caKey.get(), caName, 3, nullptr, nullptr,
                                        {{NID_basic_constraints, "critical,CA:TRUE"},
                                         {NID_key_usage, "critical,keyCertSign,cRLSign"}});
    const Key serverKey = makeKey();
    // The client connects to an IP address, so the address must stand in the subject alternative
    // name as an IP entry. The 2 days end before the root's 3, so the server's certificate doesn't
    // outlive its signer.
    const Cert serverCert = makeCertificate(serverKey.get(), "127.0.0.1", 2, caCert.get(), caKey.get(),
                                            {{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                             {NID_basic_constraints, "CA:FALSE"},
                                             {NID_key_usage, "critical,digitalSignature,keyEncipherment"},
                                             {NID_ext_key_usage, "serverAuth"}});
    writeCertificate(dir + "/" + ca + ".crt", caCert.get());
    writeKey(dir + "/" + ca + ".key", caKey.get());
    writeCertificate(dir + "/" + server + ".crt", serverCert.get());
    writeKey(dir + "/" + server + ".key", serverKey.get());
}

QSslConfiguration serverConfiguration(const QString& certPath, const QString& keyPath) {
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    certFile.open(QIODevice::ReadOnly);
    keyFile.open(QIODevice::ReadOnly);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
    // The algorithm must match what makeKey() generates; QSslKey gives a null key for PEM data of
    // another kind.
    conf.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
    // The server asks its clients for no certificate. This has no bearing on how a client checks
    // the server.
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    // The test server's own key exchange: the cheap curves, whatever the machine's OpenSSL
    // policy prefers (a slow curve first makes the handshakes a sixth of the suite's time).
    // The client keeps the machine's policy and meets the server on one of these.
    conf.setBackendConfigurationOption(QByteArrayLiteral("Groups"), QStringLiteral("X25519:P-256"));
    return conf;
}

// otherRoot picks a certificate that is well formed but signed by the second root, not by the one
// trustTestRoot() hands to PinnedTls.
QSslConfiguration signerConfiguration(bool otherRoot) {
    const auto& certs = TestCertificates::get();
    return serverConfiguration(otherRoot ? certs.otherServerCertPath : certs.serverCertPath,
                               otherRoot ? certs.otherServerKeyPath : certs.serverKeyPath);
}

// The length is whatever the caller declares, not what follows, so a reply can promise more bytes
// than it sends.
QByteArray okHead(qint64 declaredLength) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(declaredLength) + "\r\n\r\n";
}

// Routes are compared with these exact upper-case names; a method outside the list is recorded as
// "OTHER".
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

// Both statics are set up once per process, on the first call, and the language makes that safe
// across threads. The directory is declared first because the lambda writes into it, and it is
// removed with its files when the process exits normally.
const TestCertificates& TestCertificates::get() {
    static QTemporaryDir dir;
    static const TestCertificates certs = [] {
        TestCertificates c;
        c.dir = dir.path();
        makeAuthorityAndServer(c.dir, "root", "Quandrel Test Root", "server");
        makeAuthorityAndServer(c.dir, "other", "Unrelated Test Root", "otherserver");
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

// Header names match in any case, and the first of several equal headers wins.
std::optional<QByteArray> RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [k, v] : headers) {
        if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
    }
    return std::nullopt;
}

// Keys are case-sensitive and values already decoded. A key present without a value gives an empty
// string, an absent key gives nullopt.
std::optional<QString> RecordedRequest::queryValue(const QString& key) const {
    for (const auto& [k, v] : query) {
        if (k == key) return v;
    }
    return std::nullopt;
}

// An empty body becomes JSON null instead of going to the parser.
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

// Clearing the content type makes respond() leave that header out; Content-Length: 0 is still
// sent.
Reply Reply::empty(int status) {
    Reply r;
    r.status = status;
    r.contentType.clear();
    return r;
}

// Nothing is ever written and the connection stays open, so the client waits until it gives up
// itself.
Reply Reply::hangUp() {
    Reply r;
    r.hang = true;
    return r;
}

// The socket is aborted before a single byte of the answer goes out.
Reply Reply::dropConnection() {
    Reply r;
    r.drop = true;
    return r;
}

// For a 10-byte body and sentBytes 4 the head declares 10, four bytes follow and the connection
// closes, so the client sees a body that ends early.
Reply Reply::cutMidBody(const QByteArray& body, qsizetype sentBytes) {
    Reply r;
    r.wire = okHead(body.size()) + body.left(sentBytes);
    r.closeAfterWire = true;
    return r;
}

// Sends the head and the given start, then leaves the connection open: a client that believes the
// length keeps waiting for the rest.
Reply Reply::declaredLength(qint64 length, const QByteArray& start) {
    Reply r;
    r.wire = okHead(length) + start;
    return r;
}

// Works on a copy, so the reply it is called on can be used again. A delay of zero or less answers
// at once.
Reply Reply::after(int ms) const {
    Reply r = *this;
    r.delayMs = ms;
    return r;
}

// Holding takes precedence over after(): a held reply waits for release() with its name, and its
// delay is not used.
Reply Reply::held(const QString& name) const {
    Reply r = *this;
    r.heldAs = name;
    return r;
}

// A server of a ServerThread comes and goes on its own thread while the test's thread asks.
static QMutex& livePortsLock() {
    static QMutex lock;
    return lock;
}

// Callers must hold livePortsLock() while they use the reference. One entry stands for one server,
// so a destructor erasing a single entry leaves other entries for the same port alone.
std::multiset<quint16>& FakeServer::livePorts() {
    static std::multiset<quint16> ports;
    return ports;
}

// A port counts as live from the server's construction to its destruction, also while
// setDown(true) has stopped it listening.
bool FakeServer::isLive(const QUrl& address) {
    const QMutexLocker locked(&livePortsLock());
    return address.host() == QLatin1String("127.0.0.1") && livePorts().count(quint16(address.port())) > 0;
}

void FakeServer::trustTestRoot() {
    PinnedTls::resetForTests(TestCertificates::get().rootCertPath);
    (void)PinnedTls::contextNow();
}

FakeServer::FakeServer(Signer signer, QObject* parent) : QAbstractHttpServer(parent) {
    const QSslConfiguration conf = signerConfiguration(signer == Signer::otherRoot);
    // TLS must be set up before listen(), which creates its listener from this configuration. Port
    // 0 lets the system pick a free port; the result is kept so that setDown(false) can return to
    // it.
    sslSetup(conf);
    _port = listen(QHostAddress::LocalHost, 0);
    if (_port == 0) qFatal("fake server could not listen");
    for (QTcpServer* s : servers()) {
        // Counts handshakes begun, so one that later fails counts too, while further requests over
        // a kept connection add nothing.
        if (auto* ssl = qobject_cast<QSslServer*>(s))
            connect(ssl, &QSslServer::startedEncryptionHandshake, this, [this] { ++_tlsConnections; });
    }
    {
        const QMutexLocker locked(&livePortsLock());
        livePorts().insert(_port);
    }

    // A second listener for WebSockets alone, on its own free port, which wsBaseUrl() names.
    _ws = std::make_unique<QWebSocketServer>(QStringLiteral("fake"), QWebSocketServer::SecureMode);
    _ws->setSslConfiguration(conf);
    if (!_ws->listen(QHostAddress::LocalHost, 0)) qFatal("fake WebSocket server could not listen");
    _wsPort = _ws->serverPort();
    connect(_ws.get(), &QWebSocketServer::newConnection, this, &FakeServer::takeWsConnection);
    // A session's live client opens its socket on the server's own address, as in the app.
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &FakeServer::takeWsConnection);
}

// The port leaves the live list first, so isLive() turns false before anything is torn down.
// Delayed and held replies are then discarded unsent.
FakeServer::~FakeServer() {
    {
        const QMutexLocker locked(&livePortsLock());
        if (const auto it = livePorts().find(_port); it != livePorts().end()) livePorts().erase(it);
    }
    for (auto& s : _sockets) {
        if (s) s->abort();
    }
    _waiting.clear();
    _held.clear();
}

QString FakeServer::baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(_port); }

QString FakeServer::wsBaseUrl() const { return QStringLiteral("wss://127.0.0.1:%1").arg(_wsPort); }

void FakeServer::on(const QByteArray& method, const QString& path, Handler handler) {
    // Routes belong to the server's thread. A call from another thread blocks until the route is
    // added there, so capturing by reference holds and the route is in force on return; that
    // thread's event loop must be running. On the server's own thread a blocking call would
    // deadlock, hence the direct path.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [&] { _routes.emplace_back(method, path, std::move(handler)); }, Qt::BlockingQueuedConnection);
        return;
    }
    _routes.emplace_back(method, path, std::move(handler));
}

void FakeServer::setFallback(Handler handler) {
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [&] { _fallback = std::move(handler); }, Qt::BlockingQueuedConnection);
        return;
    }
    _fallback = std::move(handler);
}

void FakeServer::answerJson(const QByteArray& method, const QString& path, const Json& body, int status) {
    answer(method, path, Reply::json(body, status));
}

void FakeServer::answer(const QByteArray& method, const QString& path, Reply reply) {
    // Each matching request gets the same reply. Calling again for the same method and path adds a
    // newer route, which then wins.
    on(method, path, [reply](const RecordedRequest&) { return reply; });
}

void FakeServer::answerSequence(const QByteArray& method, const QString& path, std::vector<Reply> replies) {
    // The queue is shared because handleRequest() copies the handler before calling it. Replies
    // 500, 200 give 500, 200, 200 and so on, as the last one is never removed. At least one reply
    // is required, since front() is taken without a check.
    auto queue = std::make_shared<std::deque<Reply>>(replies.begin(), replies.end());
    on(method, path, [queue](const RecordedRequest&) {
        Reply r = queue->front();
        if (queue->size() > 1) queue->pop_front();
        return r;
    });
}

int FakeServer::count(const QByteArray& method, const QString& path) const {
    int n = 0;
    // The path is compared without its query. A request counts from its arrival, even if its
    // answer is late, held or never sent.
    for (const auto& r : _requests) n += (r.method == method && r.path == path) ? 1 : 0;
    return n;
}

bool FakeServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    RecordedRequest rec;
    rec.method = methodName(request.method());
    // The path stays percent-encoded, so a route with a space must be set with %20, while query
    // values are recorded decoded.
    rec.path = request.url().path(QUrl::FullyEncoded);
    for (const auto& [k, v] : request.query().queryItems(QUrl::FullyDecoded)) rec.query.append({k, v});
    for (const auto& [k, v] : request.headers()) rec.headers.append({k, v});
    rec.body = request.body();
    // Recorded before the handler runs, so count() inside a handler already includes the current
    // request.
    _requests.push_back(rec);
    // Entries of sockets that are gone are dropped, and a kept connection that carries several
    // requests is listed once.
    _connections.removeAll(nullptr);
    if (!_connections.contains(socket)) _connections.append(socket);

    Handler handler = _fallback;
    // Searched from the newest route back, so a test can replace an answer halfway by setting it
    // again.
    for (auto it = _routes.rbegin(); it != _routes.rend(); ++it) {
        if (std::get<0>(*it) == rec.method && std::get<1>(*it) == rec.path) {
            handler = std::get<2>(*it);
            break;
        }
    }
    const Reply reply = handler ? handler(rec) : Reply::empty(404);
    // Emitted after the handler has chosen the reply but before any of it is written.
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
    // The responder stays owned by _waiting, and the raw pointer serves to find it again, since
    // other entries may come and go during the delay. If the socket has gone by then, the entry is
    // removed without writing.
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

// Sends the replies held under the name in order of arrival and returns how many were taken off
// the list. One whose client has left still counts: two held and one client gone gives 2, with one
// answer written.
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
    // The length is measured from the body here, so a reply's own headers need not carry it.
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

void FakeServer::takeWsConnection() {
    // Both listeners signal this one slot, so it empties both queues whichever of them called.
    while (_ws->hasPendingConnections() || hasPendingWebSocketConnections()) {
        QWebSocket* socket =
            _ws->hasPendingConnections() ? _ws->nextPendingConnection() : nextPendingWebSocketConnection().release();
        socket->setParent(this);
        // The address is noted before the refusal check, so refused attempts show up too, though
        // they are not kept in _sockets and emit no wsConnected().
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
    // Sockets still in the closing handshake are not counted.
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

// Aborts without a closing handshake, as a lost connection would look to the client;
// closeSockets() is the orderly way.
void FakeServer::dropSockets() {
    for (auto& s : _sockets) {
        if (s) s->abort();
    }
    _sockets.clear();
}

// Stops the separate WebSocket port alone, but drops the open sockets of both ports. Coming back
// uses the same port, so an address handed out earlier still works; a call while already listening
// changes nothing.
void FakeServer::setWsDown(bool down) {
    if (down) {
        _ws->close();
        dropSockets();
        return;
    }
    if (!_ws->isListening() && !_ws->listen(QHostAddress::LocalHost, _wsPort))
        qFatal("fake WebSocket server could not listen again");
}

// Reaches connections that have carried at least one request, since handleRequest() is what lists
// them.
void FakeServer::cutConnections() {
    for (auto& c : _connections) {
        if (c) c->abort();
    }
    _connections.clear();
}

// Closing a listener leaves its accepted connections open, so they are cut separately, and only
// after listening has stopped, so that a client reconnecting at once finds no server. WebSockets
// are left to setWsDown().
void FakeServer::setDown(bool down) {
    for (QTcpServer* s : servers()) {
        if (down) s->close();
        else if (!s->isListening() && !s->listen(QHostAddress::LocalHost, _port))
            qFatal("fake server could not listen again");
    }
    if (down) cutConnections();
}

// A new configuration affects later handshakes only. Connections are therefore cut after it is in
// place, which forces clients to reconnect and meet the new certificate; open WebSockets stay.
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

// The context object lives on the new thread and gives invokeMethod() a target there. It has no
// parent, as moveToThread() requires.
ServerThread::ServerThread() : _context(new QObject) {
    _thread.setObjectName(QStringLiteral("fake-server"));
    _context->moveToThread(&_thread);
    _thread.start();
}

// The context is deleted only after the thread has ended, when nothing can run on it. Servers must
// be handed to dispose() before this, because dispose() needs the thread's event loop.
ServerThread::~ServerThread() {
    _thread.quit();
    _thread.wait();
    delete _context;
}

// The server is built on the thread, so its sockets and timers belong there. The call blocks until
// that is done, which keeps the captured references valid.
std::unique_ptr<FakeServer> ServerThread::make(FakeServer::Signer signer) {
    std::unique_ptr<FakeServer> made;
    QMetaObject::invokeMethod(
        _context, [&] { made = std::make_unique<FakeServer>(signer); }, Qt::BlockingQueuedConnection);
    return made;
}

void ServerThread::dispose(std::unique_ptr<FakeServer> server) {
    if (!server) return;
    // Destruction must happen on the server's own thread too, as its timers and sockets may not be
    // torn down from another one.
    QMetaObject::invokeMethod(_context, [&] { server.reset(); }, Qt::BlockingQueuedConnection);
}

}  // namespace quandrel::test
