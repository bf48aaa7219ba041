// The gateway under injected faults, against the loopback server: what the user reads, in both
// languages; that nothing which moves money or changes a setting goes out twice; that no figure
// is kept from an answer that did not arrive; that the token goes to no other host; and that the
// same client serves the next good request.
#include <QSignalSpy>
#include <QTest>

#include "async_test.h"
#include "fake_server.h"
#include "scope_fixture.h"
#include "services/action_confirm.h"
#include "services/api_client.h"
#include "services/client_errors_hook.h"
#include "services/http_transport.h"
#include "services/last_figures.h"
#include "services/ws_client.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Travels through the data table as int; armFault turns a value into server or transport settings,
// and liveEventsDown takes a separate path through liveEventsComeBack.
enum class Fault {
    timeOut,
    refused,
    droppedBeforeAnswer,
    droppedMidBody,
    status,  // an error answer of the row's status
    truncatedJson,
    htmlPage,
    hugeDeclaredLength,
    otherCa,
    redirectElsewhere,
    confirmationAskedAgain,
    confirmationCodeRefused,
    liveEventsDown,
};

const QString kGfToken = QStringLiteral("tok-5f1c9e");
const QString kGfCode = QStringLiteral("482913");
const QString kGfSell = QStringLiteral("/accounts/a1/emergency-sell");
const QString kGfStart = QStringLiteral("/accounts/a1/start");
const QString kGfAccounts = QStringLiteral("/accounts");

// Counts confirmation prompts across the calls of one pass. It is a global so that the coroutine
// handler set in init needs no captures, whose lifetime a suspended coroutine would depend on.
int gGfAsks = 0;

// The label is the only part that varies: kept marks the answer before the fault and fresh the one
// after it, so a stored figure shows which answer it came from.
Json gfAccount(const char* label) {
    return Json{{"id", "a1"},         {"label", label},  {"currency", "RUB"},      {"useLegacyPing", true},
                {"createdAt", "2026-01-05T10:00:00Z"}, {"running", false}, {"lastCycleAt", nullptr}};
}
Json gfAccounts(const char* label) { return Json{{"accounts", Json::array({gfAccount(label)})}}; }
Json gfSold() { return Json{{"results", Json::array()}, {"succeeded", 2}, {"failed", 0}}; }
Json gfStarted() { return Json{{"status", Json{{"running", true}, {"lastCycleAt", nullptr}}}}; }

// One shape serves both refusals; only the error code tells a first request for a code from a
// rejected one.
Json gfConfirmBody(const char* code) {
    return Json{{"error", code}, {"action", "emergency_sell"}, {"method", "code"}, {"sentTo", "a***@example.test"}};
}

// Takes the reply by value, so a temporary from a Reply factory can be extended and handed on in
// one expression.
Reply gfWithHeader(Reply reply, QByteArray name, QByteArray value) {
    reply.headers.append({std::move(name), std::move(value)});
    return reply;
}

// What the user reads for each row, Russian then English.
struct GfTexts {
    // Plain pointers to literals let the shared pairs be constexpr; the row lambda decodes them as
    // UTF-8.
    const char* ru;
    const char* en;
};
constexpr GfTexts kGfNoConnection{"Нет связи с сервером — проверьте интернет",
                                  "No connection to the server — check the internet"};
constexpr GfTexts kGfUnexpected{"Сервер вернул неожиданный ответ — обновите приложение или повторите через минуту",
                                "The server returned an unexpected response — update the app or try again in a minute"};
constexpr GfTexts kGfRefused428{"Сервер отклонил запрос (428)", "The server refused the request (428)"};

}  // namespace

