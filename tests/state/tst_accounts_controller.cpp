/*
 * Checks the controller of the accounts list: reading it, the rights it grants, bot switches, live
 * status events, and creating and deleting accounts. A fake HTTP server gives the answers, and
 * each test begins with a new scope, a new server and u1 signed in. Most tests load a list first,
 * then set the answer to one action and compare the state with what it was. Delayed answers open a
 * window in which the state during a request can be seen. Failures come back in two ways: list
 * reads leave them in the state, while bot switches and deletions pass them to the caller.
 */
#include <QtTest>
#include <QSignalSpy>

#include "async_test.h"
#include "fake_server.h"
#include "scope_fixture.h"
#include "services/api_exception.h"
#include "services/client_errors_hook.h"
#include "services/last_figures.h"
#include "services/server_reach.h"
#include "services/ws_client.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "state/ws_client_holder.h"
#include "sign_in.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace std::chrono_literals;

namespace {
// The base holds the fields shared by all test accounts; the automatic modes are left out, so they
// take whatever the reader gives to absent fields until an answer sets them.
Json account(const char* id, bool running = false) {
    Json a = Json::parse(R"({"label":"Основной","currency":"RUB","useLegacyPing":true,
        "createdAt":"2026-09-14T12:40:00Z"})");
    a["id"] = id;
    a["running"] = running;
    return a;
}
Json list(std::initializer_list<Json> accounts) {
    Json array = Json::array();
    for (const Json& a : accounts) array.push_back(a);
    return Json{{"accounts", array}};
}
// Keeps the list's order, so comparing ids also checks where a new account was put.
QStringList idsOf(const AccountsState& s) {
    QStringList ids;
    for (const auto& a : s.accounts) ids << a.id;
    return ids;
}
}  // namespace

