/*
 * Drives an ApiClient against a fake server and checks two guards around a call: the session
 * watch, which hears of answers and token refusals, and the confirmation step, which asks the user
 * for a code after a 428 and repeats the request with it. init() installs hooks that write into
 * the test object, and cleanup() takes them out again. Each client test prepares the server's
 * replies, and the user's answers where a dialog is expected, runs the call through settle(), then
 * compares the outcome with what the server and the hooks recorded.
 */
#include <QTest>

#include "any_path.h"
#include "async_test.h"
#include "fake_server.h"
#include "platform/launcher.h"
#include "rest_fixture.h"
#include "services/action_confirm.h"
#include "services/api_client.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "services/session_watch.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Must be sent with status 428 to open the dialog: the same error code under 403 is passed to the
// caller without an ask. The message and sentTo values are compared again in
// confirmedRepeatCompletesTheCall.
Json confirmationRequired() {
    return Json{{"error", "confirmation_required"}, {"action", "withdraw"}, {"method", "code"},
                {"message", "Подтвердите вывод"}, {"sentTo", "a***@mail.ru"}};
}

// What the user "types" into the confirmation dialog, ask by ask.
struct ScriptedUser {
    // Taken by ask number, the first ask getting the first entry. An ask beyond the end gets
    // nullopt, which the client treats as a cancel.
    std::vector<std::optional<QString>> answers;
    std::vector<ActionConfirmAsk> asks;
    std::vector<ResendOutcome> resendResults;
    // The resend is awaited before the code is given, so its outcome is already recorded when the
    // dialog returns.
    bool pressResend = false;
    // Asks for a new code and, without waiting for it, gives the code at once.
    bool resendBesideTheCode = false;
};

// scriptedAsk is a free function with no state of its own, so it finds the current test's script
// through this pointer. It must be set before a call can open the dialog.
ScriptedUser* gUser = nullptr;

// Stands in for the dialog: records the ask, runs the scripted resend, then returns the answer for
// this ask. With answers {"1", "2"} the second ask makes asks.size() 2, so i is 1 and "2" is
// returned; a third ask would return nullopt.
QCoro::Task<std::optional<QString>> scriptedAsk(ActionConfirmAsk ask, ActionConfirm::Resend resend) {
    gUser->asks.push_back(ask);
    if (gUser->pressResend) gUser->resendResults.push_back(co_await resend());
    if (gUser->resendBesideTheCode) {
        // The resend goes in as a parameter, not a capture: a coroutine keeps its parameters in
        // its own frame, while captures would die with the temporary lambda at the end of this
        // statement. The task is not awaited here, so the code below is returned while the resend
        // may still be out.
        launch([](ActionConfirm::Resend r) -> QCoro::Task<> {
            gUser->resendResults.push_back(co_await r());
        }(std::move(resend)));
    }
    // Cannot wrap below zero, because the ask was pushed at the top of this function.
    const size_t i = gUser->asks.size() - 1;
    co_return i < gUser->answers.size() ? gUser->answers[i] : std::nullopt;
}

}  // namespace

