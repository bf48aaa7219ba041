/*
 * Reads a user from JSON and writes it back under the same keys. Reading settles the fallbacks,
 * such as the referral code, the team name and the role, so the written form holds the settled
 * values. Role reading accepts newer answers with `teamRole` and older ones with flags alone. The
 * writer puts out every key, with null for an empty optional, which keeps a second reading from
 * deriving a role again.
 */
#include "models/app_user.h"

namespace quandrel {
namespace {
Json optText(const std::optional<QString>& v) { return v ? fromQString(*v) : Json(nullptr); }
Json optTime(const std::optional<QDateTime>& v) { return v ? fromQString(writeIsoTime(*v)) : Json(nullptr); }
// The comparison is exact, so "Owner" is no role.
bool isRole(const QString& v) {
    return v == QLatin1String("owner") || v == QLatin1String("developer") || v == QLatin1String("member");
}
}  // namespace

// A present `teamRole` decides alone. Without it the `developer` flag comes first, then an
// operator with a team address is the owner; a user with both is a developer.
std::optional<QString> AppUser::teamRoleOf(const Json& o) {
    const auto it = o.find("teamRole");
    if (it != o.end()) {
        if (it->is_string()) {
            const QString v = toQString(*it);
            if (isRole(v)) return v;
        }
        return std::nullopt;  // present with null or any other value
    }
    // Doesn't throw on another kind: the number 1 or the text "true" is simply not set.
    const auto flag = [&](const char* key) {
        const auto f = o.find(key);
        return f != o.end() && f->is_boolean() && f->get<bool>();
    };
    if (flag("developer")) return QStringLiteral("developer");
    const auto url = o.find("teamUrl");
    if (flag("isOperator") && url != o.end() && !url->is_null()) return QStringLiteral("owner");
    return std::nullopt;
}

AppUser AppUser::fromJson(const Json& o) {
    if (!o.is_object()) throw JsonReadError("user: not an object");
    AppUser u;
    u.id = jr::reqString(o, "id");
    u.email = jr::reqString(o, "email");
    u.displayName = jr::optString(o, "displayName");
    // Must follow the reading of `id`, which stands in for a missing code.
    u.referralCode = jr::optString(o, "referralCode").value_or(u.id);
    u.isAmbassador = jr::optBool(o, "isAmbassador", false);
    u.isOperator = jr::optBool(o, "isOperator", false);
    u.emailVerified = jr::optBool(o, "emailVerified", false);
    u.twoFactorEnabled = jr::optBool(o, "twoFactorEnabled", false);
    u.termsAcceptedAt = jr::lenientTime(o, "termsAcceptedAt");
    // A missing key means approved here, whereas `AdminUser` takes it as not approved.
    u.approved = jr::optBool(o, "approved", true);
    u.approvedAt = jr::lenientTime(o, "approvedAt");
    u.feeEvasionCount = jr::optCut(o, "feeEvasionCount").value_or(0);
    u.developer = jr::optBool(o, "developer", false);
    u.teamUrl = jr::optString(o, "teamUrl");
    // Trimmed before the test, so a name of spaces alone also gives the default.
    const QString name = jr::optString(o, "teamName").value_or(QString()).trimmed();
    u.teamName = name.isEmpty() ? kDefaultTeamName : name;
    u.teamRole = teamRoleOf(o);
    return u;
}

Json AppUser::toJson() const {
    Json o = Json::object();
    o["id"] = fromQString(id);
    o["email"] = fromQString(email);
    o["isOperator"] = isOperator;
    o["emailVerified"] = emailVerified;
    o["twoFactorEnabled"] = twoFactorEnabled;
    o["displayName"] = optText(displayName);
    o["referralCode"] = fromQString(referralCode);
    o["isAmbassador"] = isAmbassador;
    o["termsAcceptedAt"] = optTime(termsAcceptedAt);
    o["approved"] = approved;
    o["approvedAt"] = optTime(approvedAt);
    o["feeEvasionCount"] = feeEvasionCount;
    o["developer"] = developer;
    o["teamUrl"] = optText(teamUrl);
    o["teamName"] = fromQString(teamName);
    // The null matters: were the key left out, a user with `developer` true and no role would come
    // back as a developer.
    o["teamRole"] = optText(teamRole);
    return o;
}

}  // namespace quandrel
