/*
 * Looks up and edits request fields, decodes answer bodies and runs jobs on the shared thread
 * pool. Decoding goes through one state that copies of an answer share: json() fills it on the
 * spot, while decodeAside() has a worker parse into a separate place and moves the value in after
 * the await. Both paths end in decodeJsonBody(), which checks nesting before it parses. The shared
 * state has no lock, so filling it is left to the calling thread.
 */
#include "services/http_types.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

namespace quandrel {
namespace {
constexpr int kMaxJsonDepth = 256;

// One pass over the bytes, skipping strings: deeper nesting than any answer needs is refused.
bool depthWithinLimit(const QByteArray& bytes) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            // In "a\"b" the backslash sets escaped, so the quote after it is passed over and does
            // not end the string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // 256 open brackets still pass; the 257th makes depth 257 and ends the scan at once.
            if (++depth > kMaxJsonDepth) return false;
        } else if (c == ']' || c == '}') --depth;
    }
    return true;
}
}  // namespace

std::optional<QByteArray> HttpRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return std::nullopt;
}

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    // The first header that matches keeps its place and the spelling of its name; only its value
    // changes.
    for (auto& [key, v] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    headers.append({name, value});
}

std::optional<QString> HttpRequest::queryValue(const QString& key) const {
    for (const auto& [k, v] : query) {
        if (k == key) return v;
    }
    return std::nullopt;
}

void HttpRequest::setJsonBody(const Json& value) {
    body = dumpJson(value);
    contentType = "application/json";
}

HttpResponse::HttpResponse(int status, QByteArray body, QList<std::pair<QByteArray, QByteArray>> headers)
    : _status(status), _body(std::move(body)), _headers(std::move(headers)) {}

const Json* HttpResponse::json() const {
    if (!_decoded->done) {
        // Set before decoding, so a body that is not JSON is tried once and then answers null from
        // here on.
        _decoded->done = true;
        _decoded->value = decodeJsonBody(_body);
    }
    return _decoded->value ? &*_decoded->value : nullptr;
}

QCoro::Task<> HttpResponse::decodeAside() const {
    std::vector<std::function<void(const Json&)>> none;
    QCoro::Task<bool> decoding = decodeAside(std::move(none));
    (void)co_await std::move(decoding);
}

QCoro::Task<bool> HttpResponse::decodeAside(std::vector<std::function<void(const Json&)>> jobs) const {
    if (_decoded->done || _body.size() < kDecodeAsideBytes) co_return false;
    // The worker writes only `aside` and what the jobs write, which nobody reads before the
    // future has finished.
    auto aside = std::make_shared<std::optional<Json>>();
    QFuture<void> finished = detail::runOnWorker([aside, bytes = _body, jobs = std::move(jobs)] {
        try {
            *aside = decodeJsonBody(bytes);
        } catch (...) {
            aside->reset();  // out of memory on a huge answer: as undecodable
        }
        if (!*aside) return;
        for (const auto& job : jobs) {
            try {
                job(**aside);
            } catch (...) {
                // a job that fails leaves its reading to the calling thread
            }
        }
    });
    // The answer may be gone by the time the worker ends; its decoded part is shared.
    const std::shared_ptr<Decoded> decoded = _decoded;
    // After this wait only locals are used, since `this` may be gone.
    co_await finished;
    // json() may have decoded the body during the wait. Its value stays, because replacing it
    // would leave pointers already handed out dangling.
    if (decoded->done) co_return false;
    decoded->done = true;
    const bool ran = aside->has_value();
    decoded->value = std::move(*aside);
    co_return ran;
}

QFuture<void> detail::runOnWorker(std::function<void()> job) {
    // QPromise can only be moved; the shared pointer keeps the lambda copyable, and the promise
    // alive until the worker is done.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> finished = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, job = std::move(job)] {
        // The job has to keep its exceptions inside, as the callers' lambdas do: one that escaped
        // would skip finish() and leave waiters hanging.
        job();
        promise->finish();
    });
    return finished;
}

const Json* HttpResponse::jsonObject() const {
    const Json* v = json();
    return v && v->is_object() ? v : nullptr;
}

HttpFailure::HttpFailure(FailureKind kind, std::optional<HttpResponse> response, const QString& detail)
    : std::runtime_error(detail.toStdString()), _kind(kind), _response(std::move(response)) {}

std::optional<int> HttpFailure::status() const {
    // Status 0, which a default-built answer has, reads as no status.
    if (_response && _response->status() > 0) return _response->status();
    return std::nullopt;
}

std::optional<Json> decodeJsonBody(const QByteArray& bytes) {
    // The depth check comes first because it needs no recursion, whatever the nesting.
    if (bytes.isEmpty() || !depthWithinLimit(bytes)) return std::nullopt;
    try {
        return parseJson(bytes);
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

}  // namespace quandrel
