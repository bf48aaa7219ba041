/*
 * Runs the sign-in controller through whole sessions (start, sign-in, renewal, refusal, sign-out,
 * a change of server, the demo) against an in-process fake HTTP server and a secret store supplied
 * by a fixture. A test first registers the server's answers, then runs a controller coroutine to
 * its end with test::settle, or launches it with test::start when the middle of the call matters.
 * Afterwards it compares the controller's state, the token in the store and the requests the
 * server recorded. Work that goes on behind a finished call is awaited with the QTRY macros or
 * test::passRequestsUnderWay before the result is judged.
 */
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTimeZone>
#include <QtTest>
#include "state/api_client_holder.h"
#include "services/server_reach.h"

#include "any_path.h"
#include "async_test.h"
#include "fake_server.h"
#include "network_wait.h"
#include "scope_fixture.h"
#include "l10n/session_texts.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "services/api_client.h"
#include "services/demo_server.h"
#include "services/demo_mode.h"
#include "services/demo_transport_slot.h"
#include "state/auth_controller.h"
#include "state/secret_clipboard.h"
#include "state/session_holders.h"
#include "state/venue_session.h"
#include "state/ws_client_holder.h"
#include "utils/server_hosts.h"
#include "test_registry.h"

using namespace quandrel;
using test::FakeServer;
using test::Reply;

namespace {
Json userJson(const char* id, bool terms = true) {
    Json u = Json::object();
    u["id"] = id;
    u["email"] = std::string(id) + "@example.test";
    if (terms) u["termsAcceptedAt"] = "2026-01-01T00:00:00Z";
    return u;
}
// One body shape serves renewal, login, second factor, registration, password change and signing
// out everywhere: a token beside its user.
Json signedIn(const char* token, const char* id) {
    Json a = Json::object();
    a["token"] = token;
    a["user"] = userJson(id);
    return a;
}
// The machine-readable code goes under "error" and the text for people under "message". The HTTP
// status is not part of the body: the caller passes it to the server on its own.
Json error(const char* code, const char* message = "") {
    Json e = Json::object();
    e["error"] = code;
    e["message"] = message;
    return e;
}
// Looks into the fixture's store directly, past TokenStorage, so it shows what is really kept and
// not a token held only in memory. A missing key reads as an empty string, which is why the checks
// for a removed token use contains() instead.
QString storedToken(test::ScopeFixture& f) { return f.store->values().value("auth_token"); }
}  // namespace

// Every test function, and every data row, runs between its own init() and cleanup(), so sessions,
// preferences and recorded requests start afresh. Process-wide things such as the clipboard, the
// overlay host and the removal pause are not rebuilt there; the tests that change them put them
// back.
class TstAuthController final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScopeFixture> _f;
    // Declared after the fixture, so plain member destruction also takes the server down first, in
    // the same order as cleanup().
    std::unique_ptr<FakeServer> _server;

    // Asks the current scope on each call instead of keeping a reference, since init() replaces
    // the scope between tests.
    AuthController& auth() { return _f->scope->get<AuthController>(); }
    // Lays down what an earlier signed-in run leaves behind: the figures' owner, the user recorded
    // under that owner, and the token. With the user and the token both present, restoreSession()
    // can sign in at once; tests that write the token alone force it to ask the server. Call it
    // before restoreSession().
    void keepUser(const char* id, const char* token) {
        test::settle(holder<LastFigures>().bindOwner(id));
        holder<LastFigures>().record("user", userJson(id));
        test::settle(TokenStorage().writeToken(token));
    }

