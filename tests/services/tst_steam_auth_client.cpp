#include <QUrlQuery>
#include <QtTest>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "async_test.h"
#include "fake_server.h"
#include "rest_fixture.h"
#include "services/http_client.h"
#include "services/pinned_tls.h"
#include "services/steam_auth_client.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

const QString kKeyPath = QStringLiteral("/IAuthenticationService/GetPasswordRSAPublicKey/v1");
const QString kBeginPath = QStringLiteral("/IAuthenticationService/BeginAuthSessionViaCredentials/v1");
const QString kPollPath = QStringLiteral("/IAuthenticationService/PollAuthSessionStatus/v1");
const QString kCodePath = QStringLiteral("/IAuthenticationService/UpdateAuthSessionWithSteamGuardCode/v1");

// A throwaway RSA key made in the test; decrypts what the client encrypted.
struct TestKey {
    EVP_PKEY* key = EVP_RSA_gen(1024);
    ~TestKey() { EVP_PKEY_free(key); }
    QString hex(const char* name) const {
        BIGNUM* bn = nullptr;
        EVP_PKEY_get_bn_param(key, name, &bn);
        char* text = BN_bn2hex(bn);
        const QString out = QString::fromLatin1(text);
        OPENSSL_free(text);
        BN_free(bn);
        return out;
    }
    QString modulus() const { return hex(OSSL_PKEY_PARAM_RSA_N); }
    QString exponent() const { return hex(OSSL_PKEY_PARAM_RSA_E); }
    QByteArray decrypt(const QByteArray& cipher) const {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
        EVP_PKEY_decrypt_init(ctx);
        EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
        size_t length = 256;
        QByteArray out(256, '\0');
        const auto* in = reinterpret_cast<const unsigned char*>(cipher.constData());
        const bool ok = EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &length, in, size_t(cipher.size())) > 0;
        EVP_PKEY_CTX_free(ctx);
        out.resize(ok ? qsizetype(length) : 0);
        return out;
    }
};

QString formValue(const RecordedRequest& r, const QString& key) {
    return QUrlQuery(QString::fromLatin1(r.body)).queryItemValue(key, QUrl::FullyDecoded);
}
QStringList formKeys(const RecordedRequest& r) {
    QStringList keys;
    for (const auto& [k, v] : QUrlQuery(QString::fromLatin1(r.body)).queryItems()) keys << k;
    return keys;
}

Json steamAnswer(const Json& response) { return Json{{"response", response}}; }

}  // namespace

