#pragma once
// One market account of the user (his own or shared with him), as the account list gives it.
// Immutable: a changed account is a copy with the changed fields.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

struct MarketAccount {
    QString id;
    QString label;
    QString currency;
    bool useLegacyPing = false;
    QDateTime createdAt;
    bool running = false;
    std::optional<QDateTime> lastCycleAt;
    bool steamGuardEnabled = false;
    bool steamSessionNeedsRelogin = false;
    bool hasSteamSession = false;
    bool steamIdBound = false;
    bool maFileBonusEligible = false;  // moving to a .maFile earns a month without the service fee
    std::optional<qint64> autoBuyDailyCapMinor;
    bool hasPayPassword = false;
    bool payPasswordVerified = false;
    std::optional<QString> payPasswordCheckStatus;
    std::optional<QString> payPasswordCheckNote;
    QString role = QStringLiteral("owner");
    std::optional<QString> ownerLabel;
    bool autoTrackNewItems = false;
    bool autoListUnlistedItems = true;
    bool autoMode = true;
    bool lisSkinsConfigured = false;
    std::optional<bool> lisSkinsWorking;
    std::optional<qint64> lisSkinsBalanceUsdMinor;
    std::optional<QString> lisSkinsKeyRef;
    std::optional<bool> marketKeyWorking;
    bool aimMarketConfigured = false;
    std::optional<bool> aimMarketWorking;
    std::optional<qint64> aimMarketBalanceUsdMinor;
    std::optional<qint64> aimMarketBalanceMinor;  // in aimMarketBalanceCurrency, else USD
    std::optional<QString> aimMarketBalanceCurrency;
    bool waxpeerConfigured = false;
    std::optional<bool> waxpeerWorking;
    std::optional<qint64> waxpeerBalanceUsdMinor;

    // Throws JsonReadError when the object does not read; no field is guessed. Venue key
    // balances come as numbers of major units and are kept in minor units.
    [[nodiscard]] static MarketAccount fromJson(const Json& object);

    [[nodiscard]] bool payPasswordRejected() const { return payPasswordCheckStatus == QLatin1String("failed"); }
    [[nodiscard]] bool payPasswordUsable() const { return hasPayPassword && !payPasswordRejected(); }
    [[nodiscard]] bool isOwnedByMe() const { return role == QLatin1String("owner"); }
    [[nodiscard]] bool isReadOnlyForMe() const { return role == QLatin1String("viewer"); }
    // An unknown working state does not count as failing.
    [[nodiscard]] bool needsLisSkinsKey() const {
        return isOwnedByMe() && (!lisSkinsConfigured || lisSkinsWorking == false);
    }
    // The bot can hand items over: Steam Guard with the bot, or a Steam session.
    [[nodiscard]] bool steamReady() const { return steamGuardEnabled || hasSteamSession; }

    bool operator==(const MarketAccount&) const = default;
};

// Which accounts the signed-in user may act on (list or price skins, change items, move money):
// those of a read list of his accounts that are not shared with him for watching only. It fails
// closed: an account the list does not hold, one whose role is not given, and every account
// while no list is held (not read yet, or its read failed), is no account he may act on.
class AccountRights final {
public:
    // Why he may not act on an account, for the words shown instead of the action.
    enum class Bar { none, listUnread, notInList, watched, noRole };

    AccountRights() = default;  // no list: no account
    [[nodiscard]] static AccountRights of(const std::vector<MarketAccount>& accounts);
    [[nodiscard]] bool mayAct(const QString& accountId) const { return barOf(accountId) == Bar::none; }
    // Held and shared for watching only (so not "not known").
    [[nodiscard]] bool watched(const QString& accountId) const { return barOf(accountId) == Bar::watched; }
    [[nodiscard]] Bar barOf(const QString& accountId) const;
    // A list is held (read, and its last read did not fail).
    [[nodiscard]] bool listHeld() const { return _listHeld; }

private:
    bool _listHeld = false;
    QSet<QString> _actable;
    QSet<QString> _watched;
    QSet<QString> _roleless;
};

}  // namespace quandrel
