#pragma once
// Signs a Steam account in from the user's own computer, the way Steam's mobile app does: the
// password goes to Steam encrypted with the account's RSA key (never to the service's server),
// then a Steam Guard code is submitted or the user approves in the Steam app while the caller
// polls until Steam hands out the tokens.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace quandrel {

class HttpClient;

// A refused sign-in step; the message is a Russian sentence shown to the user as it is.
class SteamAuthException final : public std::runtime_error {
public:
    explicit SteamAuthException(QString message);
    [[nodiscard]] const QString& message() const { return _message; }

private:
    QString _message;
};

struct SteamPasswordAuthSession {
    QString clientId;
    QString requestId;
    std::optional<QString> steamid;
    bool acceptsDeviceCode = false;          // confirmation type 3: the authenticator's code
    bool acceptsEmailCode = false;           // type 2: a code sent by e-mail
    bool acceptsDeviceConfirmation = false;  // type 4: approval in the Steam app
    std::optional<QString> associatedMessage;
};

struct SteamPollResult {
    bool done = false;
    std::optional<QString> steamid;
    std::optional<QString> refreshToken;
    std::optional<QString> accessToken;
    [[nodiscard]] static const SteamPollResult& notDone();
};

class SteamAuthClient final {
public:
    explicit SteamAuthClient(std::shared_ptr<HttpClient> http);
    // Over Steam's web API with the system's trust and no time-outs of its own.
    [[nodiscard]] static SteamAuthClient forSteam();

    // Fails with SteamAuthException, or with the HTTP client's own failure.
    QCoro::Task<SteamPasswordAuthSession> beginPasswordLogin(QString accountName, QString password);
    QCoro::Task<SteamPollResult> pollOnce(QString clientId, QString requestId);
    // codeType: 3 for an authenticator code, 2 for an e-mail code.
    QCoro::Task<> submitGuardCode(QString clientId, QString code, int codeType, QString steamid);

private:
    std::shared_ptr<HttpClient> _http;
};

// The user's text for Steam's result code (none when Steam named none) and the answer's status.
[[nodiscard]] QString describeSteamLoginFailure(std::optional<qint64> resultCode, int httpStatusCode);

// RSAES-PKCS1-v1_5 under the key given as hexadecimal modulus and exponent; exactly as many
// bytes as the modulus. Throws std::invalid_argument for a message longer than the key allows.
[[nodiscard]] QByteArray rsaEncryptPkcs1(const QByteArray& message, const QString& modulusHex, const QString& exponentHex);

}  // namespace quandrel
