// The Steam set-up before a market account exists, under "/steam-setup", and the start of a
// Steam OpenID sign-in for an existing account.
#include "l10n/operation_texts.h"
#include "l10n/pending_texts.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

namespace ot = operationTexts;
namespace pt = pendingTexts;
using namespace apiRoutines;

// Differs from guardFallback in that steamSetupError already gives an exception_ptr, so the result
// is passed on without make_exception_ptr.
template <const Text& Fallback>
std::exception_ptr setupFallback(const HttpFailure& f, const QString& lang) {
    return steamSetupError(f, Fallback, lang);
}

QString setupPath(const char* tail = "") { return QStringLiteral("/steam-setup") + QString::fromLatin1(tail); }

// The shared path of the set-up calls: the caller names the fallback text, and Parse is deduced
// from the argument. The task's type is whatever the parser returns for an HttpResponse, so a
// parser returning a vector gives a task of that vector, and one returning void gives a task
// without a value. The client is held by value, so this coroutine owns a share of it from the
// start.
template <const Text& Fallback, class Parse>
QCoro::Task<std::invoke_result_t<Parse&, const HttpResponse&>> setupCall(std::shared_ptr<ApiClient> client,
                                                                         HttpRequest req, Parse parse) {
    auto task = runMapped(std::move(client), std::move(req), setupFallback<Fallback>, parse);
    co_return co_await std::move(task);
}

// A failure of the list that a server without it answers with a 404.
struct ListMissing {};

// A 404 becomes the private marker type, which steamSetups catches and turns into its second
// request. A failure without a status doesn't compare equal to 404, so it takes the text branch
// like the other statuses.
std::exception_ptr listFailure(const HttpFailure& f, const QString& lang) {
    if (f.status() == 404) return std::make_exception_ptr(ListMissing{});
    return steamSetupError(f, ot::connectedSteamFailed, lang);
}

// An answer without JSON counts as an empty list, not as a failure.
std::vector<SteamSetupView> setupsOf(const HttpResponse& r) {
    const Json* value = r.json();
    return value ? SteamSetupView::listFrom(*value) : std::vector<SteamSetupView>{};
}

}  // namespace

QCoro::Task<SteamSetupStatus> ApiClient::steamSetupStatus() {
    auto parse = [](const HttpResponse& r) { return SteamSetupStatus::fromJson(objectOf(r)); };
    co_return co_await setupCall<pt::steamStateFailed>(shared_from_this(), request("GET", setupPath()), parse);
}

QCoro::Task<std::vector<SteamSetupView>> ApiClient::steamSetups() {
    // The flag carries the 404 out of the handler, because C++ forbids co_await inside a catch
    // block and the fallback needs another request. Exceptions other than ListMissing pass through
    // to the caller.
    bool listMissing = false;
    std::vector<SteamSetupView> views;
    try {
        auto task = runMapped(shared_from_this(), request("GET", setupPath("/list")), listFailure, setupsOf);
        views = co_await std::move(task);
    } catch (const ListMissing&) {
        listMissing = true;
    }
    // An empty list from a server that has the list is a final answer and doesn't lead to the
    // status request.
    if (!listMissing) co_return views;
    // An older server keeps its one set-up in the status.
    Json status = co_await setupCall<pt::steamStateFailed>(shared_from_this(), request("GET", setupPath()), answerObject);
    // The status is first read as a list, and only when that yields nothing as a single set-up. If
    // fromStatus finds none either, the result is an empty vector, so callers of this branch can
    // get zero, one or several views.
    views = SteamSetupView::listFrom(status);
    if (!views.empty()) co_return views;
    if (auto one = SteamSetupView::fromStatus(status)) views.push_back(std::move(*one));
    co_return views;
}

// Both directions use one path and differ only in the method: true sends DELETE, false sends POST.
// Passing the wanted state instead of its negation would do the opposite.
QCoro::Task<> ApiClient::steamSetupSessionOnly(bool turnOff) {
    // The views pass the negation of the wanted state: true takes session-only away.
    HttpRequest req = request(turnOff ? "DELETE" : "POST", setupPath("/session-only"));
    co_await setupCall<ot::saveChoiceFailed>(shared_from_this(), std::move(req),
                                             ignoreAnswer);
}

// Sends the same body as steamWebLoginPassword, built by signInBody, but the path has no account
// id, since no account exists yet. The answer is returned whole and nothing of it is stored, so
// the caller supplies the token for the next two calls.
QCoro::Task<Json> ApiClient::steamSetupLoginPassword(QString accountName, QString password) {
    co_return co_await setupCall<ot::steamRejectedSignIn>(
        shared_from_this(), withBody("POST", setupPath("/login/password"), signInBody(accountName, password)), answerObject);
}

QCoro::Task<> ApiClient::steamSetupLoginCode(QString token, QString code, bool emailCode) {
    co_await setupCall<ot::codeNotAccepted>(shared_from_this(),
                                            withBody("POST", setupPath("/login/code"), codeBody(token, code, emailCode)),
                                            ignoreAnswer);
}

