#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <atomic>

#include "any_path.h"
#include "async_test.h"
#include "fake_server.h"
#include "rest_fixture.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/client_errors_hook.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "services/http_transport.h"
#include "services/http_types.h"
#include "services/pinned_tls.h"
#include "services/server_reach.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

using quandrel::test::kUnexpectedRu;
const QString kNoConnectionRu = QStringLiteral("Нет связи с сервером — проверьте интернет");
const QString kTimedOutRu = QStringLiteral("Время ожидания истекло — сервер не ответил вовремя, повторите попытку");

// A canned-answer transport standing in for the demo server.
class CannedTransport final : public HttpTransport {
public:
    QCoro::Task<HttpResponse> send(QUrl, HttpRequest, TransportTimeouts) override {
        co_return HttpResponse(200, R"({"demo":true})");
    }
};

// The network transport, noting the receive time-out each request is sent with.
class TimeoutsNoted final : public HttpTransport {
public:
    QCoro::Task<HttpResponse> send(QUrl url, HttpRequest request, TransportTimeouts timeouts) override {
        receiveByPath.append({url.path(), timeouts.receive});
        co_return co_await _network->send(std::move(url), std::move(request), timeouts);
    }
    QList<std::pair<QString, std::chrono::milliseconds>> receiveByPath;

private:
    std::shared_ptr<HttpTransport> _network = PinnedTls::makeTransport();
};

// The thread the last reader that captures nothing ran on.
std::atomic<QThread*> gApiReaderThread{nullptr};

// A buy recommendations answer of `count` rows with only their required keys.
QByteArray buyRowsAnswer(int count) {
    // Plain string literals: moc reads this file and does not know raw ones.
    QByteArray body = "{\"candidatesSwept\":1,\"totalCraftDatasetSize\":0,\"recommendations\":[";
    body.reserve(qsizetype(count) * 120 + 128);
    for (int i = 0; i < count; ++i) {
        if (i > 0) body += ',';
        body += "{\"marketHashName\":\"Skin #" + QByteArray::number(i) +
                "\",\"salesPerWeek\":2.5,\"salesSampleCount\":4,\"risingDemand\":false,\"marketPriceUsd\":1.25}";
    }
    return body + "]}";
}

}  // namespace

