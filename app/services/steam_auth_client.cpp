#include "services/steam_auth_client.h"

#include <QUrl>

#include "services/http_client.h"
#include "services/libcrypto.h"
#include "utils/json.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

const QString kThrottled = QStringLiteral(
    "Steam временно ограничил попытки входа с этого адреса. Подождите 30–60 минут или загрузите .maFile.");
const QString kNoKey = QStringLiteral("Steam не дал ключ для этого логина — проверьте имя аккаунта.");

HttpRequest steamRequest(const QByteArray& method, const QString& path) {
    HttpRequest req;
    req.method = method;
    req.path = path;
    req.setHeader("User-Agent",
                  "Mozilla/5.0 (Linux; Android 13; SM-S918B Build/TP1A.220624.014; wv) AppleWebKit/537.36 (KHTML, like "
                  "Gecko) Version/4.0 Chrome/119.0.6045.163 Mobile Safari/537.36 Valve Steam App Version/3.7.3");
    req.setHeader("Accept", "*/*");
    req.setHeader("Content-Type", "application/x-www-form-urlencoded");
    return req;
}

HttpRequest formPost(const QString& path, const QList<std::pair<QString, QString>>& fields) {
    HttpRequest req = steamRequest("POST", path);
    QByteArray body;
    for (const auto& [key, value] : fields) {
        if (!body.isEmpty()) body += '&';
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    req.body = body;
    req.contentType = "application/x-www-form-urlencoded";
    return req;
}

// The answer's "response" member; an empty object when there is none.
Json responseOf(const HttpResponse& answer) {
    const Json* o = answer.jsonObject();
    if (!o) return Json::object();
    const auto it = o->find("response");
    return it != o->end() && it->is_object() ? *it : Json::object();
}

std::optional<QString> textMember(const Json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return toQString(*it);
}

std::optional<QString> steamIdFromJwt(const QString& token) {
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() < 2) return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(
        parts[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    const auto payload = decodeJsonBody(*decoded);
    if (!payload || !payload->is_object()) return std::nullopt;
    return textMember(*payload, "sub");
}

struct BnFree {
    void operator()(BIGNUM* b) const { libcrypto::functions()->BN_free(b); }
};
using Bn = std::unique_ptr<BIGNUM, BnFree>;

Bn hexNumber(const libcrypto::Functions& ssl, const QString& hex) {
    const QByteArray digits = hex.toLatin1();
    BIGNUM* raw = nullptr;
    if (digits.isEmpty() || ssl.BN_hex2bn(&raw, digits.constData()) != digits.size()) {
        ssl.BN_free(raw);
        return nullptr;
    }
    return Bn(raw);
}

}  // namespace

SteamAuthException::SteamAuthException(QString message)
    : std::runtime_error(message.toStdString()), _message(std::move(message)) {}

const SteamPollResult& SteamPollResult::notDone() {
    static const SteamPollResult none;
    return none;
}

SteamAuthClient::SteamAuthClient(std::shared_ptr<HttpClient> http) : _http(std::move(http)) {}

SteamAuthClient SteamAuthClient::forSteam() {
    HttpClientOptions options;
    options.baseUrl = kSteamWebApiAddress;
    return SteamAuthClient(HttpClient::create(std::move(options), std::make_shared<QtHttpTransport>(std::nullopt)));
}

QString describeSteamLoginFailure(std::optional<qint64> resultCode, int httpStatusCode) {
    if (httpStatusCode == 429) return kThrottled;
    if (!resultCode) return QStringLiteral("Steam отклонил вход и не назвал причину. Проверьте логин и пароль.");
    const qint64 n = *resultCode;
    const QString code = QString::number(n);
    switch (n) {
    case 2: case 3: case 16: case 20:
        return QStringLiteral("Steam сейчас не принимает вход (код ") + code + QStringLiteral("). Попробуйте через несколько минут.");
    case 5: return QStringLiteral("Steam: неверный логин или пароль. Логин — это имя аккаунта Steam, а не почта и не ник.");
    case 17: return QStringLiteral("Steam: этот аккаунт заблокирован.");
    case 18: return QStringLiteral("Steam не нашёл такой аккаунт — проверьте логин (имя аккаунта, не почту).");
    case 65: case 88: return QStringLiteral("Steam не принял код Steam Guard — проверьте код и введите свежий.");
    case 71: return QStringLiteral("Код Steam Guard устарел — запросите новый.");
    case 73:
        return QStringLiteral("Steam заблокировал вход в этот аккаунт (Account Locked). Разблокируйте его по письму от "
                              "Steam и попробуйте снова.");
    case 84: return kThrottled;
    case 87:
        return QStringLiteral("Steam: слишком много попыток входа в этот аккаунт подряд. Подождите около часа и "
                              "попробуйте снова.");
    default: return QStringLiteral("Steam отклонил вход (код ") + code + QStringLiteral("). Проверьте логин и пароль.");
    }
}

QByteArray rsaEncryptPkcs1(const QByteArray& message, const QString& modulusHex, const QString& exponentHex) {
    const libcrypto::Functions* const library = libcrypto::functions();
    if (library == nullptr) throw std::invalid_argument("The RSA key cannot encrypt.");
    const libcrypto::Functions& ssl = *library;
    const Bn n = hexNumber(ssl, modulusHex);
    const Bn e = hexNumber(ssl, exponentHex);
    if (!n || !e || ssl.BN_is_zero(n.get())) throw std::invalid_argument("The RSA key is not a hexadecimal number.");
    const int k = (ssl.BN_num_bits(n.get()) + 7) / 8;
    // Checked here: the caller's text must not depend on how the library words it.
    if (message.size() > k - 11) throw std::invalid_argument("Password is too long for this RSA key.");

    OSSL_PARAM_BLD* build = ssl.OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY_CTX* keyCtx = nullptr;
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* encCtx = nullptr;
    QByteArray out;
    bool ok = build && ssl.OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, n.get()) &&
              ssl.OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, e.get()) &&
              (params = ssl.OSSL_PARAM_BLD_to_param(build)) != nullptr &&
              (keyCtx = ssl.EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr)) != nullptr &&
              ssl.EVP_PKEY_fromdata_init(keyCtx) > 0 && ssl.EVP_PKEY_fromdata(keyCtx, &key, EVP_PKEY_PUBLIC_KEY, params) > 0 &&
              (encCtx = ssl.EVP_PKEY_CTX_new(key, nullptr)) != nullptr && ssl.EVP_PKEY_encrypt_init(encCtx) > 0 &&
              ssl.EVP_PKEY_CTX_set_rsa_padding(encCtx, RSA_PKCS1_PADDING) > 0;
    size_t length = 0;
    ok = ok && ssl.EVP_PKEY_encrypt(encCtx, nullptr, &length,
                                reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size())) > 0;
    if (ok) {
        out.resize(qsizetype(length));
        ok = ssl.EVP_PKEY_encrypt(encCtx, reinterpret_cast<unsigned char*>(out.data()), &length,
                              reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size())) > 0;
        out.resize(qsizetype(length));
    }
    ssl.EVP_PKEY_CTX_free(encCtx);
    ssl.EVP_PKEY_free(key);
    ssl.EVP_PKEY_CTX_free(keyCtx);
    ssl.OSSL_PARAM_free(params);
    ssl.OSSL_PARAM_BLD_free(build);
    if (!ok || out.size() != k) throw std::invalid_argument("The RSA key cannot encrypt.");
    return out;
}

