/*
 * Reads the collaborator list from JSON and writes permissions back to it. Each Collaborator takes
 * its permissions from the object sent with it or, without one, from its role.
 */
#include "models/collaborator_records.h"

namespace quandrel {

// Values are matched to fields by position. A permission added to the struct but not here would
// stay false in kAllTrue too.
const CollaboratorPermissions CollaboratorPermissions::kAllTrue{true, true, true, true};
const CollaboratorPermissions CollaboratorPermissions::kAllFalse{false, false, false, false};

CollaboratorPermissions CollaboratorPermissions::fromJson(const Json& o) {
    CollaboratorPermissions p;
    // Each right falls back to false, so a key left out of the object never grants anything.
    p.canManageBot = jr::optBool(o, "canManageBot", false);
    p.canManageAutoBuy = jr::optBool(o, "canManageAutoBuy", false);
    p.canManageMoney = jr::optBool(o, "canManageMoney", false);
    p.canManageSteamGuard = jr::optBool(o, "canManageSteamGuard", false);
    return p;
}

Json CollaboratorPermissions::toJson() const {
    Json o = Json::object();
    o["canManageBot"] = canManageBot;
    o["canManageAutoBuy"] = canManageAutoBuy;
    o["canManageMoney"] = canManageMoney;
    o["canManageSteamGuard"] = canManageSteamGuard;
    return o;
}

CollaboratorPermissions CollaboratorPermissions::copyWith(std::optional<bool> bot, std::optional<bool> autoBuy,
                                                          std::optional<bool> money, std::optional<bool> guard) const {
    // An empty argument keeps the current value, while an explicit false withdraws the right.
    return {bot.value_or(canManageBot), autoBuy.value_or(canManageAutoBuy), money.value_or(canManageMoney),
            guard.value_or(canManageSteamGuard)};
}

Collaborator Collaborator::fromJson(const Json& o) {
    Collaborator c;
    c.id = jr::reqString(o, "id");
    c.email = jr::reqString(o, "email");
    c.displayName = jr::optString(o, "displayName");
    c.role = jr::reqString(o, "role");
    if (const Json* p = jr::optObject(o, "permissions")) {
        c.permissions = CollaboratorPermissions::fromJson(*p);
    } else {
        // Only the exact role "editor" gets all rights here. An empty permissions object does not
        // reach this branch, so it leaves even an editor with none.
        c.permissions = c.role == QLatin1String("editor") ? CollaboratorPermissions::kAllTrue
                                                          : CollaboratorPermissions::kAllFalse;
    }
    c.createdAt = jr::reqTimeText(o, "createdAt");
    return c;
}

CollaboratorList CollaboratorList::fromJson(const Json& o) {
    return {jr::reqListOf<Collaborator>(o, "collaborators")};
}

}  // namespace quandrel
