// A scripted life against the loopback server: sign-in with a second factor, a step-up
// confirmation through the app's own dialog, keys and an authenticator file handed over, an
// error report, live events, sign-out. Then every file the app wrote, the error reports the
// server received and every logged line are searched for the secrets of that life.
#include <QDirIterator>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "async_test.h"
#include "fake_server.h"
#include "scope_fixture.h"
#include "services/action_confirm.h"
#include "services/client_errors.h"
#include "services/client_errors_hook.h"
#include "services/last_figures.h"
#include "services/pinned_tls.h"
#include "services/ws_client.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "widgets/action_confirm_dialog.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

const QString kLifeEmail = QStringLiteral("trader@example.test");
const QString kLifePassword = QStringLiteral("Hx7-pass-wQz41");
const QString kLifeChallenge = QStringLiteral("chal-5520aeb1");
const QString kLifeLoginCode = QStringLiteral("604117");
const QString kLifeToken = QStringLiteral("tok-life-8b2e61c0d4");
const QString kLifeStepUpCode = QStringLiteral("319884");
const QString kLifeApiKey = QStringLiteral("MKTKEY9f8e7d6c5b4a3921");
const QString kLifePayPassword = QStringLiteral("PayPw-77130");
const QString kLifeSharedSecret = QStringLiteral("c2hhcmVkU2VjcmV0TGlmZQ==");
const QString kLifeIdentitySecret = QStringLiteral("aWRlbnRpdHlTZWNyZXQ0NA==");
const QString kLifeRevocation = QStringLiteral("R58213");

QStringList gLifeLog;
QtMessageHandler gLifePreviousHandler = nullptr;

void keepLifeLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    gLifeLog << message;
    if (gLifePreviousHandler) gLifePreviousHandler(type, context, message);
}

QStringList lifeSecrets() {
    return {kLifePassword,     kLifeChallenge,      kLifeLoginCode,    kLifeToken,
            kLifeStepUpCode,   kLifeApiKey,         kLifePayPassword,  kLifeSharedSecret,
            kLifeIdentitySecret, kLifeRevocation};
}

// The forms a secret could be written in: as it is, as UTF-16 and as Base64.
QList<QByteArray> formsOf(const QString& secret) {
    const QByteArray utf8 = secret.toUtf8();
    return {utf8, QByteArray(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2), utf8.toBase64()};
}

// The secrets found in bytes, by name.
QStringList leaksIn(const QByteArray& bytes) {
    QStringList found;
    for (const QString& secret : lifeSecrets()) {
        for (const QByteArray& form : formsOf(secret)) {
            if (bytes.contains(form)) {
                found << secret;
                break;
            }
        }
    }
    return found;
}

Json lifeUser() {
    return Json{{"id", "u-life"}, {"email", "trader@example.test"}, {"termsAcceptedAt", "2026-01-01T00:00:00Z"},
                {"twoFactorEnabled", true}};
}

Json lifeAccount(bool echoesKey) {
    Json a{{"id", "acc-1"},   {"label", "Main"},       {"currency", "RUB"},
           {"useLegacyPing", true}, {"createdAt", "2026-01-05T10:00:00Z"}, {"running", false},
           {"lastCycleAt", nullptr}};
    // A careless answer echoing what it was given; none of it may be kept.
    if (echoesKey) {
        a["apiKey"] = kLifeApiKey.toStdString();
        a["payPassword"] = kLifePayPassword.toStdString();
    }
    return a;
}

QString maFile() {
    const Json file{{"shared_secret", kLifeSharedSecret.toStdString()},
                    {"identity_secret", kLifeIdentitySecret.toStdString()},
                    {"revocation_code", kLifeRevocation.toStdString()},
                    {"account_name", "trader"}};
    return QString::fromUtf8(dumpJson(file));
}

}  // namespace

