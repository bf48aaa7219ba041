#pragma once
// The values that travel through the HTTP client: one request, one answer, one failure.
// Requests are plain values so a step can copy one and send it again.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "utils/json.h"

namespace quandrel {

using namespace std::chrono_literals;

struct HttpRequest {
    QByteArray method = "GET";
    // Server-relative, exactly as the operation built it (already percent-encoded segments).
    QString path;
    QList<std::pair<QString, QString>> query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // No value: the request carries no body at all.
    std::optional<QByteArray> body;
    QByteArray contentType;
    // Per-request time-outs; none means the client's default.
    std::optional<std::chrono::milliseconds> receiveTimeout;
    std::optional<std::chrono::milliseconds> sendTimeout;
    // Options that travel with the request and are never sent ("actionConfirm.skip").
    QVariantMap extra;

    [[nodiscard]] std::optional<QByteArray> header(const QByteArray& name) const;
    void setHeader(const QByteArray& name, const QByteArray& value);
    [[nodiscard]] std::optional<QString> queryValue(const QString& key) const;
    void setJsonBody(const Json& value);
};

// One answer of the server, whatever its status. The body is decoded from JSON at most once,
// on first ask, and the decoded value is shared by the copies of the answer.
class HttpResponse {
public:
    HttpResponse() = default;
    HttpResponse(int status, QByteArray body, QList<std::pair<QByteArray, QByteArray>> headers = {});

    [[nodiscard]] int status() const { return _status; }
    [[nodiscard]] const QByteArray& body() const { return _body; }
    [[nodiscard]] const QList<std::pair<QByteArray, QByteArray>>& headers() const { return _headers; }
    // The decoded body, or null when it is empty or not JSON.
    [[nodiscard]] const Json* json() const;
    // The decoded body when it is a JSON object.
    [[nodiscard]] const Json* jsonObject() const;
    // Bodies at least this large are decoded on a worker thread: parsing one takes longer than
    // a frame, and the window must not freeze meanwhile.
    static constexpr qsizetype kDecodeAsideBytes = 256 * 1024;
    // Decodes the body on a worker thread and waits for it, when it is that large and not yet
    // decoded; json() then finds it done. Only the bytes go to the worker, and only the decoded
    // value comes back, taken on the calling thread once the worker has finished.
    [[nodiscard]] QCoro::Task<> decodeAside() const;

private:
    struct Decoded {
        bool done = false;
        std::optional<Json> value;
    };
    int _status = 0;
    QByteArray _body;
    QList<std::pair<QByteArray, QByteArray>> _headers;
    std::shared_ptr<Decoded> _decoded = std::make_shared<Decoded>();
};

// The kinds a failure of the HTTP client comes in.
enum class FailureKind {
    ConnectTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    BadResponse,  // an answer whose status is outside 2xx, or a broken answer
    Cancelled,
    ConnectionError,
    Other,
};

// A failure of the HTTP client, with the answer when one came. Thrown by HttpClient::fetch.
class HttpFailure final : public std::runtime_error {
public:
    HttpFailure(FailureKind kind, std::optional<HttpResponse> response, const QString& detail = {});
    [[nodiscard]] FailureKind kind() const { return _kind; }
    [[nodiscard]] const std::optional<HttpResponse>& response() const { return _response; }
    [[nodiscard]] std::optional<int> status() const;
    [[nodiscard]] bool isTimeout() const;

private:
    FailureKind _kind;
    std::optional<HttpResponse> _response;
};

// Reads bytes as JSON with a cap on nesting depth, so a hostile body cannot exhaust the stack.
[[nodiscard]] std::optional<Json> decodeJsonBody(const QByteArray& bytes);

}  // namespace quandrel
