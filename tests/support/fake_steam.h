#pragma once
// Steam's sign-in service as the fake server plays it on loopback: an RSA key for the password,
// a begun sign-in offering the given confirmation types, and a poll that has not finished yet.
// Confirmation types: 2 an e-mail code, 3 an app code, 4 an approval in the Steam app.
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <initializer_list>
#include <string>

#include "fake_server.h"
#include "services/http_client.h"
#include "services/pinned_tls.h"
#include "services/steam_auth_client.h"

namespace quandrel::test {

inline const QString kSteamKeyPath = QStringLiteral("/IAuthenticationService/GetPasswordRSAPublicKey/v1");
inline const QString kSteamBeginPath = QStringLiteral("/IAuthenticationService/BeginAuthSessionViaCredentials/v1");
inline const QString kSteamPollPath = QStringLiteral("/IAuthenticationService/PollAuthSessionStatus/v1");
inline const QString kSteamCodePath = QStringLiteral("/IAuthenticationService/UpdateAuthSessionWithSteamGuardCode/v1");

struct SteamTestKey {
    EVP_PKEY* key = EVP_RSA_gen(1024);
    SteamTestKey() = default;
    SteamTestKey(const SteamTestKey&) = delete;
    SteamTestKey& operator=(const SteamTestKey&) = delete;
    ~SteamTestKey() { EVP_PKEY_free(key); }
    [[nodiscard]] std::string hex(const char* name) const {
        BIGNUM* bn = nullptr;
        EVP_PKEY_get_bn_param(key, name, &bn);
        char* text = BN_bn2hex(bn);
        std::string out(text);
        OPENSSL_free(text);
        BN_free(bn);
        return out;
    }
};

[[nodiscard]] inline Json steamAnswer(const Json& response) { return Json{{"response", response}}; }

// The key, a begun sign-in offering those types (with Steam's hint where the code went, when
// given), and an unfinished poll.
inline void serveSteamSignIn(FakeServer& server, const SteamTestKey& key, std::initializer_list<int> types,
                             const char* message = nullptr) {
    server.answerJson("GET", kSteamKeyPath,
                      steamAnswer({{"publickey_mod", key.hex(OSSL_PKEY_PARAM_RSA_N)},
                                   {"publickey_exp", key.hex(OSSL_PKEY_PARAM_RSA_E)},
                                   {"timestamp", "1"}}));
    Json offered = Json::array();
    for (int t : types) {
        Json one{{"confirmation_type", t}};
        if (message) one["associated_message"] = message;
        offered.push_back(one);
    }
    server.answerJson("POST", kSteamBeginPath,
                      steamAnswer({{"client_id", "77"},
                                   {"request_id", "cmVx"},
                                   {"steamid", "76561198000000001"},
                                   {"allowed_confirmations", offered}}));
    server.answerJson("POST", kSteamPollPath, steamAnswer(Json::object()));
}

// A Steam sign-in client over the fake server.
[[nodiscard]] inline SteamAuthClient steamClientOver(const QString& baseUrl) {
    HttpClientOptions options;
    options.baseUrl = baseUrl;
    return SteamAuthClient(HttpClient::create(options, PinnedTls::makeTransport()));
}

}  // namespace quandrel::test
