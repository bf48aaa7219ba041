#pragma once
// Collaborators (people let into the owner's accounts) and the team workspace's role rules.
#include <QDateTime>
#include <QString>
#include <optional>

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

enum class TeamRole { owner, developer, member };

// One changed file of a proposal.
struct FileDiff {
    QString patch;
    bool truncated = false;
    // Never fails on the kinds of its values.
    [[nodiscard]] static FileDiff fromJson(const Json& object);
};

namespace TeamRules {
// A member may not take a task; the owner and a developer may, unless it is settled.
[[nodiscard]] bool canTake(TeamRole role, const QString& state);
}  // namespace TeamRules

// The lenient text reader of the team records: a text unchanged, the fallback for null or
// missing, the text form of any other value.
[[nodiscard]] QString lenientTeamText(const Json* value, const QString& fallback = {});

}  // namespace quandrel
