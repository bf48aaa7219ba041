#include "services/http_transport.h"

#include <QCoro/QCoroNetworkReply>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>

namespace quandrel {
namespace {

double gHttpTimeScale = 1.0;
double gHttpOutgoingScale = 1.0;

int scaled(std::chrono::milliseconds ms, double scale = gHttpTimeScale) {
    const double v = static_cast<double>(ms.count()) * scale;
    return std::max(1, static_cast<int>(v));
}

enum class Phase { Connecting, Sending, Receiving, Done };

// What the timers decided, kept on the waiting coroutine's frame.
struct Watch {
    Phase phase = Phase::Connecting;
    std::optional<FailureKind> abortedAs;
    bool sslError = false;
    bool oversized = false;
};

FailureKind kindOfNetworkError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return FailureKind::BadCertificate;
    case QNetworkReply::OperationCanceledError:
        return FailureKind::Cancelled;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return FailureKind::ConnectionError;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return FailureKind::BadResponse;
    default:
        return FailureKind::Other;
    }
}

// Errors of the connection itself: an answer that came with one of them stopped before its end.
bool connectionBroke(QNetworkReply::NetworkError error) {
    return error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// A request body Qt can read once only. When a connection drops before the answer, Qt sends
// the request again on a new one if it can rewind the body; the server may have acted on the
// first, so a request that may move money or change a setting must fail instead.
class OnceOnlyBody final : public QIODevice {
public:
    explicit OnceOnlyBody(QByteArray bytes) : _bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    [[nodiscard]] bool isSequential() const override { return true; }
    bool reset() override { return false; }
    [[nodiscard]] qint64 bytesAvailable() const override { return _bytes.size() - _at + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min<qint64>(maxSize, _bytes.size() - _at);
        if (n <= 0) return -1;
        std::memcpy(data, _bytes.constData() + _at, static_cast<size_t>(n));
        _at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray _bytes;
    qint64 _at = 0;
};

// Only these may go twice: reading does not change anything on the server.
bool repeatable(const QByteArray& method) { return method == "GET" || method == "HEAD"; }

QNetworkAccessManager* newManager() {
    auto* manager = new QNetworkAccessManager;
    // Redirects are not followed: the token must never travel to another address.
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    return manager;
}

// The addresses of the requests of every transport from their start to their end, answered or not.
// A transport may live on any thread, so the list has a lock of its own.
std::mutex gHttpUnderWayLock;
std::list<QUrl> gHttpUnderWay;
struct HttpUnderWayMark {
    explicit HttpUnderWayMark(const QUrl& url) {
        const std::lock_guard hold(gHttpUnderWayLock);
        at = gHttpUnderWay.insert(gHttpUnderWay.end(), url);
    }
    ~HttpUnderWayMark() {
        const std::lock_guard hold(gHttpUnderWayLock);
        gHttpUnderWay.erase(at);
    }
    std::list<QUrl>::iterator at;
    HttpUnderWayMark(const HttpUnderWayMark&) = delete;
    HttpUnderWayMark& operator=(const HttpUnderWayMark&) = delete;
};

// A write's own manager goes from the event loop, after its reply.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

}  // namespace

void QtHttpTransport::setTimeScaleForTests(double scale, std::optional<double> outgoingScale) {
    gHttpTimeScale = scale > 0 ? scale : 1.0;
    gHttpOutgoingScale = outgoingScale && *outgoingScale > 0 ? *outgoingScale : gHttpTimeScale;
}

std::vector<QUrl> QtHttpTransport::underWay() {
    const std::lock_guard hold(gHttpUnderWayLock);
    return {gHttpUnderWay.begin(), gHttpUnderWay.end()};
}

QtHttpTransport::QtHttpTransport(std::optional<QSslConfiguration> ssl)
    : _ssl(std::move(ssl)), _nam(newManager()) {}

QtHttpTransport::~QtHttpTransport() {
    // The last owner may let go from inside a reply's own signal (a coroutine resumed by it ran
    // to its end): the manager, and the replies it parents, go from the event loop instead.
    if (_nam) _nam.release()->deleteLater();
}

void QtHttpTransport::close() {
    // Nothing is forced: replies under way finish, the connections go with the manager.
}

QCoro::Task<HttpResponse> QtHttpTransport::send(QUrl url, HttpRequest request, TransportTimeouts timeouts) {
    const HttpUnderWayMark underWay(url);
    // Qt writes the request line with dot segments removed (and %2E read as a dot), so such a
    // path would reach another address than the one built: it is not sent at all.
    if (url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded) != url.path(QUrl::FullyEncoded))
        throw HttpFailure(FailureKind::BadResponse, std::nullopt, QStringLiteral("path not sendable as built"));
    QNetworkRequest qreq(url);
    if (_ssl) qreq.setSslConfiguration(*_ssl);
    for (const auto& [name, value] : request.headers) qreq.setRawHeader(name, value);
    if (request.body && !request.contentType.isEmpty()) qreq.setRawHeader("Content-Type", request.contentType);

    QPointer<QNetworkReply> reply;
    std::unique_ptr<QNetworkAccessManager, DeleteLater> ownManager;
    if (repeatable(request.method) && !request.body) {
        reply = request.method == "GET" ? _nam->get(qreq) : _nam->sendCustomRequest(qreq, request.method);
    } else if (repeatable(request.method)) {
        reply = _nam->sendCustomRequest(qreq, request.method, *request.body);
    } else {
        // Streamed from a body that cannot be rewound, so Qt cannot send it again on its own, and
        // through a manager of its own, so it goes on a new connection: not on a kept one that
        // the server may have closed meanwhile, which Qt would find out only by sending.
        auto* body = new OnceOnlyBody(request.body.value_or(QByteArray()));
        qreq.setHeader(QNetworkRequest::ContentLengthHeader, body->bytesAvailable());
        qreq.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        ownManager.reset(newManager());
        reply = ownManager->sendCustomRequest(qreq, request.method, body);
        body->setParent(reply);
    }

    Watch watch;
    QTimer timer;
    timer.setSingleShot(true);

    const auto arm = [&](Phase phase) {
        watch.phase = phase;
        switch (phase) {
        case Phase::Connecting: timer.start(scaled(timeouts.connect, gHttpOutgoingScale)); break;
        case Phase::Sending: timer.start(scaled(*timeouts.send, gHttpOutgoingScale)); break;
        case Phase::Receiving: timer.start(scaled(timeouts.receive)); break;
        case Phase::Done: timer.stop(); break;
        }
    };
    // The connection is up once the request (or the first of its body) is on the wire.
    const auto connected = [&] {
        if (watch.phase == Phase::Connecting) arm(timeouts.send && request.body ? Phase::Sending : Phase::Receiving);
    };
    const auto sent = [&] {
        if (watch.phase == Phase::Connecting || watch.phase == Phase::Sending) arm(Phase::Receiving);
    };
    const auto progress = [&] {
        if (watch.phase == Phase::Connecting || watch.phase == Phase::Sending) arm(Phase::Receiving);
        else if (watch.phase == Phase::Receiving) arm(Phase::Receiving);
    };

    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        switch (watch.phase) {
        case Phase::Connecting: watch.abortedAs = FailureKind::ConnectTimeout; break;
        case Phase::Sending: watch.abortedAs = FailureKind::SendTimeout; break;
        default: watch.abortedAs = FailureKind::ReceiveTimeout; break;
        }
        if (reply) reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::encrypted, &timer, connected);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &timer, [&](qint64 sentBytes, qint64) {
        if (sentBytes <= 0) return;
        if (watch.phase == Phase::Connecting) connected();
        else if (watch.phase == Phase::Sending) arm(Phase::Sending);
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &timer, sent);
    // A declared length over the cap is refused at once; the body need not come first.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &timer, [&] {
        bool known = false;
        const qint64 declared = reply ? reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known) : 0;
        if (known && declared > kMaxAnswerBytes) {
            watch.oversized = true;
            reply->abort();
            return;
        }
        progress();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &timer, [&](qint64 received, qint64 total) {
        if (received > kMaxAnswerBytes || total > kMaxAnswerBytes) {
            watch.oversized = true;
            if (reply) reply->abort();
            return;
        }
        progress();
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, &timer, [&](const QList<QSslError>&) { watch.sslError = true; });

    arm(Phase::Connecting);
    if (!reply->isFinished()) co_await reply.data();
    arm(Phase::Done);
    timer.disconnect();

    if (!reply) throw HttpFailure(FailureKind::Other, std::nullopt, QStringLiteral("reply vanished"));
    reply->deleteLater();

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;

    if (watch.abortedAs) throw HttpFailure(*watch.abortedAs, std::nullopt, QStringLiteral("timed out"));
    // An answer whose connection broke before its end did not arrive: the part read is dropped.
    if (status > 0 && (watch.oversized || !connectionBroke(reply->error()))) {
        QList<std::pair<QByteArray, QByteArray>> headers;
        for (const auto& pair : reply->rawHeaderPairs()) headers.append({pair.first, pair.second});
        // An answer cut off for its size keeps its status but loses its body.
        co_return HttpResponse(status, watch.oversized ? QByteArray() : reply->readAll(), std::move(headers));
    }
    if (watch.oversized) throw HttpFailure(FailureKind::BadResponse, std::nullopt, QStringLiteral("answer too large"));
    if (watch.sslError) throw HttpFailure(FailureKind::BadCertificate, std::nullopt, reply->errorString());
    throw HttpFailure(kindOfNetworkError(reply->error()), std::nullopt, reply->errorString());
}

}  // namespace quandrel

