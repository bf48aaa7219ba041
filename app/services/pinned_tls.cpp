#include "services/pinned_tls.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkRequest>
#include <QWebSocket>
#include <future>

#include "platform/app_paths.h"
#include "services/http_transport.h"

namespace quandrel {
namespace {

struct ReadResult {
    QList<QSslCertificate> certs;
    QString failure;  // empty when read
};

struct TrustState {
    std::optional<QList<QSslCertificate>> store;
    bool failed = false;
    int loads = 0;
    QString pathOverride;
    std::optional<std::future<ReadResult>> pending;  // a read started in the background
};

TrustState& state() {
    static TrustState s;
    return s;
}

QString certificatePath() {
    const auto& s = state();
    return s.pathOverride.isEmpty() ? AppPaths::asset(QStringLiteral("certs/server_root.crt")) : s.pathOverride;
}

QList<QSslCertificate> readCertificates(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    QList<QSslCertificate> certs = QSslCertificate::fromData(bytes, QSsl::Pem);
    if (certs.isEmpty()) certs = QSslCertificate::fromData(bytes, QSsl::Der);
    if (certs.isEmpty() || certs.first().isNull()) throw std::runtime_error("no certificate in the file");
    return certs;
}

ReadResult readResult(const QString& path) {
    try {
        return {readCertificates(path), {}};
    } catch (const std::exception& e) {
        return {{}, QString::fromUtf8(e.what())};
    }
}

void settle(TrustState& s, ReadResult result) {
    if (result.failure.isEmpty()) {
        s.store = std::move(result.certs);
        return;
    }
    s.failed = true;
    qDebug().noquote() << QStringLiteral("PinnedTls: pinned root unavailable (%1); connections are refused.")
                              .arg(result.failure);
}

// Joins a background read, if one is under way.
void join(TrustState& s) {
    if (!s.pending) return;
    ReadResult result = s.pending->get();
    s.pending.reset();
    settle(s, std::move(result));
}

// With no pinned root nothing over TLS is trusted: such a request is refused before it is sent,
// with its own failure, so the person is told the installation is damaged rather than that the
// server is unreachable. A loopback server over plain http meets no trust and is still reached.
class RootlessTransport final : public HttpTransport {
public:
    explicit RootlessTransport(std::shared_ptr<HttpTransport> inner) : _inner(std::move(inner)) {}

    QCoro::Task<HttpResponse> send(QUrl url, HttpRequest request, TransportTimeouts timeouts) override {
        if (auto refused = PinnedTls::refusal(url)) throw *refused;
        co_return co_await _inner->send(std::move(url), std::move(request), timeouts);
    }
    QCoro::Task<StreamedAnswer> stream(QUrl url, HttpRequest request, TransportTimeouts timeouts,
                                       AnswerSink sink) override {
        if (auto refused = PinnedTls::refusal(url)) throw *refused;
        co_return co_await _inner->stream(std::move(url), std::move(request), timeouts, std::move(sink));
    }
    void close() override { _inner->close(); }

private:
    std::shared_ptr<HttpTransport> _inner;
};

}  // namespace

void PinnedTls::startLoading() {
    auto& s = state();
    if (s.store || s.failed || s.pending) return;
    ++s.loads;
    // The first certificate read loads the TLS backend, which takes a while: it runs beside the
    // rest of the start and is joined at the first use. An app that ends before any use joins it
    // as the application object goes, while Qt's TLS backends are still there: joined later, by
    // the static's destructor, the read could run into a backend being torn down.
    static const bool joinedAtTheEnd = [] {
        qAddPostRoutine([] { join(state()); });
        return true;
    }();
    (void)joinedAtTheEnd;
    s.pending = std::async(std::launch::async, readResult, certificatePath());
}

std::optional<QList<QSslCertificate>> PinnedTls::contextNow() {
    auto& s = state();
    join(s);
    if (s.store) return s.store;
    if (s.failed) return std::nullopt;
    ++s.loads;
    settle(s, readResult(certificatePath()));
    return s.store;
}

QCoro::Task<std::optional<QList<QSslCertificate>>> PinnedTls::context() { co_return contextNow(); }

QSslConfiguration PinnedTls::sslConfiguration() {
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    auto& s = state();
    // The root is read before a connection is set up: a read under way is finished, and one
    // not started yet is made here.
    (void)contextNow();
    // The pinned root alone, or no root when it could not be read; setting the list also stops
    // on-demand loading of system roots.
    conf.setCaCertificates(s.store ? *s.store : QList<QSslCertificate>{});
    return conf;
}

bool PinnedTls::unavailable() {
    (void)contextNow();
    return state().failed;
}

std::optional<HttpFailure> PinnedTls::refusal(const QUrl& address) {
    if (!unavailable()) return std::nullopt;
    const QString scheme = address.scheme();
    if (scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
        scheme.compare(QLatin1String("ws"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return HttpFailure(FailureKind::NoPinnedRoot, std::nullopt, QStringLiteral("pinned root unavailable"));
}

std::shared_ptr<HttpTransport> PinnedTls::makeTransport() {
    auto transport = std::make_shared<QtHttpTransport>(sslConfiguration());
    if (state().failed) return std::make_shared<RootlessTransport>(std::move(transport));
    return transport;
}

void PinnedTls::applyTo(QWebSocket& socket) { socket.setSslConfiguration(sslConfiguration()); }

bool PinnedTls::prepare(QNetworkRequest& request) {
    if (refusal(request.url())) return false;
    request.setSslConfiguration(sslConfiguration());
    return true;
}

int PinnedTls::loadCount() { return state().loads; }

void PinnedTls::resetForTests(const QString& path) {
    auto& s = state();
    join(s);
    s = TrustState{};
    s.pathOverride = path;
}

}  // namespace quandrel
