#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "services/api_client.h"
#include "services/client_errors_hook.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "services/server_reach.h"
#include "rest_fixture.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
using quandrel::test::kUnexpectedRu;
}

class TstSteamOperations final : public QObject {
    Q_OBJECT

    test::RestFixture _rest;
    std::shared_ptr<ApiClient> client(const char* lang = "ru") {
        return ApiClient::create(_rest.server->baseUrl(), lang, QStringLiteral("t0k"));
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    // ---- payment password ----
    void setPayPasswordSendsItAsGiven() {
        _rest.server->answerJson("POST", "/accounts/a%2F1/pay-password", Json::object());
        const auto out = settle(client()->setPayPassword("a/1", "  secret "));
        QVERIFY(out.ok());
        QVERIFY(!*out.value);
        QCOMPARE(_rest.server->last().json()["payPassword"].get<std::string>(), std::string("  secret "));
    }

    void setPayPasswordAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("hasCheck");
        QTest::addColumn<QString>("note");
        QTest::newRow("empty object") << QByteArray("{}") << false << QString();
        QTest::newRow("check null") << QByteArray(R"({"check":null})") << false << QString();
        QTest::newRow("check a list") << QByteArray(R"({"check":[]})") << false << QString();
        QTest::newRow("not an object") << QByteArray("[1]") << false << QString();
        QTest::newRow("empty check") << QByteArray(R"({"check":{}})") << true << QString();
        QTest::newRow("check with note") << QByteArray(R"({"check":{"status":"pending","note":"Проверим позже"}})") << true
                                         << QString("Проверим позже");
    }
    void setPayPasswordAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, hasCheck);
        QFETCH(QString, note);
        _rest.server->answer("POST", "/accounts/a1/pay-password", Reply::raw(answer, 200, "application/json"));
        const auto out = settle(client()->setPayPassword("a1", "pw"));
        QVERIFY(out.ok());
        QCOMPARE(out.value->has_value(), hasCheck);
        if (hasCheck) {
            QCOMPARE((*out.value)->note, note);
            if (note.isEmpty()) QCOMPARE((*out.value)->status, QString("unknown"));
        }
    }

    void checkReading_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("ok");
        QTest::newRow("refund as number") << QByteArray(R"({"status":"verified","verified":true,"refundPendingMinor":150})") << true;
        QTest::newRow("refund as text") << QByteArray(R"({"status":"verified","refundPendingMinor":"150"})") << false;
        QTest::newRow("verified as text") << QByteArray(R"({"verified":"yes"})") << false;
        QTest::newRow("not an object") << QByteArray("[]") << false;
    }
    void checkReading() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, ok);
        _rest.server->answer("POST", "/accounts/a1/pay-password/check", Reply::raw(answer, 200, "application/json"));
        const auto out = settle(client()->checkPayPassword("a1"));
        QCOMPARE(out.ok(), ok);
        if (ok) QVERIFY(out.value->verified);
        else QCOMPARE(out.failure<ApiException>()->message(), kUnexpectedRu);
        QVERIFY(!_rest.server->last().hasBody());
    }

    // ---- authenticator file ----
    void importMaFileFailures_data() {
        QTest::addColumn<int>("kind");  // 0 unreachable, 1 400 with message, 2 message as number, 3 html
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::newRow("unreachable") << 0 << "Не удалось импортировать mafile" << -1;
        QTest::newRow("400 with message") << 1 << "Файл повреждён" << 400;
        QTest::newRow("message a number") << 2 << "42" << 422;
        QTest::newRow("html body") << 3 << "Не удалось импортировать mafile" << 502;
    }
    void importMaFileFailures() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, status);
        const QString path = "/accounts/a1/steam-guard/import";
        std::shared_ptr<ApiClient> c;
        if (kind == 0) {
            c = ApiClient::create("https://127.0.0.1:1", "ru", QStringLiteral("t0k"));
        } else {
            c = client();
            if (kind == 1) _rest.server->answerJson("POST", path, Json{{"error", "bad_file"}, {"message", "Файл повреждён"}}, 400);
            if (kind == 2) _rest.server->answerJson("POST", path, Json{{"message", 42}}, 422);
            if (kind == 3) _rest.server->answer("POST", path, Reply::raw("<html>bad gateway</html>", 502, "text/html"));
        }
        const auto out = settle(c->importMaFile("a1", R"({"shared_secret":"x"})"));
        const auto failure = out.failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), text);
        QCOMPARE(failure->statusCode().value_or(-1), status);
        QVERIFY(!out.failure<ApiCodedException>());  // never a code here
    }

    void importMaFileSendsTheWholeText() {
        _rest.server->answer("POST", "/accounts/a1/steam-guard/import", Reply::empty(204));
        const QString content = QStringLiteral("{\"account_name\":\"алексей\",\n \"x\":1}");
        QVERIFY(settle(client()->importMaFile("a1", content)).ok());
        QCOMPARE(toQString(_rest.server->last().json()["mafileContent"]), content);
    }

    void importMaFileFallbackFollowsTheLanguage() {
        _rest.server->answer("POST", "/accounts/a1/steam-guard/import", Reply::empty(500));
        QCOMPARE(settle(client("en")->importMaFile("a1", "x")).failure<ApiException>()->message(),
                 QString("Failed to import the maFile"));
    }

    // ---- OpenID ----
    void openIdStart() {
        _rest.server->answerJson("POST", "/steam/openid/start", Json{{"url", "https://steamcommunity.com/openid/login?x=1"}});
        const auto out = settle(client()->startSteamOpenId("a1"));
        QCOMPARE(out.value.value_or(""), QString("https://steamcommunity.com/openid/login?x=1"));
        QCOMPARE(toQString(_rest.server->last().json()["accountId"]), QString("a1"));
        _rest.server->answerJson("POST", "/steam/openid/start", Json::object());
        QCOMPARE(settle(client()->startSteamOpenId("a1")).failure<ApiException>()->message(), kUnexpectedRu);
    }

    // ---- Steam set-up ----
    void setupFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("known code, no message")
            << 400 << QByteArray(R"({"error":"code_rejected"})")
            << "Steam не принял код — проверьте его и попробуйте ещё раз" << "code_rejected";
        QTest::newRow("readable message wins over the code")
            << 400 << QByteArray(R"({"error":"code_rejected","message":"Сначала войдите в Steam"})")
            << "Сначала войдите в Steam" << "code_rejected";
        QTest::newRow("unknown code, machine message")
            << 409 << QByteArray(R"({"error":"stage_mismatch","message":"stage_mismatch"})")
            << "Не удалось загрузить состояние Steam" << "stage_mismatch";
        QTest::newRow("html body") << 502 << QByteArray("<html>Bad gateway</html>") << "Не удалось загрузить состояние Steam"
                                   << QString();
    }
    void setupFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(QString, code);
        _rest.server->answer("GET", "/steam-setup",
                        Reply::raw(body, status, body.startsWith('{') ? "application/json" : "text/html"));
        const auto out = settle(client()->steamSetupStatus());
        const auto failure = out.failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), text);
        QCOMPARE(failure->statusCode().value_or(-1), status);
        const auto coded = out.failure<ApiCodedException>();
        QCOMPARE(coded ? coded->errorCode() : QString(), code);
    }

    void setupUnansweredGivesTheTransportText() {
        auto c = ApiClient::create("https://127.0.0.1:1", "ru", QStringLiteral("t0k"));
        const auto failure = settle(c->steamSetupStatus()).failure<ApiException>();
        QVERIFY(failure);
        QVERIFY(failure->message() != QString("Не удалось загрузить состояние Steam"));
        QVERIFY(!failure->statusCode());
    }

    void setupStatusMustBeAnObject() {
        _rest.server->answer("GET", "/steam-setup", Reply::raw("[]", 200, "application/json"));
        QCOMPARE(settle(client()->steamSetupStatus()).failure<ApiException>()->message(), kUnexpectedRu);
        _rest.server->answerJson("GET", "/steam-setup", Json{{"stage", "guard_ready"}, {"extra", 1}});
        QCOMPARE(settle(client()->steamSetupStatus()).value->stage(), QString("guard_ready"));
    }

    void setupStatusReadsIntoItsRecord() {
        _rest.server->answerJson("GET", "/steam-setup",
                                 Json::parse(R"({"stage":"guard_ready","accountName":"alexey","tradeHoldUntil":"soon",
                                                 "setups":[{"id":"s1","stage":"guard_ready"}]})"));
        const auto out = settle(client()->steamSetupStatus());
        QCOMPARE(out.value->accountName().value_or(""), QString("alexey"));
        QVERIFY(!out.value->tradeHoldUntil());
        QVERIFY(out.value->setups().at(0).ready());
        _rest.server->answerJson("GET", "/steam-setup", Json{{"setups", Json::array({Json{{"id", 1}}})}});
        QCOMPARE(settle(client()->steamSetupStatus()).failure<ApiException>()->message(), kUnexpectedRu);
    }

    // The demo's answers read as the server's do.
    void demoAnswersRead() {
        auto demo = demoClient(_rest.server->baseUrl());
        const auto status = settle(demo->steamSetupStatus());
        QVERIFY(status.ok());
        // the second Steam account waits for its market account, under Steam's trade hold
        QCOMPARE(status.value->stage(), QString("guard_ready"));
        QVERIFY(status.value->guardEnabled());
        QVERIFY(!status.value->attachedAccountId());
        QVERIFY(status.value->tradeHoldUntil());
        QCOMPARE(status.value->setups().size(), size_t(3));
        QCOMPARE(settle(demo->steamSetupGuardCode()).value->code, QString("K7V2Q"));
        QVERIFY(settle(demo->steamSetupTradeLink()).value->startsWith("https://steamcommunity.com/"));
        QCOMPARE(_rest.server->requests().size(), size_t(0));
    }

    void guardCodeSecondsAreCut() {
        _rest.server->answerJson("GET", "/steam-setup/code", Json{{"code", "K7V2Q"}, {"expiresInSeconds", 29.9}});
        const auto out = settle(client()->steamSetupGuardCode());
        QCOMPARE(out.value->code, QString("K7V2Q"));
        QCOMPARE(out.value->expiresInSeconds, 29);
        _rest.server->answerJson("GET", "/steam-setup/trade-link", Json::object());
        QCOMPARE(settle(client()->steamSetupTradeLink()).failure<ApiException>()->message(), kUnexpectedRu);
    }
};

QUANDREL_TEST(TstSteamOperations);
#include "tst_steam_operations.moc"
