/*
 * Runs the account calls of ApiClient against a fake HTTPS server and checks both directions of
 * the exchange. A test scripts an answer for a method and path, drives the call to its end with
 * settle, then compares the value read, the error text or the request the server recorded. The
 * fixture `_rest` is the shared state: QtTest calls init and cleanup around each test function and
 * each data row. Where a test scripts a route twice, the second answer has to be set after the
 * first call has settled.
 */
#include <QtTest>
#include <QTimeZone>

#include "async_test.h"
#include "fake_server.h"
#include "models/market_account.h"
#include "services/api_client.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "rest_fixture.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
using quandrel::test::kUnexpectedRu;
// Gives one account as the server would send it. The fixed keys come from the template; id and
// autoMode are set on top, so two accounts in a list can differ in nothing but their id.
Json account(const char* id, bool autoMode = true) {
    Json a = Json::parse(R"({"label":"Основной","currency":"RUB","useLegacyPing":true,
        "createdAt":"2026-09-14T12:40:00Z","running":false})");
    a["id"] = id;
    a["autoMode"] = autoMode;
    return a;
}
}  // namespace

// A function named X_data fills the rows and X then runs once per row, so a column's name and type
// must match the QFETCH in its partner.
class TstAccountListOperations final : public QObject {
    Q_OBJECT

    test::RestFixture _rest;
    // Each call makes a new client. In settle(client()->...) the temporary pointer lives to the
    // end of the full expression, so the client is held while settle waits. The language "ru" is
    // what makes the comparisons with kUnexpectedRu hold.
    std::shared_ptr<ApiClient> client() { return ApiClient::create(_rest.server->baseUrl(), "ru", QStringLiteral("t0k")); }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    void getAccountsKeepsTheServerOrder() {
        // "b" comes before "a" on purpose: a client that sorted by id would put "a" at index 0.
        _rest.server->answerJson("GET", "/accounts", Json{{"accounts", Json::array({account("b"), account("a")})}});
        const auto out = settle(client()->getAccounts());
        QVERIFY(out.ok());
        // A failed QCOMPARE returns from the test, so at(0) below is not reached with an empty
        // list.
        QCOMPARE(out.value->size(), size_t(2));
        QCOMPARE(out.value->at(0).id, QString("b"));
    }

