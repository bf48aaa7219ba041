/*
 * Checks two rules and the holders that publish them: whether manual controls are open, and
 * whether the user may leave auto mode. The table test calls the two functions directly with built
 * sessions and account lists. The holder tests change the real session, load accounts from a
 * loopback server and count change signals with a spy. Scope and server are made anew for each
 * test and data row; within a test the session comes first, then the server's answer, then the
 * load.
 */
#include <QtTest>
#include <QSignalSpy>

#include "async_test.h"
#include "fake_server.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "services/ws_client.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/auto_mode_rules.h"
#include "state/session_holders.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// The id and autoMode are written over a fixed record, so two accounts made here differ in nothing
// else.
Json accountJson(const char* id, bool autoMode) {
    Json a = Json::parse(R"({"label":"Основной","currency":"RUB","useLegacyPing":true,
        "createdAt":"2026-09-14T12:40:00Z","running":false,"autoTrackNewItems":false,
        "autoListUnlistedItems":true})");
    a["id"] = id;
    a["autoMode"] = autoMode;
    return a;
}
// Ids count up from 1 in list order: {false, true} gives account "1" manual and account "2"
// automatic. The byte array behind each id is a temporary that lives until the push_back
// expression ends, so the pointer holds for the whole accountJson call.
Json accountsAnswer(const QList<bool>& autoModes) {
    Json array = Json::array();
    int n = 0;
    for (bool autoMode : autoModes) array.push_back(accountJson(QByteArray::number(++n).constData(), autoMode));
    return Json{{"accounts", array}};
}
// No value gives the default state; false and true both give a signed-in u1 and differ only in the
// operator flag.
AuthState session(std::optional<bool> isOperator) {
    AuthState s;
    if (!isOperator) return s;  // nobody signed in
    AppUser u;
    u.id = QStringLiteral("u1");
    u.isOperator = *isOperator;
    s.token = QStringLiteral("tok-u1");
    s.user = u;
    return s;
}
std::vector<MarketAccount> accounts(const QList<bool>& autoModes) {
    std::vector<MarketAccount> list;
    for (bool autoMode : autoModes) {
        MarketAccount a;
        // The size is read before push_back, so the ids run "1", "2" as they do in accountsAnswer.
        a.id = QString::number(list.size() + 1);
        a.autoMode = autoMode;
        list.push_back(a);
    }
    return list;
}
}  // namespace

class TstAutoModeRules final : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;

    // Signs in, then reads the accounts through the real holder from the loopback server.
    void signInWith(bool isOperator, const QList<bool>& autoModes) {
        // The session is set before the accounts holder is asked for, since a session change can
        // replace that holder and its list with it.
        holder<AuthController>().setState(session(isOperator));
        _server->answerJson("GET", "/accounts", accountsAnswer(autoModes));
        QVERIFY(settle(holder<AccountsHolder>().controller().load()).ok());
    }

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        WsClient::setTimeScaleForTests(1000);
    }
    void init() {
        // QtTest runs init before each test function and each data row. The scope has to exist
        // before the holder calls below, and the server before its address is handed on.
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<ServerReach>().resetForTests();
        holder<ServerUrlHolder>().set(_server->baseUrl());
    }
    void cleanup() {
        // The scope goes first, so the holders in it are gone before the server they were pointed
        // at. Left to the destructor the order would be the reverse, as _server is declared last.
        _f.reset();
        _server.reset();
    }

    void rules_data() {
        QTest::addColumn<int>("who");  // -1 nobody signed in, 0 a user, 1 an operator
        QTest::addColumn<QList<bool>>("autoModes");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("canLeave");
        const int op = 1, member = 0, nobody = -1;
        // Manual controls need an operator, at least one account and no automatic one: {false,
        // true} closes them, and so does an empty list. Leaving auto mode asks for the operator
        // flag alone, so it stays open in both cases.
        QTest::newRow("operator, two manual accounts") << op << QList<bool>{false, false} << true << true;
        QTest::newRow("operator, one account automatic") << op << QList<bool>{false, true} << false << true;
        QTest::newRow("operator, all automatic") << op << QList<bool>{true, true} << false << true;
        QTest::newRow("operator, no accounts") << op << QList<bool>{} << false << true;
        QTest::newRow("not an operator, manual accounts") << member << QList<bool>{false, false} << false << false;
        QTest::newRow("not an operator, no accounts") << member << QList<bool>{} << false << false;
        QTest::newRow("nobody, manual accounts") << nobody << QList<bool>{false} << false << false;
    }
    void rules() {
        QFETCH(int, who);
        const std::optional<bool> isOperator = who < 0 ? std::nullopt : std::optional(who == 1);
        QFETCH(QList<bool>, autoModes);
        QFETCH(bool, manual);
        QFETCH(bool, canLeave);
        QCOMPARE(manualControlsAnywhere(session(isOperator), accounts(autoModes)), manual);
        QCOMPARE(canLeaveAutoMode(session(isOperator)), canLeave);
    }

    // The holders follow the real session and accounts holders, and tell only of a new answer.
    void manualControlsFollowTheAccounts() {
        auto& manual = holder<ManualControlsAvailable>();
        QVERIFY(!manual.get());
        // Session and list change one after the other, yet one signal is expected: an operator
        // without accounts still gets false, so the answer turns only when the list arrives.
        QSignalSpy notified(&manual, &Holder::changed);
        signInWith(true, {false, false});
        QVERIFY(manual.get());
        QCOMPARE(notified.count(), 1);

        QVERIFY(settle(holder<AccountsHolder>().controller().load()).ok());  // same list again
        QCOMPARE(notified.count(), 1);

        // Account 2 is the second of the two served above. Once it is automatic the list reads
        // {false, true}, which turns the answer back to false and gives the second signal.
        _server->answerJson("PUT", "/accounts/2", Json{{"account", accountJson("2", true)}});
        QVERIFY(settle(holder<AccountsHolder>().controller().setAutoMode("2", true)).ok());
        QVERIFY(!manual.get());
        QCOMPARE(notified.count(), 2);
    }

    void manualControlsEndWithTheSession() {
        signInWith(true, {false});
        auto& manual = holder<ManualControlsAvailable>();
        QVERIFY(manual.get());
        // The reference was taken before the sign-out and is read after it, so the holder must
        // follow the new accounts holder and not keep the old list.
        holder<AuthController>().setState(AuthState{});  // signed out: a new, empty accounts holder
        QVERIFY(!manual.get());
    }

    void canLeaveFollowsTheOperatorFlag() {
        auto& canLeave = holder<CanLeaveAutoMode>();
        QSignalSpy notified(&canLeave, &Holder::changed);
        holder<AuthController>().setState(session(false));
        QVERIFY(!canLeave.get());
        // The answer was false with nobody signed in and is false for an ordinary user, so there
        // is nothing to tell.
        QCOMPARE(notified.count(), 0);

        // The user is copied, changed and put back, so the id stays u1 and only the flag moves.
        AppUser promoted = *holder<AuthController>().state().user;
        promoted.isOperator = true;
        holder<AuthController>().replaceUser(promoted);
        QVERIFY(canLeave.get());
        QCOMPARE(notified.count(), 1);

        holder<AuthController>().setState(AuthState{});
        QVERIFY(!canLeave.get());
        QCOMPARE(notified.count(), 2);
    }
};

QUANDREL_TEST(TstAutoModeRules);
#include "tst_auto_mode_rules.moc"
