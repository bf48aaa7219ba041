/*
 * Checks when a scope's REST client and live-event client are built, replaced and dropped as
 * sign-in, token, language and server address change. The tests put states straight into the auth
 * controller, then compare the clients before and after, and the fake server's sockets show what
 * really connected. The REST client is there signed in or out, with a token only after sign-in.
 * The live client needs a full sign-in, so the demo token and a pending second factor give none.
 */
#include <QSignalSpy>
#include <QTest>

#include "fake_server.h"
#include "scope_fixture.h"
#include "services/server_reach.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "state/ws_client_holder.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

AppUser user(const QString& id, const QString& name = {}) {
    AppUser u;
    u.id = id;
    u.email = id + "@example.com";
    // Left unset without a name, so a state with the same id and a name differs from one without.
    if (!name.isEmpty()) u.displayName = name;
    return u;
}

AuthState signedIn(const QString& token, const AppUser& u) {
    AuthState s;
    s.token = token;
    s.user = u;
    return s;
}

}  // namespace

class TestSessionClients final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { FakeServer::trustTestRoot(); }

    void init() {
        _fixture = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<ServerReach>().resetForTests();
        // Takes the server's WebSocket address with the scheme changed to https; the live client's
        // sockets are still expected at this server.
        holder<ServerUrlHolder>().set(_server->wsBaseUrl().replace("wss://", "https://"));
    }

    void cleanup() {
        // Clients go with the scope, before the server they are connected to.
        _fixture.reset();
        _server.reset();
    }

    void signedOutHasARestClientAndNoLiveEvents() {
        auto client = apiClient();
        QVERIFY(client);
        QVERIFY(!client->token());
        // The list is compared whole and in order, so a step added, dropped or moved fails here.
        QCOMPARE(client->steps(), QStringList({"reach", "lastFigures", "sessionWatch", "actionConfirm"}));
        QVERIFY(!holder<WsClientHolder>().get());
    }

    void signInBuildsBothAndConnects() {
        holder<AuthController>().setState(signedIn("tok1", user("u1")));
        auto client = apiClient();
        QCOMPARE(client->token().value_or(""), QString("tok1"));
        WsClient* live = holder<WsClientHolder>().get();
        QVERIFY(live);
        // The client exists at once, but its socket opens later, so this is polled.
        QTRY_COMPARE(_server->openSockets(), 1);
        QCOMPARE(_server->wsConnections().first().query(), QString("token=tok1"));
    }

    void languageRebuildsRestOnly() {
        holder<AuthController>().setState(signedIn("tok1", user("u1")));
        // Held as a shared pointer, so both clients are alive when compared and cannot have the
        // same address by chance.
        auto first = apiClient();
        WsClient* live = holder<WsClientHolder>().get();
        QSignalSpy apiChanged(&holder<ApiClientHolder>(), &Holder::changed);
        holder<LocaleHolder>().set("en");
        auto second = apiClient();
        QVERIFY(first != second);
        QCOMPARE(second->languageCode(), QString("en"));
        // One change of language gives one notice, so the client is not rebuilt twice.
        QCOMPARE(apiChanged.count(), 1);
        QCOMPARE(holder<WsClientHolder>().get(), live);
        QVERIFY(!first->isClosed());  // retired, not closed
    }

    void sameTokenOrSameUserRebuildsNothing() {
        holder<AuthController>().setState(signedIn("tok1", user("u1")));
        auto client = apiClient();
        WsClient* live = holder<WsClientHolder>().get();
        // The builds are counted because live is a plain pointer: a new client could be given the
        // address of a freed one and look unchanged.
        const int wsBuilds = holder<WsClientHolder>().builds();
        // The user differs by name while the token stays, and it is the token that counts.
        holder<AuthController>().setState(signedIn("tok1", user("u1", "New name")));
        QCOMPARE(apiClient(), client);
        QCOMPARE(holder<WsClientHolder>().get(), live);
        QCOMPARE(holder<WsClientHolder>().builds(), wsBuilds);
    }

    void newTokenRebuildsBoth() {
        holder<AuthController>().setState(signedIn("tok1", user("u1")));
        auto client = apiClient();
        QVERIFY(holder<WsClientHolder>().get());
        const int wsBuilds = holder<WsClientHolder>().builds();
        // The first client must have connected before the token changes, or it could be replaced
        // without ever reaching the server and the count of 2 below would not be met.
        QTRY_COMPARE(_server->openSockets(), 1);
        holder<AuthController>().setState(signedIn("tok2", user("u1")));
        QVERIFY(apiClient() != client);
        QCOMPARE(apiClient()->token().value_or(""), QString("tok2"));
        QVERIFY(holder<WsClientHolder>().get());
        QCOMPARE(holder<WsClientHolder>().builds(), wsBuilds + 1);
        QTRY_COMPARE(_server->wsConnections().size(), 2);
        QCOMPARE(_server->wsConnections().last().query(), QString("token=tok2"));
    }

    void addressSetAgainRebuildsEvenIfEqual() {
        auto client = apiClient();
        // Sets the value already held: for the address the act of setting is enough, while an
        // unchanged token rebuilds nothing.
        holder<ServerUrlHolder>().set(holder<ServerUrlHolder>().get());
        QVERIFY(apiClient() != client);
    }

    void demoAndPendingSecondFactorHaveNoLiveEvents() {
        holder<AuthController>().setState(signedIn(kDemoToken, user("demo")));
        QVERIFY(!holder<WsClientHolder>().get());
        AuthState pending;
        // A challenge without token or user is the state between the password and the second
        // factor.
        pending.challenge = "ch";
        holder<AuthController>().setState(pending);
        QVERIFY(!holder<WsClientHolder>().get());
        QCOMPARE(_server->wsConnections().size(), 0);
    }

    void signOutDisposesTheLiveClient() {
        holder<AuthController>().setState(signedIn("tok1", user("u1")));
        QVERIFY(holder<WsClientHolder>().get());
        QTRY_COMPARE(_server->openSockets(), 1);
        holder<AuthController>().setState(AuthState{});
        QVERIFY(!holder<WsClientHolder>().get());
        // The client is gone from the holder at once, but the server sees the socket close later.
        QTRY_COMPARE(_server->openSockets(), 0);
        // After sign-out there is still a REST client, now without a token.
        QVERIFY(!apiClient()->token());
    }

private:
    // The client of the test's scope at the moment of the call.
    [[nodiscard]] std::shared_ptr<ApiClient> apiClient() const { return _fixture->scope->get<ApiClientHolder>().get(); }

    std::unique_ptr<ScopeFixture> _fixture;
    std::unique_ptr<FakeServer> _server;
};

QUANDREL_TEST(TestSessionClients);
#include "tst_session_clients.moc"
