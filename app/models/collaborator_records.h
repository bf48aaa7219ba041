#pragma once
// Collaborators: other users an account owner lets into the owner's accounts, with a role and
// four permissions.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

struct CollaboratorPermissions {
    bool canManageBot = false;
    bool canManageAutoBuy = false;
    bool canManageMoney = false;
    bool canManageSteamGuard = false;

    static const CollaboratorPermissions kAllTrue;
    static const CollaboratorPermissions kAllFalse;

    [[nodiscard]] static CollaboratorPermissions fromJson(const Json& object);
    // Exactly the four keys, in this order: the `permissions` an invitation sends.
    [[nodiscard]] Json toJson() const;
    [[nodiscard]] CollaboratorPermissions copyWith(std::optional<bool> canManageBot = std::nullopt,
                                                   std::optional<bool> canManageAutoBuy = std::nullopt,
                                                   std::optional<bool> canManageMoney = std::nullopt,
                                                   std::optional<bool> canManageSteamGuard = std::nullopt) const;
    bool operator==(const CollaboratorPermissions&) const = default;
};

struct Collaborator {
    QString id;
    QString email;
    std::optional<QString> displayName;
    QString role;  // "editor" has full rights
    CollaboratorPermissions permissions;
    QDateTime createdAt;

    [[nodiscard]] static Collaborator fromJson(const Json& object);
};

// The answer of GET "/accounts/collaborators": its required list.
struct CollaboratorList {
    std::vector<Collaborator> collaborators;
    [[nodiscard]] static CollaboratorList fromJson(const Json& answer);
};

}  // namespace quandrel