private Q_SLOTS:
    void initTestCase() { FakeServer::trustTestRoot(); }
    // The server must exist before its address can be written, and the address must be in the
    // preferences before a test first calls auth(), so that the controller starts on the fake
    // server.
    void init() {
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<Preferences>().setString("server_url", _server->baseUrl());
        Demo::resetForTests();
    }
    // Qt Test calls this after a failed test too, so a QVERIFY that returns early still has its
    // server and scope taken down.
    void cleanup() {
        _server.reset();
        _f.reset();
    }

    // ---- restore ----
    void restoreWithKeptUserRenewsInTheBackground() {
        // With a kept user the start does not wait for the network: restoreSession() finishes
        // signed in, and the renewal replaces "old" by "new" behind it.
        keepUser("u1", "old");
        _server->answerJson("POST", "/auth/renew", signedIn("new", "u1"));
        QVERIFY(test::settle(auth().restoreSession()).ok());
        QVERIFY(auth().state().signedIn());  // at once, with the kept user
        // Polled, because settle() covered the restore and not the renewal. The store is then
        // compared without waiting, so the new token has to be stored by the time the state shows
        // it.
        QTRY_COMPARE(auth().state().token.value_or(""), QString("new"));
        QCOMPARE(storedToken(*_f), QString("new"));
        // The renewal is authorised by the very token it replaces.
        QCOMPARE(_server->last().header("authorization").value_or(""), QByteArray("Bearer old"));
    }

    void restoreWithoutKeptUserWaitsForTheRenewal() {
        // Only the token is written. With no kept user there is nobody to show, so the restore has
        // to stay open until the server names one.
        test::settle(TokenStorage().writeToken("old"));
        // The 100 ms delay leaves a window in which the state is loading and the restore is still
        // unfinished; an immediate answer could close it before the checks below.
        _server->answer("POST", "/auth/renew", Reply::json(signedIn("new", "u2")).after(100));
        auto restore = test::start(auth().restoreSession());
        QTRY_VERIFY(auth().state().loading);
        QVERIFY(!restore->done);
        QTRY_VERIFY(restore->done);
        QVERIFY(auth().state().signedIn());
        QCOMPARE(auth().state().user->id, QString("u2"));
        // The figures are bound to the user the server named, so what is recorded from here on
        // belongs to u2.
        QCOMPARE(holder<LastFigures>().owner().value_or(""), QString("u2"));
    }

    // A 500 says nothing about the token, so it is not taken as a refusal. The controller asks
    // /auth/me instead, and the user in that answer signs the person in with the token he already
    // had.
    void restoreFallsBackOnTheOldToken() {
        test::settle(TokenStorage().writeToken("old"));
        _server->answerJson("POST", "/auth/renew", error("internal"), 500);
        Json me = Json::object();
        me["user"] = userJson("u3");
        _server->answerJson("GET", "/auth/me", me);
        QVERIFY(test::settle(auth().restoreSession()).ok());
        QVERIFY(auth().state().signedIn());
        QCOMPARE(auth().state().token.value_or(""), QString("old"));
    }

    // A 401 with invalid_token, unlike the 500 above, is a verdict on the token: the session, the
    // stored token and the figures' owner all go. The kept user was signed in at first, hence the
    // polling.
    void restoreRefusedEndsTheSession() {
        keepUser("u1", "old");
        _server->answerJson("POST", "/auth/renew", error("invalid_token"), 401);
        QVERIFY(test::settle(auth().restoreSession()).ok());
        QTRY_VERIFY(!auth().state().token);
        // A session refused at the start ends without an error text, whereas one refused while in
        // use reports it (see twoRefusalsCauseOneCheckAndEndTheSession).
        QVERIFY(!auth().state().error);
        QVERIFY(!_f->store->values().contains("auth_token"));
        QVERIFY(!holder<LastFigures>().owner());
    }

    void restoreUnansweredKeepsTheToken() {
        test::settle(TokenStorage().writeToken("old"));
        // Replaces the address from init() before the controller is first used. The test relies on
        // nothing listening on this port, so the renewal gets no answer at all.
        holder<Preferences>().setString("server_url", "https://127.0.0.1:1");
        QVERIFY(test::settle(auth().restoreSession()).ok());
        QVERIFY(!auth().state().signedIn());
        // Silence is no refusal: nobody is signed in for now, but the token stays for a later
        // start that reaches the server.
        QCOMPARE(storedToken(*_f), QString("old"));
    }

    // Figures with an owner but no token are leftovers of a session that can't be resumed, so the
    // start clears the owner and the preference kept under his id.
    void restoreWithoutTokenWipesAnEarlierOwner() {
        test::settle(holder<LastFigures>().bindOwner("old-user"));
        holder<Preferences>().setString("home.venueFunds.old-user", "1");
        QVERIFY(test::settle(auth().restoreSession()).ok());
        QVERIFY(!holder<LastFigures>().owner());
        QVERIFY(!holder<Preferences>().contains("home.venueFunds.old-user"));
    }

    // Checks a race: the renewal is still under way when the person signs out, and its answer
    // carries a perfectly good new token. Applying that answer would sign him in again, in the
    // state or in the store, so both are checked once it has been handled.
    void signOutDuringTheStartUpRenewalIsNotUndone() {
        keepUser("u1", "old");
        // 150 ms keeps the answer back until the sign-out has begun; thanks to the kept user,
        // restoreSession() returns without waiting for it.
        _server->answer("POST", "/auth/renew", Reply::json(signedIn("new", "u1")).after(150));
        _server->answerJson("POST", "/auth/logout", Json::object());
        QVERIFY(test::settle(auth().restoreSession()).ok());
        QVERIFY(test::settle(auth().logout()).ok());
        QVERIFY(test::passRequestsUnderWay());  // the renewal's late answer is handled
        QVERIFY(!auth().state().token);
        QVERIFY(!_f->store->values().contains("auth_token"));
    }

    // ---- sign-in and second factor ----
    void secondFactor_data() {
        QTest::addColumn<QString>("method");
        QTest::newRow("authenticator") << "totp";
        QTest::newRow("e-mail code") << "email";
        QTest::newRow("recovery code") << "recovery";
    }
    // Follows one sign-in through password, wrong code and right code. The method is passed on as
    // the server names it, so the three rows differ in that word alone.
    void secondFactor() {
        QFETCH(QString, method);
        test::settle(auth().restoreSession());
        Json challenge = Json::object();
        challenge["status"] = "second_factor";
        challenge["challenge"] = "ch-1";
        challenge["method"] = method.toStdString();
        challenge["hint"] = "a***@example.test";
        _server->answerJson("POST", "/auth/login", challenge);
        QVERIFY(test::settle(auth().login("a@example.test", "pw")).ok());
        QCOMPARE(auth().state().challenge.value_or(""), QString("ch-1"));
        QCOMPARE(auth().state().challengeMethod.value_or(""), method);
        // A challenge is not yet a session: no token and no user, and loading has dropped so that
        // the code can be typed.
        QVERIFY(!auth().state().token && !auth().state().user && !auth().state().loading);

        // The first code is answered with 400 and the second with a session. After the 400 the
        // challenge is still "ch-1", so the person tries another code without giving his password
        // again.
        _server->answerSequence("POST", "/auth/login/verify",
                                {Reply::json(error("invalid_code", "Неверный код"), 400), Reply::json(signedIn("t2f", "u9"))});
        QVERIFY(test::settle(auth().submitSecondFactor("000000")).ok());
        QVERIFY(auth().state().error.has_value());
        QCOMPARE(auth().state().challenge.value_or(""), QString("ch-1"));
        // Spaces pasted around a code are cut off before sending: " 123456 " reaches the server as
        // "123456", beside the challenge it answers.
        QVERIFY(test::settle(auth().submitSecondFactor(" 123456 ")).ok());
        QVERIFY(auth().state().signedIn());
        QVERIFY(!auth().state().challenge);
        const Json body = _server->last().json();
        QCOMPARE(QString::fromStdString(body["challenge"]), QString("ch-1"));
        QCOMPARE(QString::fromStdString(body["code"]), QString("123456"));
        QCOMPARE(storedToken(*_f), QString("t2f"));
        // Dumps the user as recorded in the figures. The letters "pw" occur nowhere in the
        // answered user, so finding them here would mean that the password had been kept with him.
        const QByteArray all = QByteArray::fromStdString(Json(holder<LastFigures>().peek("user")->second).dump());
        QVERIFY(!all.contains("pw"));
    }

    // At login a 401 means wrong credentials, not an ended session. The error and its status are
    // held in the state for the screen, and loading must drop or the form would stay busy.
    void wrongPasswordShowsTheTextAndSignsNobodyIn() {
        test::settle(auth().restoreSession());
        _server->answerJson("POST", "/auth/login", error("invalid_credentials", "Неверная почта или пароль"), 401);
        QVERIFY(test::settle(auth().login("a@example.test", "bad")).ok());
        QVERIFY(!auth().state().signedIn());
        QVERIFY(auth().state().error.has_value());
        QCOMPARE(auth().state().errorStatus.value_or(0), 401);
        QVERIFY(!auth().state().loading);
    }

    void signInAsAnotherUserWipesTheirFigures() {
        // Figures of one person are already there when another signs in. After the login none of
        // them may be readable, and the owner must be the new user.
        test::settle(holder<LastFigures>().bindOwner("previous"));
        holder<LastFigures>().record("accounts", Json::object());
        test::settle(auth().restoreSession());
        _server->answerJson("POST", "/auth/login", signedIn("t", "next"));
        QVERIFY(test::settle(auth().login("n@example.test", "pw")).ok());
        QVERIFY(!holder<LastFigures>().peek("accounts"));
        QCOMPARE(holder<LastFigures>().owner().value_or(""), QString("next"));
    }

    // Nothing of the user's venue page or copied secrets is left for the next person: the kept
    // page is disposed and forgotten, its resume bar has nothing to bring back, and a copied
    // secret leaves the clipboard (one copied by the user since stays until then).
    void signOutLeavesNoVenuePageNorSecret_data() {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("copiedSince");
        QTest::newRow("sign-out") << false << false;
        QTest::newRow("leaving the demo") << true << false;
        QTest::newRow("sign-out, the user copied since") << false << true;
    }
    // The three rows share one ending. They differ in how the session came about (a restored token
    // or the demo) and in whether the clipboard still holds the copied secret when the sign-out
    // reaches it.
    void signOutLeavesNoVenuePageNorSecret() {
        QFETCH(bool, demo);
        QFETCH(bool, copiedSince);
        _server->answerJson("POST", "/auth/logout", Json::object());
        _server->answerJson("POST", "/public/demo-open", Json::object());
        if (demo) {
            test::settle(auth().restoreSession());
            QVERIFY(test::settle(auth().startDemo()).ok());
        } else {
            keepUser("u1", "tok");
            // The renewal returns the same token, so it makes no difference to the session whether
            // it finishes before or after the steps below.
            _server->answerJson("POST", "/auth/renew", signedIn("tok", "u1"));
            QVERIFY(test::settle(auth().restoreSession()).ok());
        }
        auto& session = holder<VenueSession>();
        // Ownership passes to the session through the unique_ptr, while the QPointer only watches:
        // it turns null when the object is deleted, which is how the test sees that the page was
        // disposed of and not just forgotten.
        QPointer<QObject> controller = new QObject;
        session.keep(QStringLiteral("https://lis-skins.com/ru/?sso=1"), QStringLiteral("acc-1"), true,
                     QStringLiteral("lis-skins"), {}, std::unique_ptr<QObject>(controller.data()));
        // Connected after keep(), so that the count of 1 below concerns the sign-out alone.
        QSignalSpy ended(&session, &VenueSession::sessionEnded);
        copySecret(QStringLiteral("JBFHX9CSUMMI2IFV"));
        if (copiedSince) QGuiApplication::clipboard()->setText(QStringLiteral("a note of the user's"));
        QVERIFY(test::settle(auth().logout()).ok());
        QVERIFY(!controller);
        QVERIFY(!session.holdsController() && !session.minimised());
        QVERIFY(!session.address() && !session.profile() && session.title().isEmpty() && !session.queue());
        QCOMPARE(ended.size(), 1);
        // The clipboard is emptied only while it still holds the secret. In the row where the user
        // copied a note since, the note survives, yet holdsSecret() is false in both cases.
        QCOMPARE(QGuiApplication::clipboard()->text(), copiedSince ? QStringLiteral("a note of the user's") : QString());
        QVERIFY(!holder<SecretClipboard>().holdsSecret());
        // The clipboard belongs to the whole process, so the note must not reach the next test.
        QGuiApplication::clipboard()->clear();
    }

    // The demo's dates move to the day of the controller's clock.
    void demoReadsOnTheDayOfTheClock() {
        test::settle(auth().restoreSession());
        _server->answerJson("POST", "/public/demo-open", Json::object());
        // Set before startDemo(), which places the dates. 10800 s is an offset of three hours, so
        // the clock reads 07:00 UTC on 4 March; the settlement below falls on the next day at
        // 09:00 UTC, 26 hours later.
        auth().now = [] { return QDateTime(QDate(2027, 3, 4), QTime(10, 0), QTimeZone(10800)); };
        QVERIFY(test::settle(auth().startDemo()).ok());
        // The demo server sits in the transport slot while the demo is on. The cast gives null for
        // another transport or an empty slot, so the check that follows also proves that the demo
        // was installed.
        const auto server = std::dynamic_pointer_cast<DemoServer>(DemoTransportSlot::installed());
        QVERIFY(server);
        const auto [status, body] = server->answer("GET", "/accounts/settlements", {});
        QCOMPARE(status, 200);
        QCOMPARE(toQString(body["settlements"][0]["nextAt"]), QString("2027-03-05T09:00:00.000Z"));
        QVERIFY(test::settle(auth().logout()).ok());
    }

    // What the sign-in screen learnt of the real server is not the demo's: the demo starts and
    // ends with the reach forgotten, and a client left from before it does not speak meanwhile.
    // A read made as the session changes gets the demo session's client, on the demo's transport.
    void demoStartsAndEndsWithTheReachForgotten() {
        // Sets the reach to unreachable first, so that startDemo() has something to forget; a
        // reach that was clean from the start would prove nothing.
        test::settle(auth().restoreSession());
        _server->answerJson("POST", "/public/demo-open", Json::object());
        auto& reach = holder<ServerReach>();
        reach.resetForTests();
        QObject watcher;
        // The slot does nothing; it is there so that the reach has a listener while probing is
        // checked.
        connect(&reach, &ServerReach::changed, &watcher, [] {});
        reach.reportNoAnswer();
        QVERIFY(reach.unreachable() && reach.probing());

        // Declared before the object that scopes the connection, so on leaving the test the
        // connection is cut while this pointer, which the slot captures by reference, is still
        // alive.
        std::shared_ptr<ApiClient> readFirst;
        QObject early;
        // Takes the client from within the change signal, the earliest moment at which other code
        // can see the demo token. The guard keeps the first one, and it must later prove to be the
        // same client the holder still hands out.
        connect(&auth(), &Holder::changed, &early, [&] {
            if (auth().state().token == kDemoToken && !readFirst) readFirst = holder<ApiClientHolder>().get();
        });
        QVERIFY(test::settle(auth().startDemo()).ok());
        QVERIFY(!reach.unreachable());
        QVERIFY(!reach.probing());
        // The same report that made the server unreachable before the demo has no effect during
        // it.
        reach.reportNoAnswer();
        QVERIFY(!reach.unreachable());
        QVERIFY(readFirst);
        QVERIFY(readFirst == holder<ApiClientHolder>().get());
        // The count is taken before the read. The read succeeds and the count stays put, so the
        // answer came from the demo and not from the fake server.
        const int asked = int(_server->requests().size());
        QVERIFY(test::settle(test::getJson(readFirst, "/auth/me")).ok());
        QTRY_COMPARE(int(_server->requests().size()), asked);

        // Reported just before leaving, to show that such a report is not saved up and applied
        // once the demo ends.
        reach.reportNoAnswer();
        QVERIFY(test::settle(auth().logout()).ok());
        QVERIFY(!reach.unreachable());
        reach.reportNoAnswer();
        QVERIFY(reach.unreachable());  // out of the demo the reports count again
        // The last check left the server marked unreachable; the reach is cleaned so that this
        // does not outlast the test.
        reach.resetForTests();
    }

    // A client retired during the demo holds its server until a later retirement closes it;
    // once the demo is left, that server keeps none of the demo's answers.
    void leavingTheDemoLetsItsAnswersGo() {
        test::settle(auth().restoreSession());
        _server->answerJson("POST", "/public/demo-open", Json::object());
        QVERIFY(test::settle(auth().startDemo()).ok());
        // This shared pointer keeps the demo server alive after the slot lets it go, so it can
        // still be questioned below.
        const auto server = std::dynamic_pointer_cast<DemoServer>(DemoTransportSlot::installed());
        QVERIFY(server);
        // Made while the demo is on, so it speaks over the demo's transport, and left open across
        // the sign-out to stand for a client retired but not yet closed.
        auto retired = ApiClient::create(_server->baseUrl(), "ru", QString("guvr-xdla-qfib"), true);
        QCOMPARE(server->answer("GET", "/auth/me", {}).first, 200);
        QVERIFY(test::settle(test::getJson(retired, "/auth/me")).ok());
        QVERIFY(test::settle(auth().logout()).ok());
        QVERIFY(!DemoTransportSlot::installed());
        // The path that gave 200 before the sign-out now gives 404: the object lives on but its
        // answers are gone, and the retired client's read fails in the same way.
        QCOMPARE(server->answer("GET", "/auth/me", {}).first, 404);
        QVERIFY(!test::settle(test::getJson(retired, "/auth/me")).ok());
        retired->close();
    }

    // Opens and leaves the demo first, because the arrival reported after registering is about
    // someone who came from it. It is reported once: the second registration, with no demo in
    // between, adds none.
    void registrationOmitsAnEmptyReferralAndReportsOneDemoSignup() {
        test::settle(auth().restoreSession());
        _server->answerJson("POST", "/auth/register", signedIn("t", "new"));
        _server->answerJson("POST", "/accounts/arrivals", Json::object());
        _server->answerJson("POST", "/public/demo-open", Json::object());
        QVERIFY(test::settle(auth().startDemo()).ok());
        QVERIFY(test::settle(auth().logout()).ok());
        QVERIFY(test::settle(auth().registerUser("n@example.test", "pw", "  ")).ok());
        QVERIFY(!_server->requests().empty());
        QTRY_COMPARE(_server->count("POST", "/accounts/arrivals"), 1);
        // Goes through all requests recorded so far, so it has to run before the second
        // registration, which does bring a code. The first gave two spaces, which count as no
        // referral.
        for (const auto& r : _server->requests())
            if (r.path == "/auth/register") QVERIFY(!r.json().contains("referralCode"));
        QVERIFY(test::settle(auth().logout()).ok());
        QVERIFY(test::settle(auth().registerUser("m@example.test", "pw", "REF")).ok());
        // The count is already 1 here, so comparing at once would pass whatever followed. Letting
        // the requests run out first gives a second arrival the time to show itself.
        QVERIFY(test::passRequestsUnderWay());
        QTRY_COMPARE(_server->count("POST", "/accounts/arrivals"), 1);
    }

    // ---- refusal ----
    void twoRefusalsCauseOneCheckAndEndTheSession() {
        keepUser("u1", "tok");
        // The renewal never gets an answer, so it neither replaces the token nor ends the session,
        // and only the refusals below act on it.
        _server->answer("POST", "/auth/renew", Reply::hangUp());
        test::settle(auth().restoreSession());
        _server->answerJson("GET", "/accounts", error("invalid_token"), 401);
        // The check takes 50 ms, so that the second refusal can come in while it is under way and
        // has to share it instead of starting another.
        _server->answer("GET", "/auth/me", Reply::json(error("invalid_token"), 401).after(50));
        auto session = ApiClient::create(_server->baseUrl(), "ru", QString("tok"), true);
        // Both reads are launched before either is awaited, so the same token is refused twice at
        // nearly the same time.
        auto a = test::start(test::getJson(session, "/accounts"));
        auto b = test::start(test::getJson(session, "/accounts"));
        QTRY_VERIFY(a->done && b->done);
        QTRY_VERIFY(!auth().state().token);
        QCOMPARE(auth().state().error.value_or(""), QString("Сессия закончилась — войдите снова"));
        QCOMPARE(auth().state().errorStatus.value_or(0), 401);
        QTRY_COMPARE(_server->count("GET", "/auth/me"), 1);
        session->close();
    }

    // One refused request does not end a session by itself. /accounts answers 401, but /auth/me,
    // asked as the arbiter, still knows the user, so the person stays signed in.
    void aCheckAnswered200KeepsTheSession() {
        keepUser("u1", "tok");
        _server->answer("POST", "/auth/renew", Reply::hangUp());
        test::settle(auth().restoreSession());
        _server->answerJson("GET", "/accounts", error("invalid_token"), 401);
        Json me = Json::object();
        me["user"] = userJson("u1");
        _server->answerJson("GET", "/auth/me", me);
        auto session = ApiClient::create(_server->baseUrl(), "ru", QString("tok"), true);
        test::settle(test::getJson(session, "/accounts"));
        QTRY_COMPARE(_server->count("GET", "/auth/me"), 1);
        QVERIFY(test::passRequestsUnderWay(1));  // the renewal alone hangs
        QVERIFY(auth().state().signedIn());
        session->close();
    }

    // ---- renewal timing ----
    void renewalWaitsFor24HoursThenOncePerHour() {
        test::settle(auth().restoreSession());
        _server->answerJson("POST", "/auth/login", signedIn("t", "u1"));
        _server->answerJson("GET", "/ping", Json::object());
        _server->answerJson("POST", "/auth/renew", signedIn("t", "u1"));
        // The controller reads this local variable by reference, so moving it moves the
        // controller's time without waiting. It is set before the login, so the token's age counts
        // from this clock.
        QDateTime clock = QDateTime::currentDateTime();
        auth().now = [&clock] { return clock; };
        QVERIFY(test::settle(auth().login("a@example.test", "pw")).ok());
        auto session = ApiClient::create(_server->baseUrl(), "ru", QString("t"), true);
        // Each /ping gives the controller an answered request, the occasion on which it looks at
        // the token's age. The token is brand new here, so no renewal follows.
        test::settle(test::getJson(session, "/ping"));
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(_server->count("POST", "/auth/renew"), 0);
        // 24 h and 1 s is 86401 s, just past the limit of a day, so the next answered request sets
        // off the first renewal.
        clock = clock.addSecs(24 * 3600 + 1);
        test::settle(test::getJson(session, "/ping"));
        QTRY_COMPARE(_server->count("POST", "/auth/renew"), 1);
        // The renewal must be over before the clock moves again, or the new token's age would be
        // counted from a later time than the steps below assume.
        QTRY_VERIFY(!auth().renewing());
        clock = clock.addSecs(30 * 60);  // fresh again after the renewal
        test::settle(test::getJson(session, "/ping"));
        QVERIFY(test::passRequestsUnderWay());
        QTRY_COMPARE(_server->count("POST", "/auth/renew"), 1);
        // With the 30 minutes above, the renewed token is now 24.5 hours old, past the limit
        // again, so the count goes to 2.
        clock = clock.addSecs(24 * 3600);  // the renewed token is a day old in its turn
        test::settle(test::getJson(session, "/ping"));
        QTRY_COMPARE(_server->count("POST", "/auth/renew"), 2);
        session->close();
    }

    // ---- sign-out ----
    void signOutRemovesExactlyTheListedPrefixes() {
        keepUser("u1", "tok");
        _server->answer("POST", "/auth/renew", Reply::hangUp());
        _server->answerJson("POST", "/auth/logout", Json::object());
        test::settle(auth().restoreSession());
        // Two groups of preferences: the first must go and the second must stay. The start of the
        // key decides, not the user's id at its end: "desk.panes.u1" is removed while
        // "setup.hidden.u1" is kept.
        auto& p = holder<Preferences>();
        for (const char* k : {"home.a", "ask.history.u1", "oracle.closed.u1", "desk.panes.u1", "figures.daySales"})
            p.setString(k, "x");
        for (const char* k : {"setup.hidden.u1", "ui.classicShell", "look.outdoor", "locale"}) p.setString(k, "x");
        holder<LastFigures>().record(QStringLiteral("health"), Json{{"ok", true}});
        // Writes the figures to disk now and checks that the file is there; without that, its
        // absence after the sign-out would prove nothing.
        holder<LastFigures>().flush();
        QVERIFY(QFile::exists(holder<LastFigures>().file().path()));
        QVERIFY(test::settle(auth().logout()).ok());
        for (const char* k : {"home.a", "ask.history.u1", "oracle.closed.u1", "desk.panes.u1", "figures.daySales",
                              "figures.owner", "figures.user"})
            QVERIFY2(!p.contains(k), k);
        // "server_url" was set by init(). It has to survive, so that the next sign-in goes to the
        // same server.
        for (const char* k : {"setup.hidden.u1", "ui.classicShell", "look.outdoor", "locale", "server_url"})
            QVERIFY2(p.contains(k), k);
        QVERIFY(!QFile::exists(holder<LastFigures>().file().path()));
        QVERIFY(!auth().state().token);
        QVERIFY(!_f->store->values().contains("auth_token"));
        QTRY_COMPARE(_server->count("POST", "/auth/logout"), 1);
    }

    // A store that refuses to remove the token is asked again; refusing twice, the sign-out
    // stops, says so and keeps the person signed in (the token left in the store would sign him
    // in again at the next start), and a later try that the store allows ends it for good. A
    // store that could not be read at the start may hold an earlier run's token: the same holds.
    // A refusal the second try mends leaves the store in use for the rest of the run.
    void signOutWhoseTokenTheStoreKeeps_data() {
        QTest::addColumn<bool>("readAtStart");
        QTest::addColumn<int>("refused");
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("refused once: the second try removes it") << true << 1 << true;
        QTest::newRow("refused twice: told, still signed in") << true << 2 << false;
        QTest::newRow("unread at start, refused once") << false << 1 << true;
        QTest::newRow("unread at start, refused twice: told, still signed in") << false << 2 << false;
    }
    // The store refuses a set number of removals, and the sign-out tries twice. One refusal is
    // therefore mended by the second try, while two leave the token in place and the sign-out
    // undone.
    void signOutWhoseTokenTheStoreKeeps() {
        QFETCH(bool, readAtStart);
        QFETCH(int, refused);
        QFETCH(bool, signedOut);
        // Gives the notices a window to appear in, since the rows refused twice read the text
        // shown there.
        QWidget window;
        window.resize(800, 600);
        OverlayHost::set(&window);
        const auto pause = TokenStorage::removalRetryPause;
        // The pause between the two tries is a static value shared by the whole process: cut to 5
        // ms here, and set back at the end.
        TokenStorage::removalRetryPause = std::chrono::milliseconds(5);
        _server->answerJson("POST", "/auth/logout", Json::object());
        // What the store holds for the next start when the sign-out is over.
        QString keptForNextStart = QStringLiteral("tok");
        if (readAtStart) {
            keepUser("u1", "tok");
            _server->answerJson("POST", "/auth/renew", signedIn("tok", "u1"));
            // Taken after keepUser() has written its token, so the difference of 1 below is the
            // renewal's write alone.
            const int writes = _f->store->writes();
            QVERIFY(test::settle(auth().restoreSession()).ok());
            // The kept user's renewal goes on behind the start: its token is written before the
            // sign-out, as a person's press comes after it.
            QTRY_COMPARE(_f->store->writes() - writes, 1);
            QVERIFY(test::settle(TokenStorage().readToken()).ok());  // as the start read it
        } else {
            // An earlier run's token, in a store locked at this start: the person signs in anew,
            // his token kept in memory.
            test::settle(TokenStorage().writeToken("earlier"));
            TokenStorage::setSecureStore(_f->store.get());
            // Switched on only after "earlier" has been written, and kept on through the login.
            // The store therefore never receives "tok", and once it works again it still holds the
            // earlier run's token.
            _f->store->setFailing(true);
            QVERIFY(test::settle(auth().restoreSession()).ok());
            QVERIFY(!auth().state().token);
            _server->answerJson("POST", "/auth/login", signedIn("tok", "u1"));
            QVERIFY(test::settle(auth().login("u1@example.test", "pw")).ok());
            QVERIFY(auth().state().signedIn());
            _f->store->setFailing(false);
            keptForNextStart = QStringLiteral("earlier");
        }
        QCOMPARE(storedToken(*_f), keptForNextStart);
        _f->store->refuseRemovals(refused);
        const int before = _f->store->removals();
        const auto out = test::settle(auth().logout());
        // Refused tries count as well, so each row gives 2: refused then removed, or refused
        // twice. The sign-out neither gives up after one refusal nor goes on asking for ever.
        QCOMPARE(_f->store->removals() - before, 2);
        QCOMPARE(out.ok(), signedOut);
        if (signedOut) {
            QVERIFY(!auth().state().token);
            // What the next start reads: nothing to sign anyone in with.
            QVERIFY(!_f->store->values().contains("auth_token"));
            if (readAtStart) {
                // The store still takes the next session's token, and lets it go again.
                QVERIFY(!TokenStorage::secureStoreUnavailable());
                _server->answerJson("POST", "/auth/login", signedIn("next", "u1"));
                QVERIFY(test::settle(auth().login("u1@example.test", "pw")).ok());
                QCOMPARE(storedToken(*_f), QString("next"));
                QVERIFY(test::settle(auth().logout()).ok());
                QVERIFY(!_f->store->values().contains("auth_token"));
            }
        } else {
            // The failure has a type of its own, so a caller can tell a token that stayed in the
            // store from other errors. The session in memory is untouched: still "tok", still
            // signed in.
            QVERIFY(out.failure<TokenKept>().has_value());
            QCOMPARE(Notices::currentText(), tx(texts::kSignOutTokenKept));
            QCOMPARE(auth().state().token.value_or(""), QString("tok"));
            QVERIFY(auth().state().signedIn());
            QCOMPARE(storedToken(*_f), keptForNextStart);
            // Tried again once the store lets go: signed out, nothing left for the next start.
            QVERIFY(test::settle(auth().logout()).ok());
            QVERIFY(!auth().state().token);
            QVERIFY(!_f->store->values().contains("auth_token"));
        }
        TokenStorage::removalRetryPause = pause;
        Notices::hide();
        OverlayHost::set(nullptr);
    }

    void signOutDoesNotHangOnASilentServer() {
        // The renewal is left unanswered as well, so nothing from the server helps the sign-out
        // along; the limit of 150 ms alone lets it finish, with the token gone.
        keepUser("u1", "tok");
        _server->answer("POST", "/auth/renew", Reply::hangUp());
        _server->answer("POST", "/auth/logout", Reply::hangUp());
        test::settle(auth().restoreSession());
        auth().logoutLimit = std::chrono::milliseconds(150);
        // The server never answers: ending at all is ending on the limit (the wait is generous
        // for a loaded machine, not a measure).
        QVERIFY(test::settle(auth().logout(), 15'000).ok());
        QVERIFY(!auth().state().token);
    }

    // ---- server address ----
    void serverAddress_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("outcome");  // 0 accepted, 1 unreadable, 2 not https
        QTest::newRow("https trimmed") << "  https://srv.example.test  " << 0;
        // Plain http is accepted for this machine only, in three spellings: the name, the IPv4
        // address and the bracketed IPv6 one. The same scheme with a remote host is refused
        // further down.
        QTest::newRow("http localhost") << "http://localhost:8080" << 0;
        QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:3000" << 0;
        QTest::newRow("http ::1") << "http://[::1]:3000" << 0;
        QTest::newRow("no scheme") << "srv.example.test" << 1;
        QTest::newRow("scheme no host") << "https://" << 1;
        QTest::newRow("garbage") << "::::" << 1;
        QTest::newRow("http remote") << "http://srv.example.test" << 2;
        QTest::newRow("ftp") << "ftp://srv.example.test" << 2;
        QTest::newRow("ws") << "ws://srv.example.test" << 2;
    }
    void serverAddress() {
        QFETCH(QString, typed);
        QFETCH(int, outcome);
        const QString before = _f->scope->get<ServerUrlHolder>().get();
        // A refused address is a normal result, not a failure: the call succeeds either way, and
        // the value is empty when the address was accepted or holds the text to show when it was
        // not.
        const auto result = test::settle(auth().setServerUrl(typed));
        QVERIFY(result.ok());
        const auto& text = *result.value;
        if (outcome == 0) {
            QVERIFY(!text);
            // The address is stored without the spaces typed around it, and the holder in use and
            // the saved preference must agree.
            QCOMPARE(_f->scope->get<ServerUrlHolder>().get(), typed.trimmed());
            QCOMPARE(holder<Preferences>().string("server_url").value_or(""), typed.trimmed());
        } else {
            QVERIFY(text);
            // The two refusals have different texts: one about https for a readable address with
            // the wrong scheme, another for something that is no address. In both cases the
            // address in use stays as it was.
            QCOMPARE(text->startsWith("Только https"), outcome == 2);
            QCOMPARE(_f->scope->get<ServerUrlHolder>().get(), before);
        }
    }

    // Another address signs the person out before anything goes there: the signed-in token, and
    // one kept in the store by a start the server did not answer, never reach the new server, not
    // through the session's client, its live events or the next start.
    void addressChangeSignsOutFirst_data() {
        QTest::addColumn<bool>("signedInBefore");
        QTest::newRow("signed in") << true;
        QTest::newRow("token kept by an unanswered start") << false;
    }
    void addressChangeSignsOutFirst() {
        QFETCH(bool, signedInBefore);
        if (signedInBefore) {
            keepUser("u1", "tok");
            _server->answerJson("POST", "/auth/renew", signedIn("tok", "u1"));
            _server->answerJson("POST", "/auth/logout", Json::object());
            QVERIFY(test::settle(auth().restoreSession()).ok());
            // Waits for the renewal and for an open live socket, so that a complete session stands
            // behind the address change, with both ways open by which a token could travel.
            QTRY_COMPARE(_server->count("POST", "/auth/renew"), 1);
            QVERIFY(holder<WsClientHolder>().get());
            QTRY_COMPARE(_server->openSockets(), 1);
        } else {
            test::settle(TokenStorage().writeToken("tok"));
            // The server goes down before the start, so the token stays in the store while nobody
            // is signed in. The address change must find and remove it even without a session to
            // end.
            _server->setDown(true);
            QVERIFY(test::settle(auth().restoreSession()).ok());
            QVERIFY(!auth().state().token);
            QCOMPARE(storedToken(*_f), QString("tok"));
        }
        FakeServer next;
        // Accepts whatever it is asked, so a request that should not have been made would succeed
        // and be recorded, and its header would be seen by the loop below.
        next.setFallback([](const test::RecordedRequest&) { return Reply::json(Json::object()); });
        const auto result = test::settle(auth().setServerUrl(next.baseUrl()));
        QVERIFY(result.ok());
        QVERIFY(!*result.value);
        QCOMPARE(_f->scope->get<ServerUrlHolder>().get(), next.baseUrl());
        QVERIFY(!auth().state().token);
        QVERIFY(!_f->store->values().contains("auth_token"));
        // The old server heard the sign-out, with the token it gave.
        if (signedInBefore) QTRY_COMPARE(_server->count("POST", "/auth/logout"), 1);
        QVERIFY(!holder<WsClientHolder>().get());  // asked for, it would be made for the new address
        // The session's client and the next start reach the new address without a token.
        QVERIFY(test::settle(test::getJson(holder<ApiClientHolder>().get(), "/ping")).ok());
        QVERIFY(test::settle(auth().restoreSession()).ok());
        // Makes sure that the new server has been spoken to, so the loop over its requests is not
        // run on an empty list.
        QTRY_COMPARE(next.count("GET", "/ping"), 1);
        for (const auto& r : next.requests()) QVERIFY2(!r.header("authorization"), qPrintable(r.path));
        QVERIFY(next.wsConnections().isEmpty());
    }

    // A new token that the old server gives after the address was changed (and the session
    // signed out for it) belongs to no session: it is neither stored nor put in the new one, and
    // nothing of it reaches the new server.
    void tokenAnswerAfterAnAddressChangeIsDropped_data() {
        QTest::addColumn<bool>("passwordChange");
        QTest::newRow("signing out everywhere") << false;
        QTest::newRow("a changed password") << true;
    }
    void tokenAnswerAfterAnAddressChangeIsDropped() {
        QFETCH(bool, passwordChange);
        keepUser("u1", "tok");
        _server->answerJson("POST", "/auth/renew", signedIn("tok", "u1"));
        _server->answerJson("POST", "/auth/logout", Json::object());
        // One body answers both paths. Its token "replaced" differs from "tok", so it would be
        // recognised if it turned up in the new session.
        Json changed = signedIn("replaced", "u1");
        changed["passwordWarning"] = nullptr;
        const QString path = passwordChange ? "/auth/change-password" : "/auth/logout-all";
        // Held until release() is called, so the order of events is fixed by the test and not by a
        // delay.
        _server->answer("POST", path, Reply::json(changed).held("token"));
        QVERIFY(test::settle(auth().restoreSession()).ok());
        QTRY_COMPARE(_server->count("POST", "/auth/renew"), 1);
        QTRY_COMPARE(storedToken(*_f), QString("tok"));
        // Joins two calls with different results into one task. The controller and the choice are
        // parameters, not captures: parameters live in the coroutine's own frame, while captures
        // live in the lambda object and end with it.
        const auto ask = [](AuthController& a, bool password) -> QCoro::Task<> {
            if (password) (void)co_await a.changePassword("old-pw", "new-pw");
            else co_await a.logoutAll();
        };
        const auto asked = test::start(ask(auth(), passwordChange));
        // The question has to reach the old server before the address changes; only then is its
        // answer a late one.
        QTRY_COMPARE(_server->heldCount("token"), 1);

        FakeServer next;
        next.setFallback([](const test::RecordedRequest&) { return Reply::json(Json::object()); });
        const auto moved = test::settle(auth().setServerUrl(next.baseUrl()));
        QVERIFY(moved.ok() && !*moved.value);
        QVERIFY(!auth().state().token);
        QCOMPARE(_server->release("token"), 1);
        QTRY_VERIFY(asked->done);
        // The caller sees an ordinary end: dropping the token is not reported as an error.
        QVERIFY(asked->ok());
        QVERIFY(!auth().state().token);
        QVERIFY(!auth().state().signedIn());
        QVERIFY(!_f->store->values().contains("auth_token"));
        // Asked through TokenStorage as well as the raw store, because a token can also be held in
        // memory, as after a sign-in with a locked store.
        QVERIFY(!test::settle(TokenStorage().readToken()).value->has_value());
        QVERIFY(!holder<WsClientHolder>().get());
        QVERIFY(test::settle(test::getJson(holder<ApiClientHolder>().get(), "/ping")).ok());
        for (const auto& r : next.requests()) QVERIFY2(!r.header("authorization"), qPrintable(r.path));
        QVERIFY(next.wsConnections().isEmpty());
    }

    // A stored address is checked as a typed one is: one that could never be typed gives way to
    // the built-in address, and the token kept beside it is wiped, sent to neither.
    void badStoredAddressIsRefusedAtStart_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("http to another host") << "http://srv.example.test";
        QTest::newRow("no scheme") << "srv.example.test";
        QTest::newRow("ftp") << "ftp://127.0.0.1:21";
        QTest::newRow("garbage") << "::::";
    }
    // The stored address is replaced after keepUser() and before the controller is first used. An
    // unanswered but well-formed address leaves the token alone (see
    // restoreUnansweredKeepsTheToken); here the address itself is unusable, so the token and the
    // figures' owner go.
    void badStoredAddressIsRefusedAtStart() {
        QFETCH(QString, stored);
        keepUser("u1", "tok");
        holder<Preferences>().setString("server_url", stored);
        QVERIFY(test::settle(auth().restoreSession()).ok());
        QCOMPARE(_f->scope->get<ServerUrlHolder>().get(), kDefaultServerUrl);
        QVERIFY(!auth().state().token);
        QVERIFY(!_f->store->values().contains("auth_token"));
        QVERIFY(!holder<LastFigures>().owner());
        QVERIFY(!holder<WsClientHolder>().get());
    }

    // ---- demo ----
    void demoAnswersFromTheFileAndRefusesWrites() {
        test::settle(auth().restoreSession());
        _server->answerJson("POST", "/public/demo-open", Json::object());
        QVERIFY(test::settle(auth().startDemo()).ok());
        QCOMPARE(auth().state().token.value_or(""), kDemoToken);
        QVERIFY(DemoMode::isOn());
        // The opening is counted on the real server, and that request may still be on its way when
        // startDemo() returns. Waiting for it here keeps it from upsetting the comparisons with
        // the number taken next.
        QTRY_COMPARE(_server->count("POST", "/public/demo-open"), 1);
        const int before = int(_server->requests().size());
        // Carries the fake server's address, yet is answered by the demo: a client made during the
        // demo takes its transport whatever address it has.
        auto client = ApiClient::create(_server->baseUrl(), "ru", kDemoToken, true);
        const auto me = test::settle(client->me());
        QVERIFY(me.ok());
        QVERIFY(me.value->termsAcceptedAt.has_value());
        // A write is refused with 403, which sets it apart from the 404 given to a path the demo
        // has no answer for.
        const auto write = test::settle(test::sendJson(client, "POST", "/accounts", Json::object()));
        QCOMPARE(write.failure<ApiException>()->statusCode().value_or(0), 403);
        const auto missing = test::settle(test::getJson(client, "/nowhere"));
        QCOMPARE(missing.failure<ApiException>()->statusCode().value_or(0), 404);
        QTRY_COMPARE(int(_server->requests().size()), before);  // nothing left the machine
        client->close();
        QVERIFY(test::settle(auth().logout()).ok());
        QVERIFY(!DemoMode::isOn());
        QVERIFY(!auth().state().token);
        QTRY_COMPARE(int(_server->requests().size()), before);  // leaving sends nothing
    }

    // Each opening is counted through a client of its own, made before demo mode, that lives
    // until its count is sent: the sanitizer run fails here if that client is freed early.
    void everyDemoOpeningIsCountedOnce() {
        test::settle(auth().restoreSession());
        // The 50 ms delay lets the demo be left while the count may still be unanswered, so the
        // client that sends it has to outlive the session that opened it.
        _server->answer("POST", "/public/demo-open", Reply::json(Json::object()).after(50));
        for (int opening = 1; opening <= 3; ++opening) {
            QVERIFY(test::settle(auth().startDemo()).ok());
            QVERIFY(DemoMode::isOn());
            QVERIFY(test::settle(auth().logout()).ok());
            QTRY_COMPARE(_server->count("POST", "/public/demo-open"), opening);
            // The count goes out without an authorization header, so neither a person's token nor
            // the demo's is sent with it.
            QVERIFY(!_server->last().header("authorization"));
        }
    }

    void demoServerKeysAndErrors() {
        Json file = Json::parse("{\"answers\":{\"GET /a\":{\"x\":1},\"GET /a?days=7\":{\"x\":7}}}");
        auto demo = DemoServer::fromJson(file);
        // The key with its query is tried first and the bare path second: days=7 has an entry of
        // its own and gives 7, while days=30 has none and falls back on "GET /a", giving 1.
        QCOMPARE(demo->answer("GET", "/a", {{"days", "7"}}).second["x"].get<int>(), 7);
        QCOMPARE(demo->answer("GET", "/a", {{"days", "30"}}).second["x"].get<int>(), 1);
        // HEAD finds the entry kept under GET. The writing methods are refused even on this path,
        // which does have an answer, so the method is judged before the path.
        QCOMPARE(demo->answer("HEAD", "/a", {}).first, 200);
        for (const char* m : {"POST", "PUT", "PATCH", "DELETE"}) {
            const auto [status, body] = demo->answer(m, "/a", {});
            QCOMPARE(status, 403);
            QCOMPARE(QString::fromStdString(body["error"]), QString("demo_read_only"));
        }
        const auto [status, body] = demo->answer("GET", "/b", {});
        QCOMPARE(status, 404);
        QCOMPARE(QString::fromStdString(body["error"]), QString("not_found"));
        // Answered although the file has no such entry. In the same way the demo user has the id
        // "demo" even when the file is an empty object.
        QCOMPARE(demo->answer("GET", "/health", {}).second["demo"].get<bool>(), true);
        QCOMPARE(QString::fromStdString(DemoServer::fromJson(Json::object())->demoUser()["id"]), QString("demo"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here
// after it; without that the meta-object, which Qt Test uses to find the slots, would be missing
// at link time.
QUANDREL_TEST(TstAuthController);
#include "tst_auth_controller.moc"