class TestSecretsAtRest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The test program's HOME is a fresh folder; temporary files go under it too, so the
        // search below sees everything the app could have written.
        QVERIFY(QDir().mkpath(QDir::homePath() + "/tmp"));
        qputenv("TMPDIR", (QDir::homePath() + "/tmp").toUtf8());
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).startsWith(QDir::homePath()));
        FakeServer::trustTestRoot();
        gLifePreviousHandler = qInstallMessageHandler(keepLifeLog);
    }

    void cleanupTestCase() {
        qInstallMessageHandler(gLifePreviousHandler);
        ActionConfirm::setOnAsk({});
        ClientErrors::setRequestSetup({});
    }

    // With the system store unreachable the token lives in memory only, and nowhere else.
    void aLifeLeavesNoSecretBehind_data() {
        QTest::addColumn<bool>("storeFails");
        QTest::newRow("secure store") << false;
        QTest::newRow("secure store unreachable") << true;
    }
    void aLifeLeavesNoSecretBehind() {
        QFETCH(bool, storeFails);
        ScopeFixture fixture;
        fixture.store->setFailing(storeFails);
        FakeServer server;
        QWidget window;
        window.resize(900, 700);
        window.show();

        // What main wires: reports through the pinned trust, confirmation through the dialog.
        clientErrors::setReporterForTests({});
        ClientErrors::resetForTests();
        ClientErrors::install();
        ClientErrors::setRequestSetup(&PinnedTls::prepare);
        installActionConfirmDialogHook([&window]() -> QWidget* { return &window; });
        holder<Preferences>().setString(QStringLiteral("server_url"), server.baseUrl());
        serve(server);

        auto& session = fixture.scope->get<AuthController>();
        QVERIFY(settle(session.restoreSession()).ok());
        QCOMPARE(ClientErrors::serverUrl(), server.baseUrl());

        // Sign-in with a second factor.
        QVERIFY(settle(session.login(kLifeEmail, kLifePassword)).ok());
        QCOMPARE(session.state().challenge.value_or(""), kLifeChallenge);
        QVERIFY(settle(session.submitSecondFactor(kLifeLoginCode)).ok());
        QVERIFY(session.state().signedIn());
        QCOMPARE(fixture.store->values().value(TokenStorage::kTokenKey), storeFails ? QString() : kLifeToken);
        QCOMPARE(settle(session.storage().readToken()).value->value_or(""), kLifeToken);

        // The session's figures, from an answer that carries what it should not.
        auto client = holder<ApiClientHolder>().get();
        QVERIFY(settle(client->getAccounts()).ok());
        QVERIFY(holder<LastFigures>().peek(QStringLiteral("accounts")));

        // A step-up confirmation through the dialog, for the account's market key.
        auto created = start(client->createAccount(kLifeApiKey, QStringLiteral("RUB"), QStringLiteral("Main")));
        QTRY_VERIFY(window.findChild<ActionConfirmDialog*>(QStringLiteral("action-confirm-dialog")));
        auto* dialog = window.findChild<ActionConfirmDialog*>(QStringLiteral("action-confirm-dialog"));
        auto* input = dialog->findChild<QLineEdit*>(QStringLiteral("action-confirm-code"));
        QVERIFY(input);
        QTest::keyClicks(input, kLifeStepUpCode);
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_VERIFY(created->done);
        QVERIFY(created->ok());
        QTRY_COMPARE(server.count("POST", "/accounts"), 2);
        // The accounts reload after the creation; the creation is the last POST.
        const RecordedRequest* stepped = lastRequest(server, "POST", QStringLiteral("/accounts"));
        QVERIFY(stepped);
        QCOMPARE(stepped->header("X-Confirm-Code").value_or(""), kLifeStepUpCode.toUtf8());

        // The payment password and the authenticator file.
        QVERIFY(settle(client->setPayPassword(QStringLiteral("acc-1"), kLifePayPassword)).ok());
        QVERIFY(settle(client->importMaFile(QStringLiteral("acc-1"), maFile())).ok());

        // An answer the client cannot read is reported to the server.
        QVERIFY(settle(client->getAccounts()).failure<ApiException>());
        QVERIFY(settle(ClientErrors::drained()).ok());
        QTRY_VERIFY(server.count("POST", "/client-errors") >= 1);

        // The live events, dropped once on the way.
        WsClient::setTimeScaleForTests(0.01);
        WsClient live(server.wsBaseUrl(), kLifeToken);
        live.connect();
        QTRY_COMPARE(server.openSockets(), 1);
        server.dropSockets();
        QTRY_COMPARE_WITH_TIMEOUT(server.openSockets(), 1, 5000);
        live.dispose();
        WsClient::setTimeScaleForTests(1.0);

        holder<LastFigures>().flush();
        holder<Preferences>().sync();
        QVERIFY(QFileInfo(holder<Preferences>().fileName()).absoluteFilePath().startsWith(QDir::homePath()));
        QVERIFY(QFileInfo::exists(holder<Preferences>().fileName()));
        searchEverything(server, "signed in");

        // Sign-out. A store unreachable since the start may hold an earlier run's token, which
        // would sign that session in at the next start: the sign-out ends once the store lets
        // the token be removed.
        if (storeFails) {
            const auto pause = TokenStorage::removalRetryPause;
            TokenStorage::removalRetryPause = std::chrono::milliseconds(5);
            QVERIFY(settle(session.logout()).failure<TokenKept>());
            TokenStorage::removalRetryPause = pause;
            QVERIFY(session.state().signedIn());
            fixture.store->setFailing(false);
        }
        QVERIFY(settle(session.logout()).ok());
        QVERIFY(!session.state().token);
        QVERIFY(!fixture.store->values().contains(TokenStorage::kTokenKey));
        QTRY_COMPARE(server.count("POST", "/auth/logout"), storeFails ? 2 : 1);
        holder<LastFigures>().flush();
        holder<Preferences>().sync();
        searchEverything(server, "signed out");
        client.reset();
    }

