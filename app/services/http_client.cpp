/*
 * Carries a request to the transport and shows the outcome to the interceptors in the order they
 * were added. fetch adds default headers, awaits the transport and takes one of two roads: a 2xx
 * answer goes past onAnswer or onDigested, a failure goes through failed, which throws it unless a
 * step supplies an answer. stream takes neither road. close sets a flag that both read once, at
 * their start.
 */
#include "services/http_client.h"

#include <algorithm>
#include <any>
#include <functional>

#include <QUrl>

namespace quandrel {

// A step that says it replaces failures but keeps this default still has onFailure called, and the
// failure passes on.
QCoro::Task<std::optional<HttpResponse>> Interceptor::resolveFailure(HttpRequest request, HttpFailure failure) {
    onFailure(request, failure);
    co_return std::nullopt;
}

// The requests call shared_from_this, which needs a shared_ptr owner; the constructor is private,
// so make_shared cannot reach it.
std::shared_ptr<HttpClient> HttpClient::create(HttpClientOptions options, std::shared_ptr<HttpTransport> transport) {
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(options), std::move(transport)));
}

HttpClient::HttpClient(HttpClientOptions options, std::shared_ptr<HttpTransport> transport)
    : _options(std::move(options)), _transport(std::move(transport)) {
    _base = _options.baseUrl;
    while (_base.endsWith(QLatin1Char('/'))) _base.chop(1);
}

void HttpClient::addInterceptor(std::unique_ptr<Interceptor> interceptor) {
    _anyResolver = _anyResolver || interceptor->replacesFailures();
    _interceptors.push_back(std::move(interceptor));
}

QStringList HttpClient::interceptorNames() const {
    QStringList names;
    for (const auto& i : _interceptors) names << QString::fromLatin1(i->name());
    return names;
}

void HttpClient::close() {
    if (_closed) return;
    // Set before the transport is closed, so a second call returns early even if that threw.
    _closed = true;
    try {
        if (_transport) _transport->close();
    } catch (...) {
        // closing never fails the caller
    }
}

QUrl HttpClient::urlFor(const HttpRequest& request) const {
    QUrl url(_base + request.path, QUrl::TolerantMode);
    if (!request.query.isEmpty()) {
        QByteArray q;
        // Keys and values are encoded before joining, so a & inside one cannot split it: key q
        // with value a&b gives q=a%26b. A non-empty list replaces a query already in path.
        for (const auto& [key, value] : request.query) {
            if (!q.isEmpty()) q += '&';
            q += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
        }
        url.setQuery(QString::fromLatin1(q), QUrl::StrictMode);
    }
    return url;
}

QCoro::Task<HttpResponse> HttpClient::fetch(HttpRequest request) {
    // The coroutine frame holds this owner, so the client outlives the awaits below even when the
    // caller drops its last pointer.
    auto self = shared_from_this();
    for (const auto& [name, value] : _options.headers) {
        if (!request.header(name)) request.headers.prepend({name, value});
    }
    if (_closed) {
        co_return co_await failed(std::move(request),
                                  HttpFailure(FailureKind::ConnectionError, std::nullopt, QStringLiteral("client closed")));
    }
    TransportTimeouts timeouts{_options.connectTimeout, request.receiveTimeout.value_or(_options.receiveTimeout),
                               request.sendTimeout};
    // Kept for after the try because C++ allows no co_await inside a catch handler, and failed
    // must be awaited.
    std::optional<HttpFailure> failure;
    std::optional<HttpResponse> answer;
    try {
        HttpResponse r = co_await _transport->send(urlFor(request), request, timeouts);
        if (r.status() >= 200 && r.status() < 300) answer = std::move(r);
        else failure.emplace(FailureKind::BadResponse, std::move(r), QStringLiteral("status outside 2xx"));
    } catch (const HttpFailure& f) {
        failure = f;
    }
    if (answer) {
        // A step that reads the answer would parse a large one here, on this thread.
        const bool stepReads = std::any_of(_interceptors.begin(), _interceptors.end(),
                                           [&](const auto& step) { return step->readsAnswer(request); });
        // What a step reads of a large answer is read on the worker that decodes it.
        auto digests = std::make_shared<std::vector<std::any>>(_interceptors.size());
        bool digested = false;
        if (stepReads) {
            std::vector<std::function<void(const Json&)>> jobs;
            for (std::size_t i = 0; i < _interceptors.size(); ++i) {
                Interceptor::Digest digest = _interceptors[i]->digestAside(request);
                if (!digest) continue;
                // Each job writes its own slot, and the shared pointer keeps the slots alive as
                // long as a job exists.
                jobs.emplace_back([digests, i, digest = std::move(digest)](const Json& value) { (*digests)[i] = digest(value); });
            }
            QCoro::Task<bool> decoding = answer->decodeAside(std::move(jobs));
            digested = co_await std::move(decoding);
        }
        for (std::size_t i = 0; i < _interceptors.size(); ++i) {
            const auto& step = _interceptors[i];
            try {
                // With three steps where only the second made a digest, slot 1 is filled and steps
                // 0 and 2 get onAnswer. The size check covers a step added while the decoding was
                // awaited.
                if (digested && i < digests->size() && (*digests)[i].has_value()) step->onDigested(request, *answer, std::move((*digests)[i]));
                else step->onAnswer(request, *answer);
            } catch (...) {
                // a step never breaks the request it watches
            }
        }
        co_return std::move(*answer);
    }
    co_return co_await failed(std::move(request), std::move(*failure));
}

QCoro::Task<StreamedAnswer> HttpClient::stream(HttpRequest request, AnswerSink sink) {
    auto self = shared_from_this();
    Q_ASSERT(_interceptors.empty());
    for (const auto& [name, value] : _options.headers) {
        if (!request.header(name)) request.headers.prepend({name, value});
    }
    if (_closed) throw HttpFailure(FailureKind::ConnectionError, std::nullopt, QStringLiteral("client closed"));
    const TransportTimeouts timeouts{_options.connectTimeout, request.receiveTimeout.value_or(_options.receiveTimeout),
                                     std::nullopt};
    // Built before the call because request is moved in the argument list, whose evaluation order
    // is unspecified.
    const QUrl url = urlFor(request);
    co_return co_await _transport->stream(url, std::move(request), timeouts, std::move(sink));
}

QCoro::Task<HttpResponse> HttpClient::failed(HttpRequest request, HttpFailure failure) {
    auto self = shared_from_this();
    // The steps and the failure's reader take its server code from the body.
    if (failure.response()) co_await failure.response()->decodeAside();
    // The first replacement ends the loop, so later steps do not hear of that failure.
    for (const auto& step : _interceptors) {
        if (step->replacesFailures()) {
            auto replaced = co_await step->resolveFailure(request, failure);
            if (replaced) co_return std::move(*replaced);
        } else {
            try {
                step->onFailure(request, failure);
            } catch (...) {
            }
        }
    }
    throw failure;
}

}  // namespace quandrel
