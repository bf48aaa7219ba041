// Ids of any content stay inside their one path segment; secrets never reach a failure text,
// a report or the log; every GET of these areas has a demo answer that reads.
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "operation_rows.h"
#include "rest_fixture.h"
#include "services/client_errors_hook.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
using IdCall = std::function<QCoro::Task<>(ApiClient&, QString)>;

struct IdOperation {
    const char* name;
    const char* path;  // "{}" where the id goes
    IdCall call;
};

#define ID_CALL(expr) IdCall([](ApiClient& c, QString id) { return dropResult(expr); })

const std::vector<IdOperation>& idOperations() {
    static const std::vector<IdOperation> ops{
        {"guard code", "/accounts/{}/steam-guard/code", ID_CALL(c.getSteamGuardCode(id))},
        {"confirmation", "/accounts/{}/steam-guard/confirmations/respond", ID_CALL(c.respondToConfirmation(id, "c", "n", true))},
        {"qr session", "/accounts/{}/steam-guard/qr-session", ID_CALL(c.submitSteamGuardQrSession(id, "7", "r"))},
        {"waxpeer key", "/accounts/{}/waxpeer-key", ID_CALL(c.setAccountWaxpeerKey(id, "k"))},
        {"steam proxy", "/accounts/{}/steam-proxy", ID_CALL(c.setSteamProxy(id, std::nullopt))},
        {"attach", "/steam-setup/attach/{}", ID_CALL(c.steamSetupAttach(id))},
        {"blacklisted buyer", "/settings/blacklisted-buyers/{}", ID_CALL(c.removeBlacklistedBuyer(id))},
        {"item history", "/items/{}/settings-history", ID_CALL(c.getItemSettingsHistory(id))},
        {"rollback", "/items/{}/settings-history/{}/rollback", ID_CALL(c.rollbackItemSettings(id, id))},
        {"admin user", "/admin/users/{}/approve", ID_CALL(c.adminApproveUser(id))},
        {"delete user", "/admin/users/{}", ID_CALL(c.adminDeleteUser(id))},
        {"win-back", "/admin/win-back/{}/send", ID_CALL(c.adminSendWinBack(id))},
        {"thread", "/messages/with/{}", ID_CALL(c.getThread(id))},
        {"send message", "/messages/with/{}", ID_CALL(c.sendMessage(id, "x"))},
        {"community post", "/messages/community/{}", ID_CALL(c.deleteCommunityPost(id))},
    };
    return ops;
}

// What the reporter and the log saw while a test ran.
QStringList gSeen;

void keepLog(QtMsgType, const QMessageLogContext&, const QString& text) { gSeen << text; }
}  // namespace

class TstOperationIdsAndSecrets final : public QObject {
    Q_OBJECT