namespace quandrel {

QCoro::Task<StreamedAnswer> HttpTransport::stream(QUrl url, HttpRequest request, TransportTimeouts timeouts,
                                                  AnswerSink sink) {
    const HttpResponse whole = co_await send(std::move(url), std::move(request), timeouts);
    StreamedAnswer out{whole.status(), false};
    if (!sink.head(whole.status(), whole.headers())) out.stopped = true;
    else if (!whole.body().isEmpty() && !sink.piece(whole.body())) out.stopped = true;
    co_return out;
}

QCoro::Task<StreamedAnswer> QtHttpTransport::stream(QUrl url, HttpRequest request, TransportTimeouts timeouts,
                                                    AnswerSink sink) {
    const HttpUnderWayMark underWay(url);
    if (request.method != "GET" || request.body)
        throw HttpFailure(FailureKind::Other, std::nullopt, QStringLiteral("only a GET is streamed"));
    if (url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded) != url.path(QUrl::FullyEncoded))
        throw HttpFailure(FailureKind::BadResponse, std::nullopt, QStringLiteral("path not sendable as built"));
    QNetworkRequest qreq(url);
    if (_ssl) qreq.setSslConfiguration(*_ssl);
    for (const auto& [name, value] : request.headers) qreq.setRawHeader(name, value);
    QPointer<QNetworkReply> reply = _nam->get(qreq);

