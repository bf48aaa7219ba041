#pragma once
// The one failure type of server calls and the texts the user reads for any failure.
#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>

#include "l10n/app_localizations.h"
#include "services/http_types.h"

namespace quandrel {

class ApiException : public std::exception {
public:
    ApiException(QString message, std::optional<int> statusCode);
    [[nodiscard]] const QString& message() const { return _message; }
    [[nodiscard]] std::optional<int> statusCode() const { return _statusCode; }
    [[nodiscard]] const char* what() const noexcept override { return _utf8.constData(); }

    // The same failure told in each interface language, where the mapping knows both; a view
    // that keeps the failure on screen shows it again in the language chosen later.
    void setTexts(QString ru, QString en);
    // The text for a language ("en" English, else Russian); the message when only it is known.
    [[nodiscard]] QString messageIn(const QString& languageCode) const;

private:
    QString _message;
    std::optional<int> _statusCode;
    QByteArray _utf8;
    std::optional<std::pair<QString, QString>> _texts;
};

// A failure whose error body named a code.
class ApiCodedException final : public ApiException {
public:
    ApiCodedException(QString message, std::optional<int> statusCode, QString errorCode);
    [[nodiscard]] const QString& errorCode() const { return _errorCode; }

private:
    QString _errorCode;
};

// A money transfer whose outcome is not known.
class TransferUnknownException final : public ApiException {
public:
    using ApiException::ApiException;
    TransferUnknownException(QString message, std::optional<int> statusCode, bool newKeyUnsent)
        : ApiException(std::move(message), statusCode), _newKeyUnsent(newKeyUnsent) {}
    // The market knew the move's key from an earlier send that may have moved the money; the
    // fresh key handed to the caller has not gone out, so sending again makes a second move.
    [[nodiscard]] bool newKeyUnsent() const { return _newKeyUnsent; }

private:
    bool _newKeyUnsent = false;
};

// A time-out of a waited operation (a time limit put on a pending result, not the HTTP client's).
class WaitTimeoutError final : public std::runtime_error {
public:
    WaitTimeoutError() : std::runtime_error("wait timed out") {}
};

// The texts of the failure kinds and statuses, in the client's language ("en" English, else Russian).
namespace failureTexts {
[[nodiscard]] QString pick(const Text& text, const QString& languageCode);
[[nodiscard]] QString byStatus(int status, const QString& languageCode);
[[nodiscard]] QString transportFailureText(FailureKind kind, std::optional<int> status, const QString& languageCode);
// The fixed text of a known code, or the code itself.
[[nodiscard]] QString friendly(const QString& code, const QString& languageCode);
[[nodiscard]] std::optional<QString> codeFallback(const QString& code, const QString& languageCode);
// The market key hint when the server's message speaks of a bad key.
[[nodiscard]] std::optional<QString> rawHint(const Json* message, const QString& languageCode);
// The market's site address that begins two of the texts.
[[nodiscard]] QString marketSite();
}  // namespace failureTexts

// Turns a failure of the HTTP client into the failure type.
[[nodiscard]] std::exception_ptr mapTransportFailure(const HttpFailure& failure, const QString& languageCode);
// Reports the fault and gives the unexpected-answer failure without a status.
[[nodiscard]] ApiException unexpectedFailure(const std::exception_ptr& error, const QString& languageCode);

// The server's message trimmed, when it reads as a sentence for people.
[[nodiscard]] std::optional<QString> personReadableText(const Json* value, const QString& languageCode);
[[nodiscard]] std::optional<QString> personReadableText(const QString& value, const QString& languageCode);

// The text a view shows for any caught failure (Russian).
[[nodiscard]] QString errorTextFor(const std::exception_ptr& error);
[[nodiscard]] QString errorTextFor(const QString& text);
// The same for a failure that may be none (a read's last failure): nothing when there is none.
[[nodiscard]] inline std::optional<QString> errorTextOf(const std::exception_ptr& error) {
    if (!error) return std::nullopt;
    return errorTextFor(error);
}
// The same in the given language where the failure carries texts in both (ApiException::messageIn).
[[nodiscard]] std::optional<QString> errorTextOf(const std::exception_ptr& error, const QString& languageCode);
// The server's own words of an ApiException; nothing for any other failure, so the view says its own.
[[nodiscard]] std::optional<QString> apiMessageOf(const std::exception_ptr& error);
// True exactly for an ApiCodedException with that code.
[[nodiscard]] bool hasErrorCode(const std::exception_ptr& error, const QString& code);
[[nodiscard]] bool hasErrorCode(const std::exception& error, const QString& code);

}  // namespace quandrel
