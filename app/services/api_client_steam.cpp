// Payment password and Steam operations of one account, and the user's Steam set-up.
#include "l10n/pending_texts.h"
#include "services/api_client.h"

namespace quandrel {
namespace {

namespace pt = pendingTexts;



const Json* bodyOf(const HttpFailure& f) { return f.response() ? f.response()->jsonObject() : nullptr; }

const Json* keyOf(const Json* body, const char* key) {
    if (!body) return nullptr;
    const auto it = body->find(key);
    if (it == body->end() || it->is_null()) return nullptr;
    return &*it;
}

// The server's message as it wrote it, else the call's own text; never a code.
ApiException messageOrFallback(const HttpFailure& f, const Text& fallback, const QString& lang) {
    if (const Json* message = keyOf(bodyOf(f), "message")) return ApiException(textForm(*message), f.status());
    return ApiException(failureTexts::pick(fallback, lang), f.status());
}

// A readable message wins over a known code; the generic transport texts only when no answer came.
std::exception_ptr steamSetupError(const HttpFailure& f, const Text& fallback, const QString& lang) {
    const Json* body = bodyOf(f);
    const Json* message = keyOf(body, "message");
    std::optional<QString> text = body ? personReadableText(message, lang) : std::nullopt;
    std::optional<QString> code;
    if (const Json* error = keyOf(body, "error")) code = textForm(*error);
    if (!text && body) text = failureTexts::rawHint(message, lang);
    if (!text) {
        if (!f.response()) {
            text = failureTexts::transportFailureText(f.kind(), std::nullopt, lang);
        } else if (code) {
            text = failureTexts::codeFallback(*code, lang);
        }
    }
    if (!text) text = failureTexts::pick(fallback, lang);
    if (code) return std::make_exception_ptr(ApiCodedException(*text, f.status(), *code));
    return std::make_exception_ptr(ApiException(*text, f.status()));
}

// Turns a failed exchange into the call's own failure, in the client's language.
using Mapper = std::exception_ptr (*)(const HttpFailure&, const QString& lang);

// Sends the request; exchange failures go through map, a bad answer is unexpected.
template <OwnsNothing Parse>
auto runMapped(std::shared_ptr<ApiClient> client, HttpRequest req, Mapper map, Parse parse)
    -> QCoro::Task<std::invoke_result_t<Parse&, const HttpResponse&>> {
    using Result = std::invoke_result_t<Parse&, const HttpResponse&>;
    std::optional<HttpResponse> response;
    std::exception_ptr failure;
    try {
        response = co_await client->http().fetch(std::move(req));
    } catch (const HttpFailure& f) {
        failure = map(f, client->languageCode());
    } catch (const ApiException&) {
        failure = std::current_exception();
    } catch (...) {
        failure = std::make_exception_ptr(unexpectedFailure(std::current_exception(), client->languageCode()));
    }
    if (failure) std::rethrow_exception(failure);
    try {
        if constexpr (std::is_void_v<Result>) {
            parse(*response);
            co_return;
        } else {
            co_return parse(*response);
        }
    } catch (const ApiException&) {
        throw;
    } catch (...) {
        throw unexpectedFailure(std::current_exception(), client->languageCode());
    }
}

const Json& objectOf(const HttpResponse& r) {
    const Json* o = r.jsonObject();
    if (!o) throw JsonReadError("the answer is not a JSON object");
    return *o;
}

}  // namespace

QCoro::Task<std::optional<PayPasswordCheck>> ApiClient::setPayPassword(QString accountId, QString payPassword) {
    Json body = Json::object();
    body["payPassword"] = fromQString(payPassword);
    HttpRequest req = withBody("POST", accountPath(accountId, "/pay-password"), body);
    const Mapper map = mapTransportFailure;
    // Saved and not checked yet is a normal answer: only the check object is read strictly.
    auto parse = [](const HttpResponse& r) -> std::optional<PayPasswordCheck> {
        const Json* o = r.jsonObject();
        if (!o) return std::nullopt;
        const auto it = o->find("check");
        if (it == o->end() || !it->is_object()) return std::nullopt;
        return PayPasswordCheck::fromJson(*it);
    };
    auto task = runMapped(shared_from_this(), std::move(req), map, parse);
    std::optional<PayPasswordCheck> check = co_await std::move(task);
    co_return check;
}

QCoro::Task<PayPasswordCheck> ApiClient::checkPayPassword(QString accountId) {
    co_return co_await run(request("POST", accountPath(accountId, "/pay-password/check")), PayPasswordCheck::fromJson);
}

QCoro::Task<> ApiClient::importMaFile(QString accountId, QString mafileContent) {
    Json body = Json::object();
    body["mafileContent"] = fromQString(mafileContent);
    HttpRequest req = withBody("POST", accountPath(accountId, "/steam-guard/import"), body);
    const Mapper map = [](const HttpFailure& f, const QString& lang) {
        return std::make_exception_ptr(messageOrFallback(f, pt::importMaFileFailed, lang));
    };
    auto parse = [](const HttpResponse&) {};
    auto task = runMapped(shared_from_this(), std::move(req), map, parse);
    co_await std::move(task);
}

QCoro::Task<QString> ApiClient::startSteamOpenId(QString accountId) {
    Json body = Json::object();
    body["accountId"] = fromQString(accountId);
    co_return co_await run(withBody("POST", QStringLiteral("/steam/openid/start"), body),
                           [](const Json& o) { return jr::reqString(o, "url"); });
}

QCoro::Task<SteamSetupStatus> ApiClient::steamSetupStatus() {
    HttpRequest req = request("GET", QStringLiteral("/steam-setup"));
    const Mapper map = [](const HttpFailure& f, const QString& lang) {
        return steamSetupError(f, pt::steamStateFailed, lang);
    };
    auto parse = [](const HttpResponse& r) { return SteamSetupStatus::fromJson(objectOf(r)); };
    auto task = runMapped(shared_from_this(), std::move(req), map, parse);
    SteamSetupStatus status = co_await std::move(task);
    co_return status;
}

QCoro::Task<SteamGuardCode> ApiClient::steamSetupGuardCode() {
    HttpRequest req = request("GET", QStringLiteral("/steam-setup/code"));
    const Mapper map = [](const HttpFailure& f, const QString& lang) {
        return steamSetupError(f, pt::guardCodeFailed, lang);
    };
    auto parse = [](const HttpResponse& r) {
        const Json& o = objectOf(r);
        const auto seconds = jr::optCut(o, "expiresInSeconds");
        if (!seconds) throw JsonReadError("expiresInSeconds: missing");
        return SteamGuardCode{jr::reqString(o, "code"), *seconds};
    };
    auto task = runMapped(shared_from_this(), std::move(req), map, parse);
    SteamGuardCode code = co_await std::move(task);
    co_return code;
}

QCoro::Task<QString> ApiClient::steamSetupTradeLink() {
    HttpRequest req = request("GET", QStringLiteral("/steam-setup/trade-link"));
    const Mapper map = [](const HttpFailure& f, const QString& lang) {
        return steamSetupError(f, pt::tradeLinkFailed, lang);
    };
    auto parse = [](const HttpResponse& r) { return jr::reqString(objectOf(r), "tradeLink"); };
    auto task = runMapped(shared_from_this(), std::move(req), map, parse);
    QString link = co_await std::move(task);
    co_return link;
}

}  // namespace quandrel
