#include "services/pinned_tls.h"

#include <QCoreApplication>
#include <QFile>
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
    qDebug().noquote() << QStringLiteral("PinnedTls: pinned root unavailable (%1); falling back to system trust.")
                              .arg(result.failure);
}

// Joins a background read, if one is under way.
void join(TrustState& s) {
    if (!s.pending) return;
    ReadResult result = s.pending->get();
    s.pending.reset();
    settle(s, std::move(result));
}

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
    // The pinned root alone; setting the list also stops on-demand loading of system roots.
    if (s.store) conf.setCaCertificates(*s.store);
    return conf;
}

std::shared_ptr<HttpTransport> PinnedTls::makeTransport() {
    return std::make_shared<QtHttpTransport>(sslConfiguration());
}

void PinnedTls::applyTo(QWebSocket& socket) { socket.setSslConfiguration(sslConfiguration()); }

int PinnedTls::loadCount() { return state().loads; }

void PinnedTls::resetForTests(const QString& path) {
    auto& s = state();
    join(s);
    s = TrustState{};
    s.pathOverride = path;
}

}  // namespace quandrel
