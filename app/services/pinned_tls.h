#pragma once
// Every connection to the service's server trusts one root only: the service's own,
// shipped as the asset "certs/server_root.crt". When it cannot be loaded nothing is trusted:
// the system's roots would let any public authority stand in for the server, so a request or a
// WebSocket over TLS is refused by the app before it connects, with a text that says why.
#include <QCoro/QCoroTask>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <memory>
#include <optional>

#include "services/http_types.h"

class QNetworkRequest;
class QUrl;
class QWebSocket;

namespace quandrel {

class HttpTransport;

class PinnedTls final {
public:
    // Loads the pinned root once; gives the trust store, or none when it could not be read.
    // Awaited by main before the first connection.
    static QCoro::Task<std::optional<QList<QSslCertificate>>> context();
    [[nodiscard]] static std::optional<QList<QSslCertificate>> contextNow();
    // Starts reading the pinned root on a worker thread; the first use waits for it.
    static void startLoading();

    // The TLS configuration of a new connection, once the root was read (a read under way ends
    // first, and one not started yet is made at once): the pinned root, else no root at all.
    [[nodiscard]] static QSslConfiguration sslConfiguration();
    // True once reading the pinned root failed (reads it first when not yet read).
    [[nodiscard]] static bool unavailable();
    // The failure a connection to the address meets before it is opened: with no pinned root,
    // anything but plain http or ws (a loopback server's) is refused (FailureKind::NoPinnedRoot),
    // rather than left to the TLS backend's empty trust list. None when it may go.
    [[nodiscard]] static std::optional<HttpFailure> refusal(const QUrl& address);

    // A new network transport whose connections use that configuration; with no pinned root it
    // refuses every https request unsent (FailureKind::NoPinnedRoot).
    [[nodiscard]] static std::shared_ptr<HttpTransport> makeTransport();
    // Makes a WebSocket use the same trust.
    static void applyTo(QWebSocket& socket);
    // Gives a request sent past the transport (an error report) the same trust; false when it is
    // refused and must not be sent.
    [[nodiscard]] static bool prepare(QNetworkRequest& request);

    // How many times the asset was read (at most once per run).
    [[nodiscard]] static int loadCount();
    // Tests point the trust at their own root and start over.
    static void resetForTests(const QString& certificatePath);

private:
    PinnedTls() = delete;
};

}  // namespace quandrel