private:
    void serve(FakeServer& server) {
        server.answerJson("POST", "/auth/login",
                          Json{{"status", "second_factor"}, {"challenge", kLifeChallenge.toStdString()},
                               {"method", "totp"}, {"hint", nullptr}});
        server.on("POST", "/auth/login/verify", [](const RecordedRequest& r) {
            if (toQString(r.json()["code"]) != kLifeLoginCode) return Reply::json(Json{{"error", "invalid_code"}}, 400);
            return Reply::json(Json{{"token", kLifeToken.toStdString()}, {"user", lifeUser()}});
        });
        server.answerJson("POST", "/auth/renew", Json{{"token", kLifeToken.toStdString()}, {"user", lifeUser()}});
        server.answerJson("GET", "/auth/me", Json{{"user", lifeUser()}});
        server.answerJson("POST", "/auth/logout", Json::object());
        server.answerJson("GET", "/health", Json{{"ok", true}});
        // The first list echoes the key and the payment password; the second cannot be read.
        Json unreadable = lifeAccount(true);
        unreadable["createdAt"] = 5;
        server.answerSequence("GET", "/accounts",
                              {Reply::json(Json{{"accounts", Json::array({lifeAccount(true)})}}),
                               Reply::json(Json{{"accounts", Json::array({unreadable})}})});
        server.on("POST", "/accounts", [](const RecordedRequest& r) {
            if (r.header("X-Confirm-Code").value_or("") != kLifeStepUpCode.toUtf8()) {
                return Reply::json(Json{{"error", "confirmation_required"}, {"action", "account_create"},
                                        {"method", "code"}, {"sentTo", "t***@example.test"}},
                                   428);
            }
            return Reply::json(Json{{"account", lifeAccount(true)}});
        });
        server.answerJson("POST", "/accounts/acc-1/pay-password",
                          Json{{"check", Json{{"status", "verified"}, {"verified", true}}}});
        server.answerJson("POST", "/accounts/acc-1/steam-guard/import", Json{{"ok", true}});
        server.answerJson("POST", "/client-errors", Json::object());
        server.setFallback([](const RecordedRequest&) { return Reply::json(Json::object()); });
    }

    // Every file under the home folder, the error reports the server received and the log.
    void searchEverything(const FakeServer& server, const char* when) {
        int files = 0;
        QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) continue;
            ++files;
            const QStringList found = leaksIn(file.readAll());
            QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1: %2 holds %3").arg(when, path, found.join(", "))));
        }
        QVERIFY(files > 0);
        int reports = 0;
        for (const RecordedRequest& r : server.requests()) {
            if (r.path != QLatin1String("/client-errors")) continue;
            ++reports;
            QVERIFY2(!r.header("Authorization"), when);
            const QStringList found = leaksIn(r.body);
            QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1: a report holds %2").arg(when, found.join(", "))));
        }
        QVERIFY(reports > 0);
        const QStringList found = leaksIn(gLifeLog.join('\n').toUtf8());
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1: the log holds %2").arg(when, found.join(", "))));
    }
};

QUANDREL_TEST(TestSecretsAtRest);
#include "tst_secrets_at_rest.moc"
