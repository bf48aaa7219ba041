/*
 * Turns failures of server calls into exceptions that carry a text for the user, and picks a text
 * for failures of other kinds. A failed HTTP call enters through mapTransportFailure, which reads
 * the error body, weighs the server's message against the fixed texts, and builds the result in
 * Russian and in English. Views later hand the caught exception_ptr to the text functions, which
 * rethrow it to learn its type. Faults that match no known kind are reported through clientErrors
 * before a general text is given. The patterns are shared function-local statics that are only
 * read after their first use.
 */
#include "services/api_exception.h"
#include "utils/server_hosts.h"

#include <QRegularExpression>

#include "l10n/gateway_texts.h"
#include "services/client_errors_hook.h"

namespace quandrel {
namespace {

namespace gt = gatewayTexts;

// White space as the server's runtime counts it (wider than PCRE's ASCII \s).
#define QUANDREL_WS "[\\t\\n\\x{0B}\\f\\r \\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]"
// The exact complement of the class above, so the two character lists must be changed together.
// Both are string literals, which lets the compiler join them with the pieces of a larger pattern.
#define QUANDREL_NON_WS "[^\\t\\n\\x{0B}\\f\\r \\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]"

// Built once, at first use, for the life of the process.
const QRegularExpression& machineText() {
    // The alternatives are unanchored, so one hit anywhere marks the whole text as machine output.
    // A single brace is enough, as are "<b", the whole word "null" (but not "nullable") or a stack
    // line such as "at load (". Case matters here: "error:" in small letters is not caught by the
    // "Error:" alternative.
    static const QRegularExpression re(QStringLiteral(
        "[{}]"
        "|\":"
        "|<\\/?[a-zA-Z!]"
        "|\\n" QUANDREL_WS "*at" QUANDREL_WS
        "|\\bat" QUANDREL_WS "+" QUANDREL_NON_WS "+" QUANDREL_WS "+\\("
        "|\\b(?:Type|Syntax|Reference|Range|Axios|Fetch)Error\\b"
        "|\\bError:" QUANDREL_WS
        "|Exception\\b"
        "|\\b(?:ECONNRESET|ETIMEDOUT|ENOTFOUND|ECONNREFUSED|EAI_AGAIN|EPROTO|EPIPE|EHOSTUNREACH)\\b"
        "|socket hang up"
        "|Request failed with status code"
        "|timeout of \\d+ ?ms"
        "|status code \\d{3}"
        "|\\bundefined\\b"
        "|\\bnull\\b"
        "|Cannot read propert"
        "|is not a function"
        "|is not a subtype"));
    return re;
}

const QRegularExpression& cyrillic() {
    // Ё and ё are listed apart because they lie outside the А-я range in Unicode.
    static const QRegularExpression re(QStringLiteral("[А-Яа-яЁё]"));
    return re;
}

const QRegularExpression& anyLetter() {
    static const QRegularExpression re(QStringLiteral("\\p{L}"));
    return re;
}

const QRegularExpression& noConnection() {
    static const QRegularExpression re(QStringLiteral(
        "SocketException|ClientException|Failed host lookup|Connection (?:refused|reset|closed|failed)|"
        "HandshakeException|XMLHttpRequest|Failed to fetch|NetworkError"));
    return re;
}

const QRegularExpression& badKey() {
    // The white space may be absent and case is ignored, so "bad key", "BadKey" and "BAD  KEY" all
    // match.
    static const QRegularExpression re(QStringLiteral("bad" QUANDREL_WS "*key"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

template <size_t N>
const Text* findCode(const gt::CodeText (&table)[N], const QString& code) {
    for (const auto& entry : table) {
        if (code == QLatin1String(entry.code)) return &entry.text;
    }
    return nullptr;
}


QString ru(const Text& text) { return QString::fromUtf8(text.ru); }

}  // namespace

// _utf8 is built from the member, not from the parameter, which has already been moved from. This
// relies on _message being declared before _utf8, as members are initialised in declaration order.
// what() points into _utf8, so its pointer lives as long as the exception.
ApiException::ApiException(QString message, std::optional<int> statusCode)
    : _message(std::move(message)), _statusCode(statusCode), _utf8(_message.toUtf8()) {}

void ApiException::setTexts(QString ru, QString en) { _texts = std::pair{std::move(ru), std::move(en)}; }

// Any language other than "en" gets the Russian text, as in pick. Without setTexts the single
// message is returned whatever the language.
QString ApiException::messageIn(const QString& languageCode) const {
    if (!_texts) return _message;
    return languageCode == QLatin1String("en") ? _texts->second : _texts->first;
}

ApiCodedException::ApiCodedException(QString message, std::optional<int> statusCode, QString errorCode)
    : ApiException(std::move(message), statusCode), _errorCode(std::move(errorCode)) {}

namespace failureTexts {

QString pick(const Text& text, const QString& languageCode) {
    return QString::fromUtf8(languageCode == QLatin1String("en") ? text.en : text.ru);
}

QString marketSite() { return kMarketHost; }

// Statuses with their own wording come first, the ranges after. So 503 gets the gateway text, 500
// the server error text, 302 the odd-status text and 418 the refusal text, each with the number
// set between two halves. Testing the range from 500 up before the switch would hide the gateway
// text.
QString byStatus(int status, const QString& lang) {
    const QString n = QString::number(status);
    switch (status) {
    case 400: return pick(gt::kStatus400, lang);
    case 401: return pick(gt::kStatus401, lang);
    case 403: return pick(gt::kStatus403, lang);
    case 404: return pick(gt::kStatus404, lang);
    case 408: return pick(gt::kTimedOut, lang);
    case 409: return pick(gt::kStatus409, lang);
    case 413: return pick(gt::kStatus413, lang);
    case 429: return pick(gt::kStatus429, lang);
    case 502:
    case 503:
    case 504: return pick(gt::kGatewayBefore, lang) + n + pick(gt::kGatewayAfter, lang);
    default: break;
    }
    if (status >= 500) return pick(gt::kServerErrorBefore, lang) + n + pick(gt::kServerErrorAfter, lang);
    if (status < 400) return pick(gt::kOddStatusBefore, lang) + n + pick(gt::kCloseParen, lang);
    return pick(gt::kRefusedBefore, lang) + n + pick(gt::kCloseParen, lang);
}

QString transportFailureText(FailureKind kind, std::optional<int> status, const QString& lang) {
    switch (kind) {
    case FailureKind::BadCertificate: return pick(gt::kBadCertificate, lang);
    case FailureKind::NoPinnedRoot: return pick(gt::kNoPinnedRoot, lang);
    case FailureKind::BadResponse:
    case FailureKind::Other:
        // A status means the server did answer, so it decides the text; without one these two
        // kinds read as no connection.
        if (status) return byStatus(*status, lang);
        return pick(gt::kNoConnection, lang);
    case FailureKind::ConnectionError: return pick(gt::kNoConnection, lang);
    case FailureKind::Cancelled: return pick(gt::kCancelled, lang);
    case FailureKind::ConnectTimeout:
    case FailureKind::SendTimeout:
    case FailureKind::ReceiveTimeout: return pick(gt::kTimedOut, lang);
    }
    // Covers a kind outside the listed cases, so that the function returns a text on each path.
    return pick(gt::kNoConnection, lang);
}

// An unknown code comes back unchanged, and mapFailureIn compares the result with the code to tell
// whether it was known. A table text equal to its own code would therefore count as unknown.
QString friendly(const QString& code, const QString& lang) {
    const Text* text = findCode(gt::kFriendly, code);
    return text ? pick(*text, lang) : code;
}

std::optional<QString> codeFallback(const QString& code, const QString& lang) {
    // Handled ahead of the table because its text starts with the market's address, which is
    // joined on at run time.
    if (code == QLatin1String("market_api_error")) return marketSite() + pick(gt::kMarketApiError, lang);
    const Text* text = findCode(gt::kCodeFallback, code);
    if (!text) return std::nullopt;
    return pick(*text, lang);
}

std::optional<QString> rawHint(const Json* message, const QString& lang) {
    if (!message || !message->is_string()) return std::nullopt;
    if (!badKey().match(toQString(*message)).hasMatch()) return std::nullopt;
    return marketSite() + pick(gt::kBadKeyHint, lang);
}

}  // namespace failureTexts

std::optional<QString> personReadableText(const QString& value, const QString& languageCode) {
    const QString t = value.trimmed();
    // The limit counts UTF-16 units after trimming: 600 still passes, 601 doesn't. An overlong
    // text is refused whole, never cut.
    if (t.isEmpty() || t.size() > 600) return std::nullopt;
    if (machineText().match(t).hasMatch()) return std::nullopt;
    // For a language other than "en" a text without Cyrillic is refused, so "Access denied" passes
    // for "en" and gives nothing for "ru". The letter test that follows matters for "en", where it
    // stops texts made only of digits or signs, such as "12345".
    if (languageCode != QLatin1String("en") && !cyrillic().match(t).hasMatch()) return std::nullopt;
    if (!anyLetter().match(t).hasMatch()) return std::nullopt;
    return t;
}

std::optional<QString> personReadableText(const Json* value, const QString& languageCode) {
    if (!value || !value->is_string()) return std::nullopt;
    return personReadableText(toQString(*value), languageCode);
}

namespace {
// An empty code means the body named none, and mapTransportFailure picks the exception type by it.
struct MappedFailure {
    QString text;
    std::optional<QString> code;
};

// Works out the text for one language, and the code where the body has one. The code doesn't
// depend on the language, but the branch that supplies the text can.
MappedFailure mapFailureIn(const HttpFailure& failure, const QString& lang) {
    using namespace failureTexts;
    const std::optional<int> status = failure.status();
    const Json* body = failure.response() ? failure.response()->jsonObject() : nullptr;
    const Json* message = nullptr;
    if (body) {
        const auto it = body->find("message");
        // Points into the failure's own body, so it is valid only while the failure lives. It
        // stays null without a JSON object or a "message" key, which the readers below accept.
        if (it != body->end()) message = &*it;
    }
    if (body) {
        const auto errorIt = body->find("error");
        // An "error" of null counts as no code, and the failure goes to the steps at the end.
        if (errorIt != body->end() && !errorIt->is_null()) {
            const QString code = textForm(*errorIt);
            const QString known = friendly(code, lang);
            const auto readable = personReadableText(message, lang);
            QString text;
            // The server's sentence wins only when the code has no friendly text. Take an unlisted
            // code with the message "bad key": for "en" the message is readable and is shown as it
            // is; for "ru" it has no Cyrillic, so the next branch gives the market key hint. After
            // that come the code's fallback, the friendly text and last the text by kind and
            // status. The order is the rule: moving the friendly text up would hide the hint for
            // listed codes.
            if (known == code && readable) {
                text = *readable;
            } else if (auto hint = rawHint(message, lang)) {
                text = *hint;
            } else if (auto fallback = codeFallback(code, lang)) {
                text = *fallback;
            } else if (known != code) {
                text = known;
            } else {
                text = transportFailureText(failure.kind(), status, lang);
            }
            return {text, code};
        }
    }
    // Without a code the same order holds with the code steps left out: readable message, key
    // hint, then kind and status, which always yields a text.
    std::optional<QString> text;
    if (body) text = personReadableText(message, lang);
    if (!text) text = rawHint(message, lang);
    if (!text) text = transportFailureText(failure.kind(), status, lang);
    return {*text, std::nullopt};
}
}  // namespace

std::exception_ptr mapTransportFailure(const HttpFailure& failure, const QString& lang) {
    const MappedFailure mapped = mapFailureIn(failure, lang);
    // Each language is mapped anew from the failure, not translated, because a message may be
    // readable in one language and refused in the other. The mapping in the client's language
    // stays the exception's main message.
    QString ru = mapFailureIn(failure, QStringLiteral("ru")).text;
    QString en = mapFailureIn(failure, QStringLiteral("en")).text;
    if (mapped.code) {
        // make_exception_ptr stores the static type of its argument, so the coded exception is
        // built and wrapped in its own branch. Wrapping it through an ApiException variable would
        // slice off the code, and hasErrorCode would no longer find it.
        ApiCodedException e(mapped.text, failure.status(), *mapped.code);
        e.setTexts(std::move(ru), std::move(en));
        return std::make_exception_ptr(e);
    }
    ApiException e(mapped.text, failure.status());
    e.setTexts(std::move(ru), std::move(en));
    return std::make_exception_ptr(e);
}

// Returns the exception by value and doesn't throw it; the original error goes only to the report.
// The empty status tells callers that no HTTP status belongs to this failure.
ApiException unexpectedFailure(const std::exception_ptr& error, const QString& lang) {
    clientErrors::report(error);
    ApiException e(failureTexts::pick(gt::kUnexpected, lang), std::nullopt);
    e.setTexts(ru(gt::kUnexpected), QString::fromUtf8(gt::kUnexpected.en));
    return e;
}

QString errorTextFor(const QString& text) {
    // Readability is judged for Russian, so a text without Cyrillic goes on to the next tests.
    // "SocketException: Failed host lookup" gets the no-connection text and isn't reported; other
    // unreadable text is reported, cut to its first 300 characters, and replaced by the general
    // one.
    if (auto readable = personReadableText(text, QStringLiteral("ru"))) return *readable;
    if (noConnection().match(text).hasMatch()) return ru(gt::kNoConnection);
    clientErrors::report(std::make_exception_ptr(std::runtime_error(text.left(300).toStdString())));
    return QString::fromUtf8(gt::kSomethingWrong);
}

// Only an ApiException, or a type derived from it, can answer in the asked language. The empty
// handler lets the rest fall through to errorTextFor, which takes no language.
std::optional<QString> errorTextOf(const std::exception_ptr& error, const QString& languageCode) {
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return e.messageIn(languageCode);
    } catch (...) {
    }
    return errorTextFor(error);
}

// Rethrowing is how the type inside an exception_ptr is found out. Here the other types end in an
// empty result and aren't reported, unlike in errorTextFor.
std::optional<QString> apiMessageOf(const std::exception_ptr& error) {
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return e.message();
    } catch (...) {
    }
    return std::nullopt;
}

QString errorTextFor(const std::exception_ptr& error) {
    if (!error) return QString::fromUtf8(gt::kSomethingWrong);
    try {
        // The order of the handlers matters: ApiException and WaitTimeoutError both derive from
        // std::exception, so a general handler placed first would swallow them and their texts.
        // The recognised kinds return at once; only what falls out of the last two handlers
        // reaches the report below.
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return e.message();
    } catch (const WaitTimeoutError&) {
        return ru(gt::kTimedOut);
    } catch (const HttpFailure& f) {
        if (const auto status = f.status()) return ru(gt::kRefusedBefore) + QString::number(*status) + QStringLiteral(")");
        return ru(gt::kNoConnection);
    } catch (const std::exception& e) {
        if (noConnection().match(QString::fromUtf8(e.what())).hasMatch()) return ru(gt::kNoConnection);
    } catch (...) {
    }
    clientErrors::report(error);
    return QString::fromUtf8(gt::kSomethingWrong);
}

bool hasErrorCode(const std::exception& error, const QString& code) {
    // The cast gives null for an exception of another type, so an ApiException without a code is
    // simply no match.
    const auto* coded = dynamic_cast<const ApiCodedException*>(&error);
    return coded && coded->errorCode() == code;
}

// Catches by reference, so the full type survives for the cast in the overload above. A null
// pointer, or a thrown value that isn't a std::exception, gives false.
bool hasErrorCode(const std::exception_ptr& error, const QString& code) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return hasErrorCode(e, code);
    } catch (...) {
    }
    return false;
}

}  // namespace quandrel
