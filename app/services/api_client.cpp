/*
 * Builds the HTTP side of one client, sends requests that return no record, and closes replaced
 * clients after a delay. create constructs the object and then runs setUp, which picks the
 * transport and adds the steps that requests pass through. direct turns failures into ApiException
 * through rethrowMapped, while unmapped lets them through as raised. Retired clients wait in one
 * process-wide list, which is swept on each retirement of an open client or by calling
 * closeRetired; no timer runs here.
 */
#include "services/api_client.h"

#include <QUrl>

#include "platform/state_scope.h"
#include "services/action_confirm.h"
#include "services/demo_transport_slot.h"
#include "services/last_figures.h"
#include "services/pinned_tls.h"
#include "services/server_reach.h"
#include "services/session_watch.h"

namespace quandrel {
namespace {

using Retired = std::vector<std::pair<std::shared_ptr<ApiClient>, QDateTime>>;

Retired& retiredList() {
    // Never destroyed: clients still in their grace period at exit would be released after Qt
    // is gone, when their network objects can no longer be taken down.
    static Retired* list = new Retired;
    return *list;
}

}  // namespace

std::shared_ptr<ApiClient> ApiClient::create(QString baseUrl, QString languageCode, std::optional<QString> token,
                                             bool reportsReach) {
    std::shared_ptr<ApiClient> client(new ApiClient(std::move(baseUrl), std::move(languageCode), std::move(token)));
    client->setUp(reportsReach);
    return client;
}

ApiClient::ApiClient(QString baseUrl, QString languageCode, std::optional<QString> token)
    : _baseUrl(std::move(baseUrl)), _languageCode(std::move(languageCode)), _token(std::move(token)) {}

ApiClient::~ApiClient() {
    // The QPointer turns null if the reach object is destroyed first, so a client that outlives
    // its scope skips the call.
    if (_hasReachProbe && _reach) _reach->clearProbe(this);
}

void ApiClient::setUp(bool reportsReach) {
    HttpClientOptions options;
    options.baseUrl = _baseUrl;
    // The token is fixed into the headers here, so a changed token needs a new client.
    if (_token) options.headers.append({"Authorization", "Bearer " + _token->toUtf8()});
    const auto demo = DemoTransportSlot::installed();
    _http = HttpClient::create(std::move(options), demo ? demo : PinnedTls::makeTransport());
    // With a demo transport installed, the reach, figures and session steps are left out even when
    // reportsReach is true.
    if (reportsReach && !demo) {
        auto& reach = holder<ServerReach>();
        _reach = &reach;
        _http->addInterceptor(reach.interceptor());
        // The weak pointer keeps the probe from prolonging the HTTP client's life; probeHealth
        // holds a strong one only while its request runs.
        reach.setProbe(this, [weak = std::weak_ptr<HttpClient>(_http)] { return probeHealth(weak); });
        _hasReachProbe = true;
        _http->addInterceptor(holder<LastFigures>().interceptor());
        _http->addInterceptor(SessionWatch::interceptor());
    }
    _http->addInterceptor(ActionConfirm::interceptor(*_http));
}

QCoro::Task<> ApiClient::probeHealth(std::weak_ptr<HttpClient> weak) {
    auto http = weak.lock();
    if (!http) co_return;
    try {
        co_await http->fetch(request("GET", QStringLiteral("/health")));
    } catch (...) {
        // the reach step has already seen the outcome
    }
}

QString ApiClient::t(const Text& text) const { return failureTexts::pick(text, _languageCode); }

QString ApiClient::segment(const QString& value) {
    // Percent-encoding leaves dots alone, so these two values need their own cases. A slash is
    // encoded by the general path: "a/b" becomes "a%2Fb" and stays one segment.
    if (value == QLatin1String(".")) return QStringLiteral("%2E");
    if (value == QLatin1String("..")) return QStringLiteral("%2E%2E");
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString ApiClient::accountPath(const QString& accountId, const char* tail) {
    return QStringLiteral("/accounts/") + segment(accountId) + QString::fromLatin1(tail);
}

HttpRequest ApiClient::request(QByteArray method, QString path, Query query) {
    HttpRequest r;
    r.method = std::move(method);
    r.path = std::move(path);
    r.query = std::move(query);
    return r;
}

HttpRequest ApiClient::withBody(QByteArray method, QString path, const Json& body) {
    HttpRequest r = request(std::move(method), std::move(path));
    r.setJsonBody(body);
    return r;
}

// failure must not be null. An ApiException passes through unchanged, so a failure already mapped
// is not wrapped again.
void ApiClient::rethrowMapped(std::exception_ptr failure) const {
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& f) {
        std::rethrow_exception(mapTransportFailure(f, _languageCode));
    } catch (const ApiException&) {
        throw;
    } catch (...) {
        throw unexpectedFailure(std::current_exception(), _languageCode);
    }
}

QCoro::Task<> ApiClient::direct(HttpRequest req) {
    // Keeps the client alive while the coroutine is suspended, even if the caller or the
    // retirement list drops its reference.
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        co_await _http->fetch(std::move(req));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) rethrowMapped(failure);
}

QCoro::Task<> ApiClient::unmapped(HttpRequest req) {
    auto self = shared_from_this();
    co_await _http->fetch(std::move(req));
}

void ApiClient::retire(std::optional<QDateTime> now) {
    if (_closed) return;
    // A client retired twice while open is listed twice; when the older entry closes it, the sweep
    // drops the other as already closed.
    retiredList().emplace_back(shared_from_this(), now.value_or(QDateTime::currentDateTime()));
    closeRetired(now);
}

int ApiClient::closeRetired(std::optional<QDateTime> now) {
    const QDateTime at = now.value_or(QDateTime::currentDateTime());
    auto& list = retiredList();
    // Closing may drop the last reference of a client; keep them until the list is settled.
    std::vector<std::shared_ptr<ApiClient>> leaving;
    // Age is compared in milliseconds: listed at 12:00:00, a client stays at 12:01:29 and is
    // closed at 12:01:30, when 90000 is reached.
    for (auto it = list.begin(); it != list.end();) {
        if (it->first->isClosed()) {
            leaving.push_back(it->first);
            it = list.erase(it);
        } else if (it->second.msecsTo(at) >= kRetireGraceSeconds * 1000) {
            it->first->close();
            leaving.push_back(it->first);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    return static_cast<int>(list.size());
}

int ApiClient::retiredCount() { return static_cast<int>(retiredList().size()); }

void ApiClient::close() {
    if (_closed) return;
    // Set before the teardown, so a repeated or nested call returns at once.
    _closed = true;
    if (_hasReachProbe && _reach) _reach->clearProbe(this);
    // A failure while closing is swallowed so that closeRetired can go on to the remaining
    // clients.
    try {
        _http->close();
    } catch (...) {
    }
}

}  // namespace quandrel