// Asks once and returns; repeating the question is up to the caller.
QCoro::Task<QString> ApiClient::steamSetupLoginStatus(QString token) {
    HttpRequest req = request("GET", setupPath("/login/status"), {{QStringLiteral("token"), token}});
    co_return co_await setupCall<ot::steamDidNotAnswer>(shared_from_this(), std::move(req), statusOrPending);
}

QCoro::Task<SteamGuardCode> ApiClient::steamSetupGuardCode() {
    auto parse = [](const HttpResponse& r) {
        const Json& o = objectOf(r);
        // a code without its seconds counts as running out: the card asks again at its next tick
        return SteamGuardCode{jr::reqString(o, "code"), jr::optCut(o, "expiresInSeconds").value_or(0)};
    };
    co_return co_await setupCall<pt::guardCodeFailed>(shared_from_this(), request("GET", setupPath("/code")), parse);
}

QCoro::Task<Json> ApiClient::steamSetupMaFile() {
    co_return co_await setupCall<ot::setupMaFileFailed>(shared_from_this(), request("GET", setupPath("/mafile")), answerObject);
}

QCoro::Task<std::optional<QString>> ApiClient::steamSetupAuthenticatorBegin() {
    co_return co_await setupCall<ot::authenticatorBeginFailed>(
        shared_from_this(), request("POST", setupPath("/authenticator/begin")), phoneHintOf);
}

QCoro::Task<Json> ApiClient::steamSetupAuthenticatorFinalize(QString smsCode) {
    HttpRequest req = withBody("POST", setupPath("/authenticator/finalize"), bodyWith("smsCode", fromQString(smsCode)));
    co_return co_await setupCall<ot::smsCodeNotAccepted>(
        shared_from_this(), std::move(req),
        answerObject);
}

QCoro::Task<> ApiClient::steamSetupTransferBegin() {
    co_await setupCall<ot::transferBeginFailed>(shared_from_this(), request("POST", setupPath("/authenticator/transfer/begin")),
                                                ignoreAnswer);
}

// Starts either way of getting the SMS code. Only the plain authenticator start can give a phone
// hint; the transfer start returns no value, so its success is reported as an empty optional.
QCoro::Task<std::optional<QString>> ApiClient::steamSetupSmsBegin(bool transfer) {
    // One awaited call per branch: the compiler in use mishandles co_await inside ?:.
    if (!transfer) co_return co_await steamSetupAuthenticatorBegin();
    co_await steamSetupTransferBegin();
    co_return std::nullopt;
}

// The client doesn't remember which start was used, so the caller must pass the same flag as to
// steamSetupSmsBegin. With true the code goes to "/authenticator/transfer/finalize", with false to
// "/authenticator/finalize".
QCoro::Task<Json> ApiClient::steamSetupSmsFinalize(bool transfer, QString smsCode) {
    if (transfer) co_return co_await steamSetupTransferFinalize(std::move(smsCode));
    co_return co_await steamSetupAuthenticatorFinalize(std::move(smsCode));
}

// Same body, fallback text and parser as steamSetupAuthenticatorFinalize; only the path tells the
// two apart, so a change to one usually belongs in the other.
QCoro::Task<Json> ApiClient::steamSetupTransferFinalize(QString smsCode) {
    HttpRequest req = withBody("POST", setupPath("/authenticator/transfer/finalize"), bodyWith("smsCode", fromQString(smsCode)));
    co_return co_await setupCall<ot::smsCodeNotAccepted>(
        shared_from_this(),
        std::move(req),
        answerObject);
}

QCoro::Task<QString> ApiClient::steamSetupTradeLink() {
    auto parse = [](const HttpResponse& r) { return jr::reqString(objectOf(r), "tradeLink"); };
    co_return co_await setupCall<pt::tradeLinkFailed>(shared_from_this(), request("GET", setupPath("/trade-link")), parse);
}

// The account id becomes part of the path, so it goes through segment, while the fixed tail brings
// the slash before it. The request has no body.
QCoro::Task<> ApiClient::steamSetupAttach(QString accountId) {
    co_await setupCall<ot::attachFailed>(shared_from_this(),
                                         request("POST", setupPath("/attach/") + segment(accountId)), ignoreAnswer);
}

// Deletes the same bare path that steamSetupStatus reads; the method alone decides between reading
// the set-up and dropping it.
QCoro::Task<> ApiClient::steamSetupReset() {
    co_await setupCall<ot::resetFailed>(shared_from_this(), request("DELETE", setupPath()), ignoreAnswer);
}

// Goes through run, so there is no fallback text of its own, unlike the set-up calls above. It
// only returns the address from the answer; opening it is left to the caller.
QCoro::Task<QString> ApiClient::startSteamOpenId(QString accountId) {
    HttpRequest req = withBody("POST", QStringLiteral("/steam/openid/start"), bodyWith("accountId", fromQString(accountId)));
    co_return co_await run(std::move(req),
                           [](const Json& o) { return jr::reqString(o, "url"); });
}

}  // namespace quandrel