QCoro::Task<SteamPasswordAuthSession> SteamAuthClient::beginPasswordLogin(QString accountName, QString password) {
    HttpRequest keyRequest = steamRequest("GET", QStringLiteral("/IAuthenticationService/GetPasswordRSAPublicKey/v1"));
    keyRequest.query = {{QStringLiteral("account_name"), accountName}};
    const HttpResponse keyAnswer = co_await _http->fetch(std::move(keyRequest));
    const Json key = responseOf(keyAnswer);
    const auto modulus = textMember(key, "publickey_mod");
    const auto exponent = textMember(key, "publickey_exp");
    if (!modulus || !exponent) throw SteamAuthException(kNoKey);
    QByteArray encrypted;
    try {
        encrypted = rsaEncryptPkcs1(password.toUtf8(), *modulus, *exponent).toBase64();
    } catch (const std::invalid_argument& e) {
        // A key that is not a number is no key; a password too long for it stays the caller's fault.
        if (QString::fromUtf8(e.what()).startsWith(QLatin1String("Password"))) throw;
        throw SteamAuthException(kNoKey);
    }
    const auto stamp = key.find("timestamp");
    const QString timestamp = stamp == key.end() ? QStringLiteral("null") : textForm(*stamp);

    HttpRequest begin = formPost(QStringLiteral("/IAuthenticationService/BeginAuthSessionViaCredentials/v1"),
                                 {{QStringLiteral("device_friendly_name"), QStringLiteral("Galaxy S23 Ultra")},
                                  {QStringLiteral("account_name"), accountName},
                                  {QStringLiteral("encrypted_password"), QString::fromLatin1(encrypted)},
                                  {QStringLiteral("encryption_timestamp"), timestamp},
                                  {QStringLiteral("remember_login"), QStringLiteral("true")},
                                  {QStringLiteral("platform_type"), QStringLiteral("3")},
                                  {QStringLiteral("persistence"), QStringLiteral("1")},
                                  {QStringLiteral("website_id"), QStringLiteral("Mobile")}});
    std::optional<HttpResponse> answer;
    bool throttled = false;
    try {
        answer = co_await _http->fetch(std::move(begin));
    } catch (const HttpFailure& failure) {
        if (failure.status() != 429) throw;
        throttled = true;
    }
    if (throttled) throw SteamAuthException(kThrottled);

    const Json response = responseOf(*answer);
    const auto clientId = textMember(response, "client_id");
    const auto requestId = textMember(response, "request_id");
    if (!clientId || !requestId) {
        std::optional<qint64> result;
        for (const auto& [name, value] : answer->headers()) {
            if (name.compare("x-eresult", Qt::CaseInsensitive) != 0) continue;
            bool ok = false;
            const qint64 n = value.trimmed().toLongLong(&ok);
            if (ok) result = n;
            break;
        }
        throw SteamAuthException(describeSteamLoginFailure(result, answer->status()));
    }
    SteamPasswordAuthSession session;
    session.clientId = *clientId;
    session.requestId = *requestId;
    session.steamid = textMember(response, "steamid");
    const auto allowed = response.find("allowed_confirmations");
    if (allowed != response.end() && allowed->is_array()) {
        for (const Json& one : *allowed) {
            if (!one.is_object()) continue;
            const auto type = one.find("confirmation_type");
            if (type != one.end() && type->is_number_integer()) {
                const auto t = type->get<qint64>();
                session.acceptsDeviceCode = session.acceptsDeviceCode || t == 3;
                session.acceptsEmailCode = session.acceptsEmailCode || t == 2;
                session.acceptsDeviceConfirmation = session.acceptsDeviceConfirmation || t == 4;
            }
            if (!session.associatedMessage) {
                const auto message = textMember(one, "associated_message");
                if (message && !message->isEmpty()) session.associatedMessage = message;
            }
        }
    }
    co_return session;
}

