#pragma once
#include <QString>
#include <optional>

#include "models/app_user.h"

namespace quandrel {

// The session: immutable, a change is a new copy. Signed in means token and user are both set;
// a pending second factor means challenge is set while token and user are not.
struct AuthState {
    std::optional<QString> token;
    std::optional<AppUser> user;
    bool loading = false;
    std::optional<QString> error;
    std::optional<int> errorStatus;
    std::optional<QString> challenge;
    std::optional<QString> challengeMethod;
    std::optional<QString> challengeHint;

    struct Change {
        std::optional<QString> token;
        std::optional<AppUser> user;
        std::optional<bool> loading;
        std::optional<QString> error;
        std::optional<int> errorStatus;
        std::optional<QString> challenge;
        std::optional<QString> challengeMethod;
        std::optional<QString> challengeHint;
        bool clearError = false;
        bool clearChallenge = false;
    };

    // Values not given keep the current ones; none cannot be set this way (make a new record).
    [[nodiscard]] AuthState copyWith(const Change& c) const {
        AuthState s = *this;
        if (c.token) s.token = c.token;
        if (c.user) s.user = c.user;
        if (c.loading) s.loading = *c.loading;
        if (c.clearError) {
            s.error.reset();
            s.errorStatus.reset();
        } else {
            if (c.error) s.error = c.error;
            if (c.errorStatus) s.errorStatus = c.errorStatus;
        }
        if (c.clearChallenge) {
            s.challenge.reset();
            s.challengeMethod.reset();
            s.challengeHint.reset();
        } else {
            if (c.challenge) s.challenge = c.challenge;
            if (c.challengeMethod) s.challengeMethod = c.challengeMethod;
            if (c.challengeHint) s.challengeHint = c.challengeHint;
        }
        return s;
    }

    [[nodiscard]] bool signedIn() const { return token.has_value() && user.has_value(); }

    bool operator==(const AuthState&) const = default;
};

// The token of demo mode.
inline const QString kDemoToken = QStringLiteral("guvr-xdla-qfib");

}  // namespace quandrel
