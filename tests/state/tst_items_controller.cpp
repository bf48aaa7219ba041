/*
 * Drives the items controller of the signed-in user against a fake server and checks the list it
 * holds after loads, changes and the quiet refresh that follows an update. Before each test, init
 * builds a new scope and server and signs in u1; many tests then call holdTwo for a known list and
 * an empty request log. From there a test scripts the next answers, calls the controller and
 * compares the held list as "id@version" strings, so a stale or overwritten item shows in its
 * version. Counting GET requests on the list path tells whether the controller read the list
 * again.
 */
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "network_wait.h"
#include "scope_fixture.h"
#include "services/api_exception.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "services/ws_client.h"
#include "state/auth_controller.h"
#include "state/items_controller.h"
#include "state/session_holders.h"
#include "sign_in.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// A tracked item; no account makes it shared by all accounts.
Json trackedJson(const char* id, const char* name, const char* account = nullptr, int version = 1,
                 qint64 minPrice = 221000) {
    // The account key is written even without an account, as an explicit null rather than left
    // out.
    Json item = Json::object();
    item["id"] = id;
    item["marketAccountId"] = account ? Json(account) : Json(nullptr);
    item["marketHashName"] = name;
    item["minPrice"] = minPrice;
    item["undercutStep"] = 100;
    item["enabled"] = true;
    item["version"] = version;
    return item;
}

// Starts from Json::array(), so that no items gives an empty array and not null.
Json trackedList(std::initializer_list<Json> items) {
    Json list = Json::array();
    for (const Json& item : items) list.push_back(item);
    return Json{{"items", list}};
}

// Goes through the same JSON as the server answers, so version 1 and price 221000 come from the
// defaults of trackedJson.
TrackedItem tracked(const char* id, const char* name, const char* account = nullptr) {
    return TrackedItem::fromJson(trackedJson(id, name, account));
}

// "id@version" of each held item, in order.
QStringList trackedIds(const ItemsState& s) {
    QStringList out;
    for (const TrackedItem& item : s.items) out << item.id + "@" + QString::number(item.version);
    return out;
}

// List reads and adds share this path, so requests on it are told apart by method.
const QString kItemsPath = QStringLiteral("/items");

}  // namespace

class TstItemsController final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;

    // Looked up on each call and not kept, because signing in as another user puts a different
    // controller in the holder.
    ItemsController& items() { return holder<ItemsHolder>().controller(); }
    void signIn(const char* id) { signInAs(QString::fromLatin1(id)); }
    // Counts from the last clearRequests; after holdTwo, 0 means no list read since its own load.
    int listReads() const { return _server->count("GET", kItemsPath); }
    // The newest request of that method and path (the live connection may knock too).
    Json sentBody(const QByteArray& method, const QString& path) const {
        // Searched from the back, so a repeated request gives its latest body. Without a match the
        // result is a null value, which equals no expected object.
        const auto& all = _server->requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->method == method && it->path == path) return it->json();
        return Json();
    }
    // Two items held from a first load: it-1 at version 1 and it-2 at version 1.
    void holdTwo() {
        _server->answerJson("GET", kItemsPath,
                            trackedList({trackedJson("it-1", "AK-47 | Redline (Field-Tested)", "acc-1"),
                                         trackedJson("it-2", "Kilowatt Case")}));
        QVERIFY(settle(items().load()).ok());
        QCOMPARE(trackedIds(items().state()), QStringList({"it-1@1", "it-2@1"}));
        // Drops the load's own GET from the log, so that tests count list reads from zero. The
        // held items stay.
        _server->clearRequests();
    }
    // The quiet refresh, if one started, has reached the server and its answer is handled.
    [[nodiscard]] static bool letRefreshRun() { return passRequestsUnderWay(); }

