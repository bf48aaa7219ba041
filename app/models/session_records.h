#pragma once
// The answers of sign-in and the security operations.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/app_user.h"
#include "utils/json.h"

namespace quandrel {

// The answer of sign-in: either a token and a user, or the pending second factor.
struct LoginResult {
    std::optional<QString> token;
    std::optional<AppUser> user;
    std::optional<QString> challenge;
    std::optional<QString> method;
    std::optional<QString> hint;

    [[nodiscard]] static LoginResult fromJson(const Json& answer);
};

struct SignedIn {
    QString token;
    AppUser user;
    [[nodiscard]] static SignedIn fromJson(const Json& answer);
};

struct PasswordChanged {
    QString token;
    AppUser user;
    std::optional<QString> passwordWarning;
};

struct TotpSetup {
    QString secret;
    QString uri;
};

struct TotpEnabled {
    AppUser user;
    QStringList recoveryCodes;
};

struct ServiceTerms {
    QString version;
    QString text;
};

struct VpnToken {
    QDateTime expiresAt;
    QString token;
};

}  // namespace quandrel
