/*
 * Reads one account object of the server into a MarketAccount, and sorts a list of such accounts
 * into sets of ids that tell which of them the user may act on. A required value that does not
 * read fails the whole account, while optional ones take a default or stay none. AccountRights::of
 * fills three id sets from the roles, and barOf looks an id up in them. The header's mayAct and
 * watched both go through barOf, so the order of its checks decides every answer about rights.
 */
#include "models/market_account.h"

#include "utils/money_text.h"

namespace quandrel {
namespace {
// Currency of every balanceUsd value, and the fallback for an Aim Market balance that names none.
const QString kUsd = QStringLiteral("USD");

// A venue key object: missing or null reads as absent; another kind fails the account.
const Json* keyObject(const Json& o, std::string_view key) { return jr::optObject(o, key); }

// A balance in major units as minor units of the currency.
std::optional<qint64> keyBalanceMinor(const Json& key, std::string_view name, const QString& currency) {
    const auto major = jr::optNumber(key, name);
    // An absent balance stays none, so it is not mistaken for a balance of zero.
    if (!major) return std::nullopt;
    const auto minor = majorToMinorUnits(*major, currency);
    // A balance that is there but cannot be converted fails the account instead of passing as
    // absent; the text names the key, as in "balanceUsd: out of range".
    if (!minor) throw JsonReadError(std::string(name) + ": out of range");
    return minor;
}

}  // namespace

MarketAccount MarketAccount::fromJson(const Json& o) {
    if (!o.is_object()) throw JsonReadError("account: not an object");
    MarketAccount a;
    a.id = jr::reqString(o, "id");
    a.label = jr::reqString(o, "label");
    a.currency = jr::reqString(o, "currency");
    a.useLegacyPing = jr::reqBool(o, "useLegacyPing");
    const auto created = parseIsoTime(jr::reqString(o, "createdAt"));
    if (!created) throw JsonReadError("account: createdAt is not a time");
    // Dereferenced only after the check above, since a text that is not a time gives none.
    a.createdAt = *created;
    a.running = jr::reqBool(o, "running");
    a.lastCycleAt = jr::strictTime(o, "lastCycleAt");
    a.steamGuardEnabled = jr::optBool(o, "steamGuardEnabled", false);
    a.steamSessionNeedsRelogin = jr::optBool(o, "steamSessionNeedsRelogin", false);
    a.hasSteamSession = jr::optBool(o, "hasSteamSession", false);
    a.maFileBonusEligible = jr::optBool(o, "maFileBonusEligible", false);
    a.steamIdBound = jr::optBool(o, "steamIdBound", false);
    a.autoBuyDailyCapMinor = jr::optInt(o, "autoBuyDailyCapMinor");
    a.hasPayPassword = jr::optBool(o, "hasPayPassword", false);
    a.payPasswordVerified = jr::optBool(o, "payPasswordVerified", false);
    a.payPasswordCheckStatus = jr::optString(o, "payPasswordCheckStatus");
    a.payPasswordCheckNote = jr::optString(o, "payPasswordCheckNote");
    a.role = jr::optString(o, "role").value_or(QStringLiteral("owner"));
    a.ownerLabel = jr::optString(o, "ownerLabel");
    a.autoTrackNewItems = jr::optBool(o, "autoTrackNewItems", false);
    // Absent means on for this flag and the next, unlike the flags above; the member defaults in
    // the header say the same.
    a.autoListUnlistedItems = jr::optBool(o, "autoListUnlistedItems", true);
    a.autoMode = jr::optBool(o, "autoMode", true);

    // Keeps three states: none, true and false. The field is looked up first because the false
    // default of optBool would turn an absent state into a failing one, and needsLisSkinsKey asks
    // for a new key only on a definite false.
    const auto optBoolOf = [](const Json* key, std::string_view name) -> std::optional<bool> {
        if (!key) return std::nullopt;
        if (!jr::field(*key, name)) return std::nullopt;
        return jr::optBool(*key, name, false);
    };
    // Without the key object its fields keep their defaults: not configured, working state and
    // balance none.
    if (const Json* lis = keyObject(o, "lisSkinsKey")) {
        a.lisSkinsConfigured = jr::optBool(*lis, "configured", false);
        a.lisSkinsWorking = optBoolOf(lis, "working");
        a.lisSkinsBalanceUsdMinor = keyBalanceMinor(*lis, "balanceUsd", kUsd);
        a.lisSkinsKeyRef = jr::optString(*lis, "keyRef");
    }
    if (const Json* market = keyObject(o, "marketKey")) a.marketKeyWorking = optBoolOf(market, "working");
    if (const Json* aim = keyObject(o, "aimMarketKey")) {
        a.aimMarketConfigured = jr::optBool(*aim, "configured", false);
        a.aimMarketWorking = optBoolOf(aim, "working");
        a.aimMarketBalanceCurrency = jr::optString(*aim, "balanceCurrency");
        a.aimMarketBalanceUsdMinor = keyBalanceMinor(*aim, "balanceUsd", kUsd);
        // Needs the currency read two lines up, because the conversion depends on it. A balance of
        // 12.5 with no balanceCurrency is taken as US dollars and kept as 1250.
        a.aimMarketBalanceMinor = keyBalanceMinor(*aim, "balance", a.aimMarketBalanceCurrency.value_or(kUsd));
    }
    if (const Json* wax = keyObject(o, "waxpeerKey")) {
        a.waxpeerConfigured = jr::optBool(*wax, "configured", false);
        a.waxpeerWorking = optBoolOf(wax, "working");
        a.waxpeerBalanceUsdMinor = keyBalanceMinor(*wax, "balanceUsd", kUsd);
    }
    return a;
}

AccountRights AccountRights::of(const std::vector<MarketAccount>& accounts) {
    AccountRights out;
    // Set for an empty list too: an id then gets notInList, not listUnread.
    out._listHeld = true;
    for (const MarketAccount& a : accounts) {
        // A role of nothing but spaces counts as no role. Any other text except "viewer" puts the
        // id among the actable ones.
        if (a.isReadOnlyForMe()) out._watched.insert(a.id);
        else if (a.role.trimmed().isEmpty()) out._roleless.insert(a.id);
        else out._actable.insert(a.id);
    }
    // An id the list holds twice counts by its narrower entry: watched, then without a role.
    for (const QString& id : out._watched) {
        // An id listed once as "owner" and once as "viewer" sits in both sets until here;
        // afterwards it is only in _watched.
        out._actable.remove(id);
        out._roleless.remove(id);
    }
    for (const QString& id : out._roleless) out._actable.remove(id);
    return out;
}

// The held list is tested first because without one the sets are empty and every id would read as
// notInList.
AccountRights::Bar AccountRights::barOf(const QString& accountId) const {
    if (!_listHeld) return Bar::listUnread;
    if (_watched.contains(accountId)) return Bar::watched;
    if (_roleless.contains(accountId)) return Bar::noRole;
    // An empty id is turned away here even when an account with an empty id stands in _actable.
    if (accountId.isEmpty() || !_actable.contains(accountId)) return Bar::notInList;
    return Bar::none;
}

}  // namespace quandrel