private Q_SLOTS:
    // Runs once, before the first init. These are static calls that do not go through the scope,
    // so a new scope for each test does not need them again. The empty reporter swallows the
    // errors that tests provoke on purpose.
    void initTestCase() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        WsClient::setTimeScaleForTests(1000);
    }
    // The order matters: holder() takes no scope argument, so the fixture comes before the first
    // call to it, and the address is set before the sign-in, so that whatever the sign-in starts
    // finds this test's server.
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<ServerReach>().resetForTests();
        holder<ServerUrlHolder>().set(_server->baseUrl());
        signIn("u1");
    }
    void cleanup() {
        // The scope goes first, so the controllers and clients in it are let go while the server
        // they talk to still exists.
        _f.reset();
        _server.reset();
    }

    // ---- reads ----

    void loadAppliesAndAFailureKeepsWhatIsHeld() {
        holdTwo();
        QVERIFY(!items().state().loading);
        QVERIFY(!items().state().error);
        _server->answerJson("GET", kItemsPath, Json{{"error", "busy"}, {"message", "Сервер занят, попробуйте позже"}}, 503);
        // The awaited load counts as ok even on a 503: its failure goes into state().error, where
        // updateItem and deleteItem hand theirs to the caller.
        QVERIFY(settle(items().load()).ok());
        QCOMPARE(trackedIds(items().state()), QStringList({"it-1@1", "it-2@1"}));
        QCOMPARE(items().state().error.value_or(""), QString("Сервер занят, попробуйте позже"));
        QVERIFY(!items().state().loading);
        // A malformed list is a failure too, and nothing of it is taken.
        _server->answer("GET", kItemsPath, Reply::raw(R"({"items":[{"id":"it-9"}]})", 200, "application/json"));
        // The status is 200 here, so it is reading the body that fails: the entry has an id and
        // nothing else. This too ends in state().error and not in the outcome.
        QVERIFY(settle(items().load()).ok());
        QCOMPARE(trackedIds(items().state()), QStringList({"it-1@1", "it-2@1"}));
        QVERIFY(items().state().error);
    }

    // Both rows delay the first load past the second; they differ in whether the late answer is a
    // list or a failure, as a late failure must not set the error either.
    void onlyTheNewestLoadApplies_data() {
        QTest::addColumn<bool>("firstFails");
        QTest::newRow("overtaken answer") << false;
        QTest::newRow("overtaken failure") << true;
    }
    void onlyTheNewestLoadApplies() {
        QFETCH(bool, firstFails);
        const Reply slow = firstFails ? Reply::empty(500).after(300)
                                      : Reply::json(trackedList({trackedJson("old", "Kilowatt Case")})).after(300);
        // Answers are handed out in the order the requests arrive, so the first load gets the slow
        // one.
        _server->answerSequence("GET", kItemsPath, {slow, Reply::json(trackedList({trackedJson("new", "Kilowatt Case")}))});
        auto first = start(items().load());
        // The first request must be at the server before the second load starts, or the slow
        // answer could go to the wrong load.
        QTRY_COMPARE(listReads(), 1);
        auto second = start(items().load());
        // Waits for both loads. After the second alone the checks could pass before the late
        // answer had its chance to overwrite the list.
        QTRY_VERIFY(first->done && second->done);
        QCOMPARE(trackedIds(items().state()), QStringList({"new@1"}));
        QVERIFY(!items().state().error);
        QVERIFY(!items().state().loading);
    }

    // ---- changes ----

    // The saved item is in place as soon as the update returns; the quiet refresh then brings
    // the server's whole list.
    void updateAppliesItsAnswerThenRefreshesQuietly() {
        holdTwo();
        _server->answerJson("PUT", "/items/it-1", Json{{"item", trackedJson("it-1", "AK-47 | Redline (Field-Tested)", "acc-1", 2)}});
        // Held back, so that the first check below sees the PUT's version 2 and not yet the
        // version 3 of the refresh.
        _server->answer("GET", kItemsPath,
                        Reply::json(trackedList({trackedJson("it-1", "AK-47 | Redline (Field-Tested)", "acc-1", 3)})).after(100));
        ItemSettingsChange change;
        change.minPrice = 219000;
        change.expectedVersion = 1;
        QVERIFY(settle(items().updateItem("it-1", change)).ok());
        QCOMPARE(trackedIds(items().state()), QStringList({"it-1@2", "it-2@1"}));
        // Settings left unset in the change are missing from the body, not sent as null.
        QCOMPARE(sentBody("PUT", "/items/it-1"), Json::parse(R"({"minPrice":219000,"expectedVersion":1})"));
        // The refresh replaces the list and does not merge it: it-1 goes from version 2 to 3, and
        // it-2, absent from the answer, leaves.
        QTRY_COMPARE(trackedIds(items().state()), QStringList({"it-1@3"}));
        QCOMPARE(listReads(), 1);
        QVERIFY(!items().state().loading);
    }

    // A refused update keeps the held item and reads nothing; the failure reaches the caller.
    void refusedUpdateKeepsTheItemAndStartsNoRefresh_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");  // empty: not a coded failure
        QTest::newRow("version conflict") << 409 << QByteArray(R"({"error":"version_conflict","message":"stale"})")
                                          << "version_conflict";
        QTest::newRow("server error") << 500 << QByteArray() << "";
    }
    void refusedUpdateKeepsTheItemAndStartsNoRefresh() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        holdTwo();
        // The row without a body gets a truly empty reply, so there is no JSON from which an error
        // code could be read.
        _server->answer("PUT", "/items/it-1", body.isEmpty() ? Reply::empty(status) : Reply::raw(body, status, "application/json"));
        ItemSettingsChange change;
        change.minPrice = 219000;
        change.expectedVersion = 1;
        const auto out = settle(items().updateItem("it-1", change));
        // Both rows are found as ApiException; the 409 row is also found as ApiCodedException
        // below.
        QVERIFY(out.failure<ApiException>());
        if (!code.isEmpty()) {
            QCOMPARE(out.failure<ApiCodedException>()->errorCode(), code);
            // The server's own text "stale" is not passed on: the code version_conflict gets a
            // text of the client's.
            QCOMPARE(out.failure<ApiException>()->message(),
                     QString("Политика была изменена в другом месте — обновите экран и повторите"));
        }
        // Without this wait the count of 0 could hold merely because a refresh had not reached the
        // server yet.
        QVERIFY(letRefreshRun());
        QCOMPARE(listReads(), 0);
        QCOMPARE(trackedIds(items().state()), QStringList({"it-1@1", "it-2@1"}));
        // The price is checked as well, since a new price written over the held item would not
        // show in its version.
        QCOMPARE(items().state().items[0].minPrice, qint64(221000));
    }

    // Loads and quiet refreshes share one generation: whichever started last applies.
    void aRefreshOvertakesALoadAndALoadARefresh_data() {
        QTest::addColumn<bool>("loadFirst");
        QTest::newRow("refresh after the load") << true;
        QTest::newRow("load after the refresh") << false;
    }
    void aRefreshOvertakesALoadAndALoadARefresh() {
        QFETCH(bool, loadFirst);
        holdTwo();
        _server->answerJson("PUT", "/items/it-2", Json{{"item", trackedJson("it-2", "Kilowatt Case", nullptr, 2)}});
        const Reply first = Reply::json(trackedList({trackedJson("first", "Kilowatt Case")})).after(300);
        const Reply second = Reply::json(trackedList({trackedJson("second", "Kilowatt Case")}));
        // The answers go by arrival, not by the kind of read: the slow "first" goes to whichever
        // read starts first, and "second" to the other. "second@1" is therefore the right end in
        // both rows.
        _server->answerSequence("GET", kItemsPath, {first, second});
        std::shared_ptr<Outcome<void>> load;
        ItemSettingsChange change;
        change.enabled = false;
        // Each branch waits until one read is counted before it starts the other, which fixes who
        // gets the slow answer. With loadFirst the load takes it, the PUT sets it-2 to version 2,
        // and the refresh then takes "second".
        if (loadFirst) {
            load = start(items().load());
            QTRY_COMPARE(listReads(), 1);
            QVERIFY(settle(items().updateItem("it-2", change)).ok());
        } else {
            QVERIFY(settle(items().updateItem("it-2", change)).ok());
            QTRY_COMPARE(listReads(), 1);
            load = start(items().load());
        }
        QTRY_VERIFY(load->done);
        QTRY_COMPARE(listReads(), 2);
        // The load has an outcome to wait for, the refresh has none, so its answer is awaited
        // through the requests under way. In the row where the refresh starts first, that is the
        // slow answer that must be dropped.
        QVERIFY(passRequestsUnderWay());
        QCOMPARE(trackedIds(items().state()), QStringList({"second@1"}));
        // A load overtaken by a refresh still ends its busy flag.
        QVERIFY(!items().state().loading);
        QVERIFY(!items().state().error);
    }

    void aFailedQuietRefreshKeepsWhatIsHeld() {
        holdTwo();
        _server->answerJson("PUT", "/items/it-2", Json{{"item", trackedJson("it-2", "Kilowatt Case", nullptr, 2)}});
        _server->answer("GET", kItemsPath, Reply::empty(502));
        ItemSettingsChange change;
        change.enabled = false;
        QVERIFY(settle(items().updateItem("it-2", change)).ok());
        QTRY_COMPARE(listReads(), 1);
        // The count rises when the request arrives, which is before its 502 has been handled, so
        // one more wait is needed.
        QVERIFY(letRefreshRun());
        QCOMPARE(trackedIds(items().state()), QStringList({"it-1@1", "it-2@2"}));
        // A failed load would have set the error; a failed quiet refresh leaves it empty, and it-2
        // keeps version 2 from the PUT.
        QVERIFY(!items().state().error);
    }

    void aQuietRefreshAfterTheUserChangedChangesNothing() {
        holdTwo();
        _server->answerJson("PUT", "/items/it-2", Json{{"item", trackedJson("it-2", "Kilowatt Case", nullptr, 2)}});
        _server->answer("GET", kItemsPath, Reply::json(trackedList({trackedJson("late", "Kilowatt Case")})).after(200));
        // Keeps the old controller alive past the change of user, so that its state can still be
        // read once it is disposed.
        const std::shared_ptr<ItemsController> before = items().shared_from_this();
        ItemSettingsChange change;
        change.enabled = false;
        QVERIFY(settle(before->updateItem("it-2", change)).ok());
        QTRY_COMPARE(listReads(), 1);
        // The user changes while the refresh is at the server and its answer is still held back.
        signIn("u2");
        QVERIFY(before->isDisposed());
        QVERIFY(passRequestsUnderWay());
        QCOMPARE(trackedIds(before->state()), QStringList({"it-1@1", "it-2@2"}));
        // The new user's controller starts empty: neither the old items nor "late" reach it.
        QVERIFY(items().state().items.empty());
    }

    void addAppendsAndAFailedAddChangesNothing() {
        holdTwo();
        _server->answerJson("POST", kItemsPath, Json{{"item", trackedJson("it-3", "AWP | Asiimov (Field-Tested)")}});
        QVERIFY(settle(items().addItem(std::nullopt, "AWP | Asiimov (Field-Tested)", 905000, 500)).ok());
        QCOMPARE(trackedIds(items().state()), QStringList({"it-1@1", "it-2@1", "it-3@1"}));
        // No account means a shared item, sent as an explicit null. The request calls the key
        // accountId, while an item's JSON calls it marketAccountId.
        QVERIFY(sentBody("POST", kItemsPath).at("accountId").is_null());
        _server->answerJson("POST", kItemsPath, Json{{"error", "invalid_input"}}, 400);
        const auto out = settle(items().addItem(QString("acc-1"), "AWP | Asiimov (Field-Tested)", 0, 500));
        // The answer carries a code and no message, so this text is the client's own for
        // invalid_input.
        QCOMPARE(out.failure<ApiException>()->message(), QString("Проверьте введённые данные"));
        QCOMPARE(items().state().items.size(), size_t(3));
        // The added item came from the POST's answer, so neither the add that worked nor the one
        // that failed reads the list.
        QCOMPARE(listReads(), 0);
    }

    void bulkListReloadsOnlyWhenItWorked() {
        holdTwo();
        _server->answerJson("POST", "/items/bulk-list", Json{{"error", "market_api_error"}}, 502);
        const auto failed =
            settle(items().bulkList("RUB", 236000, "AK-47 | Redline (Field-Tested)", 221000, sharedListingScope()));
        QVERIFY(failed.failure<ApiException>());
        QCOMPARE(listReads(), 0);
        _server->answerJson("POST", "/items/bulk-list", Json{{"accountsTargeted", 2}});
        _server->answerJson("GET", kItemsPath, trackedList({trackedJson("it-1", "AK-47 | Redline (Field-Tested)", "acc-1", 4)}));
        const auto listed = settle(
            items().bulkList("RUB", 236000, "AK-47 | Redline (Field-Tested)", 221000, accountListingScope("acc-1"), 3));
        // The result is accountsTargeted from the answer, not the length of the reloaded list,
        // which is 1.
        QCOMPARE(listed.value.value_or(0), qint64(2));
        QCOMPARE(listReads(), 1);  // awaited before the count came back
        QCOMPARE(trackedIds(items().state()), QStringList({"it-1@4"}));
    }

    void rollbackAndDeleteChangeTheHeldList() {
        holdTwo();
        _server->answerJson("POST", "/items/it-1/settings-history/ish-117/rollback",
                            Json{{"item", trackedJson("it-1", "AK-47 | Redline (Field-Tested)", "acc-1", 5, 218500)}});
        const auto restored = settle(items().rollbackSettings("it-1", "ish-117"));
        // The restored item is handed back and also put in the place of the held one: it-1@1
        // becomes it-1@5 and stays first.
        QCOMPARE(restored.value->minPrice, qint64(218500));
        QCOMPARE(trackedIds(items().state()), QStringList({"it-1@5", "it-2@1"}));

        _server->answer("DELETE", "/items/it-2", Reply::empty(500));
        QVERIFY(settle(items().deleteItem("it-2")).failure<ApiException>());
        // An item leaves the list only when the server has confirmed the delete; after the 500
        // both are still held.
        QCOMPARE(items().state().items.size(), size_t(2));
        _server->answer("DELETE", "/items/it-2", Reply::empty(204));
        QVERIFY(settle(items().deleteItem("it-2")).ok());
        QCOMPARE(trackedIds(items().state()), QStringList({"it-1@5"}));
        QVERIFY(letRefreshRun());
        QCOMPARE(listReads(), 0);  // neither reads the list again
    }

    // ---- items of one account ----

    void itemsForAccount_data() {
        // The rows fix one item per name. The first item that applies to the account opens the
        // place for its name, an own item replaces what stands there, and a shared one only fills
        // a name still free. In the first row s opens A, x opens B, and o then replaces s, which
        // gives o, x.
        QTest::addColumn<QStringList>("given");  // "id:name:account", account "-" for shared
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("own item takes the shared one's place")
            << QStringList({"s:A:-", "x:B:-", "o:A:acc"}) << QStringList({"o", "x"});
        QTest::newRow("own before shared stays") << QStringList({"o:A:acc", "s:A:-"}) << QStringList({"o"});
        QTest::newRow("first of two shared") << QStringList({"s1:B:-", "s2:B:-"}) << QStringList({"s1"});
        // o1 opens A, s finds the name taken, and o2, a later own item, replaces o1.
        QTest::newRow("last of two own") << QStringList({"o1:A:acc", "s:A:-", "o2:A:acc"}) << QStringList({"o2"});
        // Items of another account do not take up a name: z has name A too, yet s still gets in.
        QTest::newRow("other accounts left out")
            << QStringList({"z:A:other", "s:A:-", "y:C:other"}) << QStringList({"s"});
        QTest::newRow("nothing applies") << QStringList({"z:A:other"}) << QStringList();
    }
    void itemsForAccount() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, kept);
        std::vector<TrackedItem> list;
        for (const QString& entry : given) {
            const QStringList parts = entry.split(':');
            // Kept in named variables because constData() points into them and must stay valid
            // through the call below.
            const QByteArray id = parts[0].toUtf8(), name = parts[1].toUtf8(), account = parts[2].toUtf8();
            // A null account makes the item shared, as in trackedJson.
            list.push_back(tracked(id.constData(), name.constData(), parts[2] == "-" ? nullptr : account.constData()));
        }
        QStringList out;
        for (const TrackedItem& item : ItemsController::itemsForAccount(list, "acc")) out << item.id;
        QCOMPARE(out, kept);
    }
};

QUANDREL_TEST(TstItemsController);
#include "tst_items_controller.moc"