    // Each row breaks the answer one level deeper: the list is missing, an element is no object,
    // an account has its id but lacks the rest. None of them may be read as a shorter or empty
    // list.
    void getAccountsFailsAsAWhole_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no list") << QByteArray("{}");
        QTest::newRow("element not an object") << QByteArray(R"({"accounts":[1]})");
        QTest::newRow("one unreadable account") << QByteArray(R"({"accounts":[{"id":"a"}]})");
    }
    void getAccountsFailsAsAWhole() {
        QFETCH(QByteArray, body);
        // Status 200 leaves the body as the sole reason to fail.
        _rest.server->answer("GET", "/accounts", Reply::raw(body, 200, "application/json"));
        QCOMPARE(settle(client()->getAccounts()).failure<ApiException>()->message(), kUnexpectedRu);
    }

    void createAccountSendsTheFourKeysInOrder() {
        _rest.server->answerJson("POST", "/accounts", Json{{"account", account("new")}});
        // The arguments are key, currency, label, while the body starts with the label.
        // useLegacyPing is not passed here; the client adds it.
        const auto out = settle(client()->createAccount("KEY", "USD", "Долларовый"));
        QCOMPARE(out.value->id, QString("new"));
        // Compared as text and not as parsed JSON, so the key order, the lack of spaces and the
        // unescaped Cyrillic all count.
        QCOMPARE(QString::fromUtf8(_rest.server->last().body),
                 QString(R"({"label":"Долларовый","apiKey":"KEY","currency":"USD","useLegacyPing":true})"));
        // The account is readable in itself but not wrapped in "account", which must fail.
        _rest.server->answerJson("POST", "/accounts", account("top-level"));
        QCOMPARE(settle(client()->createAccount("K", "RUB", "x")).failure<ApiException>()->message(), kUnexpectedRu);
    }

    void singleSwitchesPutOneKey_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("key");
        // The numbers pair with the conditional chain in the test: 0, 1, and anything else for the
        // third call. A new row needs its own branch there.
        QTest::newRow("auto mode") << 0 << "autoMode";
        QTest::newRow("track new items") << 1 << "autoTrackNewItems";
        QTest::newRow("list unlisted") << 2 << "autoListUnlistedItems";
    }
    void singleSwitchesPutOneKey() {
        QFETCH(int, which);
        QFETCH(QString, key);
        // The id "a 1" holds a blank, so the path on the wire has to carry it as %20.
        _rest.server->answerJson("PUT", "/accounts/a%201", Json{{"account", account("a 1", false)}});
        auto c = client();
        auto task = which == 0 ? c->setAutoMode("a 1", false)
                    : which == 1 ? c->setAutoTrackNewItems("a 1", false)
                                 : c->setAutoListUnlistedItems("a 1", false);
        // The task is a named local and QCoro tasks can't be copied, so it is moved into settle.
        const auto out = settle(std::move(task));
        QVERIFY(out.ok());
        // The scripted account has autoMode off in all three rows, so this shows that the returned
        // account is read, whichever switch was sent.
        QVERIFY(!out.value->autoMode);
        const Json sent = _rest.server->last().json();
        QCOMPARE(sent.size(), size_t(1));
        // contains has to come first, because indexing a const Json object by a missing key is not
        // a checked lookup.
        QVERIFY(sent.contains(key.toStdString()) && !sent[key.toStdString()].get<bool>());
    }

    // Start and stop answer the bot's status under `status`, which must be an object.
    void startAndStopReadTheStatus_data() {
        QTest::addColumn<bool>("start");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("readable");
        QTest::newRow("start") << true << QByteArray(R"({"status":{"running":true,"lastCycleAt":"2026-12-15T06:00:00Z"}})")
                               << true;
        QTest::newRow("stop") << false << QByteArray(R"({"status":{"running":false,"lastCycleAt":null}})") << true;
        // A running flag beside the place where `status` belongs doesn't stand in for it.
        QTest::newRow("no status") << true << QByteArray(R"({"running":true})") << false;
        QTest::newRow("status a flag") << false << QByteArray(R"({"status":false})") << false;
    }
    void startAndStopReadTheStatus() {
        QFETCH(bool, start);
        QFETCH(QByteArray, answer);
        QFETCH(bool, readable);
        const QString path = start ? "/accounts/a%201/start" : "/accounts/a%201/stop";
        _rest.server->answer("POST", path, Reply::raw(answer, 200, "application/json"));
        auto c = client();
        const auto out = settle(start ? c->startBot("a 1") : c->stopBot("a 1"));
        // QTRY_COMPARE keeps the event loop turning until the count is 1 or its time runs out.
        // These request checks stand before the early return, so they cover the unreadable rows
        // too.
        QTRY_COMPARE(_rest.server->count("POST", path), 1);
        QVERIFY(_rest.server->last().body.isEmpty());
        if (!readable) {
            QCOMPARE(out.failure<ApiException>()->message(), kUnexpectedRu);
            return;
        }
        // `start` doubles as the expected result: the readable start row says running with a cycle
        // time, the readable stop row says not running with null. A new readable row must keep
        // that pairing or bring its own columns.
        QCOMPARE(out.value->running(), start);
        QCOMPARE(out.value->lastCycleAt().has_value(), start);
    }

    void vacationCallsShareTheirRecord() {
        // One client makes all the calls. GET, PUT and DELETE share a path and are scripted apart
        // by method.
        auto c = client();
        _rest.server->answerJson("GET", "/accounts/vacation",
                                 Json{{"active", true}, {"until", "2026-03-10T20:59:59Z"}, {"what", "Сводка по утрам"}});
        const auto now = settle(c->vacation());
        QVERIFY(now.value->active());
        QCOMPARE(now.value->what().value_or(""), QString("Сводка по утрам"));

        _rest.server->answerJson("PUT", "/accounts/vacation", Json{{"active", true}});
        // The zone is 10800 seconds, three hours, east of UTC, so 23:59:59 there is 20:59:59 UTC.
        // The body below must carry the converted time, with milliseconds and a Z.
        const QDateTime until(QDate(2026, 3, 10), QTime(23, 59, 59), QTimeZone(10800));
        QVERIFY(settle(c->startVacation(until)).value->active());
        QCOMPARE(QString::fromUtf8(_rest.server->last().body), QString(R"({"until":"2026-03-10T20:59:59.000Z"})"));

        _rest.server->answerJson("DELETE", "/accounts/vacation", Json{{"active", false}, {"report", "С возвращением"}});
        const auto ended = settle(c->endVacation());
        QVERIFY(!ended.value->active());
        QCOMPARE(ended.value->report().value_or(""), QString("С возвращением"));

        // A list where the record should be is refused; it is not read as "no vacation".
        _rest.server->answer("GET", "/accounts/vacation", Reply::raw("[]", 200, "application/json"));
        QCOMPARE(settle(c->vacation()).failure<ApiException>()->message(), kUnexpectedRu);
    }

    void goalIsNoneWithoutAGoal_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("goalMinor");  // -1: none, -2: unreadable
        // null and a missing key both succeed and give an empty optional, which differs from a
        // failed call. A goal that is there but unreadable fails.
        QTest::newRow("goal null") << QByteArray(R"({"goal":null})") << qint64(-1);
        QTest::newRow("no goal key") << QByteArray("{}") << qint64(-1);
        QTest::newRow("a goal") << QByteArray(R"({"goal":{"goalMinor":2000000,"share":0.4}})") << qint64(2000000);
        QTest::newRow("goal without amount") << QByteArray(R"({"goal":{"share":0.4}})") << qint64(-2);
        QTest::newRow("goal a number") << QByteArray(R"({"goal":2000000})") << qint64(-2);
    }
    void goalIsNoneWithoutAGoal() {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, goalMinor);
        _rest.server->answer("GET", "/accounts/goal", Reply::raw(answer, 200, "application/json"));
        _rest.server->answer("PUT", "/accounts/goal", Reply::raw(answer, 200, "application/json"));
        auto c = client();
        // The same answer is read through GET first and PUT second. PUT has to be last, because
        // the body check after the loop looks at the last request.
        for (bool set : {false, true}) {
            const auto out = settle(set ? c->setGoal(2000000) : c->goal());
            if (goalMinor == -2) {
                QCOMPARE(out.failure<ApiException>()->message(), kUnexpectedRu);
                // Goes on instead of returning, so the PUT is also tried and its body is checked
                // for the unreadable rows.
                continue;
            }
            // The value is itself an optional: the outer one says the call succeeded, the inner
            // one that there is a goal.
            QCOMPARE(out.value->has_value(), goalMinor != -1);
            if (goalMinor != -1) QCOMPARE((*out.value)->goalMinor(), goalMinor);
        }
        // The amount goes out as monthlyMinor but comes back as goalMinor, and the currency is
        // added by the client.
        QCOMPARE(QString::fromUtf8(_rest.server->last().body), QString(R"({"monthlyMinor":2000000,"currency":"RUB"})"));
    }

    void standingIsRequired() {
        auto c = client();
        _rest.server->answerJson("GET", "/accounts/standing",
                                 Json{{"standing", Json{{"available", true}, {"betterThanPercent", 64}}}});
        const auto out = settle(c->standing());
        QVERIFY(out.value->available());
        QCOMPARE(out.value->betterThanPercent().value_or(0), 64.0);
        // The same fields without the "standing" wrapper fail, whereas a missing goal above is a
        // normal answer.
        _rest.server->answerJson("GET", "/accounts/standing", Json{{"available", true}});
        QCOMPARE(settle(c->standing()).failure<ApiException>()->message(), kUnexpectedRu);
    }

    void onboardingReadsAnyObject() {
        auto c = client();
        _rest.server->answerJson("GET", "/accounts/onboarding",
                                 Json::parse(R"({"steps":[{"id":"key","title":"Ключ API"}],"next":"key","done":0})"));
        const auto out = settle(c->onboarding());
        QVERIFY(out.ok());
        // "next" holds a step's id, and nextStep gives the step with that id, here the one titled
        // "Ключ API".
        QCOMPARE(out.value->nextStep()->title(), QString("Ключ API"));
        QCOMPARE(out.value->required(), 1);
        // Wrong kinds inside the object are tolerated here, unlike in the account lists. An HTTP
        // error below still fails with its status.
        _rest.server->answerJson("GET", "/accounts/onboarding", Json{{"steps", "none"}, {"finished", "yes"}});
        QVERIFY(settle(c->onboarding()).ok());
        _rest.server->answer("GET", "/accounts/onboarding", Reply::empty(404));
        QCOMPARE(settle(c->onboarding()).failure<ApiException>()->statusCode().value_or(0), 404);
    }
};

// The .moc include has to stay after the class, as Q_OBJECT is used in a .cpp file.
QUANDREL_TEST(TstAccountListOperations);
#include "tst_account_list_operations.moc"