class TstSteamAuthClient final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    TestKey _key;

    SteamAuthClient steam() {
        HttpClientOptions options;
        options.baseUrl = _rest.server->baseUrl();
        return SteamAuthClient(HttpClient::create(options, PinnedTls::makeTransport()));
    }
    void answerKey() {
        _rest.server->answerJson("GET", kKeyPath,
                                 steamAnswer({{"publickey_mod", _key.modulus().toStdString()},
                                              {"publickey_exp", _key.exponent().toStdString()},
                                              {"timestamp", "381250000000"}}));
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    void beginSendsTheEncryptedPassword() {
        answerKey();
        _rest.server->answerJson("POST", kBeginPath,
                                 steamAnswer({{"client_id", "777"},
                                              {"request_id", "cmVx"},
                                              {"steamid", "76561198000000001"},
                                              {"allowed_confirmations",
                                               Json::array({Json{{"confirmation_type", 4}},
                                                            Json{{"confirmation_type", 2}, {"associated_message", "m***@mail.ru"}},
                                                            Json{{"confirmation_type", "3"}}, 7})}}));
        auto client = steam();
        const auto out = settle(client.beginPasswordLogin("trader_1", "пароль p@ss+/="));
        QVERIFY(out.ok());
        const SteamPasswordAuthSession& s = *out.value;
        QCOMPARE(s.clientId, QStringLiteral("777"));
        QCOMPARE(s.requestId, QStringLiteral("cmVx"));
        QCOMPARE(s.steamid, std::optional<QString>(QStringLiteral("76561198000000001")));
        QVERIFY(s.acceptsDeviceConfirmation);
        QVERIFY(s.acceptsEmailCode);
        QVERIFY(!s.acceptsDeviceCode);  // "3" as text is no type
        QCOMPARE(s.associatedMessage, std::optional<QString>(QStringLiteral("m***@mail.ru")));

        const auto& requests = _rest.server->requests();
        QCOMPARE(requests.size(), size_t(2));
        QCOMPARE(requests[0].queryValue("account_name"), std::optional<QString>(QStringLiteral("trader_1")));
        QCOMPARE(requests[0].header("accept"), std::optional<QByteArray>("*/*"));
        QVERIFY(requests[0].header("user-agent")->endsWith("Valve Steam App Version/3.7.3"));
        const RecordedRequest& begin = requests[1];
        QCOMPARE(begin.header("content-type"), std::optional<QByteArray>("application/x-www-form-urlencoded"));
        QCOMPARE(formKeys(begin), (QStringList{"device_friendly_name", "account_name", "encrypted_password",
                                               "encryption_timestamp", "remember_login", "platform_type",
                                               "persistence", "website_id"}));
        QCOMPARE(formValue(begin, "encryption_timestamp"), QStringLiteral("381250000000"));
        QCOMPARE(formValue(begin, "website_id"), QStringLiteral("Mobile"));
        const QByteArray cipher = QByteArray::fromBase64(formValue(begin, "encrypted_password").toLatin1());
        QCOMPARE(cipher.size(), 128);
        QCOMPARE(QString::fromUtf8(_key.decrypt(cipher)), QStringLiteral("пароль p@ss+/="));
        QVERIFY(!begin.body.contains("p@ss"));
    }

    void keyWithoutExponentSendsNoBegin() {
        _rest.server->answerJson("GET", kKeyPath, steamAnswer({{"publickey_mod", _key.modulus().toStdString()}}));
        auto client = steam();
        const auto out = settle(client.beginPasswordLogin("trader_1", "x"));
        QCOMPARE(out.failure<SteamAuthException>()->message(),
                 QStringLiteral("Steam не дал ключ для этого логина — проверьте имя аккаунта."));
        QCOMPARE(_rest.server->count("POST", kBeginPath), 0);
    }

    void refusedBegin_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("eresult");
        QTest::addColumn<QString>("text");
        const QString throttled = QStringLiteral(
            "Steam временно ограничил попытки входа с этого адреса. Подождите 30–60 минут или загрузите .maFile.");
        QTest::newRow("wrong password") << 200 << QByteArray("5")
                                        << "Steam: неверный логин или пароль. Логин — это имя аккаунта Steam, а не почта и не ник.";
        QTest::newRow("no reason") << 200 << QByteArray()
                                   << "Steam отклонил вход и не назвал причину. Проверьте логин и пароль.";
        QTest::newRow("reason not a number") << 200 << QByteArray("five")
                                             << "Steam отклонил вход и не назвал причину. Проверьте логин и пароль.";
        QTest::newRow("throttled by code") << 200 << QByteArray("84") << throttled;
        QTest::newRow("throttled by status") << 429 << QByteArray() << throttled;
        QTest::newRow("busy") << 200 << QByteArray("20") << "Steam сейчас не принимает вход (код 20). Попробуйте через несколько минут.";
        QTest::newRow("other code") << 200 << QByteArray("999") << "Steam отклонил вход (код 999). Проверьте логин и пароль.";
    }
    void refusedBegin() {
        QFETCH(int, status);
        QFETCH(QByteArray, eresult);
        QFETCH(QString, text);
        answerKey();
        Reply reply = Reply::json(steamAnswer({{"client_id", "777"}}), status);
        if (!eresult.isEmpty()) reply.headers.append({"X-eresult", eresult});
        _rest.server->answer("POST", kBeginPath, reply);
        auto client = steam();
        const auto out = settle(client.beginPasswordLogin("trader_1", "x"));
        const auto failure = out.failure<SteamAuthException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), text);
    }

    void otherHttpFailuresPassThrough() {
        answerKey();
        _rest.server->answer("POST", kBeginPath, Reply::empty(500));
        auto client = steam();
        const auto out = settle(client.beginPasswordLogin("trader_1", "x"));
        QVERIFY(out.failure<HttpFailure>());
    }

    void failureTexts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("locked") << 73 << "Steam заблокировал вход в этот аккаунт (Account Locked). Разблокируйте его по письму от Steam и попробуйте снова.";
        QTest::newRow("guard code") << 88 << "Steam не принял код Steam Guard — проверьте код и введите свежий.";
        QTest::newRow("expired code") << 71 << "Код Steam Guard устарел — запросите новый.";
        QTest::newRow("banned") << 17 << "Steam: этот аккаунт заблокирован.";
        QTest::newRow("no such account") << 18 << "Steam не нашёл такой аккаунт — проверьте логин (имя аккаунта, не почту).";
        QTest::newRow("too many tries") << 87 << "Steam: слишком много попыток входа в этот аккаунт подряд. Подождите около часа и попробуйте снова.";
    }
    void failureTexts() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(describeSteamLoginFailure(code, 200), text);
    }

    void poll_data() {
        QTest::addColumn<QByteArray>("response");  // the JSON of "response"
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("steamid");  // "!" : refused
        // A token whose payload names its subject and nothing else.
        const QByteArray payload = QByteArray(R"({"sub":"76561198000000042"})").toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        const QByteArray token = "eyJhbGciOiJFZERTQSJ9." + payload + ".c2ln";
        QTest::newRow("empty response") << QByteArray("{}") << false << "";
        QTest::newRow("id from the token") << QByteArray(R"({"refresh_token":")" + token + R"("})") << true << "76561198000000042";
        QTest::newRow("id given") << QByteArray(R"({"refresh_token":"a.b","steamid":"7656","access_token":"acc"})") << true << "7656";
        QTest::newRow("no id anywhere") << QByteArray(R"({"refresh_token":"not-a-jwt"})") << false << "!";
    }
    void poll() {
        QFETCH(QByteArray, response);
        QFETCH(bool, done);
        QFETCH(QString, steamid);
        _rest.server->answerJson("POST", kPollPath, steamAnswer(parseJson(response)));
        auto client = steam();
        const auto out = settle(client.pollOnce("777", "cmVx"));
        QCOMPARE(formKeys(_rest.server->last()), (QStringList{"client_id", "request_id"}));
        if (steamid == QLatin1String("!")) {
            QCOMPARE(out.failure<SteamAuthException>()->message(),
                     QStringLiteral("Steam пустил вход, но не сообщил идентификатор аккаунта — войдите ещё раз."));
            return;
        }
        QVERIFY(out.ok());
        QCOMPARE(out.value->done, done);
        if (done) QCOMPARE(*out.value->steamid, steamid);
        else QVERIFY(!out.value->refreshToken);
    }

    void guardCode() {
        auto client = steam();
        const auto noId = settle(client.submitGuardCode("777", "AB12C", 3, ""));
        QCOMPARE(noId.failure<SteamAuthException>()->message(),
                 QStringLiteral("Steam не сообщил идентификатор аккаунта — войдите заново."));
        QVERIFY(_rest.server->requests().empty());

        _rest.server->answerSequence("POST", kCodePath, {Reply::json(steamAnswer(Json::object())), Reply::json(Json::object())});
        QVERIFY(settle(client.submitGuardCode("777", "AB12C", 2, "7656")).ok());
        QCOMPARE(formKeys(_rest.server->last()), (QStringList{"client_id", "steamid", "code", "code_type"}));
        QCOMPARE(formValue(_rest.server->last(), "code_type"), QStringLiteral("2"));
        const auto refused = settle(client.submitGuardCode("777", "AB12C", 3, "7656"));
        QCOMPARE(refused.failure<SteamAuthException>()->message(),
                 QStringLiteral("Steam не принял код — проверьте и попробуйте ещё раз."));
    }

    void rsaLengths() {
        const QString n = _key.modulus();
        const QString e = _key.exponent();
        const QByteArray longest(128 - 11, 'x');
        for (int i = 0; i < 40; ++i) {
            const QByteArray cipher = rsaEncryptPkcs1(longest, n, e);
            QCOMPARE(cipher.size(), 128);  // leading zero bytes kept
            QCOMPARE(_key.decrypt(cipher), longest);
        }
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)rsaEncryptPkcs1(longest + 'x', n, e));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)rsaEncryptPkcs1("x", QStringLiteral("zz"), e));
    }

    void tooLongPasswordSendsNoBegin() {
        answerKey();
        auto client = steam();
        const auto out = settle(client.beginPasswordLogin("trader_1", QString(200, QLatin1Char('p'))));
        QVERIFY(out.failure<std::invalid_argument>());
        QCOMPARE(_rest.server->count("POST", kBeginPath), 0);
    }
};

QUANDREL_TEST(TstSteamAuthClient);
#include "tst_steam_auth_client.moc"
