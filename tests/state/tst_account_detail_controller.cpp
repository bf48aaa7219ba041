/*
 * Runs the controller of a single account's log and inventory against a fake HTTP server and
 * hand-made live events, then checks its state. Every test starts with a fresh scope and server
 * and the user u1 signed in, and gets its controller by account id through the holder. Reads are
 * awaited to the end with settle, or begun with start where the test must act while they run. Live
 * events are emitted straight on the live client and skip the network. The tests that change the
 * user check that an old controller neither receives nor passes on data.
 */
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "services/ws_client.h"
#include "state/account_detail_controller.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "state/ws_client_holder.h"
#include "sign_in.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The time decides where a line lands in the log, so tests that check order give each line its own
// createdAt.
Json detailLogLine(const QString& id, const char* at, const char* message = "Цикл завершён") {
    return Json{{"id", id.toStdString()}, {"type", "log"}, {"message", message}, {"createdAt", at}};
}

Json detailLogs(std::initializer_list<Json> lines) {
    // Starting from an explicit array makes a call without lines send an empty list.
    Json list = Json::array();
    for (const Json& line : lines) list.push_back(line);
    return Json{{"logs", list}};
}

// The event carries amounts but no currency, so the sign in the finished message has to come from
// the held account or the default.
Json detailPriceEvent(const char* accountId) {
    return Json{{"type", "priceChange"}, {"accountId", accountId}, {"marketHashName", "AK-47 | Redline (Field-Tested)"},
                {"from", 234500}, {"to", 233900}, {"competitor", 234000}};
}

// Keeps the state's order, so one comparison checks both which lines are held and how they are
// sorted.
QStringList detailIds(const AccountDetailState& s) {
    QStringList ids;
    for (const auto& e : s.logs) ids << e.id;
    return ids;
}

// The item's name is the part that varies, which lets a test tell which of two answers reached the
// state.
Json detailInventory(const char* name) {
    return Json{{"items", Json::array({Json{{"marketHashName", name}, {"total", 2}, {"unlisted", 1},
                                            {"assetIds", Json::array({"1", "2"})}}})}};
}

}  // namespace

