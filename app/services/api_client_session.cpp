// Session and security operations under "/auth".
#include "services/api_client.h"

namespace quandrel {
namespace {

// Sends sign-in, password, second-factor and profile requests and reads the answers into typed
// results. The textBody overloads build most bodies from string pairs, and optional keys are added
// afterwards. Answers that carry a user share userOf, and those that carry recovery codes share
// recoveryCodesOf. Values that one step needs from another, such as a challenge or a terms
// version, are not kept here: the caller holds them and passes them in.
Json textBody(const char* k1, const QString& v1) {
    Json body = Json::object();
    body[k1] = fromQString(v1);
    return body;
}

// The longer forms build on the shorter ones, so the keys must differ: a repeated key would
// overwrite the earlier value.
Json textBody(const char* k1, const QString& v1, const char* k2, const QString& v2) {
    Json body = textBody(k1, v1);
    body[k2] = fromQString(v2);
    return body;
}

Json textBody(const char* k1, const QString& v1, const char* k2, const QString& v2, const char* k3, const QString& v3) {
    Json body = textBody(k1, v1, k2, v2);
    body[k3] = fromQString(v3);
    return body;
}

// Expects the user under the "user" key, not as the answer object itself; an endpoint that returns
// the user bare needs another reader.
AppUser userOf(const Json& answer) { return AppUser::fromJson(jr::reqObject(answer, "user")); }

// Keeps the server's order. A missing list gives an empty result and not an error, so an empty
// list does not prove that the server sent one.
QStringList recoveryCodesOf(const Json& answer) {
    QStringList codes;
    if (const Json* list = jr::optArray(answer, "recoveryCodes")) {
        // A code that is not a string is kept as its JSON text, so the number 123456 becomes
        // "123456" and is not dropped.
        for (const Json& code : *list) codes << (code.is_string() ? toQString(code) : QString::fromUtf8(dumpJson(code)));
    }
    return codes;
}

}  // namespace

QCoro::Task<LoginResult> ApiClient::login(QString email, QString password) {
    co_return co_await run(withBody("POST", QStringLiteral("/auth/login"),
                                    textBody("email", email, "password", password)),
                           LoginResult::fromJson);
}

// The challenge must be the one that belongs to this sign-in attempt; resendLoginCode takes it as
// well, so the caller has to keep it until the code is accepted.
QCoro::Task<SignedIn> ApiClient::verifySecondFactor(QString challenge, QString code) {
    co_return co_await run(withBody("POST", QStringLiteral("/auth/login/verify"),
                                    textBody("challenge", challenge, "code", code)),
                           SignedIn::fromJson);
}

QCoro::Task<> ApiClient::resendLoginCode(QString challenge) {
    co_await run(withBody("POST", QStringLiteral("/auth/login/resend"), textBody("challenge", challenge)),
                 [](const Json&) {});
}

QCoro::Task<AppUser> ApiClient::me() {
    co_return co_await run(request("GET", QStringLiteral("/auth/me")), userOf);
}

QCoro::Task<SignedIn> ApiClient::renewSession() {
    co_return co_await run(request("POST", QStringLiteral("/auth/renew")), SignedIn::fromJson);
}

QCoro::Task<> ApiClient::logout() {
    co_await run(request("POST", QStringLiteral("/auth/logout")), [](const Json&) {});
}

QCoro::Task<SignedIn> ApiClient::logoutAll() {
    co_return co_await run(request("POST", QStringLiteral("/auth/logout-all")), SignedIn::fromJson);
}

QCoro::Task<SignedIn> ApiClient::registerUser(QString email, QString password, std::optional<QString> referralCode) {
    Json body = textBody("email", email, "password", password);
    // Both tests are needed: a missing code and an empty one leave the key out. Text made only of
    // spaces is not empty and is still sent.
    if (referralCode && !referralCode->isEmpty()) body["referralCode"] = fromQString(*referralCode);
    co_return co_await run(withBody("POST", QStringLiteral("/auth/register"), body), SignedIn::fromJson);
}

QCoro::Task<> ApiClient::forgotPassword(QString email) {
    co_await run(withBody("POST", QStringLiteral("/auth/forgot-password"), textBody("email", email)),
                 [](const Json&) {});
}

QCoro::Task<SignedIn> ApiClient::resetPassword(QString email, QString code, QString password,
                                               std::optional<QString> totpCode) {
    Json body = textBody("email", email, "code", code, "password", password);
    // The second-factor code is added only when there is one, so an account without it sends just
    // the three keys above.
    if (totpCode && !totpCode->isEmpty()) body["totpCode"] = fromQString(*totpCode);
    co_return co_await run(withBody("POST", QStringLiteral("/auth/reset-password"), body), SignedIn::fromJson);
}

QCoro::Task<PasswordChanged> ApiClient::changePassword(QString currentPassword, QString newPassword) {
    co_return co_await run(
        withBody("POST", QStringLiteral("/auth/change-password"),
                 textBody("currentPassword", currentPassword, "newPassword", newPassword)),
        [](const Json& o) {
            // The values fill the struct by position. The token and the user come from the same
            // answer, so the caller gets both together, and the warning may be absent although the
            // change went through.
            return PasswordChanged{jr::reqString(o, "token"), userOf(o), jr::optString(o, "passwordWarning")};
        });
}

QCoro::Task<AppUser> ApiClient::confirmEmail(QString code) {
    co_return co_await run(withBody("POST", QStringLiteral("/auth/email/verify"), textBody("code", code)), userOf);
}

QCoro::Task<> ApiClient::sendEmailVerification() {
    co_await run(request("POST", QStringLiteral("/auth/email/verify/send")), [](const Json&) {});
}

QCoro::Task<TotpSetup> ApiClient::totpSetup(std::optional<QString> currentCode, QString password) {
    Json body = textBody("password", password);
    // The current code travels under the key "code", the same key totpEnable uses for its own
    // code.
    if (currentCode && !currentCode->isEmpty()) body["code"] = fromQString(*currentCode);
    co_return co_await run(withBody("POST", QStringLiteral("/auth/totp/setup"), body), [](const Json& o) {
        // Both values are strings filled in by position, so reordering the struct's fields would
        // swap them without a compile error.
        return TotpSetup{jr::reqString(o, "secret"), jr::reqString(o, "uri")};
    });
}

QCoro::Task<TotpEnabled> ApiClient::totpEnable(QString code, QString password) {
    co_return co_await run(
        withBody("POST", QStringLiteral("/auth/totp/enable"), textBody("code", code, "password", password)),
        [](const Json& o) { return TotpEnabled{userOf(o), recoveryCodesOf(o)}; });
}

QCoro::Task<AppUser> ApiClient::totpDisable(QString password) {
    co_return co_await run(withBody("POST", QStringLiteral("/auth/totp/disable"), textBody("password", password)),
                           userOf);
}

QCoro::Task<QStringList> ApiClient::renewRecoveryCodes(QString code, QString password) {
    // The body names the password first while the parameters start with the code. The keys keep
    // them apart here, but a caller that swaps the two strings gets no compile error.
    co_return co_await run(withBody("POST", QStringLiteral("/auth/totp/recovery-codes"),
                                    textBody("password", password, "code", code)),
                           recoveryCodesOf);
}

QCoro::Task<qint64> ApiClient::recoveryCodesLeft() {
    // An answer without a count reads as 0, which a caller cannot tell from having used up the
    // codes.
    co_return co_await run(request("GET", QStringLiteral("/auth/totp/recovery-codes")),
                           [](const Json& o) { return jr::optCut(o, "left").value_or(0); });
}

QCoro::Task<ServiceTerms> ApiClient::serviceTerms() {
    co_return co_await run(request("GET", QStringLiteral("/auth/terms")), [](const Json& o) {
        return ServiceTerms{jr::reqString(o, "version"), jr::reqString(o, "text")};
    });
}

QCoro::Task<AppUser> ApiClient::acceptTerms(QString version) {
    // The version sent is the one the caller holds, normally from serviceTerms. It is not fetched
    // again here, so newer terms are not accepted unseen.
    co_return co_await run(withBody("POST", QStringLiteral("/auth/accept-terms"), textBody("version", version)),
                           userOf);
}

QCoro::Task<AppUser> ApiClient::setDisplayName(QString displayName) {
    co_return co_await run(
        withBody("PUT", QStringLiteral("/auth/display-name"), textBody("displayName", displayName)), userOf);
}

QCoro::Task<VpnToken> ApiClient::vpnToken() {
    co_return co_await run(request("POST", QStringLiteral("/auth/vpn-token")), [](const Json& o) {
        std::optional<QDateTime> expires;
        const auto it = o.find("expiresAt");
        // Missing and null both leave the expiry unset. A value that is not a string is turned
        // into its JSON text before it is parsed.
        if (it != o.end() && !it->is_null())
            expires = parseIsoTime(it->is_string() ? toQString(*it) : QString::fromUtf8(dumpJson(*it)));
        // Without an expiry the token is taken to last 840 seconds, or 14 minutes, from the local
        // clock at the time of reading: an answer read at 12:00:00 gets 12:14:00. An expiry sent
        // by the server is used as it is, with no margin taken off.
        return VpnToken{expires.value_or(QDateTime::currentDateTime().addSecs(840)), jr::reqString(o, "token")};
    });
}

QCoro::Task<ReferralStats> ApiClient::getReferralStats() {
    co_return co_await run(request("GET", QStringLiteral("/auth/referral-stats")), ReferralStats::fromJson);
}

// The only call here outside "/auth". It goes through unmapped and not run, and gives the caller
// no value.
QCoro::Task<> ApiClient::countDemoOpen() { co_await unmapped(request("POST", QStringLiteral("/public/demo-open"))); }

}  // namespace quandrel
