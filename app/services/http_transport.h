#pragma once
// The replaceable road that carries one request to a server and brings back its answer.
// The Qt network transport (pinned trust) is the real one; the demo transport answers from
// a file; tests use the network transport against the loopback server.
#include <QCoro/QCoroTask>
#include <QSslConfiguration>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "services/http_types.h"

class QNetworkAccessManager;

namespace quandrel {

struct TransportTimeouts {
    std::chrono::milliseconds connect{12'000};
    std::chrono::milliseconds receive{40'000};
    std::optional<std::chrono::milliseconds> send;
};

// Takes a streamed answer as it comes: its head once, then its body piece by piece. Either
// returns false to stop the answer there (the rest is not read).
struct AnswerSink {
    std::function<bool(int status, const QList<std::pair<QByteArray, QByteArray>>& headers)> head;
    std::function<bool(const QByteArray& piece)> piece;
};

// How a streamed answer ended: its status, and whether the sink stopped it.
struct StreamedAnswer {
    int status = 0;
    bool stopped = false;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Gives the answer whatever its status; throws HttpFailure (without an answer) when none came.
    virtual QCoro::Task<HttpResponse> send(QUrl url, HttpRequest request, TransportTimeouts timeouts) = 0;
    // Hands the answer to the sink as it arrives, with no cap on its size (the sink keeps its own);
    // the receive time-out runs until the head and again between pieces. Throws HttpFailure when
    // no answer came or its connection broke before its end. This default reads the whole answer
    // with send() and hands it over in one piece.
    virtual QCoro::Task<StreamedAnswer> stream(QUrl url, HttpRequest request, TransportTimeouts timeouts,
                                               AnswerSink sink);
    // Lets requests under way finish; later ones are refused by the client.
    virtual void close() {}
};

// Over QNetworkAccessManager with one TLS configuration for all its connections. Qt has no
// connect time-out of its own, so the phases are timed here: connecting until the request is
// on the wire, sending (only when a send time-out is given), then receiving, re-armed by every
// piece of the answer. A path that Qt would rewrite on the wire (a dot segment) is refused
// unsent, with a failure that carries no answer. Only GET and HEAD may be sent again by Qt
// after a lost connection; every other request goes once, on a new connection. An answer
// whose connection broke before its end is no answer.
class QtHttpTransport final : public HttpTransport {
public:
    explicit QtHttpTransport(std::optional<QSslConfiguration> ssl);
    ~QtHttpTransport() override;

    QCoro::Task<HttpResponse> send(QUrl url, HttpRequest request, TransportTimeouts timeouts) override;
    // GET only; redirects are not followed here either.
    QCoro::Task<StreamedAnswer> stream(QUrl url, HttpRequest request, TransportTimeouts timeouts,
                                       AnswerSink sink) override;
    void close() override;

    // Answers larger than this (as declared or as they come) are cut off and read as a broken answer.
    static constexpr qint64 kMaxAnswerBytes = 32LL * 1024 * 1024;
    // Tests run the real time-outs scaled down (1.0 in the app). Connecting and sending follow the
    // same scale unless given their own: a test of answers that never come keeps the real ones, so
    // a slow handshake or upload (a sanitizer build, a loaded machine) is not taken for the fault.
    static void setTimeScaleForTests(double scale, std::optional<double> outgoingScale = std::nullopt);
    // The addresses of the requests sent and not yet ended, over every transport of the process:
    // lets a test know that everything the app sent has had its answer handled.
    [[nodiscard]] static std::vector<QUrl> underWay();

private:
    std::optional<QSslConfiguration> _ssl;
    // Reads; every other request has a manager, and so a connection, of its own.
    std::unique_ptr<QNetworkAccessManager> _nam;
};

}  // namespace quandrel