class TestGatewayFaults final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, ahead of the first init, so the test root is trusted before a client opens a
    // connection.
    void initTestCase() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }

    // Runs before every row, so a server left down or with another signer does not reach the next
    // row. The time scales and the ask handler belong to classes, not to the fixture, and have to
    // be reset by hand.
    void init() {
        _scope = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        _elsewhere = std::make_unique<FakeServer>();
        // Answers whatever it is sent with an empty object, so a client that followed the redirect
        // would be recorded here instead of failing on a missing route.
        _elsewhere->setFallback([](const RecordedRequest&) { return Reply::json(Json::object()); });
        QtHttpTransport::setTimeScaleForTests(1.0);
        WsClient::setTimeScaleForTests(1.0);
        gGfAsks = 0;
        ActionConfirm::setOnAsk([](ActionConfirmAsk, ActionConfirm::Resend) -> QCoro::Task<std::optional<QString>> {
            ++gGfAsks;
            // Spaces around the code imitate careless typing; faultedCalls expects the header to
            // arrive without them.
            co_return QStringLiteral(" ") + kGfCode + QStringLiteral(" ");
        });
        // The figures get their owner before a request is made, since faultedCalls begins by
        // reading a figure back.
        QVERIFY(settle(holder<LastFigures>().bindOwner(QStringLiteral("u1"))).ok());
    }

    // Undoes init in reverse: the hook and scales first, then the servers, and the scope last
    // because it was there before them.
    void cleanup() {
        ActionConfirm::setOnAsk({});
        QtHttpTransport::setTimeScaleForTests(1.0);
        WsClient::setTimeScaleForTests(1.0);
        _elsewhere.reset();
        _server.reset();
        _scope.reset();
    }

    void faults_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("status");  // of the reply and of the failure (0: none)
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("en");
        QTest::addColumn<int>("arrivals");  // of each write at the server
        QTest::addColumn<int>("asks");      // confirmation asks per request
        QTest::addColumn<bool>("reported");  // as a client error

        // The parameters run in another order than the columns: asks comes last here so that it
        // can default to 0, but is streamed before reported.
        const auto row = [](const char* name, Fault fault, int status, GfTexts texts, int arrivals, bool reported,
                            int asks = 0) {
            QTest::newRow(name) << int(fault) << status << QString::fromUtf8(texts.ru) << QString::fromUtf8(texts.en)
                                << arrivals << asks << reported;
        };
        // One arrival for a time-out means the write reached the server and was not sent again,
        // although the client cannot know whether it took effect.
        row("time-out", Fault::timeOut, 0,
            {"Время ожидания истекло — сервер не ответил вовремя, повторите попытку",
             "Timed out — the server did not answer in time, try again"},
            1, false);
        row("connection refused", Fault::refused, 0, kGfNoConnection, 0, false);
        row("dropped before the answer", Fault::droppedBeforeAnswer, 0, kGfNoConnection, 1, false);
        row("dropped mid-body", Fault::droppedMidBody, 0, kGfNoConnection, 1, false);
        row("429", Fault::status, 429,
            {"Слишком много запросов подряд — подождите минуту, и всё загрузится.",
             "Too many requests in a row — wait a minute and it will load."},
            1, false);
        row("500", Fault::status, 500,
            {"Ошибка на сервере (500) — повторите через минуту", "Server error (500) — try again in a minute"}, 1, false);
        row("502", Fault::status, 502,
            {"Сервер не ответил (502) — повторите через минуту", "The server did not answer (502) — try again in a minute"},
            1, false);
        row("503", Fault::status, 503,
            {"Сервер не ответил (503) — повторите через минуту", "The server did not answer (503) — try again in a minute"},
            1, false);
        row("504", Fault::status, 504,
            {"Сервер не ответил (504) — повторите через минуту", "The server did not answer (504) — try again in a minute"},
            1, false);
        // These answers arrive with HTTP 200, yet the failure carries no status. They differ from
        // the connection rows in being reported as client errors.
        row("truncated JSON", Fault::truncatedJson, 0, kGfUnexpected, 1, true);
        row("HTML instead of JSON", Fault::htmlPage, 0, kGfUnexpected, 1, true);
        row("2 GB declared length", Fault::hugeDeclaredLength, 0, kGfUnexpected, 1, true);
        // The handshake fails before a request is written, hence no arrivals.
        row("certificate from another CA", Fault::otherCa, 0,
            {"Не удалось проверить сертификат сервера", "The server certificate could not be verified"}, 0, false);
        // Status 307 asks a client to repeat the same method and body at the new address, so
        // following it would send the sale to another host. The client ends the call with the 307
        // instead.
        row("redirect to another host", Fault::redirectElsewhere, 307,
            {"Сервер вернул неожиданный ответ (307)", "The server returned an unexpected response (307)"}, 1, false);
        // The code is sent once; a second 428 ends the call without asking again.
        row("428 answered again with 428", Fault::confirmationAskedAgain, 428, kGfRefused428, 2, false, 1);
        // Five refused codes, then the first refusal: the asks stop there.
        row("428, every code refused", Fault::confirmationCodeRefused, 428, kGfRefused428, 6, false, 5);
        row("live events dropped and refused", Fault::liveEventsDown, 0, {"", ""}, 0, false);
    }

    void faults() {
        QFETCH(int, fault);
        QFETCH(int, status);
        QFETCH(QString, ru);
        QFETCH(QString, en);
        QFETCH(int, arrivals);
        QFETCH(int, asks);
        QFETCH(bool, reported);
        const Fault kind = Fault(fault);

        if (kind == Fault::liveEventsDown) {
            liveEventsComeBack();
        } else {
            // Both languages run against the same servers and store, so each pass has to leave
            // them working; disarm does that.
            for (const QString& language : {QStringLiteral("ru"), QStringLiteral("en")}) {
                const QString& text = language == QLatin1String("en") ? en : ru;
                faultedCalls(kind, status, language, text, arrivals, asks, reported);
                // A failed check inside the helper returns from the helper alone. Without this
                // line the second language would run on a half-restored server.
                if (QTest::currentTestFailed()) return;
            }
        }
        // The token went to the server alone.
        QCOMPARE(_elsewhere->requests().size(), size_t(0));
        QCOMPARE(_elsewhere->wsConnections().size(), 0);
        for (const auto& r : _server->requests())
            QCOMPARE(r.header("Authorization").value_or(""), "Bearer " + kGfToken.toUtf8());
    }

