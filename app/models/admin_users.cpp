/*
 * Reads the operator's customer list and the service fee set-up. Data flows from the outer answer
 * inwards: the list reads customers, a customer reads accounts, fees and a board, and the board
 * reads its sales windows and issues. Small helpers supply the fallbacks, so an absent figure ends
 * as zero and an absent currency as "RUB". An exception from an inner record passes through all
 * outer ones, so one bad customer fails the list.
 */
#include "models/admin_users.h"

namespace quandrel {
namespace {
// The fallback replaces an absent text only; an empty one that is present stays empty.
QString adminText(const Json& o, std::string_view key, const QString& fallback) {
    return jr::optString(o, key).value_or(fallback);
}
qint64 adminCount(const Json& o, std::string_view key) { return jr::optCut(o, key).value_or(0); }
// A missing window becomes one of zeros, so the caller can't tell it from a window without sales.
BoardWindow boardWindowOf(const Json& o, std::string_view key) {
    const Json* w = jr::optObject(o, key);
    return w ? BoardWindow::fromJson(*w) : BoardWindow{};
}
}  // namespace

AdminAccount AdminAccount::fromJson(const Json& o) {
    AdminAccount a;
    a.label = adminText(o, "label", QString());
    a.currency = adminText(o, "currency", QStringLiteral("RUB"));
    a.running = jr::optBool(o, "running", false);
    a.hasPayPassword = jr::optBool(o, "hasPayPassword", false);
    a.payPasswordVerified = jr::optBool(o, "payPasswordVerified", false);
    a.payPasswordRejected = jr::optBool(o, "payPasswordRejected", false);
    a.payPasswordNote = jr::optString(o, "payPasswordNote");
    a.hasSteamGuard = jr::optBool(o, "hasSteamGuard", false);
    // Any value but null marks the stop: the server writes the moment, older ones a flag.
    a.serviceFeeBlocked = jr::field(o, "serviceFeeBlockedAt") != nullptr;
    a.serviceFeeNote = jr::optString(o, "serviceFeeNote");
    return a;
}

BoardIssue BoardIssue::fromJson(const Json& o) {
    // An issue counts as blocking unless the answer says false.
    return {adminText(o, "accountLabel", QString()), adminText(o, "message", QString()), jr::optBool(o, "gate", true)};
}

BoardWindow BoardWindow::fromJson(const Json& o) {
    // Three numbers of one type filled by position: this order must match the fields of
    // `BoardWindow`.
    return {adminCount(o, "revenueMinor"), adminCount(o, "profitMinor"), adminCount(o, "count")};
}

BoardSales BoardSales::fromJson(const Json& o) {
    return {adminText(o, "currency", QStringLiteral("RUB")), boardWindowOf(o, "d7"), boardWindowOf(o, "d30")};
}

BoardFees BoardFees::fromJson(const Json& o) {
    return {adminText(o, "currency", QStringLiteral("RUB")), adminCount(o, "owedMinor"), adminCount(o, "settledMinor"),
            adminCount(o, "waivedMinor")};
}

CustomerBoard CustomerBoard::fromJson(const Json& o) {
    CustomerBoard b;
    b.lastSeenAt = jr::lenientTime(o, "lastSeenAt");
    b.sales = jr::listOf<BoardSales>(o, "sales");
    b.fees = jr::listOf<BoardFees>(o, "fees");
    // The four counts and the issues sit under `accounts`; without that object they stay at zero
    // and empty, while the rest of the board still reads.
    if (const Json* accounts = jr::optObject(o, "accounts")) {
        b.total = adminCount(*accounts, "total");
        b.running = adminCount(*accounts, "running");
        b.stalled = adminCount(*accounts, "stalled");
        b.blocked = adminCount(*accounts, "blocked");
        b.issues = jr::listOf<BoardIssue>(*accounts, "issues");
    }
    b.sortProfitMinor = adminCount(o, "sortProfitMinor");
    return b;
}

std::optional<QString> AdminUser::teamRoleOf(const Json& o) {
    // Presence is looked up first because `optString` gives none both for null and for an absent
    // key, and only an absent key may fall back to the older flag.
    const auto it = o.find("teamRole");
    if (it == o.end()) {
        if (jr::trueOnly(o, "developer")) return QStringLiteral("developer");
        return std::nullopt;
    }
    // A present null means no role, even beside the older `developer` flag.
    const auto role = jr::optString(o, "teamRole");
    // Any other word, "owner" included, becomes none. An empty optional equals neither text, so
    // null ends there too.
    if (role == QLatin1String("developer") || role == QLatin1String("member")) return role;
    return std::nullopt;
}

AdminUser AdminUser::fromJson(const Json& o) {
    AdminUser u;
    u.id = jr::reqString(o, "id");
    u.email = jr::reqString(o, "email");
    u.displayName = jr::optString(o, "displayName");
    u.createdAt = jr::reqTimeText(o, "createdAt");
    u.isOperator = jr::optBool(o, "isOperator", false);
    u.approved = jr::optBool(o, "approved", false);
    u.commissionExempt = jr::optBool(o, "commissionExempt", false);
    u.feeEvasionCount = adminCount(o, "feeEvasionCount");
    u.teamRole = teamRoleOf(o);
    u.teamLogin = jr::optString(o, "teamLogin");
    u.credentialsComplete = jr::optBool(o, "credentialsComplete", false);
    u.accounts = jr::listOf<AdminAccount>(o, "accounts");
    u.fees = jr::listOf<FeeTotal>(o, "fees");
    // A board of another kind counts as missing and leaves the customer readable, but a wrong kind
    // inside a board object still throws.
    if (const Json* board = jr::lenObject(o, "board")) u.board = CustomerBoard::fromJson(*board);
    return u;
}

AdminUsers AdminUsers::fromJson(const Json& o) { return {jr::reqListOf<AdminUser>(o, "users")}; }

// The id is required, as an account can't be chosen without it; label and currency have fallbacks.
OperatorAccount OperatorAccount::fromJson(const Json& o) {
    return {jr::reqString(o, "id"), adminText(o, "label", QString()), adminText(o, "currency", QStringLiteral("RUB"))};
}

FeeRecipient FeeRecipient::fromJson(const Json& o) {
    return {adminText(o, "currency", QStringLiteral("RUB")), jr::optString(o, "accountId"), jr::optString(o, "label"),
            jr::optString(o, "source")};
}

ServiceFeeConfig ServiceFeeConfig::fromJson(const Json& o) {
    ServiceFeeConfig c;
    // The same figure as the member's default, in minor units: 5000 is 50 roubles. Change both
    // together.
    c.minCollectionMinor = jr::optCut(o, "minCollectionMinor").value_or(5000);
    c.operatorAccounts = jr::listOf<OperatorAccount>(o, "operatorAccounts");
    c.recipients = jr::listOf<FeeRecipient>(o, "recipients");
    c.totals = jr::listOf<FeeTotal>(o, "totals");
    return c;
}

}  // namespace quandrel
