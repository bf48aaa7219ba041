// Venue and market keys, the payment password and the Steam proxy of one account.
#include "l10n/operation_texts.h"
#include "services/api_client_routines.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

namespace ot = operationTexts;
using namespace apiRoutines;

// White space is removed at both ends and kept inside: " ab c " becomes "ab c". A key of nothing
// but spaces becomes an empty text and is still sent.
Json trimmedKey(const QString& apiKey) { return bodyWith("apiKey", fromQString(apiKey.trimmed())); }

// The four failure functions share this signature so that each can be passed as the Mapper of
// sendTrimmedKey. They build and return the exception instead of throwing it, and lang picks the
// language of the text.
std::exception_ptr waxpeerKeyFailure(const HttpFailure& f, const QString& lang) {
    return std::make_exception_ptr(messageOrFallback(f, ot::waxpeerKeyFailed, lang));
}
// The text is joined from a beginning, the market's name and an ending. The ending is shared with
// marketKeyFailure, so a change to its wording shows in both messages.
std::exception_ptr aimMarketKeyFailure(const HttpFailure& f, const QString& lang) {
    return std::make_exception_ptr(messageOrFallback(
        f, failureTexts::pick(ot::saveKeyBefore, lang) + kAimMarketName + failureTexts::pick(ot::keyAfter, lang)));
}
std::exception_ptr accountLisSkinsKeyFailure(const HttpFailure& f, const QString& lang) {
    return std::make_exception_ptr(messageOrFallback(f, ot::accountLisSkinsKeyFailed, lang));
}
// Built like the message above, but with the beginning for replacing a key and with the market's
// host in the middle.
std::exception_ptr marketKeyFailure(const HttpFailure& f, const QString& lang) {
    return std::make_exception_ptr(messageOrFallback(
        f, failureTexts::pick(ot::replaceKeyBefore, lang) + kMarketHost + failureTexts::pick(ot::keyAfter, lang)));
}

// A key is sent without the white space a paste brings along; the answer is not read.
QCoro::Task<> sendTrimmedKey(std::shared_ptr<ApiClient> client, QString accountId, const char* tail, QString apiKey,
                             Mapper failure) {
    // The tail is a bare pointer and is not copied into the coroutine's frame, so it must outlive
    // the call. The callers pass string literals, which last as long as the program.
    HttpRequest req = ApiClient::withBody("POST", ApiClient::accountPath(accountId, tail), trimmedKey(apiKey));
    auto task = runMapped(std::move(client), std::move(req), failure, ignoreAnswer);
    co_await std::move(task);
}

}  // namespace

// The four key setters differ just in path tail and failure text. Each hands over a shared pointer
// to the client, so the client must be owned by a shared_ptr when they are called.
QCoro::Task<> ApiClient::setAccountWaxpeerKey(QString accountId, QString apiKey) {
    co_await sendTrimmedKey(shared_from_this(), std::move(accountId), "/waxpeer-key", std::move(apiKey), waxpeerKeyFailure);
}

QCoro::Task<> ApiClient::setAccountAimMarketKey(QString accountId, QString apiKey) {
    co_await sendTrimmedKey(shared_from_this(), std::move(accountId), "/aim-market-key", std::move(apiKey), aimMarketKeyFailure);
}

QCoro::Task<> ApiClient::setAccountLisSkinsKey(QString accountId, QString apiKey) {
    co_await sendTrimmedKey(shared_from_this(), std::move(accountId), "/lis-skins-key", std::move(apiKey), accountLisSkinsKeyFailure);
}

QCoro::Task<> ApiClient::replaceAccountMarketKey(QString accountId, QString apiKey) {
    co_await sendTrimmedKey(shared_from_this(), std::move(accountId), "/market-key", std::move(apiKey), marketKeyFailure);
}

// Removing a key carries no body and goes through direct, without the key-specific failure texts
// that saving uses.
QCoro::Task<> ApiClient::removeAccountWaxpeerKey(QString accountId) {
    co_await direct(request("DELETE", accountPath(accountId, "/waxpeer-key")));
}

QCoro::Task<> ApiClient::removeAccountAimMarketKey(QString accountId) {
    co_await direct(request("DELETE", accountPath(accountId, "/aim-market-key")));
}

QCoro::Task<> ApiClient::removeAccountLisSkinsKey(QString accountId) {
    co_await direct(request("DELETE", accountPath(accountId, "/lis-skins-key")));
}

QCoro::Task<std::optional<PayPasswordCheck>> ApiClient::setPayPassword(QString accountId, QString payPassword) {
    // Unlike the keys, the password is sent exactly as typed, since spaces at its ends may belong
    // to it.
    HttpRequest req = withBody("POST", accountPath(accountId, "/pay-password"), bodyWith("payPassword", fromQString(payPassword)));
    const Mapper map = mapTransportFailure;
    // Saved and not checked yet is a normal answer: only the check object is read strictly.
    auto parse = [](const HttpResponse& r) -> std::optional<PayPasswordCheck> {
        const Json* o = r.jsonObject();
        // An answer that is not a JSON object counts as saved without a check, as does one whose
        // check is missing or of another type: {"check":null} gives an empty result, not an error.
        if (!o) return std::nullopt;
        const auto it = o->find("check");
        if (it == o->end() || !it->is_object()) return std::nullopt;
        return PayPasswordCheck::fromJson(*it);
    };
    auto task = runMapped(shared_from_this(), std::move(req), map, parse);
    std::optional<PayPasswordCheck> check = co_await std::move(task);
    co_return check;
}

// No password is sent along, and here the check itself is the answer, so unlike in setPayPassword
// the result is not optional.
QCoro::Task<PayPasswordCheck> ApiClient::checkPayPassword(QString accountId) {
    co_return co_await run(request("POST", accountPath(accountId, "/pay-password/check")), PayPasswordCheck::fromJson);
}

QCoro::Task<std::optional<QString>> ApiClient::setSteamProxy(QString accountId, std::optional<QString> proxyUrl) {
    // An absent proxy is sent as null. A text of spaces is trimmed to an empty text and sent as
    // such, which is not the same as null, so a caller who means "no proxy" should pass no value.
    const Json body = bodyWith("proxyUrl", proxyUrl ? fromQString(proxyUrl->trimmed()) : Json(nullptr));
    co_return co_await run(withBody("POST", accountPath(accountId, "/steam-proxy"), body),
                           [](const Json& o) -> std::optional<QString> {
                               const auto ip = o.find("egressIp");
                               // An address that is missing or not a text gives an empty result
                               // while the call still counts as done; a caller must not take that
                               // for a failed save.
                               if (ip == o.end() || !ip->is_string()) return std::nullopt;
                               return toQString(*ip);
                           });
}

}  // namespace quandrel
