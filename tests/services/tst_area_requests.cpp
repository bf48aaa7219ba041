// What each operation sends, one table per path area: method, path, query and body, and that
// a well-formed answer reads.
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "operation_rows.h"
#include "rest_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

class TstAreaRequests final : public QObject {
    Q_OBJECT

    RestFixture _rest;

    static void columns() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");    // exact JSON text; empty: no body at all
        QTest::addColumn<QByteArray>("answer");  // empty: 204 without a body
    }

    void verifyRow() {
        QFETCH(Call, call);
        QFETCH(QByteArray, answer);
        _rest.server->setFallback([answer](const RecordedRequest&) {
            return answer.isEmpty() ? Reply::empty(204) : Reply::raw(answer, 200, "application/json");
        });
        auto client = ApiClient::create(_rest.server->baseUrl(), "ru", QStringLiteral("t0k"));
        const auto out = settle(call(*client));
        QVERIFY(out.done);
        if (!out.ok()) QFAIL(qPrintable(failureSaid(out)));
        compareSentRow(*_rest.server);
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    void steamGuard_data() {
        columns();
        QTest::newRow("getSteamGuardCode") << OP_CALL(c.getSteamGuardCode("a1")) << QByteArray("GET")
                                           << "/accounts/a1/steam-guard/code" << "" << QByteArray()
                                           << QByteArray(R"({"code":"K7V2Q","expiresInSeconds":30})");
        QTest::newRow("respondToConfirmation accept")
            << OP_CALL(c.respondToConfirmation("a1", "c9", "n9", true)) << QByteArray("POST")
            << "/accounts/a1/steam-guard/confirmations/respond" << "" << QByteArray(R"({"id":"c9","nonce":"n9","accept":true})")
            << QByteArray();
        QTest::newRow("respondToConfirmation decline")
            << OP_CALL(c.respondToConfirmation("a1", "c9", "n9", false)) << QByteArray("POST")
            << "/accounts/a1/steam-guard/confirmations/respond" << ""
            << QByteArray(R"({"id":"c9","nonce":"n9","accept":false})") << QByteArray("[]");
        QTest::newRow("exportMaFile") << OP_CALL(c.exportMaFile("a1")) << QByteArray("GET") << "/accounts/a1/steam-guard/mafile"
                                      << "" << QByteArray() << QByteArray(R"({"shared_secret":"x"})");
        QTest::newRow("importMaFile") << OP_CALL(c.importMaFile("a1", "{shared_secret: x}")) << QByteArray("POST")
                                      << "/accounts/a1/steam-guard/import" << "" << QByteArray(R"({"mafileContent":"{shared_secret: x}"})")
                                      << QByteArray();
        QTest::newRow("submitSteamGuardQrSession with access")
            << OP_CALL(c.submitSteamGuardQrSession("a1", "765", "rt", QString("at"))) << QByteArray("POST")
            << "/accounts/a1/steam-guard/qr-session" << ""
            << QByteArray(R"({"steamId":"765","refreshToken":"rt","accessToken":"at"})") << QByteArray("{}");
        QTest::newRow("submitSteamGuardQrSession without access")
            << OP_CALL(c.submitSteamGuardQrSession("a1", "765", "rt")) << QByteArray("POST")
            << "/accounts/a1/steam-guard/qr-session" << "" << QByteArray(R"({"steamId":"765","refreshToken":"rt"})")
            << QByteArray();
        QTest::newRow("removeSteamGuard") << OP_CALL(c.removeSteamGuard("a1")) << QByteArray("DELETE")
                                          << "/accounts/a1/steam-guard" << "" << QByteArray() << QByteArray();
        QTest::newRow("exportSteamGuardBackup") << OP_CALL(c.exportSteamGuardBackup()) << QByteArray("GET")
                                                << "/accounts/steam-guard/export" << "" << QByteArray() << QByteArray("{}");
        QTest::newRow("beginAddAuthenticator") << OP_CALL(c.beginAddAuthenticator("a1")) << QByteArray("POST")
                                               << "/accounts/a1/steam-guard/add-authenticator/begin" << "" << QByteArray()
                                               << QByteArray(R"({"phoneNumberHint":"•• 42"})");
        QTest::newRow("finalizeAddAuthenticator")
            << OP_CALL(c.finalizeAddAuthenticator("a1", "12345")) << QByteArray("POST")
            << "/accounts/a1/steam-guard/add-authenticator/finalize" << "" << QByteArray(R"({"smsCode":"12345"})")
            << QByteArray(R"({"revocationCode":"R12345"})");
        QTest::newRow("steamWebLoginPassword")
            << OP_CALL(c.steamWebLoginPassword("a1", "alexey", " pw ")) << QByteArray("POST")
            << "/accounts/a1/steam-guard/web-login/password" << ""
            << QByteArray(R"({"accountName":"alexey","password":" pw "})") << QByteArray(R"({"token":"s1"})");
        QTest::newRow("steamWebLoginCode device")
            << OP_CALL(c.steamWebLoginCode("a1", "s1", "K7V2Q", false)) << QByteArray("POST")
            << "/accounts/a1/steam-guard/web-login/code" << "" << QByteArray(R"({"token":"s1","code":"K7V2Q"})") << QByteArray();
        QTest::newRow("steamWebLoginCode e-mail")
            << OP_CALL(c.steamWebLoginCode("a1", "s1", "K7V2Q", true)) << QByteArray("POST")
            << "/accounts/a1/steam-guard/web-login/code" << ""
            << QByteArray(R"({"token":"s1","code":"K7V2Q","codeType":2})") << QByteArray("[]");
        QTest::newRow("steamWebLoginStatus") << OP_CALL(c.steamWebLoginStatus("a1", "s 1&x")) << QByteArray("GET")
                                             << "/accounts/a1/steam-guard/web-login/status" << "token=s 1&x" << QByteArray()
                                             << QByteArray(R"({"status":"confirmed"})");
    }
    void steamGuard() { verifyRow(); }

    void steamSetup_data() {
        columns();
        QTest::newRow("steamSetupStatus") << OP_CALL(c.steamSetupStatus()) << QByteArray("GET") << "/steam-setup" << ""
                                          << QByteArray() << QByteArray(R"({"stage":"none"})");
        QTest::newRow("steamSetups") << OP_CALL(c.steamSetups()) << QByteArray("GET") << "/steam-setup/list" << ""
                                     << QByteArray() << QByteArray(R"({"setups":[]})");
        QTest::newRow("steamSetupSessionOnly off") << OP_CALL(c.steamSetupSessionOnly(true)) << QByteArray("DELETE")
                                                   << "/steam-setup/session-only" << "" << QByteArray() << QByteArray();
        QTest::newRow("steamSetupSessionOnly on") << OP_CALL(c.steamSetupSessionOnly(false)) << QByteArray("POST")
                                                  << "/steam-setup/session-only" << "" << QByteArray() << QByteArray();
        QTest::newRow("steamSetupLoginPassword")
            << OP_CALL(c.steamSetupLoginPassword("alexey", "pw")) << QByteArray("POST") << "/steam-setup/login/password" << ""
            << QByteArray(R"({"accountName":"alexey","password":"pw"})") << QByteArray("{}");
        QTest::newRow("steamSetupLoginCode device")
            << OP_CALL(c.steamSetupLoginCode("s1", "K7V2Q", false)) << QByteArray("POST") << "/steam-setup/login/code" << ""
            << QByteArray(R"({"token":"s1","code":"K7V2Q"})") << QByteArray();
        QTest::newRow("steamSetupLoginCode e-mail")
            << OP_CALL(c.steamSetupLoginCode("s1", "K7V2Q", true)) << QByteArray("POST") << "/steam-setup/login/code" << ""
            << QByteArray(R"({"token":"s1","code":"K7V2Q","codeType":2})") << QByteArray();
        QTest::newRow("steamSetupLoginStatus") << OP_CALL(c.steamSetupLoginStatus("s1")) << QByteArray("GET")
                                               << "/steam-setup/login/status" << "token=s1" << QByteArray() << QByteArray("[]");
        QTest::newRow("steamSetupGuardCode") << OP_CALL(c.steamSetupGuardCode()) << QByteArray("GET") << "/steam-setup/code"
                                             << "" << QByteArray() << QByteArray(R"({"code":"K","expiresInSeconds":29.9})");
        QTest::newRow("steamSetupMaFile") << OP_CALL(c.steamSetupMaFile()) << QByteArray("GET") << "/steam-setup/mafile" << ""
                                          << QByteArray() << QByteArray("{}");
        QTest::newRow("steamSetupAuthenticatorBegin") << OP_CALL(c.steamSetupAuthenticatorBegin()) << QByteArray("POST")
                                                      << "/steam-setup/authenticator/begin" << "" << QByteArray()
                                                      << QByteArray("{}");
        QTest::newRow("steamSetupAuthenticatorFinalize")
            << OP_CALL(c.steamSetupAuthenticatorFinalize("123")) << QByteArray("POST") << "/steam-setup/authenticator/finalize"
            << "" << QByteArray(R"({"smsCode":"123"})") << QByteArray(R"({"revocationCode":"R1"})");
        QTest::newRow("steamSetupTransferBegin") << OP_CALL(c.steamSetupTransferBegin()) << QByteArray("POST")
                                                 << "/steam-setup/authenticator/transfer/begin" << "" << QByteArray()
                                                 << QByteArray();
        QTest::newRow("steamSetupTransferFinalize")
            << OP_CALL(c.steamSetupTransferFinalize("123")) << QByteArray("POST")
            << "/steam-setup/authenticator/transfer/finalize" << "" << QByteArray(R"({"smsCode":"123"})") << QByteArray("{}");
        QTest::newRow("steamSetupSmsBegin new") << OP_CALL(c.steamSetupSmsBegin(false)) << QByteArray("POST")
                                                << "/steam-setup/authenticator/begin" << "" << QByteArray() << QByteArray("{}");
        QTest::newRow("steamSetupSmsBegin transfer") << OP_CALL(c.steamSetupSmsBegin(true)) << QByteArray("POST")
                                                     << "/steam-setup/authenticator/transfer/begin" << "" << QByteArray()
                                                     << QByteArray();
        QTest::newRow("steamSetupSmsFinalize new")
            << OP_CALL(c.steamSetupSmsFinalize(false, "123")) << QByteArray("POST") << "/steam-setup/authenticator/finalize"
            << "" << QByteArray(R"({"smsCode":"123"})") << QByteArray("{}");
        QTest::newRow("steamSetupSmsFinalize transfer")
            << OP_CALL(c.steamSetupSmsFinalize(true, "123")) << QByteArray("POST")
            << "/steam-setup/authenticator/transfer/finalize" << "" << QByteArray(R"({"smsCode":"123"})") << QByteArray("{}");
        QTest::newRow("steamSetupTradeLink") << OP_CALL(c.steamSetupTradeLink()) << QByteArray("GET")
                                             << "/steam-setup/trade-link" << "" << QByteArray()
                                             << QByteArray("{\"tradeLink\":\"https://steamcommunity.com/tradeoffer/new/\"}");
        QTest::newRow("steamSetupAttach") << OP_CALL(c.steamSetupAttach("a1")) << QByteArray("POST")
                                          << "/steam-setup/attach/a1" << "" << QByteArray() << QByteArray();
        QTest::newRow("steamSetupReset") << OP_CALL(c.steamSetupReset()) << QByteArray("DELETE") << "/steam-setup" << ""
                                         << QByteArray() << QByteArray();
        QTest::newRow("startSteamOpenId") << OP_CALL(c.startSteamOpenId("a1")) << QByteArray("POST")
                                          << "/steam/openid/start" << "" << QByteArray(R"({"accountId":"a1"})")
                                          << QByteArray("{\"url\":\"https://steamcommunity.com/openid/login\"}");
    }
    void steamSetup() { verifyRow(); }

    void accountKeys_data() {
        columns();
        QTest::newRow("setAccountWaxpeerKey trimmed")
            << OP_CALL(c.setAccountWaxpeerKey("a1", "  wx-key\n ")) << QByteArray("POST") << "/accounts/a1/waxpeer-key" << ""
            << QByteArray(R"({"apiKey":"wx-key"})") << QByteArray();
        QTest::newRow("setAccountAimMarketKey") << OP_CALL(c.setAccountAimMarketKey("a1", "\taim ")) << QByteArray("POST")
                                                << "/accounts/a1/aim-market-key" << "" << QByteArray(R"({"apiKey":"aim"})")
                                                << QByteArray();
        QTest::newRow("setAccountLisSkinsKey") << OP_CALL(c.setAccountLisSkinsKey("a1", "lis")) << QByteArray("POST")
                                               << "/accounts/a1/lis-skins-key" << "" << QByteArray(R"({"apiKey":"lis"})")
                                               << QByteArray("[]");
        QTest::newRow("replaceAccountMarketKey") << OP_CALL(c.replaceAccountMarketKey("a1", " mk ")) << QByteArray("POST")
                                                 << "/accounts/a1/market-key" << "" << QByteArray(R"({"apiKey":"mk"})")
                                                 << QByteArray();
        QTest::newRow("removeAccountWaxpeerKey") << OP_CALL(c.removeAccountWaxpeerKey("a1")) << QByteArray("DELETE")
                                                 << "/accounts/a1/waxpeer-key" << "" << QByteArray() << QByteArray();
        QTest::newRow("removeAccountAimMarketKey") << OP_CALL(c.removeAccountAimMarketKey("a1")) << QByteArray("DELETE")
                                                   << "/accounts/a1/aim-market-key" << "" << QByteArray() << QByteArray();
        QTest::newRow("removeAccountLisSkinsKey") << OP_CALL(c.removeAccountLisSkinsKey("a1")) << QByteArray("DELETE")
                                                  << "/accounts/a1/lis-skins-key" << "" << QByteArray() << QByteArray();
        QTest::newRow("setPayPassword as given") << OP_CALL(c.setPayPassword("a1", " pw ")) << QByteArray("POST")
                                                 << "/accounts/a1/pay-password" << "" << QByteArray(R"({"payPassword":" pw "})")
                                                 << QByteArray();
        QTest::newRow("checkPayPassword") << OP_CALL(c.checkPayPassword("a1")) << QByteArray("POST")
                                          << "/accounts/a1/pay-password/check" << "" << QByteArray() << QByteArray("{}");
        QTest::newRow("setSteamProxy trimmed")
            << OP_CALL(c.setSteamProxy("a1", QString(" socks5://u:p@10.0.0.1:1080 "))) << QByteArray("POST")
            << "/accounts/a1/steam-proxy" << "" << QByteArray("{\"proxyUrl\":\"socks5://u:p@10.0.0.1:1080\"}")
            << QByteArray(R"({"egressIp":"10.0.0.1"})");
        QTest::newRow("setSteamProxy removed") << OP_CALL(c.setSteamProxy("a1", std::nullopt)) << QByteArray("POST")
                                               << "/accounts/a1/steam-proxy" << "" << QByteArray(R"({"proxyUrl":null})")
                                               << QByteArray(R"({"egressIp":7})");
    }
    void accountKeys() { verifyRow(); }

    void settings_data() {
        columns();
        const QByteArray noBody;
        QTest::newRow("getApiKeyStatus") << OP_CALL(c.getApiKeyStatus()) << QByteArray("GET") << "/settings/api-key" << ""
                                         << noBody << QByteArray(R"({"configured":true,"keyPrefix":"vz_3f"})");
        QTest::newRow("generateApiKey") << OP_CALL(c.generateApiKey()) << QByteArray("POST") << "/settings/api-key" << ""
                                        << noBody << QByteArray(R"({"apiKey":"vz_3f9a"})");
        QTest::newRow("revokeApiKey") << OP_CALL(c.revokeApiKey()) << QByteArray("DELETE") << "/settings/api-key" << "" << noBody
                                      << QByteArray();
        QTest::newRow("getCsfloatConfigured") << OP_CALL(c.getCsfloatConfigured()) << QByteArray("GET") << "/settings/csfloat"
                                              << "" << noBody << QByteArray(R"({"configured":false})");
        QTest::newRow("setCsfloatApiKey as given") << OP_CALL(c.setCsfloatApiKey(" cf ")) << QByteArray("POST")
                                                   << "/settings/csfloat" << "" << QByteArray(R"({"apiKey":" cf "})") << QByteArray();
        QTest::newRow("removeCsfloatApiKey") << OP_CALL(c.removeCsfloatApiKey()) << QByteArray("DELETE") << "/settings/csfloat"
                                             << "" << noBody << QByteArray();
        QTest::newRow("getLisSkinsConfigured") << OP_CALL(c.getLisSkinsConfigured()) << QByteArray("GET")
                                               << "/settings/lis-skins" << "" << noBody << QByteArray(R"({"configured":true})");
        QTest::newRow("setLisSkinsApiKey") << OP_CALL(c.setLisSkinsApiKey("ls")) << QByteArray("POST") << "/settings/lis-skins"
                                           << "" << QByteArray(R"({"apiKey":"ls"})") << QByteArray();
        QTest::newRow("removeLisSkinsApiKey") << OP_CALL(c.removeLisSkinsApiKey()) << QByteArray("DELETE")
                                              << "/settings/lis-skins" << "" << noBody << QByteArray();
        QTest::newRow("getWebhookConfig") << OP_CALL(c.getWebhookConfig()) << QByteArray("GET") << "/settings/webhook" << ""
                                          << noBody << QByteArray(R"({"configured":false,"url":null})");
        QTest::newRow("setWebhookUrl") << OP_CALL(c.setWebhookUrl("https://hooks.example.ru/x")) << QByteArray("POST")
                                       << "/settings/webhook" << "" << QByteArray("{\"url\":\"https://hooks.example.ru/x\"}")
                                       << QByteArray();
        QTest::newRow("removeWebhook") << OP_CALL(c.removeWebhook()) << QByteArray("DELETE") << "/settings/webhook" << ""
                                       << noBody << QByteArray();
        QTest::newRow("getTelegramConfig") << OP_CALL(c.getTelegramConfig()) << QByteArray("GET") << "/settings/telegram" << ""
                                           << noBody << QByteArray(R"({"configured":true,"chatId":"4211"})");
        QTest::newRow("setTelegramConfig with chat")
            << OP_CALL(c.setTelegramConfig("bot:1", " pw", QString("4211"))) << QByteArray("POST") << "/settings/telegram" << ""
            << QByteArray(R"({"botToken":"bot:1","chatId":"4211","password":" pw"})") << QByteArray();
        QTest::newRow("setTelegramConfig empty chat")
            << OP_CALL(c.setTelegramConfig("bot:1", "pw", QString())) << QByteArray("POST") << "/settings/telegram" << ""
            << QByteArray(R"({"botToken":"bot:1","password":"pw"})") << QByteArray();
        QTest::newRow("testTelegramConfig") << OP_CALL(c.testTelegramConfig()) << QByteArray("POST") << "/settings/telegram/test"
                                            << "" << noBody << QByteArray();
        QTest::newRow("removeTelegramConfig") << OP_CALL(c.removeTelegramConfig()) << QByteArray("DELETE")
                                              << "/settings/telegram" << "" << noBody << QByteArray();
        QTest::newRow("setTelegramMuteInfoNotifications")
            << OP_CALL(c.setTelegramMuteInfoNotifications(true)) << QByteArray("PUT") << "/settings/telegram/notifications" << ""
            << QByteArray(R"({"muteInfoNotifications":true})") << QByteArray();
        QTest::newRow("getBlacklistedBuyers") << OP_CALL(c.getBlacklistedBuyers()) << QByteArray("GET")
                                              << "/settings/blacklisted-buyers" << "" << noBody << QByteArray(R"({"buyers":[]})");
        const QByteArray buyer(R"({"buyer":{"id":"bl-4","steamId64":"765","createdAt":"2026-12-15T10:00:00Z"}})");
        QTest::newRow("addBlacklistedBuyer with reason")
            << OP_CALL(c.addBlacklistedBuyer("765", "Отменил трейд")) << QByteArray("POST") << "/settings/blacklisted-buyers" << ""
            << QByteArray(R"({"steamId64":"765","reason":"Отменил трейд"})") << buyer;
        QTest::newRow("addBlacklistedBuyer empty reason")
            << OP_CALL(c.addBlacklistedBuyer("765", "")) << QByteArray("POST") << "/settings/blacklisted-buyers" << ""
            << QByteArray(R"({"steamId64":"765"})") << buyer;
        QTest::newRow("removeBlacklistedBuyer") << OP_CALL(c.removeBlacklistedBuyer("765")) << QByteArray("DELETE")
                                                << "/settings/blacklisted-buyers/765" << "" << noBody << QByteArray();
        QTest::newRow("getConsolidationSettings") << OP_CALL(c.getConsolidationSettings()) << QByteArray("GET")
                                                  << "/settings/consolidation" << "" << noBody
                                                  << QByteArray(R"({"enabled":true,"thresholdMinor":150000})");
        QTest::newRow("setConsolidationSettings on")
            << OP_CALL(c.setConsolidationSettings(true, QString("acc-1"), qint64(150000))) << QByteArray("PUT")
            << "/settings/consolidation" << ""
            << QByteArray(R"({"enabled":true,"treasuryAccountId":"acc-1","thresholdMinor":150000})") << QByteArray();
        QTest::newRow("setConsolidationSettings off")
            << OP_CALL(c.setConsolidationSettings(false, std::nullopt, std::nullopt)) << QByteArray("PUT")
            << "/settings/consolidation" << ""
            << QByteArray(R"({"enabled":false,"treasuryAccountId":null,"thresholdMinor":null})") << QByteArray();
        QTest::newRow("getRiskLimitPct") << OP_CALL(c.getRiskLimitPct()) << QByteArray("GET") << "/settings/risk-limit" << ""
                                         << noBody << QByteArray(R"({"limitPct":40})");
        QTest::newRow("setRiskLimitPct none") << OP_CALL(c.setRiskLimitPct(std::nullopt)) << QByteArray("PUT")
                                              << "/settings/risk-limit" << "" << QByteArray(R"({"limitPct":null})")
                                              << QByteArray();
        QTest::newRow("setRiskLimitPct 35") << OP_CALL(c.setRiskLimitPct(qint64(35))) << QByteArray("PUT")
                                            << "/settings/risk-limit" << "" << QByteArray(R"({"limitPct":35})") << QByteArray();
        QTest::newRow("getItemSettingsHistory") << OP_CALL(c.getItemSettingsHistory("it-1")) << QByteArray("GET")
                                                << "/items/it-1/settings-history" << "" << noBody
                                                << QByteArray(R"({"history":[]})");
        QTest::newRow("rollbackItemSettings")
            << OP_CALL(c.rollbackItemSettings("it-1", "h-2")) << QByteArray("POST") << "/items/it-1/settings-history/h-2/rollback"
            << "" << noBody
            << QByteArray(R"j({"item":{"id":"it-1","marketHashName":"AK-47 | Redline (Field-Tested)","minPrice":1,"undercutStep":1,"enabled":true}})j");
    }
    void settings() { verifyRow(); }

    void administration_data() {
        columns();
        const QByteArray noBody;
        const QByteArray fee(R"({"minCollectionMinor":5000})");
        QTest::newRow("adminUsers") << OP_CALL(c.adminUsers()) << QByteArray("GET") << "/admin/users" << "" << noBody
                                    << QByteArray(R"({"users":[]})");
        QTest::newRow("adminApproveUser") << OP_CALL(c.adminApproveUser("u1")) << QByteArray("POST") << "/admin/users/u1/approve"
                                          << "" << noBody << QByteArray("{}");
        QTest::newRow("adminRevokeUser") << OP_CALL(c.adminRevokeUser("u1")) << QByteArray("POST") << "/admin/users/u1/revoke"
                                         << "" << noBody << QByteArray("{}");
        QTest::newRow("adminDeleteUser bare") << OP_CALL(c.adminDeleteUser("u1")) << QByteArray("DELETE") << "/admin/users/u1"
                                              << "" << QByteArray("{}") << QByteArray("{}");
        QTest::newRow("adminDeleteUser forced")
            << OP_CALL(c.adminDeleteUser("u1", QString("ivan@example.ru"), true)) << QByteArray("DELETE") << "/admin/users/u1" << ""
            << QByteArray(R"({"confirmEmail":"ivan@example.ru","force":true})") << QByteArray("{}");
        QTest::newRow("adminReset2fa") << OP_CALL(c.adminReset2fa("u1")) << QByteArray("POST") << "/admin/users/u1/reset-2fa"
                                       << "" << noBody << QByteArray("{}");
        QTest::newRow("adminSetTeamRole developer")
            << OP_CALL(c.adminSetTeamRole("u1", QString("developer"))) << QByteArray("POST") << "/admin/users/u1/developer" << ""
            << QByteArray(R"({"role":"developer"})") << QByteArray(R"({"provisioning":{"message":"Учётка создана"}})");
        QTest::newRow("adminSetTeamRole none") << OP_CALL(c.adminSetTeamRole("u1", std::nullopt)) << QByteArray("POST")
                                               << "/admin/users/u1/developer" << "" << QByteArray(R"({"role":null})")
                                               << QByteArray(R"({"provisioning":"done"})");
        QTest::newRow("adminSetCommissionExempt") << OP_CALL(c.adminSetCommissionExempt("u1", true)) << QByteArray("POST")
                                                  << "/admin/users/u1/commission" << "" << QByteArray(R"({"exempt":true})")
                                                  << QByteArray("{}");
        QTest::newRow("adminWinBack") << OP_CALL(c.adminWinBack()) << QByteArray("GET") << "/admin/win-back" << "" << noBody
                                      << QByteArray("{}");
        QTest::newRow("adminSendWinBack text") << OP_CALL(c.adminSendWinBack("u1", QString("Вернитесь"))) << QByteArray("POST")
                                               << "/admin/win-back/u1/send" << "" << QByteArray(R"({"text":"Вернитесь"})")
                                               << QByteArray(R"({"channel":"telegram"})");
        QTest::newRow("adminSendWinBack bare") << OP_CALL(c.adminSendWinBack("u1")) << QByteArray("POST")
                                               << "/admin/win-back/u1/send" << "" << QByteArray("{}")
                                               << QByteArray(R"({"channel":"email"})");
        QTest::newRow("adminServiceFee") << OP_CALL(c.adminServiceFee()) << QByteArray("GET") << "/admin/service-fee" << ""
                                         << noBody << fee;
        QTest::newRow("adminSetFeeRecipient") << OP_CALL(c.adminSetFeeRecipient("acc-1")) << QByteArray("PUT")
                                              << "/admin/service-fee/recipient" << "" << QByteArray(R"({"accountId":"acc-1"})")
                                              << fee;
        QTest::newRow("adminHeartbeats") << OP_CALL(c.adminHeartbeats()) << QByteArray("GET") << "/admin/heartbeats" << ""
                                         << noBody << QByteArray("{}");
        QTest::newRow("fleetToggle stop") << OP_CALL(c.fleetToggle(true)) << QByteArray("POST") << "/admin/fleet/stop" << ""
                                          << noBody << QByteArray(R"({"stopped":7.0})");
        QTest::newRow("fleetToggle restart") << OP_CALL(c.fleetToggle(false)) << QByteArray("POST") << "/admin/fleet/restart"
                                             << "" << noBody << QByteArray("{}");
        QTest::newRow("adminChallengerShadow") << OP_CALL(c.adminChallengerShadow("learned-v1")) << QByteArray("GET")
                                               << "/admin/challenger/shadow" << "ranker=learned-v1" << noBody << QByteArray("{}");
        QTest::newRow("exportShowcase") << OP_CALL(c.exportShowcase("csv")) << QByteArray("GET")
                                        << "/admin/project-money/showcase" << "format=csv" << noBody << QByteArray("a;b");
    }
    void administration() { verifyRow(); }

    void messages_data() {
        columns();
        const QByteArray noBody;
        QTest::newRow("getConversations") << OP_CALL(c.getConversations()) << QByteArray("GET") << "/messages/conversations"
                                          << "" << noBody << QByteArray(R"({"conversations":[]})");
        QTest::newRow("getThread") << OP_CALL(c.getThread("u1")) << QByteArray("GET") << "/messages/with/u1" << "" << noBody
                                   << QByteArray(R"({"displayName":"Марина К.","messages":[]})");
        QTest::newRow("sendMessage") << OP_CALL(c.sendMessage("u1", "Привет")) << QByteArray("POST") << "/messages/with/u1" << ""
                                     << QByteArray(R"({"text":"Привет"})") << QByteArray();
        QTest::newRow("getPeople") << OP_CALL(c.getPeople()) << QByteArray("GET") << "/messages/people" << "" << noBody
                                   << QByteArray(R"({"people":[]})");
        QTest::newRow("supportThread") << OP_CALL(c.supportThread()) << QByteArray("GET") << "/messages/support" << "" << noBody
                                       << QByteArray("{}");
        QTest::newRow("sendSupportTicket bare") << OP_CALL(c.sendSupportTicket("Не приходят деньги")) << QByteArray("POST")
                                                << "/messages/support" << "" << QByteArray(R"({"text":"Не приходят деньги"})")
                                                << QByteArray("{}");
        QTest::newRow("sendSupportTicket topic")
            << OP_CALL(c.sendSupportTicket("Вопрос", QString("money"))) << QByteArray("POST") << "/messages/support" << ""
            << QByteArray(R"({"text":"Вопрос","topic":"money"})") << QByteArray("{}");
        QTest::newRow("supportFaq empty") << OP_CALL(c.supportFaq("")) << QByteArray("GET") << "/messages/support/faq" << ""
                                          << noBody << QByteArray(R"({"items":null})");
        QTest::newRow("supportFaq text") << OP_CALL(c.supportFaq("вывод денег")) << QByteArray("GET") << "/messages/support/faq"
                                         << "q=вывод денег" << noBody << QByteArray(R"({"items":[]})");
        QTest::newRow("getCommunity") << OP_CALL(c.getCommunity()) << QByteArray("GET") << "/messages/community" << "" << noBody
                                      << QByteArray(R"({"posts":[]})");
        QTest::newRow("postCommunity") << OP_CALL(c.postCommunity("Всем привет")) << QByteArray("POST") << "/messages/community"
                                       << "" << QByteArray(R"({"text":"Всем привет"})") << QByteArray("{}");
        QTest::newRow("deleteCommunityPost") << OP_CALL(c.deleteCommunityPost("p1")) << QByteArray("DELETE")
                                             << "/messages/community/p1" << "" << noBody << QByteArray("{}");
    }
    void messages() { verifyRow(); }

    void team_data() {
        columns();
        const QByteArray noBody;
        QTest::newRow("teamOverview") << OP_CALL(c.teamOverview()) << QByteArray("GET") << "/team/overview" << "" << noBody
                                      << QByteArray("{}");
        QTest::newRow("teamTask") << OP_CALL(c.teamTask(53)) << QByteArray("GET") << "/team/tasks/53" << "" << noBody
                                  << QByteArray("{}");
        QTest::newRow("teamCreateTask") << OP_CALL(c.teamCreateTask("Заголовок", "Текст", "bug")) << QByteArray("POST")
                                        << "/team/tasks" << "" << QByteArray(R"({"title":"Заголовок","body":"Текст","kind":"bug"})")
                                        << QByteArray(R"({"number":17})");
        QTest::newRow("teamAssignTask take") << OP_CALL(c.teamAssignTask(53, true)) << QByteArray("POST")
                                             << "/team/tasks/53/assign" << "" << QByteArray(R"({"take":true})") << QByteArray("{}");
        QTest::newRow("teamAssignTask give back") << OP_CALL(c.teamAssignTask(53, false)) << QByteArray("POST")
                                                  << "/team/tasks/53/assign" << "" << QByteArray(R"({"take":false})")
                                                  << QByteArray("{}");
        QTest::newRow("teamMoveTask") << OP_CALL(c.teamMoveTask(53, "в работе")) << QByteArray("POST") << "/team/tasks/53/move"
                                      << "" << QByteArray(R"({"state":"в работе"})") << QByteArray("{}");
        QTest::newRow("teamTaskComment") << OP_CALL(c.teamTaskComment(53, "Ок")) << QByteArray("POST")
                                         << "/team/tasks/53/comment" << "" << QByteArray(R"({"body":"Ок"})") << QByteArray("{}");
        QTest::newRow("teamProposal") << OP_CALL(c.teamProposal(44)) << QByteArray("GET") << "/team/proposals/44" << "" << noBody
                                      << QByteArray("{}");
        QTest::newRow("teamProposalDiff path in query")
            << OP_CALL(c.teamProposalDiff(44, "app/my dir/a b.cpp")) << QByteArray("GET") << "/team/proposals/44/diff"
            << "path=app/my dir/a b.cpp" << noBody << QByteArray("{}");
        QTest::newRow("teamProposalComment") << OP_CALL(c.teamProposalComment(44, "Посмотрю")) << QByteArray("POST")
                                             << "/team/proposals/44/comment" << "" << QByteArray(R"({"body":"Посмотрю"})")
                                             << QByteArray("{}");
        QTest::newRow("teamReview") << OP_CALL(c.teamReview(44, "changes", "Поправь тест")) << QByteArray("POST")
                                    << "/team/proposals/44/review" << ""
                                    << QByteArray(R"({"decision":"changes","body":"Поправь тест"})") << QByteArray("{}");
        QTest::newRow("teamAccept") << OP_CALL(c.teamAccept(44, "9c1e4f7", "123456")) << QByteArray("POST")
                                    << "/team/proposals/44/accept" << "" << QByteArray(R"({"sha":"9c1e4f7","code":"123456"})")
                                    << QByteArray("{}");
        QTest::newRow("teamReject") << OP_CALL(c.teamReject(44, "Не нужно")) << QByteArray("POST") << "/team/proposals/44/reject"
                                    << "" << QByteArray(R"({"reason":"Не нужно"})") << QByteArray("{}");
    }
    void team() { verifyRow(); }
};

QUANDREL_TEST(TstAreaRequests);
#include "tst_area_requests.moc"
