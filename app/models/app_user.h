#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "utils/json.h"

namespace quandrel {

// The signed-in person as the server describes him. toJson and fromJson are exact inverses:
// the session keeps its user among the last figures with them.
struct AppUser {
    QString id;
    QString email;
    std::optional<QString> displayName;
    QString referralCode;
    bool isAmbassador = false;
    bool isOperator = false;
    bool emailVerified = false;
    bool twoFactorEnabled = false;
    std::optional<QDateTime> termsAcceptedAt;
    bool approved = true;
    std::optional<QDateTime> approvedAt;
    qint64 feeEvasionCount = 0;
    bool developer = false;
    std::optional<QString> teamUrl;
    QString teamName;
    std::optional<QString> teamRole;

    static inline const QString kDefaultTeamName = QStringLiteral("Rivud");

    // Throws JsonReadError when the object does not read.
    [[nodiscard]] static AppUser fromJson(const Json& object);
    [[nodiscard]] Json toJson() const;
    // "owner", "developer", "member" or none, from the object as the server sent it.
    [[nodiscard]] static std::optional<QString> teamRoleOf(const Json& object);

    [[nodiscard]] bool inTeam() const {
        return teamRole && (*teamRole == QLatin1String("owner") || *teamRole == QLatin1String("developer") ||
                            *teamRole == QLatin1String("member"));
    }

    bool operator==(const AppUser&) const = default;
};

}  // namespace quandrel
