#pragma once
// The failure routines that several path areas share, and the runner that lets an operation
// choose how a failed exchange is told. Only the operation files include this.
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

#include "services/api_client.h"

namespace quandrel::apiRoutines {

// The answer object itself, for operations whose callers read its keys.
inline Json wholeAnswer(const Json& o) { return o; }

// One key and its value; built outside the coroutines, whose compiler mishandles braced lists.
inline ApiClient::Query queryOf(const char* key, const QString& value) {
    ApiClient::Query q;
    q.append({QString::fromLatin1(key), value});
    return q;
}

// The texts as a JSON array, in their order.
inline Json textList(const QStringList& texts) {
    Json list = Json::array();
    for (const QString& text : texts) list.push_back(fromQString(text));
    return list;
}

inline const Json* bodyOf(const HttpFailure& f) { return f.response() ? f.response()->jsonObject() : nullptr; }

// A key of the error body that is present and not null.
inline const Json* keyOf(const Json* body, const char* key) {
    if (!body) return nullptr;
    const auto it = body->find(key);
    if (it == body->end() || it->is_null()) return nullptr;
    return &*it;
}

// The server's message as it wrote it, else the call's own text; never a code.
inline ApiException messageOrFallback(const HttpFailure& f, const Text& fallback, const QString& lang) {
    if (const Json* message = keyOf(bodyOf(f), "message")) return ApiException(textForm(*message), f.status());
    return ApiException(failureTexts::pick(fallback, lang), f.status());
}

// The same with a fallback built at the call (a text that ends with a brand word).
inline ApiException messageOrFallback(const HttpFailure& f, const QString& fallback) {
    if (const Json* message = keyOf(bodyOf(f), "message")) return ApiException(textForm(*message), f.status());
    return ApiException(fallback, f.status());
}

// A readable message wins over a known code; the generic transport texts only when no answer came.
inline std::exception_ptr steamSetupError(const HttpFailure& f, const Text& fallback, const QString& lang) {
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

// A file's error body is bytes like its answer: the failure is told by the status alone.
inline std::exception_ptr fileFailure(const HttpFailure& f, const QString& lang) {
    if (!f.response()) return mapTransportFailure(f, lang);
    const HttpFailure bare(f.kind(), HttpResponse(f.response()->status(), QByteArray()));
    return mapTransportFailure(bare, lang);
}

inline QByteArray fileBytes(const HttpResponse& r) { return r.body(); }

inline const Json& objectOf(const HttpResponse& r) {
    const Json* o = r.jsonObject();
    if (!o) throw JsonReadError("the answer is not a JSON object");
    return *o;
}

inline void ignoreAnswer(const HttpResponse&) {}

// A body of one key.
inline Json bodyWith(const char* key, Json value) {
    Json body = Json::object();
    body[key] = std::move(value);
    return body;
}

// ---- the Steam sign-in steps, shared by an account and the set-up ----
// "pending" for anything but a text status.
inline QString statusOrPending(const HttpResponse& r) {
    if (const Json* o = r.jsonObject()) {
        const auto status = o->find("status");
        if (status != o->end() && status->is_string()) return toQString(*status);
    }
    return QStringLiteral("pending");
}

// The code step: codeType 2 marks a code Steam sent by e-mail.
inline Json codeBody(const QString& token, const QString& code, bool emailCode) {
    Json body = Json::object();
    body["token"] = fromQString(token);
    body["code"] = fromQString(code);
    if (emailCode) body["codeType"] = 2;
    return body;
}

inline Json signInBody(const QString& accountName, const QString& password) {
    Json body = Json::object();
    body["accountName"] = fromQString(accountName);
    body["password"] = fromQString(password);
    return body;
}

inline std::optional<QString> phoneHintOf(const HttpResponse& r) { return jr::optString(objectOf(r), "phoneNumberHint"); }

inline Json answerObject(const HttpResponse& r) { return objectOf(r); }

}  // namespace quandrel::apiRoutines
