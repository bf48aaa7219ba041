/*
 * Checks when the server counts as unreachable and when it is probed at "/health". Some tests
 * report failures and answers to ServerReach by hand; others let an ApiClient talk to a
 * FakeServer, so that the reports come from real requests. They all use the one ServerReach from
 * holder(), which init() resets, since a leftover timeout count or mark would change the next
 * result. The probe interval is set once for the whole run, and the waiting times in the tests are
 * chosen to fit it.
 */
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "any_path.h"
#include "async_test.h"
#include "fake_server.h"
#include "rest_fixture.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/client_errors_hook.h"
#include "services/http_transport.h"
#include "services/server_reach.h"
#include "test_registry.h"
#include "timer_wait.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// Neither kind comes with a response, so there is no status to judge by and the kind alone
// decides.
HttpFailure timeout() { return HttpFailure(FailureKind::ReceiveTimeout, std::nullopt); }
HttpFailure noConnection() { return HttpFailure(FailureKind::ConnectionError, std::nullopt); }
}  // namespace

class TestServerReach final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        RestFixture::prepareOnce();
        // The waits below rest on this value: 150 ms has room for two ticks, 350 ms for five.
        ServerReach::setProbeIntervalForTests(std::chrono::milliseconds(60));
    }

    void init() {
        holder<ServerReach>().resetForTests();
        // timeoutsOverTheNetwork() shrinks the scale and does not put it back, so it is restored
        // here before each test.
        QtHttpTransport::setTimeScaleForTests(1.0);
    }

    void oneTimeoutIsTolerated() {
        auto& reach = holder<ServerReach>();
        QSignalSpy changes(&reach, &ServerReach::changed);
        reach.reportFailure(timeout());
        QVERIFY(!reach.unreachable());
        // An answer sets the count back to 0, so only timeouts with no answer between them add up.
        // The state never changed, so listeners hear nothing.
        reach.reportAnswer();
        QCOMPARE(reach.timeoutsInRow(), 0);
        QCOMPARE(changes.count(), 0);
    }

    void secondTimeoutInARowMarks() {
        auto& reach = holder<ServerReach>();
        QSignalSpy changes(&reach, &ServerReach::changed);
        reach.reportFailure(timeout());
        reach.reportFailure(timeout());
        QVERIFY(reach.unreachable());
        reach.reportFailure(timeout());
        QCOMPARE(changes.count(), 1);  // told once
    }

    void connectionErrorLeavesTheTimeoutCount() {
        auto& reach = holder<ServerReach>();
        reach.reportFailure(timeout());
        // A lost connection marks the server at once, without a second one. It neither adds to the
        // timeout count nor clears it: the count is 1 before it and 2 after the next timeout.
        reach.reportFailure(noConnection());
        QVERIFY(reach.unreachable());
        reach.reportFailure(timeout());
        QCOMPARE(reach.timeoutsInRow(), 2);
    }

    void statuses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("404 clears") << 404 << false;
        QTest::newRow("401 clears") << 401 << false;
        QTest::newRow("502 marks") << 502 << true;
        QTest::newRow("503 marks") << 503 << true;
        QTest::newRow("504 marks") << 504 << true;
    }
    void statuses() {
        QFETCH(int, status);
        QFETCH(bool, unreachable);
        auto& reach = holder<ServerReach>();
        reach.reportNoAnswer();
        if (!unreachable) reach.reportAnswer();
        reach.reportFailure(HttpFailure(FailureKind::BadResponse, HttpResponse(status, {})));
        QCOMPARE(reach.unreachable(), unreachable);
    }

    void kindsThatChangeNothing() {
        auto& reach = holder<ServerReach>();
        // BadResponse is passed without a response here, so it has no status that could mark the
        // server.
        for (auto kind : {FailureKind::Cancelled, FailureKind::BadCertificate, FailureKind::BadResponse}) {
            reach.reportFailure(HttpFailure(kind, std::nullopt));
            QVERIFY(!reach.unreachable());
        }
        // The second half starts from a marked server: these kinds must not clear the mark either.
        reach.reportNoAnswer();
        for (auto kind : {FailureKind::Cancelled, FailureKind::BadCertificate}) {
            reach.reportFailure(HttpFailure(kind, std::nullopt));
            QVERIFY(reach.unreachable());
        }
    }

    // Over the network: 503 answers and lost connections mark it, the first answer ends it,
    // and the probe asks "/health" only while somebody watches.
    void throughTheSessionClient() {
        FakeServer server;
        // The third probe is the first to succeed, which fixes the number of probes expected below
        // at three.
        server.answerSequence("GET", "/health", {Reply::empty(503), Reply::empty(503), Reply::json(Json::object())});
        server.answer("GET", "/x", Reply::empty(503));
        auto client = ApiClient::create(server.baseUrl(), "ru", QStringLiteral("t"), true);
        auto& reach = holder<ServerReach>();

        // The 503 does two things: it fails the call, and it marks the server through the client's
        // own report.
        QVERIFY(settle(getJson(client, "/x")).failure<ApiException>());
        QVERIFY(reach.unreachable());
        QVERIFY(!reach.probing());  // nobody watches yet
        QVERIFY(passTimersDueWithin(150));  // two 60 ms ticks would have fallen due
        QCOMPARE(server.count("GET", "/health"), 0);

        QObject watcher;
        QSignalSpy changes(&reach, &ServerReach::changed);  // counts as a listener too
        connect(&reach, &ServerReach::changed, &watcher, [] {});
        // The server is already marked, so connecting a listener is enough to start the probing;
        // no new failure is needed.
        QVERIFY(reach.probing());
        QTRY_VERIFY_WITH_TIMEOUT(!reach.unreachable(), 5000);
        QTRY_COMPARE(server.count("GET", "/health"), 3);
        QVERIFY(!reach.probing());
        // The mark was set before the spy was attached, so the one change it sees is the server
        // coming back.
        QCOMPARE(changes.count(), 1);
    }

    void lastListenerGoneStopsProbing() {
        auto& reach = holder<ServerReach>();
        auto watcher = std::make_unique<QObject>();
        connect(&reach, &ServerReach::changed, watcher.get(), [] {});
        reach.reportNoAnswer();
        QVERIFY(reach.probing());
        // Destroying the receiver drops its connection. With nobody listening the probing ends,
        // but the mark stays, because no answer has come.
        watcher.reset();
        QVERIFY(!reach.probing());
        QVERIFY(reach.unreachable());
    }

    void probesNeverOverlap() {
        FakeServer server;
        // The held answer keeps the first probe open until release(), so the ticks that follow
        // meet an unfinished probe.
        server.answer("GET", "/health", Reply::empty(503).held("probe"));
        server.answer("GET", "/x", Reply::empty(503));
        auto client = ApiClient::create(server.baseUrl(), "ru", std::nullopt, true);
        auto& reach = holder<ServerReach>();
        auto watcher = std::make_unique<QObject>();
        connect(&reach, &ServerReach::changed, watcher.get(), [] {});
        reach.reportNoAnswer();
        // Waits until the first probe has reached the server; the ticks only matter from then on.
        QTRY_COMPARE(server.heldCount("probe"), 1);
        QVERIFY(passTimersDueWithin(350));  // several 60 ms ticks fall into the first, unanswered probe
        QTRY_COMPARE(server.count("GET", "/health"), 1);
        // Must come before the release: the probe's 503 leaves the server marked, and with a
        // listener still there the next tick would send another probe.
        watcher.reset();
        // The slow probe ends inside this test: its answer goes, and a request after it comes back.
        QCOMPARE(server.release("probe"), 1);
        // This request fails with its 503, so only its finishing is checked.
        QVERIFY(settle(getJson(client, "/x")).done);
        client->close();
    }

    void timeoutsOverTheNetwork() {
        QtHttpTransport::setTimeScaleForTests(0.005);
        FakeServer server;
        server.answer("GET", "/slow", Reply::hangUp());
        auto client = ApiClient::create(server.baseUrl(), "ru", std::nullopt, true);
        auto& reach = holder<ServerReach>();
        QVERIFY(settle(getJson(client, "/slow")).failure<ApiException>());
        // One failed call leaves the mark off and the second sets it, which is how timeouts count.
        // A lost connection would have marked the server on the first call.
        QVERIFY(!reach.unreachable());
        QVERIFY(settle(getJson(client, "/slow")).failure<ApiException>());
        QVERIFY(reach.unreachable());
        client->close();
    }
};

QUANDREL_TEST(TestServerReach);
#include "tst_server_reach.moc"
