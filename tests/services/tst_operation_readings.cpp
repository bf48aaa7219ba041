// How the operations read a successful answer: strict where a key is required, lenient where
// the answer may leave it out, and the unexpected-answer failure for a shape they cannot take.
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "operation_rows.h"
#include "rest_fixture.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
const QString kReadFails = QStringLiteral("<unexpected>");
QString readYesNo(bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); }
}  // namespace

class TstOperationReadings final : public QObject {
    Q_OBJECT

    RestFixture _rest;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    void answers_data() {
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");  // kReadFails: the unexpected-answer failure

        // Steam Guard of an account.
        QTest::newRow("guard code whole") << OP_TEXT(c.getSteamGuardCode("a1"), v.code + QString::number(v.expiresInSeconds))
                                          << 200 << QByteArray(R"({"code":"K7","expiresInSeconds":30})") << "K730";
        QTest::newRow("guard code 30.0 fails") << OP_TEXT(c.getSteamGuardCode("a1"), v.code) << 200
                                               << QByteArray(R"({"code":"K7","expiresInSeconds":30.0})") << kReadFails;
        QTest::newRow("guard code without seconds runs out") << OP_TEXT(c.getSteamGuardCode("a1"), v.code + QString::number(v.expiresInSeconds))
                                                            << 200 << QByteArray(R"({"code":"K7"})") << "K70";
        QTest::newRow("guard code without code") << OP_TEXT(c.getSteamGuardCode("a1"), v.code) << 200
                                                 << QByteArray(R"({"expiresInSeconds":30})") << kReadFails;
        QTest::newRow("remove guard 204") << OP_DONE(c.removeSteamGuard("a1")) << 204 << QByteArray() << "ok";
        QTest::newRow("export maFile empty body") << OP_TEXT(c.exportMaFile("a1"), QString()) << 200 << QByteArray() << kReadFails;
        QTest::newRow("export maFile unchanged")
            << OP_TEXT(c.exportMaFile("a1"), QString::fromUtf8(dumpJson(v))) << 200
            << QByteArray(R"({"shared_secret":"s","Session":{"SteamID":7}})") << R"({"shared_secret":"s","Session":{"SteamID":7}})";
        QTest::newRow("backup a list fails") << OP_TEXT(c.exportSteamGuardBackup(), QString()) << 200 << QByteArray("[]") << kReadFails;
        QTest::newRow("phone hint absent") << OP_TEXT(c.beginAddAuthenticator("a1"), orNone(v)) << 200 << QByteArray("{}")
                                           << "<none>";
        QTest::newRow("phone hint a number") << OP_TEXT(c.beginAddAuthenticator("a1"), orNone(v)) << 200
                                             << QByteArray(R"({"phoneNumberHint":42})") << kReadFails;
        QTest::newRow("begin not an object") << OP_TEXT(c.beginAddAuthenticator("a1"), orNone(v)) << 200 << QByteArray("[]")
                                             << kReadFails;
        QTest::newRow("finalize without revocation") << OP_TEXT(c.finalizeAddAuthenticator("a1", "1"), v) << 200
                                                     << QByteArray("{}") << kReadFails;
        QTest::newRow("web login password a list") << OP_TEXT(c.steamWebLoginPassword("a1", "n", "p"), QString()) << 200
                                                   << QByteArray("[1]") << kReadFails;
        QTest::newRow("web login code 204") << OP_DONE(c.steamWebLoginCode("a1", "t", "c", false)) << 204 << QByteArray() << "ok";
        QTest::newRow("status null") << OP_TEXT(c.steamWebLoginStatus("a1", "t"), v) << 200 << QByteArray(R"({"status":null})")
                                     << "pending";
        QTest::newRow("status empty object") << OP_TEXT(c.steamWebLoginStatus("a1", "t"), v) << 200 << QByteArray("{}")
                                             << "pending";
        QTest::newRow("status a list") << OP_TEXT(c.steamWebLoginStatus("a1", "t"), v) << 200 << QByteArray("[]") << "pending";
        QTest::newRow("status confirmed") << OP_TEXT(c.steamWebLoginStatus("a1", "t"), v) << 200
                                          << QByteArray(R"({"status":"confirmed"})") << "confirmed";

        // Steam set-up.
        QTest::newRow("setup code 29.9") << OP_TEXT(c.steamSetupGuardCode(), QString::number(v.expiresInSeconds)) << 200
                                         << QByteArray(R"({"code":"K","expiresInSeconds":29.9})") << "29";
        QTest::newRow("setup code without seconds runs out") << OP_TEXT(c.steamSetupGuardCode(), QString::number(v.expiresInSeconds))
                                                            << 200 << QByteArray(R"({"code":"K"})") << "0";
        QTest::newRow("setup login status 7") << OP_TEXT(c.steamSetupLoginStatus("t"), v) << 200
                                              << QByteArray(R"({"status":7})") << "pending";
        QTest::newRow("setup maFile bare value") << OP_TEXT(c.steamSetupMaFile(), QString()) << 200 << QByteArray("5") << kReadFails;
        QTest::newRow("setup finalize a list") << OP_TEXT(c.steamSetupAuthenticatorFinalize("1"), QString()) << 200
                                               << QByteArray("[]") << kReadFails;
        QTest::newRow("setup transfer finalize")
            << OP_TEXT(c.steamSetupTransferFinalize("1"), jr::optString(v, "revocationCode").value_or("")) << 200
            << QByteArray(R"({"revocationCode":"R77","maFile":{}})") << "R77";
        QTest::newRow("setup attach 204") << OP_DONE(c.steamSetupAttach("a1")) << 204 << QByteArray() << "ok";
        QTest::newRow("setup list not an object") << OP_TEXT(c.steamSetups(), QString::number(v.size())) << 200
                                                  << QByteArray("[1,2]") << "0";
        QTest::newRow("openid without url") << OP_TEXT(c.startSteamOpenId("a1"), v) << 200 << QByteArray("{}") << kReadFails;

        // Keys and the payment password.
        QTest::newRow("proxy egress a number") << OP_TEXT(c.setSteamProxy("a1", QString("p")), orNone(v)) << 200
                                               << QByteArray(R"({"egressIp":7})") << "<none>";
        QTest::newRow("proxy egress") << OP_TEXT(c.setSteamProxy("a1", QString("p")), orNone(v)) << 200
                                      << QByteArray(R"({"egressIp":"185.12.4.9"})") << "185.12.4.9";
        QTest::newRow("proxy 204 fails") << OP_TEXT(c.setSteamProxy("a1", std::nullopt), orNone(v)) << 204 << QByteArray()
                                         << kReadFails;
        QTest::newRow("remove lis key 204") << OP_DONE(c.removeAccountLisSkinsKey("a1")) << 204 << QByteArray() << "ok";
        QTest::newRow("empty check") << OP_TEXT(c.setPayPassword("a1", "p"), v ? v->status + readYesNo(v->verified) + v->note : QStringLiteral("-"))
                                     << 200 << QByteArray(R"({"check":{}})") << "unknownno";
        QTest::newRow("check refund a text") << OP_TEXT(c.checkPayPassword("a1"), v.status) << 200
                                             << QByteArray(R"({"refundPendingMinor":"150"})") << kReadFails;

        // Settings.
        QTest::newRow("telegram without mute") << OP_TEXT(c.getTelegramConfig(), readYesNo(v.muteInfoNotifications) + orNone(v.chatId))
                                               << 200 << QByteArray(R"({"configured":true})") << "no<none>";
        QTest::newRow("telegram without configured") << OP_TEXT(c.getTelegramConfig(), QString()) << 200
                                                     << QByteArray(R"({"muteInfoNotifications":true})") << kReadFails;
        QTest::newRow("threshold whole")
            << OP_TEXT(c.getConsolidationSettings(), QString::number(v.thresholdMinor.value_or(-1))) << 200
            << QByteArray(R"({"enabled":true,"thresholdMinor":150000})") << "150000";
        QTest::newRow("threshold real fails") << OP_TEXT(c.getConsolidationSettings(), QString()) << 200
                                              << QByteArray(R"({"enabled":true,"thresholdMinor":1500.5})") << kReadFails;
        QTest::newRow("risk limit absent") << OP_TEXT(c.getRiskLimitPct(), QString::number(v.value_or(-1))) << 200
                                           << QByteArray("{}") << "-1";
        QTest::newRow("risk limit real fails") << OP_TEXT(c.getRiskLimitPct(), QString()) << 200
                                               << QByteArray(R"({"limitPct":40.5})") << kReadFails;
        QTest::newRow("api key prefix") << OP_TEXT(c.getApiKeyStatus(), readYesNo(v.configured) + orNone(v.keyPrefix)) << 200
                                        << QByteArray(R"({"configured":false})") << "no<none>";
        QTest::newRow("webhook url a number") << OP_TEXT(c.getWebhookConfig(), QString()) << 200
                                              << QByteArray(R"({"configured":true,"url":5})") << kReadFails;
        QTest::newRow("generate 204 fails") << OP_TEXT(c.generateApiKey(), v) << 204 << QByteArray() << kReadFails;
        QTest::newRow("revoke 204") << OP_DONE(c.revokeApiKey()) << 204 << QByteArray() << "ok";
        QTest::newRow("added buyer missing") << OP_TEXT(c.addBlacklistedBuyer("7", ""), v.id) << 200 << QByteArray("{}") << kReadFails;
        QTest::newRow("history element a text") << OP_TEXT(c.getItemSettingsHistory("i"), QString()) << 200
                                                << QByteArray(R"({"history":["x"]})") << kReadFails;
        QTest::newRow("rollback without item") << OP_TEXT(c.rollbackItemSettings("i", "h"), v.id) << 200 << QByteArray("{}")
                                               << kReadFails;

        // Administration.
        QTest::newRow("approve 204 fails") << OP_DONE(c.adminApproveUser("u")) << 204 << QByteArray() << kReadFails;
        QTest::newRow("stopped 7.0") << OP_TEXT(c.fleetToggle(true), QString::number(v)) << 200 << QByteArray(R"({"stopped":7.0})")
                                     << "7";
        QTest::newRow("stopped absent") << OP_TEXT(c.fleetToggle(true), QString::number(v)) << 200 << QByteArray("{}") << "0";
        QTest::newRow("started 3.9") << OP_TEXT(c.fleetToggle(false), QString::number(v)) << 200
                                     << QByteArray(R"({"started":3.9,"stopped":100})") << "3";
        QTest::newRow("provisioning a text") << OP_TEXT(c.adminSetTeamRole("u", std::nullopt), orNone(v)) << 200
                                             << QByteArray(R"({"provisioning":"ok"})") << "<none>";
        QTest::newRow("provisioning message")
            << OP_TEXT(c.adminSetTeamRole("u", QString("member")), orNone(v)) << 200
            << QByteArray(R"({"provisioning":{"message":"Доступ к git выдан"}})") << "Доступ к git выдан";
        QTest::newRow("provisioning message a number") << OP_TEXT(c.adminSetTeamRole("u", QString("member")), orNone(v)) << 200
                                                       << QByteArray(R"({"provisioning":{"message":1}})") << kReadFails;
        QTest::newRow("showcase bytes unchanged") << OP_TEXT(c.exportShowcase("html"), QString::fromUtf8(v)) << 200
                                                  << QByteArray("<html>Витрина</html>") << "<html>Витрина</html>";
        QTest::newRow("users element a number") << OP_TEXT(c.adminUsers(), QString()) << 200 << QByteArray(R"({"users":[1]})")
                                                << kReadFails;

        // Messages.
        QTest::newRow("support empty object") << OP_TEXT(c.supportThread(), QString::number(v.size())) << 200 << QByteArray("{}")
                                              << "0";
        QTest::newRow("support text element") << OP_TEXT(c.supportThread(), QString()) << 200
                                              << QByteArray(R"({"messages":[{"fromMe":true,"text":"a"},"b"]})") << kReadFails;
        QTest::newRow("support kept as sent")
            << OP_TEXT(c.supportThread(), QString::fromUtf8(dumpJson(v.at(0)))) << 200
            << QByteArray(R"({"messages":[{"text":"Здравствуйте","fromMe":false,"x":1}]})")
            << R"({"text":"Здравствуйте","fromMe":false,"x":1})";
        QTest::newRow("faq items a text") << OP_TEXT(c.supportFaq("q"), QString()) << 200 << QByteArray(R"({"items":"none"})")
                                          << kReadFails;
        QTest::newRow("post without flags")
            << OP_TEXT(c.getCommunity(), readYesNo(v.at(0).fromMe) + readYesNo(v.at(0).online) + readYesNo(v.at(0).canDelete)) << 200
            << QByteArray(R"({"posts":[{"id":"p","userId":"u","displayName":"Марина","text":"Привет","createdAt":"2026-12-15T10:00:00Z"}]})")
            << "nonono";
        QTest::newRow("post with a bad time")
            << OP_TEXT(c.getCommunity(), QString::number(v.size())) << 200
            << QByteArray(R"({"posts":[{"id":"p","userId":"u","displayName":"М","text":"т","createdAt":"2026-12-15T10:00:00Z"},
                                       {"id":"q","userId":"u","displayName":"М","text":"т","createdAt":"вчера"}]})")
            << kReadFails;
        QTest::newRow("posts missing") << OP_TEXT(c.getCommunity(), QString()) << 200 << QByteArray("{}") << kReadFails;
        QTest::newRow("send message 204") << OP_DONE(c.sendMessage("u", "x")) << 204 << QByteArray() << "ok";
        QTest::newRow("post community 204 fails") << OP_DONE(c.postCommunity("x")) << 204 << QByteArray() << kReadFails;
        QTest::newRow("thread without name") << OP_TEXT(c.getThread("u"), v.displayName) << 200
                                             << QByteArray(R"({"messages":[]})") << kReadFails;

        // Team.
        QTest::newRow("task number 17") << OP_TEXT(c.teamCreateTask("t", "b", "k"), QString::number(v)) << 200
                                        << QByteArray(R"({"number":17})") << "17";
        QTest::newRow("task number absent") << OP_TEXT(c.teamCreateTask("t", "b", "k"), QString::number(v)) << 200
                                            << QByteArray("{}") << "0";
        QTest::newRow("accept empty") << OP_TEXT(c.teamAccept(1, "s", "c"), v) << 200 << QByteArray("{}") << "в очереди";
        QTest::newRow("accept a text") << OP_TEXT(c.teamAccept(1, "s", "c"), v) << 200 << QByteArray(R"({"accept":"ok"})")
                                       << "в очереди";
        QTest::newRow("accept state null") << OP_TEXT(c.teamAccept(1, "s", "c"), v) << 200
                                           << QByteArray(R"({"accept":{"state":null}})") << "в очереди";
        QTest::newRow("accept state") << OP_TEXT(c.teamAccept(1, "s", "c"), v) << 200
                                      << QByteArray(R"({"accept":{"state":"второй в очереди"}})") << "второй в очереди";
        QTest::newRow("accept state a number") << OP_TEXT(c.teamAccept(1, "s", "c"), v) << 200
                                               << QByteArray(R"({"accept":{"state":2}})") << kReadFails;
        QTest::newRow("move 204 fails") << OP_DONE(c.teamMoveTask(1, "x")) << 204 << QByteArray() << kReadFails;
    }
    void answers() {
        QFETCH(TextCall, call);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        _rest.server->setFallback([status, answer](const RecordedRequest&) {
            return status == 204 ? Reply::empty(204) : Reply::raw(answer, status, "application/json");
        });
        auto client = ApiClient::create(_rest.server->baseUrl(), "ru", QStringLiteral("t0k"));
        const auto out = settle(call(*client));
        QVERIFY(out.done);
        if (shown == kReadFails) {
            const auto failure = out.failure<ApiException>();
            QVERIFY(failure);
            QCOMPARE(failure->message(), kUnexpectedRu);
            QVERIFY(!failure->statusCode());
            return;
        }
        if (!out.ok()) QFAIL(qPrintable(failureSaid(out)));
        QCOMPARE(*out.value, shown);
    }

    // A server without the set-up list answers 404; the status stands in for it.
    void setupListFallsBackToStatus_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QStringList>("stages");
        QTest::newRow("nothing set up") << QByteArray(R"({"stage":"none"})") << QStringList();
        QTest::newRow("no stage") << QByteArray("{}") << QStringList();
        QTest::newRow("guard ready") << QByteArray(R"({"stage":"guard_ready","accountName":" alexey "})")
                                     << QStringList{"guard_ready"};
        QTest::newRow("the status's own list")
            << QByteArray(R"({"stage":"guard_ready","setups":[{"id":"s1","stage":"signed_in"},7,{"id":"s2","stage":"attached","attached":true}]})")
            << QStringList{"signed_in", "attached"};
    }
    void setupListFallsBackToStatus() {
        QFETCH(QByteArray, status);
        QFETCH(QStringList, stages);
        _rest.server->answer("GET", "/steam-setup/list", Reply::json(Json{{"error", "not_found"}}, 404));
        _rest.server->answer("GET", "/steam-setup", Reply::raw(status, 200, "application/json"));
        auto client = ApiClient::create(_rest.server->baseUrl(), "ru", QStringLiteral("t0k"));
        const auto out = settle(client->steamSetups());
        QVERIFY(out.ok());
        QStringList seen;
        for (const auto& view : *out.value) seen << view.stage();
        QCOMPARE(seen, stages);
        QTRY_COMPARE(_rest.server->count("GET", "/steam-setup"), 1);
    }

    // The status request of the fallback tells its own failure.
    void setupListFallbackFailsAsTheStatus() {
        _rest.server->answer("GET", "/steam-setup/list", Reply::empty(404));
        _rest.server->answer("GET", "/steam-setup", Reply::empty(500));
        auto client = ApiClient::create(_rest.server->baseUrl(), "ru", QStringLiteral("t0k"));
        const auto failure = settle(client->steamSetups()).failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Не удалось загрузить состояние Steam"));
        QCOMPARE(failure->statusCode().value_or(0), 500);
    }
};

QUANDREL_TEST(TstOperationReadings);
#include "tst_operation_readings.moc"