class TstAccountDetailController final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;

    void signIn(const char* id) { signInAs(QString::fromLatin1(id)); }
    // The default id contains a slash on purpose: it must reach the server escaped, which is why
    // the answers are set under "acc%2F1". The returned pointer holds the member for the test,
    // much as a view would.
    std::shared_ptr<AccountDetailController> detail(const QString& id = QStringLiteral("acc/1")) {
        return holder<AccountDetailHolder>().controller(id);
    }
    // Tests look at the state right after this call, so they count on the event being handled
    // within the emit. A failed QVERIFY here leaves this helper, not the test that called it.
    void live(const Json& event) {
        WsClient* ws = holder<WsClientHolder>().get();
        QVERIFY(ws);
        Q_EMIT ws->event(event);
    }

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        // The tests provoke failures on purpose, so the reporter is replaced by one that does
        // nothing.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        WsClient::setTimeScaleForTests(1000);  // no reconnection of its own during a test
    }
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<ServerReach>().resetForTests();
        // The address is set before the sign-in, so whatever the sign-in starts already goes to
        // this test's server.
        holder<ServerUrlHolder>().set(_server->baseUrl());
        signIn("u1");
    }
    // The scope goes first, so the controllers and clients in it are torn down while the server
    // they talk to still exists.
    void cleanup() {
        _f.reset();
        _server.reset();
    }

    // ---- live lines ----

    void liveLinesOfThisAccountOnly_data() {
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<bool>("taken");
        QTest::newRow("this account") << QByteArray(R"({"type":"log","accountId":"acc/1","message":"Привет"})") << true;
        // A missing type is taken as a log line, but a type that is present and not a text, as in
        // the last row, is not.
        QTest::newRow("no type is a log line") << QByteArray(R"({"accountId":"acc/1","message":"Привет"})") << true;
        QTest::newRow("another account") << QByteArray(R"({"type":"log","accountId":"acc-2","message":"x"})") << false;
        QTest::newRow("status") << QByteArray(R"({"type":"status","accountId":"acc/1","running":true})") << false;
        // Fields of the wrong JSON type must be passed over without an exception leaving the
        // handler.
        QTest::newRow("id not a text") << QByteArray(R"({"type":"log","accountId":1,"message":"x"})") << false;
        QTest::newRow("type not a text") << QByteArray(R"({"type":5,"accountId":"acc/1"})") << false;
    }
    void liveLinesOfThisAccountOnly() {
        QFETCH(QByteArray, event);
        QFETCH(bool, taken);
        // The member is made before the event goes out and is held in d until the check.
        auto d = detail();
        live(Json::parse(event.toStdString()));
        QCOMPARE(d->state().logs.size(), size_t(taken ? 1 : 0));
    }

    void liveLinesTakeTheAccountsCurrency_data() {
        QTest::addColumn<QString>("heldCurrency");  // empty: the account is not held
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("word");
        QTest::newRow("held in dollars") << "USD" << "ru" << "$" << QString::fromUtf8("конкурент");
        QTest::newRow("not held: roubles") << "" << "ru" << QString::fromUtf8("₽") << QString::fromUtf8("конкурент");
        QTest::newRow("in English") << "" << "en" << QString::fromUtf8("₽") << "competitor";
    }
    void liveLinesTakeTheAccountsCurrency() {
        QFETCH(QString, heldCurrency);
        QFETCH(QString, language);
        QFETCH(QString, sign);
        QFETCH(QString, word);
        // The currency is found through the accounts list, so that list has to be loaded before
        // the event. The language is set beforehand too, because the check reads a finished
        // message from the log.
        if (!heldCurrency.isEmpty()) {
            Json a = Json::parse(R"({"id":"acc/1","label":"Долларовый","useLegacyPing":true,
                "createdAt":"2026-09-14T12:40:00Z","running":true})");
            a["currency"] = heldCurrency.toStdString();
            _server->answerJson("GET", "/accounts", Json{{"accounts", Json::array({a})}});
            QVERIFY(settle(holder<AccountsHolder>().controller().load()).ok());
        }
        holder<LocaleHolder>().set(language);
        auto d = detail();
        live(detailPriceEvent("acc/1"));
        QCOMPARE(d->state().logs.size(), size_t(1));
        const QString message = d->state().logs[0].message;
        QVERIFY2(message.contains(sign) && message.contains(word), qPrintable(message));
        QVERIFY(message.startsWith("AK-47 | Redline (Field-Tested): "));
    }

    // Live lines are capped at 300, newest first; a load merges without cutting.
    void liveLinesAreCappedButLoadsAreNot() {
        auto d = detail();
        // One line more than the cap, each named by its number: 0 to 300 go in, 0 falls out, 300
        // is in front and 1 at the back.
        for (int i = 0; i < 301; ++i)
            live(Json{{"type", "log"}, {"accountId", "acc/1"}, {"message", QString::number(i).toStdString()}});
        QCOMPARE(d->state().logs.size(), size_t(300));
        QCOMPARE(d->state().logs.front().message, QString("300"));
        QCOMPARE(d->state().logs.back().message, QString("1"));  // the first line went

        // Both lines are dated 2020, so they sort behind the 300 live ones: 300 + 2 = 302, with s2
        // and s1 at positions 300 and 301.
        _server->answerJson("GET", "/accounts/acc%2F1/logs",
                            detailLogs({detailLogLine("s1", "2020-01-01T00:00:00Z"), detailLogLine("s2", "2020-01-02T00:00:00Z")}));
        QVERIFY(settle(d->load()).ok());
        // Other requests reach this server as well, so the log reads are picked out by path. The
        // limit of 100 bounds what is asked for, not what is held.
        for (const auto& r : _server->requests())
            if (r.path == QLatin1String("/accounts/acc%2F1/logs")) QCOMPARE(r.queryValue("limit").value_or(""), QString("100"));
        QCOMPARE(d->state().logs.size(), size_t(302));
        QCOMPARE(detailIds(d->state()).mid(300), QStringList({"s2", "s1"}));  // oldest last
    }

    void loadMergesByIdNewestFirst() {
        auto d = detail();
        // The server lists the older line first; the state must turn the order round.
        _server->answerJson("GET", "/accounts/acc%2F1/logs",
                            detailLogs({detailLogLine("a", "2026-12-15T08:00:00Z", "старое"),
                                        detailLogLine("b", "2026-12-15T09:00:00Z")}));
        QVERIFY(settle(d->load()).ok());
        QCOMPARE(detailIds(d->state()), QStringList({"b", "a"}));

        // This answer leaves out b, repeats a with a new text and adds c. Since the read merges, b
        // must stay although the server no longer sends it.
        _server->answerJson("GET", "/accounts/acc%2F1/logs",
                            detailLogs({detailLogLine("a", "2026-12-15T08:00:00Z", "новое"),
                                        detailLogLine("c", "2026-12-15T10:00:00Z")}));
        QVERIFY(settle(d->load()).ok());
        QCOMPARE(detailIds(d->state()), QStringList({"c", "b", "a"}));
        QCOMPARE(d->state().logs[2].message, QString("новое"));  // the server's copy replaced the held one
        QVERIFY(!d->state().loading);
    }

    // A failed read keeps the log; the next change that names no error clears it.
    void failuresKeepWhatIsHeld() {
        auto d = detail();
        _server->answerJson("GET", "/accounts/acc%2F1/logs", detailLogs({detailLogLine("a", "2026-12-15T08:00:00Z")}));
        QVERIFY(settle(d->load()).ok());
        // The status is 200, but the line has nothing except an id and cannot be read. The whole
        // answer is refused, so b does not appear. The call still ends well, because load reports
        // its failure through the state.
        _server->answer("GET", "/accounts/acc%2F1/logs", Reply::raw(R"({"logs":[{"id":"b"}]})", 200, "application/json"));
        QVERIFY(settle(d->load()).ok());
        QCOMPARE(detailIds(d->state()), QStringList({"a"}));
        QVERIFY(d->state().error);
        QVERIFY(!d->state().loading);

        // The message in the error body is what the state shows, and it goes to inventoryError,
        // apart from the log's own error.
        _server->answerJson("GET", "/accounts/acc%2F1/inventory", Json{{"message", "Steam не ответил"}}, 502);
        QVERIFY(settle(d->loadInventory()).ok());
        QVERIFY(!d->state().error);  // starting the inventory read cleared it
        QCOMPARE(d->state().inventoryError.value_or(""), QString("Steam не ответил"));
        QVERIFY(!d->state().inventoryLoading);
    }

    void onlyTheNewestInventoryReadApplies_data() {
        QTest::addColumn<bool>("firstFails");
        QTest::newRow("overtaken answer") << false;
        QTest::newRow("overtaken failure") << true;
    }
    void onlyTheNewestInventoryReadApplies() {
        QFETCH(bool, firstFails);
        auto d = detail();
        // The 300 ms delay lets the second read finish before the first, so the older answer or
        // failure arrives last and has to be ignored.
        const Reply slow = firstFails ? Reply::empty(500).after(300) : Reply::json(detailInventory("Старый ответ")).after(300);
        _server->answerSequence("GET", "/accounts/acc%2F1/inventory", {slow, Reply::json(detailInventory("Новый ответ"))});
        auto first = start(d->loadInventory(true));
        const QString path = QStringLiteral("/accounts/acc%2F1/inventory");
        // Waiting for the first request to arrive makes sure that it takes the slow answer;
        // started together, the two could take the sequence in either order.
        QTRY_COMPARE(_server->count("GET", path), 1);
        auto second = start(d->loadInventory());
        QTRY_VERIFY(first->done && second->done);
        // The live connection knocks at this server too; only the inventory reads count here.
        QStringList forced;
        for (const auto& r : _server->requests())
            if (r.path == path) forced << r.queryValue("force").value_or("-");
        // A forced read sends force=1, and the plain one leaves the parameter out, which "-"
        // stands for.
        QCOMPARE(forced, QStringList({"1", "-"}));
        QCOMPARE(d->state().inventory.size(), size_t(1));
        QCOMPARE(d->state().inventory[0].marketHashName, QString("Новый ответ"));
        // In the failing row the late 500 must not leave an error over the newer answer, nor may
        // either order leave the loading flag set.
        QVERIFY(!d->state().inventoryError);
        QVERIFY(!d->state().inventoryLoading);
    }

    // A read under way when the user changes lands on nothing, whether a view still holds the
    // old member or nobody does.
    void anInventoryReadOfAnEndedMemberKeepsNothing_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("held by a view") << true;
        QTest::newRow("let go") << false;
    }
    void anInventoryReadOfAnEndedMemberKeepsNothing() {
        QFETCH(bool, held);
        auto d = detail();
        _server->answer("GET", "/accounts/acc%2F1/inventory", Reply::json(detailInventory("Старый ответ")).after(200));
        auto reading = start(d->loadInventory());
        QTRY_COMPARE(_server->count("GET", QStringLiteral("/accounts/acc%2F1/inventory")), 1);
        QVERIFY(d->state().inventoryLoading);
        // This lets go of the test's own reference in mid-read. The read must still run to its end
        // without relying on a caller to keep the member.
        if (!held) d.reset();
        signIn("u2");
        QTRY_VERIFY(reading->done);
        QVERIFY(reading->ok());
        if (held) QVERIFY(d->state().inventory.empty());
        // Asking again returns the member of u2, which must start without the old answer and
        // without a loading flag left from the old read.
        QVERIFY(detail()->state().inventory.empty());
        QVERIFY(!detail()->state().inventoryLoading);
    }

    // ---- the family ----

    void membersAreMadeAfreshForANewUser() {
        // Holding the old member keeps it readable after the switch. It also keeps its address in
        // use, so the new member cannot appear at the same one and upset the pointer comparison.
        auto before = detail();
        live(detailPriceEvent("acc/1"));
        // Within one user, the same id gives the same object and another id gives another.
        QCOMPARE(before.get(), detail().get());
        QVERIFY(detail("acc-2").get() != before.get());
        signIn("u2");
        QVERIFY(before->isDisposed());
        auto after = detail();
        QVERIFY(after.get() != before.get());
        QVERIFY(after->state().logs.empty());
        // The same event is sent a second time after the switch. The old member stays at the one
        // line from before, and the new one gets its first.
        live(detailPriceEvent("acc/1"));
        QCOMPARE(before->state().logs.size(), size_t(1));  // an ended member changes no more
        QCOMPARE(after->state().logs.size(), size_t(1));
    }
};

QUANDREL_TEST(TstAccountDetailController);
#include "tst_account_detail_controller.moc"