class TestApiClient final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }

    void init() {
        _rest.fresh();
        _server = _rest.server.get();
    }

    void cleanup() { _rest.done(); }

    void authorizationHeaderOnlyWithToken() {
        _server->answerJson("GET", "/probe", Json::object());
        auto anonymous = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        QVERIFY(settle(getJson(anonymous, "/probe")).ok());
        QVERIFY(!_server->last().header("Authorization"));

        auto signedIn = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("t0k"));
        QVERIFY(settle(getJson(signedIn, "/probe")).ok());
        QCOMPARE(_server->last().header("Authorization").value_or(""), QByteArray("Bearer t0k"));
    }

    void getJsonSendsQueryAndGivesTheObject() {
        _server->answerJson("GET", "/items/board", Json{{"rows", Json::array()}, {"n", 3}});
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        auto out = settle(getJson(client, "/items/board", {{"days", "30"}, {"names", "AK-47 | Redline,M4"}}));
        QVERIFY(out.ok());
        QCOMPARE((*out.value)["n"].get<int>(), 3);
        QCOMPARE(_server->last().queryValue("days").value_or(""), QString("30"));
        QCOMPARE(_server->last().queryValue("names").value_or(""), QString("AK-47 | Redline,M4"));
    }

    void sendJsonVerb_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("delete lower") << "delete" << QByteArray("DELETE");
        QTest::newRow("DELETE") << "DELETE" << QByteArray("DELETE");
        QTest::newRow("PUT") << "PUT" << QByteArray("POST");
        QTest::newRow("PATCH") << "PATCH" << QByteArray("POST");
        QTest::newRow("post") << "post" << QByteArray("POST");
    }
    void sendJsonVerb() {
        QFETCH(QString, method);
        QFETCH(QByteArray, sent);
        _server->answerJson(sent, "/x", Json::object());
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        QVERIFY(settle(sendJson(client, method, "/x", Json{{"a", 1}})).ok());
        QCOMPARE(_server->last().method, sent);
        QCOMPARE(_server->last().json()["a"].get<int>(), 1);
    }

    // Bodies that are not one JSON object fail with the unexpected-answer text, no status,
    // and are reported once.
    void badBodiesAreUnexpected_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("bare number") << QByteArray("3");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not json") << QByteArray("<html>oops</html>");
        QTest::newRow("cut short") << QByteArray(R"({"a":)");
        QTest::newRow("deep nesting") << QByteArray(100'000, '[');
        // Past the size that is decoded on a worker thread: refused the same way.
        const QByteArray pad(HttpResponse::kDecodeAsideBytes, 'x');
        QTest::newRow("large array") << "[\"" + pad + "\"]";
        QTest::newRow("large, cut short") << "{\"a\":\"" + pad;
        QTest::newRow("large deep nesting") << QByteArray(HttpResponse::kDecodeAsideBytes + 1, '[');
    }
    void badBodiesAreUnexpected() {
        QFETCH(QByteArray, body);
        _server->answer("GET", "/bad", Reply::raw(body, 200, "application/json"));
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        const int reportsBefore = clientErrors::reportCount();
        auto out = settle(getJson(client, "/bad"));
        const auto failure = out.failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), kUnexpectedRu);
        QVERIFY(!failure->statusCode());
        QCOMPARE(clientErrors::reportCount(), reportsBefore + 1);
    }

    // A body large enough to be decoded on a worker thread reads as strictly as a small one:
    // integers apart from reals, keys in their order.
    void largeBodyReadsAsStrictly_data() {
        QTest::addColumn<int>("padding");
        QTest::newRow("small") << 16;
        QTest::newRow("at the size decoded aside") << int(HttpResponse::kDecodeAsideBytes);
        QTest::newRow("4 MB") << 4 * 1024 * 1024;
    }
    void largeBodyReadsAsStrictly() {
        QFETCH(int, padding);
        const QByteArray body = "{\"pad\":\"" + QByteArray(padding, 'x') + "\",\"n\":3,\"r\":3.0,\"e\":5e0,\"z\":{\"b\":1,\"a\":2}}";
        _server->answer("GET", "/large", Reply::raw(body, 200, "application/json"));
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        auto out = settle(getJson(client, "/large"), 60'000);
        QVERIFY(out.ok());
        const Json& v = *out.value;
        QCOMPARE(v["pad"].get<std::string>().size(), size_t(padding));
        QVERIFY(v["n"].is_number_integer());
        QVERIFY(v["r"].is_number_float());
        QVERIFY(v["e"].is_number_float());
        QCOMPARE(v["z"].begin().key(), std::string("b"));
    }

    // A reader that captures nothing runs on a worker thread for a large answer; a small answer,
    // or a reader that touches its caller's state, is read on the calling thread.
    void readerThreadBySizeAndKind_data() {
        QTest::addColumn<int>("padding");
        QTest::addColumn<bool>("capturing");
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("small") << 16 << false << false;
        QTest::newRow("large") << int(HttpResponse::kDecodeAsideBytes) << false << true;
        QTest::newRow("large, a reader with a capture") << int(HttpResponse::kDecodeAsideBytes) << true << false;
    }
    void readerThreadBySizeAndKind() {
        QFETCH(int, padding);
        QFETCH(bool, capturing);
        QFETCH(bool, onWorker);
        const QByteArray body = "{\"pad\":\"" + QByteArray(padding, 'x') + "\",\"n\":3}";
        _server->answer("GET", "/rows", Reply::raw(body, 200, "application/json"));
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        gApiReaderThread = nullptr;
        QThread* seen = nullptr;
        Outcome<qint64> out;
        if (capturing) {
            out = settle(client->run(ApiClient::request("GET", "/rows"), [&seen](const Json& o) {
                seen = QThread::currentThread();
                return o["n"].get<qint64>();
            }), 60'000);
        } else {
            out = settle(client->run(ApiClient::request("GET", "/rows"), [](const Json& o) {
                gApiReaderThread = QThread::currentThread();
                return o["n"].get<qint64>();
            }), 60'000);
            seen = gApiReaderThread;
        }
        QVERIFY(out.ok());
        QCOMPARE(*out.value, qint64(3));
        QVERIFY(seen);
        QCOMPARE(seen != QThread::currentThread(), onWorker);
    }

    // A list of 100,000 rows within the size cap is read whole into its record; a large answer
    // its reader refuses fails as any unexpected answer does.
    void largeListsReadWholeOrFail_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows");  // -1: the reading fails
        QTest::newRow("100,000 rows") << buyRowsAnswer(100'000) << 100'000;
        QByteArray realCount = buyRowsAnswer(5'000);
        realCount.replace(realCount.lastIndexOf("\"salesSampleCount\":4"), 20, "\"salesSampleCount\":4.0");
        QTest::newRow("a real where a count must be whole, in the last row") << realCount << -1;
        QByteArray noList = buyRowsAnswer(5'000);
        noList.replace("\"recommendations\"", "\"rows\"");
        QTest::newRow("no list at all") << noList << -1;
    }
    void largeListsReadWholeOrFail() {
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        QVERIFY(body.size() >= HttpResponse::kDecodeAsideBytes);
        QVERIFY(body.size() < QtHttpTransport::kMaxAnswerBytes);
        _server->answer("GET", "/items/buy-recommendations", Reply::raw(body, 200, "application/json"));
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        const int reportsBefore = clientErrors::reportCount();
        auto out = settle(client->getBuyRecommendations(rows < 0 ? 60 : rows), 120'000);
        QVERIFY(out.done);
        if (rows < 0) {
            const auto failure = out.failure<ApiException>();
            QVERIFY(failure);
            QCOMPARE(failure->message(), kUnexpectedRu);
            QCOMPARE(clientErrors::reportCount(), reportsBefore + 1);
            return;
        }
        QVERIFY(out.ok());
        QCOMPARE(out.value->recommendations.size(), qsizetype(rows));
        QCOMPARE(out.value->recommendations.last().marketHashName, QStringLiteral("Skin #%1").arg(rows - 1));
    }

    // A failure whose body is large still gives the server's own words.
    void largeFailureBodyKeepsTheServerText() {
        const QByteArray body = "{\"error\":\"stale\",\"message\":\"Кто-то уже поменял предложение\",\"pad\":\"" +
                                QByteArray(HttpResponse::kDecodeAsideBytes, 'x') + "\"}";
        _server->answer("GET", "/stale", Reply::raw(body, 409, "application/json"));
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        const auto failure = settle(getJson(client, "/stale"), 60'000).failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Кто-то уже поменял предложение"));
        QCOMPARE(failure->statusCode().value_or(0), 409);
    }

    // Answers past the size cap are refused before they are read, however large.
    void hugeBodyIsUnexpected_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::newRow("just past the cap") << qsizetype(QtHttpTransport::kMaxAnswerBytes + 1024);
        QTest::newRow("50 MB") << qsizetype(50) * 1024 * 1024;
    }
    void hugeBodyIsUnexpected() {
        QFETCH(qsizetype, size);
        QByteArray huge = "{\"a\":\"" + QByteArray(size, 'x') + "\"}";
        _server->answer("GET", "/huge", Reply::raw(huge, 200, "application/json"));
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        const auto failure = settle(getJson(client, "/huge"), 60'000).failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), kUnexpectedRu);
    }

    // An id fills its own segment of the path on the wire, or nothing is sent: a request never
    // reaches another address. Every address answers, so a stray request would pass as done.
    void idsStayInTheirSegment_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("wirePath");  // empty: nothing may be sent
        QTest::addColumn<bool>("mustArrive");
        QTest::newRow("slash") << "a/1" << "/accounts/a%2F1/start" << true;
        QTest::newRow("blank") << "a 1" << "/accounts/a%201/start" << true;
        QTest::newRow("query and fragment marks") << "a?b#c" << "/accounts/a%3Fb%23c/start" << true;
        QTest::newRow("percent") << "100%" << "/accounts/100%25/start" << true;
        QTest::newRow("cyrillic") << "ключ" << "/accounts/%D0%BA%D0%BB%D1%8E%D1%87/start" << true;
        QTest::newRow("three dots") << "..." << "/accounts/.../start" << true;
        QTest::newRow("dot") << "." << "" << false;
        QTest::newRow("two dots") << ".." << "" << false;
        // Qt 6.4 drops a segment of a dot and one character from the request line.
        QTest::newRow("dot and a letter") << ".b" << "/accounts/.b/start" << false;
    }
    void idsStayInTheirSegment() {
        QFETCH(QString, id);
        QFETCH(QString, wirePath);
        QFETCH(bool, mustArrive);
        _server->setFallback([](const RecordedRequest&) { return Reply::json(Json{{"status", Json{{"running", true}}}}); });
        auto client = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("t0k"));
        const auto out = settle(client->startBot(id));
        for (const auto& r : _server->requests()) QCOMPARE(r.path, wirePath);
        QVERIFY(_server->requests().size() <= 1);
        const bool arrived = !_server->requests().empty();
        if (mustArrive) QVERIFY(arrived);
        QCOMPARE(out.ok(), arrived);
        if (!arrived) QVERIFY(out.failure<ApiException>());
    }

    // The demo answers by the path as built: a dot id is an id there too, not a folder step.
    void demoKeepsDotIdsInTheirSegment() {
        const Json file = Json::parse(R"({"answers":{"GET /start":{"at":"root"},"GET /accounts/start":{"at":"list"},
            "GET /accounts/../start":{"at":"two dots"},"GET /accounts/./start":{"at":"dot"}}})");
        DemoTransportSlot::install(DemoServer::fromJson(file));
        auto demo = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("demo"));
        DemoTransportSlot::clear();
        for (const QString id : {QStringLiteral(".."), QStringLiteral(".")}) {
            const auto out = settle(getJson(demo, QStringLiteral("/accounts/") + ApiClient::segment(id) + "/start"));
            QVERIFY(out.ok());
            QCOMPARE(toQString((*out.value)["at"]), id == ".." ? QString("two dots") : QString("dot"));
        }
    }

    void englishOnlyForExactlyEn_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << "en" << "Access denied (403)";
        QTest::newRow("en-US") << "en-US" << "Нет доступа (403)";
        QTest::newRow("ru") << "ru" << "Нет доступа (403)";
    }
    void englishOnlyForExactlyEn() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        _server->answer("GET", "/locked", Reply::empty(403));
        auto client = ApiClient::create(_server->baseUrl(), language, std::nullopt);
        const auto failure = settle(getJson(client, "/locked")).failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), text);
        QCOMPARE(failure->statusCode().value_or(0), 403);
    }

    void serverOfAnotherRootIsRefused() {
        FakeServer impostor(FakeServer::Signer::otherRoot);
        impostor.answerJson("GET", "/health", Json::object());
        auto client = ApiClient::create(impostor.baseUrl(), "ru", QStringLiteral("secret-token"));
        const auto failure = settle(getJson(client, "/health")).failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Не удалось проверить сертификат сервера"));
        // The request never reached the impostor, so the token did not either.
        QCOMPARE(impostor.requests().size(), size_t(0));
    }

    void refusedConnectionReadsNoConnection() {
        // A port held bound but not listening refuses connections, and no other program running
        // beside the test can take it meanwhile, as it could a port let go.
        QTcpSocket bound;
        QVERIFY(bound.bind(QHostAddress::LocalHost, 0));
        const quint16 port = bound.localPort();
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:%1").arg(port), "ru", std::nullopt);
        const auto failure = settle(getJson(client, "/x")).failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), kNoConnectionRu);
        QVERIFY(!failure->statusCode());
    }

    void droppedConnectionReadsNoConnection() {
        _server->answer("GET", "/drop", Reply::dropConnection());
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        const auto failure = settle(getJson(client, "/drop")).failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), kNoConnectionRu);
    }

    // A server that takes the request and never answers. 40 s becomes 400 ms; connecting keeps
    // its real 12 s, so a handshake slowed by sanitizers or load is never taken for it, and the
    // phase that ran out is read from the failure itself.
    void receiveTimeout() {
        QtHttpTransport::setTimeScaleForTests(0.01, 1.0);
        _server->answer("GET", "/slow", Reply::hangUp());
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        const auto failure = settle(getJson(client, "/slow")).failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), kTimedOutRu);
        // The same request on the HTTP client: the answer's wait ran out, not connecting.
        HttpClientOptions options;
        options.baseUrl = _server->baseUrl();
        auto http = HttpClient::create(options, PinnedTls::makeTransport());
        const auto raw = settle(http->fetch(ApiClient::request("GET", "/slow"))).failure<HttpFailure>();
        QVERIFY(raw);
        QCOMPARE(raw->kind(), FailureKind::ReceiveTimeout);
    }

    // A peer that takes the connection but never speaks TLS: the connect phase runs out first.
    void connectTimeout() {
        QtHttpTransport::setTimeScaleForTests(0.01);  // 12 s becomes 120 ms
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        HttpClientOptions options;
        options.baseUrl = QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort());
        auto http = HttpClient::create(options, PinnedTls::makeTransport());
        auto out = settle(http->fetch(ApiClient::request("GET", "/x")));
        const auto failure = out.failure<HttpFailure>();
        QVERIFY(failure);
        QCOMPARE(failure->kind(), FailureKind::ConnectTimeout);
    }

    // The act request waits 20 s for its answer, other requests the default 40 s: read from what
    // each is sent with, not raced against the clock. The act request still goes to the server
    // and runs out there (20 s becomes 200 ms; connecting keeps its real time-out).
    void perRequestReceiveTimeoutIsUsed() {
        using namespace std::chrono_literals;
        QtHttpTransport::setTimeScaleForTests(0.01, 1.0);
        _server->answer("POST", "/oracle/act", Reply::hangUp());
        _server->answerJson("GET", "/quick", Json::object());
        auto noted = std::make_shared<TimeoutsNoted>();
        DemoTransportSlot::install(noted);
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        DemoTransportSlot::clear();
        const auto late = settle(client->oracleAct("hi")).failure<ApiException>();
        QVERIFY(late);
        QCOMPARE(late->message(), kTimedOutRu);
        QVERIFY(settle(getJson(client, "/quick")).ok());
        using Noted = std::pair<QString, std::chrono::milliseconds>;
        QCOMPARE(noted->receiveByPath, (QList<Noted>{{QStringLiteral("/oracle/act"), 20'000ms},
                                                     {QStringLiteral("/quick"), 40'000ms}}));
        QTRY_COMPARE(_server->count("POST", "/oracle/act"), 1);
    }

    void closedClientFailsAtOnce() {
        _server->answerJson("GET", "/x", Json::object());
        auto client = ApiClient::create(_server->baseUrl(), "en", std::nullopt);
        client->close();
        client->close();  // idempotent
        const auto failure = settle(getJson(client, "/x")).failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("No connection to the server — check the internet"));
        QCOMPARE(_server->requests().size(), size_t(0));
    }

    void stepOrder() {
        auto session = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("t"), true);
        QCOMPARE(session->steps(), QStringList({"reach", "lastFigures", "sessionWatch", "actionConfirm"}));
        QVERIFY(session->hasReachProbe());
        auto privateClient = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("t"));
        QCOMPARE(privateClient->steps(), QStringList({"actionConfirm"}));
        QVERIFY(!privateClient->hasReachProbe());
    }

    void demoClientCarriesOnlyConfirmation() {
        DemoTransportSlot::install(std::make_shared<CannedTransport>());
        holder<ServerReach>().clearProbe(holder<ServerReach>().probeOwner());
        auto demo = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("guvr-xdla-qfib"), true);
        DemoTransportSlot::clear();
        QCOMPARE(demo->steps(), QStringList({"actionConfirm"}));
        QVERIFY(!demo->hasReachProbe());
        QVERIFY(!holder<ServerReach>().probeOwner());
        auto out = settle(getJson(demo, "/anything"));
        QVERIFY(out.ok());
        QVERIFY((*out.value)["demo"].get<bool>());
        QCOMPARE(_server->requests().size(), size_t(0));
    }

    void closingAnOlderClientKeepsTheNewerProbe() {
        auto older = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("a"), true);
        auto newer = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("b"), true);
        QCOMPARE(holder<ServerReach>().probeOwner(), static_cast<const void*>(newer.get()));
        older->close();
        QCOMPARE(holder<ServerReach>().probeOwner(), static_cast<const void*>(newer.get()));
        newer->close();
        QVERIFY(!holder<ServerReach>().probeOwner());
    }

    void retirement() {
        ApiClient::closeRetired(QDateTime::currentDateTime().addDays(1));  // start from an empty list
        const QDateTime t0 = QDateTime::currentDateTime();

        auto closed = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        closed->close();
        closed->retire(t0);
        QCOMPARE(ApiClient::retiredCount(), 0);

        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        client->retire(t0);
        client->retire(t0);
        QCOMPARE(ApiClient::retiredCount(), 2);
        // Still open and serving after retirement.
        _server->answerJson("GET", "/x", Json::object());
        QVERIFY(settle(getJson(client, "/x")).ok());

        auto later = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        later->retire(t0.addSecs(89));
        QVERIFY(!client->isClosed());
        QCOMPARE(ApiClient::retiredCount(), 3);

        auto third = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        third->retire(t0.addSecs(90));
        QVERIFY(client->isClosed());
        QVERIFY(!later->isClosed());
        QCOMPARE(ApiClient::retiredCount(), 2);  // later and third wait
        QCOMPARE(ApiClient::closeRetired(t0.addSecs(200)), 0);
        QVERIFY(later->isClosed() && third->isClosed());
    }

private:
    RestFixture _rest;
    FakeServer* _server = nullptr;
};

QUANDREL_TEST(TestApiClient);
#include "tst_api_client.moc"