private:
    void armGood() {
        _server->answerJson("POST", kGfSell, gfSold());
        _server->answerJson("POST", kGfStart, gfStarted());
        _server->answerJson("GET", kGfAccounts, gfAccounts("kept"));
    }

    // Every route gets the fault; a fault of the connection itself is set on the server.
    void armFault(Fault fault, int status) {
        const QList<std::pair<QByteArray, QString>> routes = {
            {"POST", kGfSell}, {"POST", kGfStart}, {"GET", kGfAccounts}};
        // Builds each reply once, while arming. That is enough for fixed answers; the refused-code
        // case depends on the request and registers handlers instead.
        const auto each = [&](const std::function<Reply(const QString& path)>& make) {
            for (const auto& [method, path] : routes) _server->answer(method, path, make(path));
        };
        switch (fault) {
        case Fault::timeOut:
            // At this factor the 12 s for connecting would shrink to 180 ms, and a slow handshake
            // could end the call before the request arrives, breaking the expected single arrival.
            QtHttpTransport::setTimeScaleForTests(0.015, 1.0);  // 40 s becomes 600 ms; connecting keeps its 12 s
            each([](const QString&) { return Reply::hangUp(); });
            break;
        case Fault::refused: _server->setDown(true); break;
        case Fault::droppedBeforeAnswer: each([](const QString&) { return Reply::dropConnection(); }); break;
        // The object without its padding is 15 characters long, so the part received parses as an
        // empty account list. Only noticing that the body is incomplete reveals the loss;
        // accepting it would overwrite the kept figure with no accounts.
        case Fault::droppedMidBody:
            // Cut where the part read so far is itself a whole JSON object.
            each([](const QString&) { return Reply::cutMidBody(R"({"accounts":[]}                    )", 15); });
            break;
        case Fault::status:
            each([status](const QString&) {
                switch (status) {
                case 429: return gfWithHeader(Reply::json(Json{{"error", "rate_limited"}}, 429), "Retry-After", "30");
                // The message is machine text, so the user must get the wording for status 500 and
                // not this sentence.
                case 500:
                    return Reply::json(
                        Json{{"error", "internal"}, {"message", "TypeError: Cannot read properties of undefined"}}, 500);
                case 502:
                    return Reply::raw("<html><head><title>502 Bad Gateway</title></head><body>nginx</body></html>", 502,
                                      "text/html");
                case 503: return gfWithHeader(Reply::empty(503), "Retry-After", "120");
                // Of the statuses in the table only 504 comes here.
                default: return Reply::raw("upstream request timeout", status, "text/plain");
                }
            });
            break;
        case Fault::truncatedJson:
            // Ends inside a string value, so the text begins as valid JSON and cannot be parsed to
            // the end.
            each([](const QString&) { return Reply::raw("{\"accounts\":[{\"id\":\"a1\",\"label\":\"ne", 200, "application/json"); });
            break;
        case Fault::htmlPage:
            each([](const QString&) {
                // A page with status 200, as a network login screen gives, cannot be told from
                // success by status; the body has to give it away.
                return Reply::raw("<!doctype html><html><body><h1>Вход в сеть Wi-Fi</h1></body></html>", 200, "text/html");
            });
            break;
        case Fault::hugeDeclaredLength:
            // 2 shifted by 30 is 2147483648, one more than a 32-bit int holds, so the shift is
            // done in qint64.
            each([](const QString&) { return Reply::declaredLength(qint64(2) << 30, "{\"accounts\":["); });
            break;
        case Fault::otherCa: _server->setSigner(FakeServer::Signer::otherRoot); break;
        case Fault::redirectElsewhere:
            // The path is kept, so the redirect points at the matching route on the second server.
            each([this](const QString& path) {
                const QString elsewhere = QStringLiteral("https://localhost:%1").arg(_elsewhere->port()) + path;
                return gfWithHeader(Reply::empty(307), "Location", elsewhere.toUtf8());
            });
            break;
        case Fault::confirmationAskedAgain:
            each([](const QString&) { return Reply::json(gfConfirmBody("confirmation_required"), 428); });
            break;
        case Fault::confirmationCodeRefused:
            for (const auto& [method, path] : routes) {
                // The first request has no code and gets confirmation_required; each repeat
                // carries one and gets confirmation_invalid. With five asks that makes 1 + 5 = 6
                // arrivals per call.
                _server->on(method, path, [](const RecordedRequest& r) {
                    return Reply::json(gfConfirmBody(r.header("X-Confirm-Code") ? "confirmation_invalid"
                                                                                : "confirmation_required"),
                                       428);
                });
            }
            break;
        case Fault::liveEventsDown: break;
        }
    }

    // Undoes every kind of fault without asking which one was set. Registering the good answers
    // last replaces the faulty ones on the same routes.
    void disarm() {
        QtHttpTransport::setTimeScaleForTests(1.0);
        _server->setDown(false);
        _server->setSigner(FakeServer::Signer::testRoot);
        armGood();
    }

    // The three calls under the fault, then again after it, through the same session client.
    void faultedCalls(Fault fault, int status, const QString& language, const QString& text, int arrivals, int asks,
                      bool reported) {
        auto client = ApiClient::create(_server->baseUrl(), language, kGfToken, true);
        armGood();
        // Puts a known figure in place first. In the English pass the store still holds fresh from
        // the Russian one, and this read brings kept back.
        QVERIFY(settle(client->getAccounts()).ok());
        auto& figures = holder<LastFigures>();
        // Writes out what is pending, so that the file read below shows the same state as memory.
        figures.flush();
        const auto kept = figures.peek(QStringLiteral("accounts"));
        QVERIFY(kept);
        const QStringList keysBefore = holder<Preferences>().keys();
        const auto storedBefore = figures.file().read();
        QVERIFY(storedBefore && storedBefore->entries.count(QStringLiteral("accounts")));
        // Drops the preparatory read from the log, so the arrival counts below start from zero.
        _server->clearRequests();
        gGfAsks = 0;

        armFault(fault, status);
        const int reportsBefore = clientErrors::reportCount();
        // Each call is settled before the next begins, so prompts and arrivals of different calls
        // do not mix.
        const auto sell = settle(client->emergencySell(QStringLiteral("a1"), false, 10.0));
        const auto start = settle(client->startBot(QStringLiteral("a1")));
        const auto read = settle(client->getAccounts());

        // Generic because the three outcomes hold different value types; that also makes the
        // template keyword necessary. The status falls back to 0, the value the table uses for
        // none.
        const auto checkFailure = [&](const auto& outcome, const char* what) {
            QVERIFY2(outcome.done, what);
            const auto failure = outcome.template failure<ApiException>();
            QVERIFY2(failure, what);
            QCOMPARE(failure->message(), text);
            QCOMPARE(failure->statusCode().value_or(0), status);
        };
        checkFailure(sell, "sell");
        checkFailure(start, "start");
        checkFailure(read, "accounts");
        // The checks in the lambda return only from the lambda, so the test has to be stopped
        // here.
        if (QTest::currentTestFailed()) return;

        // The client can be finished before the server has logged the request, as after a
        // time-out, so the counts are polled.
        QTRY_COMPARE(_server->count("POST", kGfSell), arrivals);
        QTRY_COMPARE(_server->count("POST", kGfStart), arrivals);
        // A read may go again after a lost connection; it changes nothing.
        QTRY_COMPARE(_server->count("GET", kGfAccounts) > 0, arrivals > 0);
        // All three calls ask, the read included: five asks per call make 15.
        QCOMPARE(gGfAsks, 3 * asks);
        // Only a confirming repeat carries a code, and only the one typed.
        int confirmed = 0;
        for (const auto& r : _server->requests()) {
            const auto code = r.header("X-Confirm-Code");
            if (!code) continue;
            ++confirmed;
            QCOMPARE(*code, kGfCode.toUtf8());
        }
        // With every code refused, 18 requests arrive, six per call, and 15 of them carry a code;
        // the three first attempts do not.
        QCOMPARE(confirmed, asks * 3);
        // Only whether something was reported is compared, since several of the three calls may
        // report.
        QCOMPARE(clientErrors::reportCount() > reportsBefore, reported);

        // The kept figure is the one that arrived before the fault, in memory and in the store.
        figures.flush();
        const auto keptAfter = figures.peek(QStringLiteral("accounts"));
        QVERIFY(keptAfter);
        QCOMPARE(keptAfter->first, kept->first);
        QCOMPARE(dumpJson(keptAfter->second), dumpJson(kept->second));
        const auto storedAfter = figures.file().read();
        QVERIFY(storedAfter);
        QCOMPARE(dumpJson(storedAfter->entries.at(QStringLiteral("accounts"))),
                 dumpJson(storedBefore->entries.at(QStringLiteral("accounts"))));
        // A failed call must not leave a new preference key behind either.
        QCOMPARE(holder<Preferences>().keys(), keysBefore);

        // The same client serves the next good calls, each sent once.
        disarm();
        _server->clearRequests();
        // A new label is needed here: with kept again, a figure that was never refreshed would
        // look right.
        _server->answerJson("GET", kGfAccounts, gfAccounts("fresh"));
        const auto sold = settle(client->emergencySell(QStringLiteral("a1"), false, 10.0));
        QVERIFY(sold.ok());
        QCOMPARE(sold.value->succeeded, 2);
        QVERIFY(settle(client->startBot(QStringLiteral("a1"))).ok());
        const auto accounts = settle(client->getAccounts());
        QVERIFY(accounts.ok());
        QCOMPARE(accounts.value->front().label, QStringLiteral("fresh"));
        // The log was cleared after the fault, so exactly three requests means no delayed repeat
        // of a faulted write slipped in.
        QTRY_COMPARE(int(_server->requests().size()), 3);
        QCOMPARE(toQString(figures.peek(QStringLiteral("accounts"))->second["accounts"][0]["label"]),
                 QStringLiteral("fresh"));
        client->close();
    }

    // The live-event connection is dropped, refused for a while, comes back, and is dropped once
    // more; it never sends anything and carries the token to the server alone.
    void liveEventsComeBack() {
        WsClient::setTimeScaleForTests(0.01);  // 3 s becomes 30 ms, 30 s becomes 300 ms
        WsClient ws(_server->wsBaseUrl(), kGfToken);
        // The spy is attached before connecting, so the first frame cannot be missed.
        QSignalSpy events(&ws, &WsClient::event);
        ws.connect();
        // A frame sent before the socket is open would have no receiver.
        QTRY_COMPARE(_server->openSockets(), 1);
        _server->sendText(R"({"type":"status","accountId":"a1","running":true})");
        QTRY_COMPARE(events.count(), 1);

        _server->setWsDown(true);
        // Three attempts show that the client keeps trying while it is refused; the event count
        // must stay at one meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(ws.attempt() >= 3, 5000);
        QCOMPARE(_server->openSockets(), 0);
        QCOMPARE(events.count(), 1);
        _server->setWsDown(false);
        QTRY_COMPARE_WITH_TIMEOUT(_server->openSockets(), 1, 5000);
        _server->sendText(R"({"type":"status","accountId":"a1","running":false})");
        QTRY_COMPARE(events.count(), 2);
        // Checked after an event has arrived, which proves that the client itself has seen the
        // connection return; the attempt counter must then start again from 0.
        QCOMPARE(ws.attempt(), 0);

        _server->dropSockets();
        QTRY_COMPARE_WITH_TIMEOUT(_server->openSockets(), 1, 5000);
        _server->sendText(R"({"type":"message"})");
        QTRY_COMPARE(events.count(), 3);
        // Nothing delivered twice: a later frame comes next.
        _server->sendText(R"({"type":"later"})");
        QTRY_COMPARE(events.count(), 4);
        // If the message frame had been delivered twice, the repeat would sit at index 3 and later
        // would follow it.
        QCOMPARE(events.at(3).at(0).value<Json>()["type"].get<std::string>(), std::string("later"));
        QCOMPARE(events.at(1).at(0).value<Json>()["running"].get<bool>(), false);
        QCOMPARE(_server->wsFramesReceived(), 0);
        // Every connection recorded, reconnects included, has to use the same path and token.
        for (const QUrl& url : _server->wsConnections()) {
            QCOMPARE(url.path(), QStringLiteral("/ws"));
            QCOMPARE(url.query(), QStringLiteral("token=") + kGfToken);
        }
        // At least the first connection and the two that followed a drop; refused attempts may add
        // to the number.
        QVERIFY(_server->wsConnections().size() >= 3);
        ws.dispose();

        // The REST side was untouched by it.
        auto client = ApiClient::create(_server->baseUrl(), QStringLiteral("ru"), kGfToken, true);
        armGood();
        // Besides proving that writes still work, this gives faults a recorded request whose
        // Authorization header it then checks.
        QVERIFY(settle(client->emergencySell(QStringLiteral("a1"), false, 10.0)).ok());
        QTRY_COMPARE(_server->count("POST", kGfSell), 1);
        client->close();
    }

    // Declared in the order init creates them, so destruction of the test object also ends with
    // the scope.
    std::unique_ptr<ScopeFixture> _scope;
    std::unique_ptr<FakeServer> _server;
    std::unique_ptr<FakeServer> _elsewhere;
};

// The class is declared in a .cpp, so the moc output has to be included after it; Qt Test finds
// the slots through that meta-object.
QUANDREL_TEST(TestGatewayFaults);
#include "tst_gateway_faults.moc"
