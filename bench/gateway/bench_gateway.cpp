// 2,000 sequential GETs of a small JSON answer from the loopback server, once through the
// session's ApiClient (reachability, last figures, session watch, confirmation, the runner)
// and once through a bare QNetworkAccessManager with the same trust; prints both and the ratio.
#include <QCoro/QCoroNetworkReply>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include "any_path.h"
#include "async_test.h"
#include "fake_server.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/client_errors_hook.h"
#include "services/last_figures.h"
#include "services/pinned_tls.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The number of timed GETs for each of the two ways. It is run as two halves, so keep it even.
constexpr int kRequests = 2000;

// Asks one at a time: the next GET starts only when the last answer is parsed. The served n is 1,
// so the sum equals count when each answer was read. The client is taken by value, which keeps it
// alive in the coroutine's frame across the awaits.
QCoro::Task<qint64> throughGateway(std::shared_ptr<ApiClient> client, int count) {
    qint64 sum = 0;
    for (int i = 0; i < count; ++i) {
        const Json answer = co_await getJson(client, QStringLiteral("/accounts/health"));
        sum += answer["n"].get<qint64>();
    }
    co_return sum;
}

// The manager is a plain pointer and has to outlive the task. The request is built once and sent
// again on each pass, so the loop holds little beyond the network call and the same JSON parse as
// the other way.
QCoro::Task<qint64> throughBareManager(QNetworkAccessManager* nam, QUrl url, int count) {
    qint64 sum = 0;
    QNetworkRequest request(url);
    // The bare manager knows nothing of the pinned trust by itself, so the configuration has to be
    // set on the request before the TLS connection is made.
    request.setSslConfiguration(PinnedTls::sslConfiguration());
    request.setRawHeader("Authorization", "Bearer bench-token");
    for (int i = 0; i < count; ++i) {
        QNetworkReply* reply = nam->get(request);
        co_await reply;
        const Json answer = parseJson(reply->readAll());
        // The caller has to release each reply, otherwise the manager would keep all of them until
        // its own end. The body is read before this.
        reply->deleteLater();
        sum += answer["n"].get<qint64>();
    }
    co_return sum;
}

}  // namespace

class BenchGateway final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gatewayAgainstBareManager() {
        // The root has to be trusted before the first client connects to the loopback server.
        FakeServer::trustTestRoot();
        // Reports are dropped, so a failing request adds no reporting work to the times.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        FakeServer server;
        Json body = Json::object();
        body["n"] = 1;
        body["issues"] = Json::array({Json{{"type", "x"}, {"severity", "info"}}});
        server.answerJson("GET", "/accounts/health", body);
        // The answer is a summary part, so the last-figures step keeps it on every request.
        StateScope scope;
        StateScope::install(&scope);
        // The owner is bound before the first request, and waitFor holds the slot until that is
        // done.
        QCoro::waitFor(scope.get<LastFigures>().bindOwner(QStringLiteral("bench-user")));

        auto client = ApiClient::create(server.baseUrl(), "ru", QStringLiteral("bench-token"), true);
        QNetworkAccessManager nam;
        const QUrl url(server.baseUrl() + QStringLiteral("/accounts/health"));

        // Warm both connections up.
        QVERIFY(settle(throughGateway(client, 20)).ok());
        QVERIFY(settle(throughBareManager(&nam, url, 20)).ok());

        // With BENCH_SPLIT set, the gateway's cost is taken apart: a client made with its last
        // argument false, then the transport alone with no client around it. Each is warmed up
        // first and timed over 1,000 GETs.
        if (qEnvironmentVariableIsSet("BENCH_SPLIT")) {
            auto plain = ApiClient::create(server.baseUrl(), "ru", QStringLiteral("bench-token"), false);
            settle(throughGateway(plain, 20));
            QElapsedTimer t;
            t.start();
            settle(throughGateway(plain, 1000), 600'000);
            qInfo("confirmation step only: %lld ms", t.elapsed());
            auto transport = PinnedTls::makeTransport();
            // The coroutine reaches its captures through the lambda object, so the lambda is kept
            // in a named variable that outlives both runs.
            auto once = [&]() -> QCoro::Task<> {
                for (int i = 0; i < 1000; ++i) co_await transport->send(url, ApiClient::request("GET", "/accounts/health"), {});
            };
            settle(once());
            t.restart();
            settle(once(), 600'000);
            qInfo("transport only: %lld ms", t.elapsed());
        }
        qint64 gatewayMs = 0;
        qint64 bareMs = 0;
        // Alternate the two halves so neither gets the quieter machine.
        for (int round = 0; round < 2; ++round) {
            QElapsedTimer timer;
            timer.start();
            auto a = settle(throughGateway(client, kRequests / 2), 600'000);
            gatewayMs += timer.elapsed();
            QVERIFY(a.ok());
            QCOMPARE(*a.value, qint64(kRequests / 2));
            // The restart leaves the checks above out of the bare manager's time.
            timer.restart();
            auto b = settle(throughBareManager(&nam, url, kRequests / 2), 600'000);
            bareMs += timer.elapsed();
            QVERIFY(b.ok());
        }
        // The floor of 1 ms keeps the division defined. Times of 1,200 and 1,000 ms give a ratio
        // of 1.200, printed as +20.0 %.
        const double ratio = static_cast<double>(gatewayMs) / static_cast<double>(std::max<qint64>(1, bareMs));
        qInfo("%d GETs: ApiClient with all steps %lld ms, bare QNetworkAccessManager %lld ms, ratio %.3f (%+.1f %%)",
              kRequests, gatewayMs, bareMs, ratio, (ratio - 1.0) * 100.0);
        QCOMPARE(server.requests().size(), size_t(2 * kRequests + 40));
    }
};

// No widgets are made, so the core application is enough. The exit code comes from the failed
// checks; the ratio is printed and has no limit.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchGateway bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_gateway.moc"
