#include "models/team_records.h"

namespace quandrel {

const CollaboratorPermissions CollaboratorPermissions::kAllTrue{true, true, true, true};
const CollaboratorPermissions CollaboratorPermissions::kAllFalse{false, false, false, false};

CollaboratorPermissions CollaboratorPermissions::fromJson(const Json& o) {
    CollaboratorPermissions p;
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
        c.permissions = c.role == QLatin1String("editor") ? CollaboratorPermissions::kAllTrue
                                                          : CollaboratorPermissions::kAllFalse;
    }
    const auto created = jr::strictTime(o, "createdAt");
    if (!created) throw JsonReadError("createdAt: required key missing");
    c.createdAt = *created;
    return c;
}

QString lenientTeamText(const Json* v, const QString& fallback) {
    if (!v || v->is_null()) return fallback;
    if (v->is_string()) return toQString(*v);
    return QString::fromUtf8(dumpJson(*v));
}

FileDiff FileDiff::fromJson(const Json& o) {
    FileDiff d;
    if (!o.is_object()) return d;
    const auto patch = o.find("patch");
    d.patch = lenientTeamText(patch == o.end() ? nullptr : &*patch);
    const auto truncated = o.find("truncated");
    d.truncated = truncated != o.end() && truncated->is_boolean() && truncated->get<bool>();
    return d;
}

bool TeamRules::canTake(TeamRole role, const QString& state) {
    if (role == TeamRole::member) return false;
    return state != QStringLiteral("принято") && state != QStringLiteral("отклонено");
}

}  // namespace quandrel
