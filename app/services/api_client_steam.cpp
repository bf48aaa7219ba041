// The Steam side of one market account under "/accounts/<id>/steam-guard": codes,
// confirmations, the authenticator file, a Steam session and the server-relayed sign-in.
#include "l10n/operation_texts.h"
#include "l10n/pending_texts.h"
#include "models/record_readers.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

namespace ot = operationTexts;
namespace pt = pendingTexts;
using namespace apiRoutines;

// The text is a template argument, so each instance is a plain function of failure and language
// that can go to runMapped as its third argument. Nothing is captured, so nothing has to outlive
// the suspended call.
template <const Text& Fallback>
std::exception_ptr guardFallback(const HttpFailure& f, const QString& lang) {
    return std::make_exception_ptr(messageOrFallback(f, Fallback, lang));
}

// The tail is appended as it stands, with no escaping, so it must be a literal that brings its own
// leading slash. An empty tail names the steam-guard resource itself, which is the path
// removeSteamGuard deletes.
QString guardPath(const QString& accountId, const char* tail = "") {
    return ApiClient::accountPath(accountId, "/steam-guard") + QString::fromLatin1(tail);
}

}  // namespace

QCoro::Task<SteamGuardCode> ApiClient::getSteamGuardCode(QString accountId) {
    co_return co_await run(request("GET", guardPath(accountId, "/code")), [](const Json& o) {
        // without its seconds the code counts as running out, so the sheet asks again
        return SteamGuardCode{jr::reqString(o, "code"), jr::optInt(o, "expiresInSeconds").value_or(0)};
    });
}

QCoro::Task<std::vector<PendingConfirmation>> ApiClient::getPendingConfirmations(QString accountId) {
    co_return co_await run(request("GET", guardPath(accountId, "/confirmations")), readConfirmationsAnswer);
}

// Only the id and the nonce of the confirmation are sent on; the overload below builds the
// request, so both forms post the same body.
QCoro::Task<> ApiClient::respondToConfirmation(QString accountId, PendingConfirmation confirmation, bool accept) {
    co_await respondToConfirmation(std::move(accountId), confirmation.id(), confirmation.nonce(), accept);
}

// The strings are taken by value because a coroutine keeps its parameters in its own frame;
// references could dangle once the caller has gone on while the request is pending.
QCoro::Task<> ApiClient::respondToConfirmation(QString accountId, QString confirmationId, QString nonce, bool accept) {
    Json body = Json::object();
    body["id"] = fromQString(confirmationId);
    body["nonce"] = fromQString(nonce);
    body["accept"] = accept;
    co_await direct(withBody("POST", guardPath(accountId, "/confirmations/respond"), body));
}

QCoro::Task<Json> ApiClient::exportMaFile(QString accountId) {
    co_return co_await run(request("GET", guardPath(accountId, "/mafile")), wholeAnswer);
}

QCoro::Task<> ApiClient::importMaFile(QString accountId, QString mafileContent) {
    HttpRequest req = withBody("POST", guardPath(accountId, "/import"), bodyWith("mafileContent", fromQString(mafileContent)));
    // shared_from_this needs a client already owned by a shared_ptr and throws std::bad_weak_ptr
    // otherwise. The same holds for the other runMapped calls here, while the methods that go
    // through run or direct don't ask for it themselves.
    auto task = runMapped(shared_from_this(), std::move(req), guardFallback<pt::importMaFileFailed>, ignoreAnswer);
    co_await std::move(task);
}

QCoro::Task<> ApiClient::submitSteamGuardQrSession(QString accountId, QString steamId, QString refreshToken,
                                                   std::optional<QString> accessToken) {
    Json body = Json::object();
    body["steamId"] = fromQString(steamId);
    body["refreshToken"] = fromQString(refreshToken);
    // Without an access token the key is left out of the body altogether; no null or empty string
    // is sent in its place.
    if (accessToken) body["accessToken"] = fromQString(*accessToken);
    HttpRequest req = withBody("POST", guardPath(accountId, "/qr-session"), body);
    auto task = runMapped(shared_from_this(), std::move(req), guardFallback<ot::saveSteamSessionFailed>, ignoreAnswer);
    co_await std::move(task);
}

QCoro::Task<> ApiClient::removeSteamGuard(QString accountId) { co_await direct(request("DELETE", guardPath(accountId))); }

// This path carries no account id, so it can't be built with guardPath. The answer is handed over
// whole, as in exportMaFile.
QCoro::Task<Json> ApiClient::exportSteamGuardBackup() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/steam-guard/export")), wholeAnswer);
}

// The request has no body. An empty result is a normal outcome, separate from a failure, which
// leaves as an exception built by guardFallback.
QCoro::Task<std::optional<QString>> ApiClient::beginAddAuthenticator(QString accountId) {
    HttpRequest req = request("POST", guardPath(accountId, "/add-authenticator/begin"));
    auto task = runMapped(shared_from_this(), std::move(req), guardFallback<ot::beginGuardFailed>, phoneHintOf);
    std::optional<QString> hint = co_await std::move(task);
    co_return hint;
}

QCoro::Task<QString> ApiClient::finalizeAddAuthenticator(QString accountId, QString smsCode) {
    HttpRequest req = withBody("POST", guardPath(accountId, "/add-authenticator/finalize"), bodyWith("smsCode", fromQString(smsCode)));
    // The code is read with reqString and given no default here, unlike the seconds in
    // getSteamGuardCode, where a missing value becomes 0.
    auto parse = [](const HttpResponse& r) { return jr::reqString(objectOf(r), "revocationCode"); };
    auto task = runMapped(shared_from_this(), std::move(req), guardFallback<ot::confirmCodeFailed>, parse);
    QString revocationCode = co_await std::move(task);
    co_return revocationCode;
}

// Nothing of the answer is kept in the client. The code and status steps below take their token as
// an argument, so the caller has to carry it between the calls.
QCoro::Task<Json> ApiClient::steamWebLoginPassword(QString accountId, QString accountName, QString password) {
    HttpRequest req = withBody("POST", guardPath(accountId, "/web-login/password"), signInBody(accountName, password));
    auto task = runMapped(shared_from_this(), std::move(req), guardFallback<ot::steamRejectedSignIn>, answerObject);
    Json answer = co_await std::move(task);
    co_return answer;
}

QCoro::Task<> ApiClient::steamWebLoginCode(QString accountId, QString token, QString code, bool emailCode) {
    HttpRequest req = withBody("POST", guardPath(accountId, "/web-login/code"), codeBody(token, code, emailCode));
    auto task = runMapped(shared_from_this(), std::move(req), guardFallback<ot::codeNotAccepted>, ignoreAnswer);
    co_await std::move(task);
}

// One call makes one GET and returns one status; there is no loop or delay here, so a caller that
// follows the sign-in has to call again. The token goes as a query parameter because a GET has no
// body here.
QCoro::Task<QString> ApiClient::steamWebLoginStatus(QString accountId, QString token) {
    HttpRequest req = request("GET", guardPath(accountId, "/web-login/status"), {{QStringLiteral("token"), token}});
    auto task = runMapped(shared_from_this(), std::move(req), guardFallback<ot::steamDidNotAnswer>, statusOrPending);
    QString status = co_await std::move(task);
    co_return status;
}

}  // namespace quandrel