QCoro::Task<SteamPollResult> SteamAuthClient::pollOnce(QString clientId, QString requestId) {
    HttpRequest poll = formPost(QStringLiteral("/IAuthenticationService/PollAuthSessionStatus/v1"),
                                {{QStringLiteral("client_id"), clientId}, {QStringLiteral("request_id"), requestId}});
    const HttpResponse answer = co_await _http->fetch(std::move(poll));
    const Json response = responseOf(answer);
    const auto refresh = textMember(response, "refresh_token");
    if (!refresh) co_return SteamPollResult::notDone();
    auto steamid = textMember(response, "steamid");
    if (!steamid) steamid = steamIdFromJwt(*refresh);
    if (!steamid)
        throw SteamAuthException(
            QStringLiteral("Steam пустил вход, но не сообщил идентификатор аккаунта — войдите ещё раз."));
    co_return SteamPollResult{true, steamid, refresh, textMember(response, "access_token")};
}

QCoro::Task<> SteamAuthClient::submitGuardCode(QString clientId, QString code, int codeType, QString steamid) {
    if (steamid.isEmpty()) throw SteamAuthException(QStringLiteral("Steam не сообщил идентификатор аккаунта — войдите заново."));
    HttpRequest submit = formPost(QStringLiteral("/IAuthenticationService/UpdateAuthSessionWithSteamGuardCode/v1"),
                                  {{QStringLiteral("client_id"), clientId},
                                   {QStringLiteral("steamid"), steamid},
                                   {QStringLiteral("code"), code},
                                   {QStringLiteral("code_type"), QString::number(codeType)}});
    const HttpResponse answer = co_await _http->fetch(std::move(submit));
    const Json* o = answer.jsonObject();
    const auto it = o ? o->find("response") : Json::const_iterator();
    if (!o || it == o->end() || it->is_null())
        throw SteamAuthException(QStringLiteral("Steam не принял код — проверьте и попробуйте ещё раз."));
}

}  // namespace quandrel
