/*
 * Builds the list of setup gaps from the server's answer or, by its own rules, from the accounts.
 * Both ways form keys alike, because equality and hashing look at the key alone. The wording of a
 * locally built gap comes from record_texts, while the server's gaps bring their own message.
 */
#include "models/setup_gaps.h"

#include "l10n/record_texts.h"

namespace quandrel {
namespace {

// The venue keys without which purchases cannot be costed: always shown unless the server says.
bool requiredByKind(const QString& id) {
    // Serves only as the default for "required"; a value sent by the server wins, even false.
    return id == QLatin1String("lis_skins_key_missing") || id == QLatin1String("lis_skins_key_failing") ||
           id == QLatin1String("aim_market_key_missing") || id == QLatin1String("waxpeer_key_missing");
}

}  // namespace

SetupGap SetupGap::fromJson(const Json& o) {
    SetupGap g;
    g._id = jr::optString(o, "id").value_or(QString());
    g._accountId = jr::optString(o, "accountId");
    const auto key = jr::optString(o, "key");
    // Without a sent key, "pay_password_missing" for account "42" becomes
    // "pay_password_missing:42", and without an account "pay_password_missing:-".
    // setupGapsFromAccounts must keep the same form, or one gap would count as two.
    g._key = key ? *key : g._id + QLatin1Char(':') + g._accountId.value_or(QStringLiteral("-"));
    g._accountLabel = jr::optString(o, "accountLabel");
    g._cost = jr::optString(o, "cost").value_or(QString());
    const Json* level = jr::field(o, "level");
    // Only the exact text "optional" clears this; a missing level or one of another kind leaves
    // the gap in the summary.
    g._notOptional = !(level && level->is_string() && toQString(*level) == QLatin1String("optional"));
    g._message = jr::optString(o, "message").value_or(QString());
    g._purchases = jr::optCut(o, "purchases");
    g._required = jr::optBool(o, "required", requiredByKind(g._id));
    return g;
}

std::vector<SetupGap> SetupGap::listFromAnswer(const Json& answer) { return jr::listOf<SetupGap>(answer, "gaps"); }

bool SetupGap::isVenueKey() const {
    // The prefix takes in both the missing and the failing Lis-skins key.
    return _id.startsWith(QLatin1String("lis_skins_key")) || _id == QLatin1String("aim_market_key_missing") ||
           _id == QLatin1String("waxpeer_key_missing");
}

std::vector<SetupGap> setupGapsFromAccounts(const std::vector<MarketAccount>& accounts) {
    std::vector<SetupGap> gaps;
    const auto add = [&gaps](const MarketAccount& account, const char* kind, const char* cost, bool required,
                             const char* message) {
        // The purchase count stays unset, since the accounts are not asked for one here.
        SetupGap g;
        g._id = QString::fromLatin1(kind);
        g._key = g._id + QLatin1Char(':') + account.id;
        g._accountId = account.id;
        g._accountLabel = account.label;
        g._cost = QString::fromLatin1(cost);
        g._notOptional = true;
        g._required = required;
        g._message = record_texts::filled(message, account.label);
        gaps.push_back(std::move(g));
    };
    for (const MarketAccount& a : accounts) {
        // Accounts held in another role are skipped whole.
        if (a.role != QLatin1String("owner")) continue;
        // Missing and failing exclude each other, so one account adds at most three gaps.
        if (!a.lisSkinsConfigured)
            add(a, "lis_skins_key_missing", "costs_estimated", true, record_texts::gapLisSkinsMissing);
        else if (a.lisSkinsWorking == false)
            add(a, "lis_skins_key_failing", "costs_estimated", true, record_texts::gapLisSkinsFailing);
        if (!a.hasPayPassword)
            add(a, "pay_password_missing", "fee_and_transfers", false, record_texts::gapPayPasswordMissing);
        // A session that needs a new sign-in still counts as connected: the fix is elsewhere.
        if (!a.steamGuardEnabled && !a.hasSteamSession && !a.steamSessionNeedsRelogin)
            add(a, "steam_guard_missing", "manual_delivery", false, record_texts::gapSteamMissing);
    }
    return gaps;
}

}  // namespace quandrel