class TstAccountsController final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;

    // Looks the controller up on every call, because signing in as another user replaces it. Do
    // not keep the reference across such a sign-in.
    AccountsController& accounts() { return holder<AccountsHolder>().controller(); }
    void signIn(const char* id) { signInAs(QString::fromLatin1(id)); }
    // False also means that the id is not in the list, so where that matters a test needs a
    // separate check of the ids.
    bool runningOf(const QString& id) {
        for (const auto& a : accounts().state().accounts)
            if (a.id == id) return a.running;
        return false;
    }

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        // Some tests make the server fail on purpose, and this keeps those failures from being
        // reported.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        WsClient::setTimeScaleForTests(1000);  // no reconnection of its own during a test
    }
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<ServerReach>().resetForTests();
        // This must come before the sign-in, which may already start requests or the live
        // connection.
        holder<ServerUrlHolder>().set(_server->baseUrl());
        signIn("u1");
    }
    void cleanup() {
        // Dropping the scope before the server means nothing in it outlives the address it talks
        // to.
        _f.reset();
        _server.reset();
    }

    // ---- reading ----
    void loadReadsTheListAndAFailureKeepsIt() {
        _server->answerJson("GET", "/accounts", list({account("a"), account("b")}));
        QVERIFY(settle(accounts().load()).ok());
        QCOMPARE(idsOf(accounts().state()), QStringList({"a", "b"}));
        QVERIFY(!accounts().state().loading);

        // The body has a code and a message for people; the message is the one that must reach the
        // state, while the list read before stays.
        _server->answerJson("GET", "/accounts", Json{{"error", "internal"}, {"message", "Сервер прилёг"}}, 500);
        QVERIFY(settle(accounts().load()).ok());  // the failure stays in the state
        QCOMPARE(idsOf(accounts().state()), QStringList({"a", "b"}));
        QCOMPARE(accounts().state().error.value_or(""), QString("Сервер прилёг"));
        QVERIFY(!accounts().state().loading);
    }

    void loadingShowsWhileTheReadRuns() {
        _server->answer("GET", "/accounts", Reply::json(list({})).after(150));
        // The flag is set by the time start returns, before any answer; the 150 ms delay keeps the
        // read open long enough for the check.
        auto out = start(accounts().load());
        QVERIFY(accounts().state().loading);
        QTRY_VERIFY(out->done);
        QVERIFY(!accounts().state().loading);
    }

    void maxAgeSkipsAFreshListButNotAFailedOne() {
        _server->answerJson("GET", "/accounts", list({account("a")}));
        QVERIFY(settle(accounts().load()).ok());
        // The list was read a moment ago and is younger than 30 seconds, so this call sends
        // nothing and the count stays at 1.
        QVERIFY(settle(accounts().load(30s)).ok());
        QTRY_COMPARE(_server->count("GET", "/accounts"), 1);

        // The controller's clock can be replaced, so the list ages without waiting: 31 seconds on,
        // it is past the 30 allowed and the second read goes out.
        accounts().now = [] { return QDateTime::currentDateTime().addSecs(31); };
        QVERIFY(settle(accounts().load(30s)).ok());
        QTRY_COMPARE(_server->count("GET", "/accounts"), 2);
        accounts().now = [] { return QDateTime::currentDateTime(); };

        // The failed read is request 3. Although it has only just ended, the next call with an age
        // must send request 4, since a failure does not count as a fresh list.
        _server->answer("GET", "/accounts", Reply::empty(500));
        QVERIFY(settle(accounts().load()).ok());
        QVERIFY(accounts().state().error);
        QVERIFY(settle(accounts().load(30s)).ok());
        QTRY_COMPARE(_server->count("GET", "/accounts"), 4);
    }

    void maxAgeJoinsTheReadInFlight() {
        _server->answer("GET", "/accounts", Reply::json(list({account("a")})).after(200));
        auto first = start(accounts().load());
        // An age of 1 ms would hardly let any list pass as fresh, so the single request shows that
        // the call joined the running read and did not rely on age.
        auto joined = start(accounts().load(1ms));
        QTRY_VERIFY(first->done && joined->done);
        QTRY_COMPARE(_server->count("GET", "/accounts"), 1);
        QVERIFY(joined->ok());
    }

    void noAgeStartsASecondRead() {
        _server->answer("GET", "/accounts", Reply::json(list({account("a")})).after(150));
        auto first = start(accounts().load());
        // Without an age, a call asks the server anew even while another read is running, so two
        // requests are expected.
        auto second = start(accounts().load());
        QTRY_VERIFY(first->done && second->done);
        QTRY_COMPARE(_server->count("GET", "/accounts"), 2);
    }

    void keptListShowsAtOnceAndAnUnreadableOneIsIgnored() {
        // The store is bound to u2 before the list is recorded, so the copy belongs to the user
        // who signs in next. The new controller then shows it with no read from the server.
        QVERIFY(settle(holder<LastFigures>().bindOwner("u2")).ok());
        holder<LastFigures>().record("accounts", list({account("kept")}));
        signIn("u2");  // a new user id makes a new controller
        QCOMPARE(idsOf(accounts().state()), QStringList({"kept"}));
        QVERIFY(settle(holder<LastFigures>().bindOwner("u3")).ok());
        // This account has nothing except an id and cannot be read. The copy must be ignored,
        // leaving an empty list and not stopping the controller from being made.
        holder<LastFigures>().record("accounts", Json{{"accounts", Json::array({Json{{"id", "broken"}}})}});
        signIn("u3");
        QVERIFY(accounts().state().accounts.empty());
    }

    // Rights come only from a read that succeeded: a kept copy grants none; a failed read ends
    // them, and its re-read, which clears the error as it starts, grants none while it runs; a
    // re-read after a successful read keeps that read's rights.
    void rightsFollowTheLastRead() {
        QVERIFY(settle(holder<LastFigures>().bindOwner("u2")).ok());
        holder<LastFigures>().record("accounts", list({account("a")}));
        signIn("u2");
        QCOMPARE(idsOf(accounts().state()), QStringList({"a"}));
        QVERIFY(!accounts().state().rights().mayAct("a"));
        // The free function must agree with the controller's own state at every stage, so it is
        // checked beside it.
        QVERIFY(!heldAccountRights().mayAct("a"));

        _server->answerJson("GET", "/accounts", list({account("a")}));
        QVERIFY(settle(accounts().load()).ok());
        QVERIFY(accounts().state().rights().mayAct("a"));
        QVERIFY(heldAccountRights().mayAct("a"));

        // The delay holds a re-read open after a good one: loading alone must not take the rights
        // away.
        _server->answer("GET", "/accounts", Reply::json(list({account("a")})).after(150));
        auto pendingAfterRead = start(accounts().load());
        QVERIFY(accounts().state().loading);
        QVERIFY(accounts().state().rights().mayAct("a"));
        QTRY_VERIFY(pendingAfterRead->done);

        _server->answerJson("GET", "/accounts", Json{{"error", "internal"}, {"message", "Сервер прилёг"}}, 500);
        QVERIFY(settle(accounts().load()).ok());
        QCOMPARE(idsOf(accounts().state()), QStringList({"a"}));  // the list stays for the eye
        QVERIFY(!accounts().state().rights().mayAct("a"));

        _server->answer("GET", "/accounts",
                        Reply::json(Json{{"error", "internal"}, {"message", "Снова"}}, 500).after(150));
        auto pendingAfterFailure = start(accounts().load());
        QVERIFY(accounts().state().loading);
        // A list with no error looks just like the state after a good read. The rights therefore
        // cannot be worked out from these two and must rest on how the last finished read ended.
        QVERIFY(!accounts().state().error);
        QVERIFY(!accounts().state().rights().mayAct("a"));
        QVERIFY(!heldAccountRights().mayAct("a"));
        QTRY_VERIFY(pendingAfterFailure->done);
        QVERIFY(!accounts().state().rights().mayAct("a"));

        // One good read is enough to bring the rights back after any number of failures.
        _server->answerJson("GET", "/accounts", list({account("a")}));
        QVERIFY(settle(accounts().load()).ok());
        QVERIFY(accounts().state().rights().mayAct("a"));
    }

    void aNewUserGetsANewEmptyHolder() {
        _server->answerJson("GET", "/accounts", list({account("a")}));
        QVERIFY(settle(accounts().load()).ok());
        // Kept just for its address; the old controller may be gone after the sign-in, so nothing
        // is read through this pointer.
        AccountsController* old = &accounts();
        signIn("u9");
        QVERIFY(&accounts() != old);
        QVERIFY(accounts().state().accounts.empty());
    }

    // ---- bots ----
    void toggleBotIsOptimisticAndTakesTheAnswer() {
        _server->answerJson("GET", "/accounts", list({account("a")}));
        QVERIFY(settle(accounts().load()).ok());
        // The delay leaves time to see the switch before the server has confirmed it. The answer
        // carries lastCycleAt, which the test account lacks, so finding it afterwards proves that
        // the status was taken from the answer.
        _server->answer("POST", "/accounts/a/start",
                        Reply::json(Json{{"status", Json{{"running", true}, {"lastCycleAt", "2026-12-15T06:00:00Z"}}}}).after(150));
        auto out = start(accounts().toggleBot("a", true));
        QVERIFY(runningOf("a"));  // at once
        QTRY_VERIFY(out->done);
        QVERIFY(out->ok());
        QCOMPARE(accounts().state().accounts[0].lastCycleAt.value_or(QDateTime()),
                 QDateTime(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC));
    }

    void toggleBotRollsBackAndPassesTheFailure_data() {
        QTest::addColumn<bool>("startRunning");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        const QByteArray busy = R"({"error":"bot_busy","message":"Бот занят, попробуйте позже"})";
        QTest::newRow("start refused") << false << true << 409 << busy << "Бот занят, попробуйте позже";
        // Starting a bot that already runs: the rollback must restore the value from before, true,
        // and not simply the opposite of what was wanted, which would give false.
        QTest::newRow("already so") << true << true << 409 << busy << "Бот занят, попробуйте позже";
        QTest::newRow("stop refused") << true << false << 409 << busy << "Бот занят, попробуйте позже";
        // A status that does not read fails the call before anything is taken from it.
        QTest::newRow("status without running") << false << true << 200
                                                << QByteArray(R"({"status":{"lastCycleAt":null}})") << kUnexpectedRu;
        QTest::newRow("status not an object") << true << false << 200 << QByteArray(R"({"status":true})")
                                              << kUnexpectedRu;
    }
    void toggleBotRollsBackAndPassesTheFailure() {
        QFETCH(bool, startRunning);
        QFETCH(bool, wanted);
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        _server->answerJson("GET", "/accounts", list({account("a", startRunning)}));
        QVERIFY(settle(accounts().load()).ok());
        _server->answer("POST", wanted ? "/accounts/a/start" : "/accounts/a/stop",
                        Reply::raw(answer, httpStatus, "application/json"));
        const auto out = settle(accounts().toggleBot("a", wanted));
        QCOMPARE(out.failure<ApiException>()->message(), message);
        QCOMPARE(runningOf("a"), startRunning);
    }

    void toggleBotForAnUnknownIdChangesNothing() {
        _server->answerJson("GET", "/accounts", list({account("a")}));
        QVERIFY(settle(accounts().load()).ok());
        _server->answerJson("POST", "/accounts/zz/start", Json{{"status", Json{{"running", true}}}});
        QVERIFY(settle(accounts().toggleBot("zz", true)).ok());
        QTRY_COMPARE(_server->count("POST", "/accounts/zz/start"), 1);
        QVERIFY(!runningOf("a"));
    }

    void bulkTogglesReloadTheList() {
        _server->answerJson("POST", "/accounts/bulk-toggle", Json{{"changed", 2}, {"total", 3}});
        _server->answerJson("GET", "/accounts", list({account("a", true)}));
        const auto out = settle(accounts().setAllRunning(true));
        QCOMPARE(out.value->changed, 2);
        QCOMPARE(out.value->total, 3);
        QTRY_COMPARE(_server->count("GET", "/accounts"), 1);
        QVERIFY(runningOf("a"));
    }

    // ---- live events ----
    void statusEventsSwitchTheRunningFlag_data() {
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<bool>("running");
        QTest::newRow("status") << QByteArray(R"({"type":"status","accountId":"a","running":true})") << true;
        QTest::newRow("running missing") << QByteArray(R"({"type":"status","accountId":"a"})") << false;
        QTest::newRow("running as text") << QByteArray(R"({"type":"status","accountId":"a","running":"true"})") << false;
        QTest::newRow("other type") << QByteArray(R"({"type":"message","accountId":"a","running":true})") << false;
    }
    void statusEventsSwitchTheRunningFlag() {
        QFETCH(QByteArray, event);
        QFETCH(bool, running);
        _server->answerJson("GET", "/accounts", list({account("a")}));
        QVERIFY(settle(accounts().load()).ok());
        WsClient* ws = holder<WsClientHolder>().get();
        QVERIFY(ws);
        Q_EMIT ws->event(Json::parse(event.toStdString()));
        QCOMPARE(runningOf("a"), running);
    }

    void anEventClearsTheError() {
        _server->answer("GET", "/accounts", Reply::empty(500));
        QVERIFY(settle(accounts().load()).ok());
        QVERIFY(accounts().state().error);
        Q_EMIT holder<WsClientHolder>().get()->event(Json::parse(R"({"type":"status","accountId":"x","running":true})"));
        QVERIFY(!accounts().state().error);
    }

    void aReplacedLiveClientIsFollowed() {
        _server->answerJson("GET", "/accounts", list({account("a")}));
        QVERIFY(settle(accounts().load()).ok());
        AuthState s = holder<AuthController>().state();
        s.token = QStringLiteral("renewed");
        holder<AuthController>().setState(s);  // same user: same controller, new live client
        WsClient* ws = holder<WsClientHolder>().get();
        QVERIFY(ws);
        Q_EMIT ws->event(Json::parse(R"({"type":"status","accountId":"a","running":true})"));
        QVERIFY(runningOf("a"));
    }

    // ---- switches ----
    void autoModeTakesTheListingFlagsToo() {
        Json held = account("a");
        _server->answerJson("GET", "/accounts", list({held}));
        QVERIFY(settle(accounts().load()).ok());
        Json answer = account("a");
        answer["autoMode"] = false;
        answer["autoTrackNewItems"] = true;
        answer["autoListUnlistedItems"] = false;
        answer["label"] = "Другое имя";
        _server->answerJson("PUT", "/accounts/a", Json{{"account", answer}});
        QVERIFY(settle(accounts().setAutoMode("a", false)).ok());
        auto a = accounts().state().accounts[0];
        QVERIFY(!a.autoMode && a.autoTrackNewItems && !a.autoListUnlistedItems);
        QCOMPARE(a.label, QString("Основной"));

        answer["autoTrackNewItems"] = false;
        answer["autoMode"] = true;
        _server->answerJson("PUT", "/accounts/a", Json{{"account", answer}});
        QVERIFY(settle(accounts().setAutoTrackNewItems("a", false)).ok());
        a = accounts().state().accounts[0];
        QVERIFY(!a.autoTrackNewItems);
        QVERIFY(!a.autoMode);  // only the named field comes from the answer
    }

    // ---- create and delete ----
    void createAppendsAndReopensTheLiveConnection() {
        _server->answerJson("GET", "/accounts", list({account("a")}));
        QVERIFY(settle(accounts().load()).ok());
        // live-event connections knock at the REST port here and are refused; each knock is seen
        QSignalSpy knocks(_server.get(), &QAbstractHttpServer::newWebSocketConnection);
        WsClient* ws = holder<WsClientHolder>().get();
        QVERIFY(ws);
        QTRY_VERIFY(ws->isWaiting());  // refused once, the retry far away
        const int before = int(knocks.count());
        _server->answerJson("POST", "/accounts", Json{{"account", account("new")}});
        const auto out = settle(accounts().createAccount("KEY", "RUB", "Новый"));
        QCOMPARE(out.value->id, QString("new"));
        QCOMPARE(idsOf(accounts().state()), QStringList({"a", "new"}));
        QTRY_VERIFY(knocks.count() > before);  // opened afresh at once
    }

    void deleteRemovesOnlyOnSuccess() {
        _server->answerJson("GET", "/accounts", list({account("a"), account("b")}));
        QVERIFY(settle(accounts().load()).ok());
        _server->answerJson("DELETE", "/accounts/a", Json{{"message", "Нельзя удалить"}}, 409);
        QVERIFY(settle(accounts().deleteAccount("a")).failure<ApiException>());
        QCOMPARE(idsOf(accounts().state()), QStringList({"a", "b"}));
        _server->answer("DELETE", "/accounts/a", Reply::empty(204));
        QVERIFY(settle(accounts().deleteAccount("a")).ok());
        QCOMPARE(idsOf(accounts().state()), QStringList({"b"}));
    }
};

QUANDREL_TEST(TstAccountsController);
#include "tst_accounts_controller.moc"
