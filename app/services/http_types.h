#pragma once
// The values that travel through the HTTP client: one request, one answer, one failure.
// Requests are plain values so a step can copy one and send it again.
#include <QByteArray>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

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
    // The same, then each job runs on the worker over the decoded value; true when it was
    // decoded there and the jobs ran (not when it was small, already decoded or not JSON).
    [[nodiscard]] QCoro::Task<bool> decodeAside(std::vector<std::function<void(const Json&)>> jobs) const;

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

// A record read on a worker thread: `finished` ends once the worker is done, and take() then
// gives the record, or throws what the reading threw. Only the record crosses back.
template <class T>
class ReadAside {
public:
    struct Slot {
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
        std::exception_ptr failure;
    };
    ReadAside(QFuture<void> finished, std::shared_ptr<Slot> slot) : _finished(std::move(finished)), _slot(std::move(slot)) {}
    [[nodiscard]] QFuture<void> finished() const { return _finished; }
    T take() {
        if (_slot->failure) std::rethrow_exception(_slot->failure);
        if constexpr (!std::is_void_v<T>) return std::move(*_slot->value);
    }

private:
    QFuture<void> _finished;
    std::shared_ptr<Slot> _slot;
};

namespace detail {
// Hands the job to the shared thread pool; `finished` ends after it has run.
QFuture<void> runOnWorker(std::function<void()> job);
}  // namespace detail

// Decodes the answer and reads its JSON object with `read` on a worker thread (a body that is
// not a JSON object fails as JsonReadError). The answer is let go there too, so its decoded
// tree is freed off this thread; `read` must touch nothing but the object it is handed.
template <class Read>
[[nodiscard]] auto readOnWorker(HttpResponse response, Read read) -> ReadAside<std::invoke_result_t<Read&, const Json&>> {
    using T = std::invoke_result_t<Read&, const Json&>;
    auto slot = std::make_shared<typename ReadAside<T>::Slot>();
    auto answer = std::make_shared<std::optional<HttpResponse>>(std::move(response));
    QFuture<void> finished = detail::runOnWorker([slot, answer, read]() mutable {
        std::optional<HttpResponse> held = std::exchange(*answer, std::nullopt);
        try {
            const Json* object = held->jsonObject();
            if (!object) throw JsonReadError("the answer is not a JSON object");
            if constexpr (std::is_void_v<T>) read(*object);
            else slot->value.emplace(read(*object));
        } catch (...) {
            slot->failure = std::current_exception();
        }
    });
    return ReadAside<T>(std::move(finished), std::move(slot));
}

// The kinds a failure of the HTTP client comes in.
enum class FailureKind {
    ConnectTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    NoPinnedRoot,  // the service's own root could not be read: nothing over TLS is trusted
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

private:
    FailureKind _kind;
    std::optional<HttpResponse> _response;
};

// Reads bytes as JSON with a cap on nesting depth, so a hostile body cannot exhaust the stack.
[[nodiscard]] std::optional<Json> decodeJsonBody(const QByteArray& bytes);

}  // namespace quandrel
