#include <QtTest>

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
Json account(const char* id, bool autoMode = true) {
    Json a = Json::parse(R"({"label":"Основной","currency":"RUB","useLegacyPing":true,
        "createdAt":"2026-09-14T12:40:00Z","running":false})");
    a["id"] = id;
    a["autoMode"] = autoMode;
    return a;
}
}  // namespace

class TstAccountListOperations final : public QObject {
    Q_OBJECT

    test::RestFixture _rest;
    std::shared_ptr<ApiClient> client() { return ApiClient::create(_rest.server->baseUrl(), "ru", QStringLiteral("t0k")); }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    void getAccountsKeepsTheServerOrder() {
        _rest.server->answerJson("GET", "/accounts", Json{{"accounts", Json::array({account("b"), account("a")})}});
        const auto out = settle(client()->getAccounts());
        QVERIFY(out.ok());
        QCOMPARE(out.value->size(), size_t(2));
        QCOMPARE(out.value->at(0).id, QString("b"));
    }

    void getAccountsFailsAsAWhole_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no list") << QByteArray("{}");
        QTest::newRow("element not an object") << QByteArray(R"({"accounts":[1]})");
        QTest::newRow("one unreadable account") << QByteArray(R"({"accounts":[{"id":"a"}]})");
    }
    void getAccountsFailsAsAWhole() {
        QFETCH(QByteArray, body);
        _rest.server->answer("GET", "/accounts", Reply::raw(body, 200, "application/json"));
        QCOMPARE(settle(client()->getAccounts()).failure<ApiException>()->message(), kUnexpectedRu);
    }

    void createAccountSendsTheFourKeysInOrder() {
        _rest.server->answerJson("POST", "/accounts", Json{{"account", account("new")}});
        const auto out = settle(client()->createAccount("KEY", "USD", "Долларовый"));
        QCOMPARE(out.value->id, QString("new"));
        QCOMPARE(QString::fromUtf8(_rest.server->last().body),
                 QString(R"({"label":"Долларовый","apiKey":"KEY","currency":"USD","useLegacyPing":true})"));
        _rest.server->answerJson("POST", "/accounts", account("top-level"));
        QCOMPARE(settle(client()->createAccount("K", "RUB", "x")).failure<ApiException>()->message(), kUnexpectedRu);
    }

    void singleSwitchesPutOneKey_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("key");
        QTest::newRow("auto mode") << 0 << "autoMode";
        QTest::newRow("track new items") << 1 << "autoTrackNewItems";
        QTest::newRow("list unlisted") << 2 << "autoListUnlistedItems";
    }
    void singleSwitchesPutOneKey() {
        QFETCH(int, which);
        QFETCH(QString, key);
        _rest.server->answerJson("PUT", "/accounts/a%201", Json{{"account", account("a 1", false)}});
        auto c = client();
        auto task = which == 0 ? c->setAutoMode("a 1", false)
                    : which == 1 ? c->setAutoTrackNewItems("a 1", false)
                                 : c->setAutoListUnlistedItems("a 1", false);
        const auto out = settle(std::move(task));
        QVERIFY(out.ok());
        QVERIFY(!out.value->autoMode);
        const Json sent = _rest.server->last().json();
        QCOMPARE(sent.size(), size_t(1));
        QVERIFY(sent.contains(key.toStdString()) && !sent[key.toStdString()].get<bool>());
    }
};

QUANDREL_TEST(TstAccountListOperations);
#include "tst_account_list_operations.moc"
