#pragma once
// The HTTP client under ApiClient: a base address, default headers, time-outs, a replaceable
// transport and an ordered list of interceptors that see every answer and every failure.
#include <QCoro/QCoroTask>
#include <QString>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "services/http_transport.h"
#include "services/http_types.h"

namespace quandrel {

class Interceptor {
public:
    virtual ~Interceptor() = default;
    // Sees every 2xx answer; never changes it.
    virtual void onAnswer(const HttpRequest& request, const HttpResponse& response) {
        (void)request;
        (void)response;
    }
    // Whether onAnswer reads the answer's JSON for this request: a large one is then decoded
    // on a worker thread before the steps see it.
    [[nodiscard]] virtual bool readsAnswer(const HttpRequest& request) const {
        (void)request;
        return false;
    }
    // For an answer decoded on a worker thread: the part of onAnswer's reading that needs only
    // the decoded JSON, run on that worker right after the decoding, so a large answer is not
    // read again here in one go. What it gives goes to onDigested instead of onAnswer; when it
    // gives nothing (or throws), onAnswer runs as for a small answer. It must touch nothing but
    // the JSON it is handed.
    using Digest = std::function<std::any(const Json&)>;
    [[nodiscard]] virtual Digest digestAside(const HttpRequest& request) const {
        (void)request;
        return {};
    }
    virtual void onDigested(const HttpRequest& request, const HttpResponse& response, std::any digest) {
        (void)digest;
        onAnswer(request, response);
    }
    // Sees every failure; an answer given back replaces the failure, none passes it on.
    // Only steps that may replace a failure need a coroutine.
    [[nodiscard]] virtual bool replacesFailures() const { return false; }
    virtual void onFailure(const HttpRequest& request, const HttpFailure& failure) {
        (void)request;
        (void)failure;
    }
    virtual QCoro::Task<std::optional<HttpResponse>> resolveFailure(HttpRequest request, HttpFailure failure);
    [[nodiscard]] virtual const char* name() const = 0;
};

struct HttpClientOptions {
    QString baseUrl;
    std::chrono::milliseconds connectTimeout{12'000};
    std::chrono::milliseconds receiveTimeout{40'000};
    QList<std::pair<QByteArray, QByteArray>> headers;
};

class HttpClient final : public std::enable_shared_from_this<HttpClient> {
public:
    static std::shared_ptr<HttpClient> create(HttpClientOptions options, std::shared_ptr<HttpTransport> transport);

    // Sends one request through the interceptors; a status outside 2xx is a BadResponse
    // failure carrying the answer. Throws HttpFailure.
    QCoro::Task<HttpResponse> fetch(HttpRequest request);
    // Streams one GET's answer, whatever its status, into the sink (see HttpTransport::stream).
    // Streamed answers pass no interceptor: only clients that have none stream. Throws HttpFailure.
    QCoro::Task<StreamedAnswer> stream(HttpRequest request, AnswerSink sink);

    void addInterceptor(std::unique_ptr<Interceptor> interceptor);
    [[nodiscard]] QStringList interceptorNames() const;

    // New requests fail at once as a lost connection; requests under way finish.
    void close();
    [[nodiscard]] bool isClosed() const { return _closed; }
    [[nodiscard]] const HttpClientOptions& options() const { return _options; }
    [[nodiscard]] QUrl urlFor(const HttpRequest& request) const;

private:
    HttpClient(HttpClientOptions options, std::shared_ptr<HttpTransport> transport);
    QCoro::Task<HttpResponse> failed(HttpRequest request, HttpFailure failure);

    HttpClientOptions _options;
    QString _base;
    std::shared_ptr<HttpTransport> _transport;
    std::vector<std::unique_ptr<Interceptor>> _interceptors;
    bool _anyResolver = false;
    bool _closed = false;
};

}  // namespace quandrel