    Watch watch;
    QTimer timer;
    timer.setSingleShot(true);
    bool headGiven = false;
    bool stopped = false;

    const auto arm = [&](Phase phase) {
        watch.phase = phase;
        if (phase == Phase::Connecting) timer.start(scaled(timeouts.connect));
        else if (phase == Phase::Receiving) timer.start(scaled(timeouts.receive));
        else timer.stop();
    };
    // The sink said no: nothing more is handed over, and the reply ends from the event loop, so
    // the coroutine never resumes inside the sink's own call.
    const auto stop = [&] {
        stopped = true;
        timer.stop();
        if (reply) QMetaObject::invokeMethod(reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
    };
    const auto giveHead = [&] {
        if (headGiven || stopped || !reply) return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) return;
        headGiven = true;
        QList<std::pair<QByteArray, QByteArray>> headers;
        for (const auto& pair : reply->rawHeaderPairs()) headers.append({pair.first, pair.second});
        if (!sink.head(status.toInt(), headers)) stop();
    };
    const auto drain = [&] {
        giveHead();
        if (!headGiven || stopped || !reply) return;
        const QByteArray piece = reply->readAll();
        if (!piece.isEmpty() && !sink.piece(piece)) stop();
    };

    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        watch.abortedAs = watch.phase == Phase::Connecting ? FailureKind::ConnectTimeout : FailureKind::ReceiveTimeout;
        if (reply) reply->abort();
    });
    const auto receiving = [&] {
        if (!stopped) arm(Phase::Receiving);
    };
    QObject::connect(reply, &QNetworkReply::encrypted, &timer, receiving);
    QObject::connect(reply, &QNetworkReply::requestSent, &timer, receiving);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &timer, [&] {
        receiving();
        giveHead();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &timer, [&] {
        receiving();
        drain();
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, &timer, [&](const QList<QSslError>&) { watch.sslError = true; });

    arm(Phase::Connecting);
    if (!reply->isFinished()) co_await reply.data();
    arm(Phase::Done);
    timer.disconnect();
    if (!reply) throw HttpFailure(FailureKind::Other, std::nullopt, QStringLiteral("reply vanished"));
    reply->disconnect(&timer);
    reply->deleteLater();

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    if (stopped) co_return StreamedAnswer{status, true};
    if (watch.abortedAs) throw HttpFailure(*watch.abortedAs, std::nullopt, QStringLiteral("timed out"));
    if (status > 0 && !connectionBroke(reply->error())) {
        drain();
        co_return StreamedAnswer{status, stopped};
    }
    if (watch.sslError) throw HttpFailure(FailureKind::BadCertificate, std::nullopt, reply->errorString());
    throw HttpFailure(kindOfNetworkError(reply->error()), std::nullopt, reply->errorString());
}

}  // namespace quandrel
