#include "services/pinned_tls.h"

#include <QFile>
#include <QWebSocket>

#include "platform/app_paths.h"
#include "services/http_transport.h"

namespace quandrel {
namespace {

struct TrustState {
    std::optional<QList<QSslCertificate>> store;
    bool failed = false;
    int loads = 0;
    QString pathOverride;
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

}  // namespace

std::optional<QList<QSslCertificate>> PinnedTls::contextNow() {
    auto& s = state();
    if (s.store) return s.store;
    if (s.failed) return std::nullopt;
    ++s.loads;
    try {
        s.store = readCertificates(certificatePath());
        return s.store;
    } catch (const std::exception& e) {
        s.failed = true;
        qDebug().noquote() << QStringLiteral("PinnedTls: pinned root unavailable (%1); falling back to system trust.")
                                  .arg(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

QCoro::Task<std::optional<QList<QSslCertificate>>> PinnedTls::context() { co_return contextNow(); }

QSslConfiguration PinnedTls::sslConfiguration() {
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    const auto& s = state();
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
    s = TrustState{};
    s.pathOverride = path;
}

}  // namespace quandrel