// Qt Test runs the private slots as tests, apart from the special names: initTestCase() once at
// the start, init() and cleanup() around each test and each data row, and a slot ending in _data
// to supply the rows of its namesake.
class TestCallGuards final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }

    // Resets the server, script, counters and hooks, so no data row sees what an earlier one left.
    // fresh() has to come first, since _server is read from the fixture after it.
    void init() {
        _rest.fresh();
        _server = _rest.server.get();
        _user = ScriptedUser{};
        gUser = &_user;
        ActionConfirm::setOnAsk(scriptedAsk);
        _answered = 0;
        _refused.clear();
        SessionWatch::setOnAnswered([this] { ++_answered; });
        SessionWatch::setOnRefused([this](const QString& token) { _refused << token; });
    }

    // Runs after a failed test too, because a failed check only returns from the test function.
    // The session hooks capture this and the dialog hook reaches _user through gUser, so they are
    // removed before the fixture is shut down.
    void cleanup() {
        ActionConfirm::setOnAsk(nullptr);
        SessionWatch::setOnAnswered(nullptr);
        SessionWatch::setOnRefused(nullptr);
        _rest.done();
    }

    // ---- Session watch ----

    void answeredOnlyWithABearerToken() {
        _server->answerJson("GET", "/x", Json::object());
        auto withToken = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("tok"), true);
        QVERIFY(settle(getJson(withToken, "/x")).ok());
        QCOMPARE(_answered, 1);
        // The counter is not reset between the three calls, so a value that stays at 1 shows that
        // the later two were not reported. This client has the same last argument as the first and
        // lacks just the token.
        auto withoutToken = ApiClient::create(_server->baseUrl(), "ru", std::nullopt, true);
        QVERIFY(settle(getJson(withoutToken, "/x")).ok());
        QCOMPARE(_answered, 1);
        // A private client carries no session watch at all.
        auto privateClient = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("tok"));
        QVERIFY(settle(getJson(privateClient, "/x")).ok());
        QCOMPARE(_answered, 1);
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<bool>("reported");
        // The two token errors are reported when a token was sent. The other rows each break one
        // condition: no token, a different error code, or a JSON body that is an array and not an
        // object.
        QTest::newRow("invalid_token") << QByteArray(R"({"error":"invalid_token"})") << true << true;
        QTest::newRow("missing_token") << QByteArray(R"({"error":"missing_token"})") << true << true;
        QTest::newRow("no token sent") << QByteArray(R"({"error":"invalid_token"})") << false << false;
        QTest::newRow("other code") << QByteArray(R"({"error":"forbidden"})") << true << false;
        QTest::newRow("not an object") << QByteArray(R"(["invalid_token"])") << true << false;
    }
    void refusals() {
        QFETCH(QByteArray, body);
        QFETCH(bool, withToken);
        QFETCH(bool, reported);
        _server->answer("GET", "/x", Reply::raw(body, 401, "application/json"));
        auto client = ApiClient::create(_server->baseUrl(), "ru",
                                        withToken ? std::optional<QString>("old-token") : std::nullopt, true);
        // The caller gets the 401 as a failure in every row, whether or not the watch reports it.
        const auto failure = settle(getJson(client, "/x")).failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->statusCode().value_or(0), 401);
        // Comparing the whole list checks both that the token is the one the request carried and
        // that a single refusal is reported once.
        QCOMPARE(_refused, reported ? QStringList{"old-token"} : QStringList{});
    }

    void failingHookCannotBreakTheRequest() {
        // Replaces the counting hook from init(). The call must still end well, so the exception
        // may not travel from the hook into the request.
        SessionWatch::setOnAnswered([] { throw std::runtime_error("hook failed"); });
        _server->answerJson("GET", "/x", Json{{"ok", true}});
        auto client = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("tok"), true);
        QVERIFY(settle(getJson(client, "/x")).ok());
    }

    // ---- Step-up confirmation ----

    void confirmedRepeatCompletesTheCall() {
        // The reply depends on the header alone: the first request has no code and gets 428, the
        // repeat has one and gets 200.
        _server->on("POST", "/accounts/transfer", [](const RecordedRequest& r) {
            if (r.header("X-Confirm-Code")) return Reply::json(Json{{"ok", true}});
            return Reply::json(confirmationRequired(), 428);
        });
        // Outer spaces are cut and inner ones kept, so the server must receive "12 34".
        _user.answers = {QStringLiteral("  12 34  ")};
        auto client = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("tok"));
        auto out = settle(sendJson(client, "POST", "/accounts/transfer", Json{{"amount", 5}}));
        QVERIFY(out.ok());
        QVERIFY((*out.value)["ok"].get<bool>());
        // Waits, with the event loop running, until both requests are recorded. The checks on
        // last() rely on this, as they are about the repeat, which must carry the first request's
        // body and token as well as the code.
        QTRY_COMPARE(_server->requests().size(), size_t(2));
        QCOMPARE(_server->last().header("X-Confirm-Code").value_or(""), QByteArray("12 34"));
        QCOMPARE(_server->last().json()["amount"].get<int>(), 5);
        QCOMPARE(_server->last().header("Authorization").value_or(""), QByteArray("Bearer tok"));
        QCOMPARE(_user.asks.size(), size_t(1));
        QCOMPARE(_user.asks[0].message, QString("Подтвердите вывод"));
        QCOMPARE(_user.asks[0].sentTo.value_or(""), QString("a***@mail.ru"));
        QVERIFY(!_user.asks[0].refusal);
    }

    void fiveRefusedCodesGiveTheFirstFailure() {
        _server->on("POST", "/act", [](const RecordedRequest& r) {
            if (r.header("X-Confirm-Code")) {
                // Code "3" is refused without a message, to make the client fall back on its own
                // text in the ask that follows.
                if (r.header("X-Confirm-Code") == "3") return Reply::json(Json{{"error", "confirmation_invalid"}}, 428);
                return Reply::json(Json{{"error", "confirmation_invalid"}, {"message", "Неверный код"}}, 428);
            }
            return Reply::json(confirmationRequired(), 428);
        });
        // Six answers for five expected asks: the call has to stop at the client's limit, not
        // because the script ran out.
        _user.answers = {QString("1"), QString("2"), QString("3"), QString("4"), QString("5"), QString("6")};
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        const auto failure = settle(sendJson(client, "POST", "/act", Json::object())).failure<ApiCodedException>();
        QVERIFY(failure);
        QCOMPARE(failure->statusCode().value_or(0), 428);
        // The codes were refused with confirmation_invalid, yet the caller sees the error of the
        // very first refusal.
        QCOMPARE(failure->errorCode(), QString("confirmation_required"));
        QCOMPARE(_user.asks.size(), size_t(5));
        QVERIFY(!_user.asks[0].refusal);
        // A refusal shows up in the ask after the refused code: code "1" explains asks[1], and
        // code "3", refused without a message, explains asks[3].
        QCOMPARE(_user.asks[1].refusal.value_or(""), QString("Неверный код"));
        QCOMPARE(_user.asks[3].refusal.value_or(""), QString("Код не подошёл."));
        // One request without a code plus five with one.
        QTRY_COMPARE(_server->requests().size(), size_t(6));
    }

    void cancelOrBlankPassesTheFirstFailure_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::newRow("cancelled") << std::optional<QString>();
        // Nothing is left after trimming, so a blank answer counts as a cancel and no repeat is
        // sent.
        QTest::newRow("blank") << std::optional<QString>(QStringLiteral("   "));
    }
    void cancelOrBlankPassesTheFirstFailure() {
        QFETCH(std::optional<QString>, answer);
        _server->answerJson("POST", "/act", confirmationRequired(), 428);
        _user.answers = {answer};
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        const auto failure = settle(sendJson(client, "POST", "/act", Json::object())).failure<ApiCodedException>();
        QVERIFY(failure);
        QCOMPARE(failure->errorCode(), QString("confirmation_required"));
        QTRY_COMPARE(_server->requests().size(), size_t(1));
    }

    void repeatRefusedOtherwiseEndsTheCall() {
        _server->on("POST", "/act", [](const RecordedRequest& r) {
            // A refusal that is not about the code ends the call at once and replaces the first
            // failure. The second scripted answer stays unused, which the single ask below
            // confirms.
            if (r.header("X-Confirm-Code")) return Reply::json(Json{{"error", "operator_only"}}, 403);
            return Reply::json(confirmationRequired(), 428);
        });
        _user.answers = {QString("1"), QString("2")};
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        const auto failure = settle(sendJson(client, "POST", "/act", Json::object())).failure<ApiCodedException>();
        QVERIFY(failure);
        QCOMPARE(failure->statusCode().value_or(0), 403);
        // The reply holds just an error code, so this text is supplied on the client side.
        QCOMPARE(failure->message(), QString("Доступно только создателю сервиса"));
        QCOMPARE(_user.asks.size(), size_t(1));
    }

    void otherRefusalsAreNotAsked_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The dialog needs both status 428 and the error confirmation_required; each row meets one
        // of the two.
        QTest::newRow("428 other error") << QByteArray(R"({"error":"precondition"})") << 428;
        QTest::newRow("403 confirmation body") << QByteArray(R"({"error":"confirmation_required"})") << 403;
    }
    void otherRefusalsAreNotAsked() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        _server->answer("POST", "/act", Reply::raw(body, status, "application/json"));
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        QVERIFY(settle(sendJson(client, "POST", "/act", Json::object())).failure<ApiException>());
        QCOMPARE(_user.asks.size(), size_t(0));
    }

    void withoutTheHookTheRefusalPasses() {
        // Undoes what init() installed. With nobody to ask, the 428 goes to the caller and no
        // second request is made.
        ActionConfirm::setOnAsk(nullptr);
        _server->answerJson("POST", "/act", confirmationRequired(), 428);
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        QVERIFY(settle(sendJson(client, "POST", "/act", Json::object())).failure<ApiCodedException>());
        QTRY_COMPARE(_server->requests().size(), size_t(1));
    }

    // An answer the resend gets stands for the refused call: it is never dropped.
    void resendAction_data() {
        QTest::addColumn<QByteArray>("resendBody");
        QTest::addColumn<int>("resendStatus");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("callSucceeds");
        // With a 428 the "sent" flag decides between sent and notYet, and the call stays
        // unconfirmed. A 200 means the server has carried out the action, so the resend is settled
        // and the call succeeds.
        QTest::newRow("428 sent") << QByteArray(R"({"error":"confirmation_required","sent":true})") << 428
                                  << int(ResendOutcome::sent) << false;
        QTest::newRow("428 not yet") << QByteArray(R"({"error":"confirmation_required"})") << 428
                                     << int(ResendOutcome::notYet) << false;
        QTest::newRow("200") << QByteArray(R"({})") << 200 << int(ResendOutcome::settled) << true;
    }
    void resendAction() {
        QFETCH(QByteArray, resendBody);
        QFETCH(int, resendStatus);
        QFETCH(int, outcome);
        QFETCH(bool, callSucceeds);
        // The first reply answers the original request, the second the resend.
        _server->answerSequence("POST", "/act", {Reply::json(confirmationRequired(), 428),
                                                 Reply::raw(resendBody, resendStatus, "application/json")});
        _user.pressResend = true;
        // The user types a code after the resend; after a settled resend it is never sent.
        _user.answers = {QStringLiteral("111111")};
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        const auto result = settle(sendJson(client, "POST", "/act", Json{{"n", 1}}));
        QCOMPARE(_user.resendResults.size(), size_t(1));
        QCOMPARE(int(_user.resendResults[0]), outcome);
        // Original, resend and code make 3 requests; after a settled resend the code is dropped,
        // leaving 2.
        QTRY_COMPARE(_server->requests().size(), size_t(callSucceeds ? 2 : 3));
        QVERIFY(!_server->requests()[1].header("X-Confirm-Code"));
        // Not a money move: the resend repeats the request the server knows.
        QCOMPARE(_server->requests()[1].body, QByteArray(R"({"n":1})"));
        if (callSucceeds) QVERIFY(result.ok());
    }

    // A code given while a resend is still out waits for it: a resend the server carried out is
    // the call's answer (the code is never sent beside it), and one that mailed a new code lets
    // the code follow it.
    void codeWaitsForTheResendOut_data() {
        QTest::addColumn<int>("resendStatus");
        QTest::addColumn<QByteArray>("answeredBy");
        QTest::newRow("resend carried out") << 200 << QByteArray("resend");
        QTest::newRow("resend mailed a code") << 428 << QByteArray("code");
    }
    void codeWaitsForTheResendOut() {
        QFETCH(int, resendStatus);
        QFETCH(QByteArray, answeredBy);
        // Shared because the handler captures by value and a plain captured int would be const
        // inside it.
        auto asked = std::make_shared<int>(0);
        _server->on("POST", "/act", [asked, resendStatus](const RecordedRequest& r) {
            // Checked before the counter, so that just the requests without a code are counted: 0
            // is the original call, 1 the resend.
            if (r.header("X-Confirm-Code")) return Reply::json(Json{{"by", "code"}});
            if ((*asked)++ == 0) return Reply::json(confirmationRequired(), 428);
            if (resendStatus == 200) return Reply::json(Json{{"by", "resend"}});
            return Reply::json(Json{{"error", "confirmation_required"}, {"sent", true}}, 428);
        });
        _user.resendBesideTheCode = true;
        _user.answers = {QStringLiteral("111111")};
        auto client = ApiClient::create(_server->baseUrl(), "ru", std::nullopt);
        const auto result = settle(sendJson(client, "POST", "/act", Json{{"n", 1}}));
        QVERIFY(result.ok());
        QCOMPARE(QByteArray::fromStdString((*result.value)["by"].get<std::string>()), answeredBy);
        QCOMPARE(_user.resendResults.size(), size_t(1));
        const bool codeSent = answeredBy == "code";
        QTRY_COMPARE(_server->requests().size(), size_t(codeSent ? 3 : 2));
        // The order matters as well as the count: the resend comes second, and a code, if sent at
        // all, third.
        QVERIFY(!_server->requests()[1].header("X-Confirm-Code"));
        if (codeSent) QVERIFY(_server->requests()[2].header("X-Confirm-Code"));
    }

    void askDefaults() {
        // Leaves out method, message and action to get their defaults, and gives sentTo as a
        // number, which is dropped instead of failing the whole ask.
        const Json body{{"error", "confirmation_required"}, {"sentTo", 42}};
        const auto ask = ActionConfirmAsk::fromBody(&body);
        QVERIFY(ask);
        QCOMPARE(ask->method, QString("code"));
        QCOMPARE(ask->message, QString("Подтвердите действие."));
        QCOMPARE(ask->action, QString());
        QVERIFY(!ask->sentTo);
        const Json other{{"error", "nope"}};
        QVERIFY(!ActionConfirmAsk::fromBody(&other));
    }

    // The repeat passes every step of the session's client: its answer reaches the session watch.
    void repeatPassesTheWholeChain() {
        _server->on("POST", "/act", [](const RecordedRequest& r) {
            if (r.header("X-Confirm-Code")) return Reply::json(Json{{"ok", true}});
            return Reply::json(confirmationRequired(), 428);
        });
        _user.answers = {QString("9")};
        auto client = ApiClient::create(_server->baseUrl(), "ru", QStringLiteral("tok"), true);
        QVERIFY(settle(sendJson(client, "POST", "/act", Json::object())).ok());
        // Two answers come back on this call, a 428 and then a 200, but the count goes up once.
        QCOMPARE(_answered, 1);
    }

private:
    RestFixture _rest;
    // Owned by _rest and fetched anew in each init(), so it must not be kept across tests.
    FakeServer* _server = nullptr;
    ScriptedUser _user;
    int _answered = 0;
    QStringList _refused;
};

QUANDREL_TEST(TestCallGuards);
#include "tst_call_guards.moc"