    RestFixture _rest;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    void idsFillOneSegment_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("slash") << "a/b" << "a%2Fb";
        QTest::newRow("question mark") << "a?b=1" << "a%3Fb%3D1";
        QTest::newRow("hash") << "a#b" << "a%23b";
        QTest::newRow("percent") << "50%25" << "50%2525";
        QTest::newRow("colon") << "x:y" << "x%3Ay";
        QTest::newRow("blanks") << " a b " << "%20a%20b%20";
        QTest::newRow("cyrillic") << "счёт" << "%D1%81%D1%87%D1%91%D1%82";
        // Dot segments would be read as folders on the way: such a path is not sent at all.
        QTest::newRow("parent folder") << ".." << QString();
        QTest::newRow("current folder") << "." << QString();
        QTest::newRow("all at once") << "../a b?c#d%e:f/ё" << "..%2Fa%20b%3Fc%23d%25e%3Af%2F%D1%91";
    }
    void idsFillOneSegment() {
        QFETCH(QString, id);
        QFETCH(QString, encoded);
        _rest.server->setFallback([](const RecordedRequest&) { return Reply::empty(204); });
        auto client = ApiClient::create(_rest.server->baseUrl(), "ru", QStringLiteral("t0k"));
        for (const IdOperation& op : idOperations()) {
            _rest.server->clearRequests();
            const auto out = settle(op.call(*client, id));
            QVERIFY2(out.done, op.name);
            if (encoded.isEmpty()) {
                QVERIFY2(_rest.server->requests().empty(), op.name);
                QVERIFY2(out.failure<ApiException>(), op.name);
                continue;
            }
            QTRY_COMPARE(int(_rest.server->requests().size()), 1);
            QCOMPARE(_rest.server->last().path, QString::fromLatin1(op.path).replace(QStringLiteral("{}"), encoded));
            QVERIFY2(_rest.server->last().query.isEmpty(), op.name);
        }
    }

    void secretsStayOut_data() {
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<int>("how");  // 0: refused, 1: unreadable answer, 2: no server
        const char* kinds[] = {"refused", "unreadable", "no server"};
        auto rows = [&](const char* name, TextCall call) {
            for (int how = 0; how < 3; ++how) QTest::addRow("%s, %s", name, kinds[how]) << call << how;
        };
        // The secret in every row is the text "s3cr3t-XYZ".
        rows("pay password", OP_TEXT(c.setPayPassword("a1", "s3cr3t-XYZ"), QString()));
        rows("waxpeer key", OP_DONE(c.setAccountWaxpeerKey("a1", "s3cr3t-XYZ")));
        rows("aim key", OP_DONE(c.setAccountAimMarketKey("a1", "s3cr3t-XYZ")));
        rows("lis key", OP_DONE(c.setAccountLisSkinsKey("a1", "s3cr3t-XYZ")));
        rows("market key", OP_DONE(c.replaceAccountMarketKey("a1", "s3cr3t-XYZ")));
        rows("csfloat key", OP_DONE(c.setCsfloatApiKey("s3cr3t-XYZ")));
        rows("lis-skins key", OP_DONE(c.setLisSkinsApiKey("s3cr3t-XYZ")));
        rows("steam password", OP_TEXT(c.steamWebLoginPassword("a1", "n", "s3cr3t-XYZ"), QString()));
        rows("set-up password", OP_TEXT(c.steamSetupLoginPassword("n", "s3cr3t-XYZ"), QString()));
        rows("steam code", OP_DONE(c.steamWebLoginCode("a1", "s3cr3t-XYZ", "s3cr3t-XYZ", false)));
        rows("set-up code", OP_DONE(c.steamSetupLoginCode("s3cr3t-XYZ", "s3cr3t-XYZ", true)));
        rows("sms code", OP_TEXT(c.finalizeAddAuthenticator("a1", "s3cr3t-XYZ"), v));
        rows("set-up sms code", OP_TEXT(c.steamSetupAuthenticatorFinalize("s3cr3t-XYZ"), QString()));
        rows("sign-in token in query", OP_TEXT(c.steamWebLoginStatus("a1", "s3cr3t-XYZ"), v));
        rows("set-up token in query", OP_TEXT(c.steamSetupLoginStatus("s3cr3t-XYZ"), v));
        rows("steam session tokens", OP_DONE(c.submitSteamGuardQrSession("a1", "7", "s3cr3t-XYZ", QString("s3cr3t-XYZ"))));
        rows("maFile content", OP_DONE(c.importMaFile("a1", R"({"shared_secret":"s3cr3t-XYZ"})")));
        rows("telegram", OP_DONE(c.setTelegramConfig("s3cr3t-XYZ", "s3cr3t-XYZ", QString("42"))));
        rows("accept code", OP_TEXT(c.teamAccept(44, "sha", "s3cr3t-XYZ"), v));
        rows("proxy address", OP_TEXT(c.setSteamProxy("a1", QString("socks5://u:s3cr3t-XYZ@10.0.0.1:1080")), orNone(v)));
        rows("generated key", OP_TEXT(c.generateApiKey(), v));
    }
    void secretsStayOut() {
        QFETCH(TextCall, call);
        QFETCH(int, how);
        const QString secret = QStringLiteral("s3cr3t-XYZ");
        gSeen.clear();
        clientErrors::setReporterForTests([](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                gSeen << QString::fromUtf8(x.what());
            } catch (...) {
                gSeen << QStringLiteral("<other>");
            }
        });
        const auto previous = qInstallMessageHandler(keepLog);
        // An unreadable answer holds the generated key where a text was due.
        _rest.server->setFallback([how](const RecordedRequest&) {
            if (how == 0) return Reply::json(Json{{"error", "bad_input"}}, 400);
            return Reply::raw(R"({"apiKey":["s3cr3t-XYZ"],"check":{"status":["s3cr3t-XYZ"]},"revocationCode":1})", 200,
                              "application/json");
        });
        const QString base = how == 2 ? QStringLiteral("https://127.0.0.1:1") : _rest.server->baseUrl();
        auto client = ApiClient::create(base, "ru", QStringLiteral("t0k"));
        const auto out = settle(call(*client));
        qInstallMessageHandler(previous);
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        QVERIFY(out.done);
        if (const auto failure = out.failure<ApiException>()) {
            QVERIFY2(!failure->message().contains(secret), qPrintable(failure->message()));
            QVERIFY(!failure->messageIn("en").contains(secret));
            QVERIFY(!QString::fromUtf8(failure->what()).contains(secret));
        }
        for (const QString& seen : gSeen) QVERIFY2(!seen.contains(secret), qPrintable(seen));
        if (how == 1 && !out.ok()) QVERIFY(!gSeen.isEmpty());  // the unexpected answer was reported
    }

    // Every GET of these areas reads its demo answer; nothing reaches the network.
    void demoAnswersRead_data() {
        QTest::addColumn<TextCall>("call");
        QTest::newRow("guard code") << OP_TEXT(c.getSteamGuardCode("acc-7f3a-main"), v.code);
        QTest::newRow("confirmations") << OP_TEXT(c.getPendingConfirmations("acc-7f3a-main"), QString::number(v.size()));
        QTest::newRow("maFile") << OP_TEXT(c.exportMaFile("acc-7f3a-main"), QString());
        QTest::newRow("backup") << OP_TEXT(c.exportSteamGuardBackup(), QString());
        QTest::newRow("web login status") << OP_TEXT(c.steamWebLoginStatus("acc-7f3a-main", "demo"), v);
        QTest::newRow("set-up status") << OP_TEXT(c.steamSetupStatus(), v.stage());
        QTest::newRow("set-ups") << OP_TEXT(c.steamSetups(), QString::number(v.size()));
        QTest::newRow("set-up login status") << OP_TEXT(c.steamSetupLoginStatus("demo"), v);
        QTest::newRow("set-up code") << OP_TEXT(c.steamSetupGuardCode(), v.code);
        QTest::newRow("set-up maFile") << OP_TEXT(c.steamSetupMaFile(), QString());
        QTest::newRow("trade link") << OP_TEXT(c.steamSetupTradeLink(), v);
        QTest::newRow("api key") << OP_TEXT(c.getApiKeyStatus(), orNone(v.keyPrefix));
        QTest::newRow("csfloat") << OP_TEXT(c.getCsfloatConfigured(), QString());
        QTest::newRow("lis-skins") << OP_TEXT(c.getLisSkinsConfigured(), QString());
        QTest::newRow("webhook") << OP_TEXT(c.getWebhookConfig(), QString());
        QTest::newRow("telegram") << OP_TEXT(c.getTelegramConfig(), QString());
        QTest::newRow("blacklisted buyers") << OP_TEXT(c.getBlacklistedBuyers(), QString::number(v.size()));
        QTest::newRow("consolidation") << OP_TEXT(c.getConsolidationSettings(), QString());
        QTest::newRow("risk limit") << OP_TEXT(c.getRiskLimitPct(), QString());
        QTest::newRow("item history") << OP_TEXT(c.getItemSettingsHistory("it-3301"), QString::number(v.size()));
        QTest::newRow("admin users") << OP_TEXT(c.adminUsers(), QString::number(v.size()));
        QTest::newRow("win-back") << OP_TEXT(c.adminWinBack(), QString());
        QTest::newRow("service fee") << OP_TEXT(c.adminServiceFee(), QString());
        QTest::newRow("heartbeats") << OP_TEXT(c.adminHeartbeats(), QString());
        QTest::newRow("challenger shadow") << OP_TEXT(c.adminChallengerShadow("learned-v1"), QString());
        QTest::newRow("conversations") << OP_TEXT(c.getConversations(), QString::number(v.size()));
        QTest::newRow("thread") << OP_TEXT(c.getThread("u-4c19"), v.displayName);
        QTest::newRow("people") << OP_TEXT(c.getPeople(), QString::number(v.size()));
        QTest::newRow("support") << OP_TEXT(c.supportThread(), QString::number(v.size()));
        QTest::newRow("faq") << OP_TEXT(c.supportFaq("вывод"), QString::number(v.size()));
        QTest::newRow("community") << OP_TEXT(c.getCommunity(), QString::number(v.size()));
        QTest::newRow("team overview") << OP_TEXT(c.teamOverview(), QString());
        QTest::newRow("team task") << OP_TEXT(c.teamTask(53), QString());
        QTest::newRow("team proposal") << OP_TEXT(c.teamProposal(44), QString());
        QTest::newRow("team diff") << OP_TEXT(c.teamProposalDiff(44, "app/services/ranker.cpp"), QString());
    }
    void demoAnswersRead() {
        QFETCH(TextCall, call);
        auto demo = demoClient(_rest.server->baseUrl());
        const auto out = settle(call(*demo));
        if (!out.ok()) QFAIL(qPrintable(failureSaid(out)));
        QCOMPARE(int(_rest.server->requests().size()), 0);
    }
};

QUANDREL_TEST(TstOperationIdsAndSecrets);
#include "tst_operation_ids_and_secrets.moc"
