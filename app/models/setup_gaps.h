#pragma once
// Missing pieces of an account's setup: the server's list (GET "/accounts/setup-gaps") and the
// same kinds of gaps worked out from the account list until that list has come. A gap is known
// by its key: two gaps with one key are one gap.
#include <QHashFunctions>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "models/market_account.h"
#include "utils/json.h"

namespace quandrel {

class SetupGap final {
public:
    // Every key has a default; a value of another kind than its own fails (`level` is only
    // compared).
    [[nodiscard]] static SetupGap fromJson(const Json& gap);
    // The answer of GET "/accounts/setup-gaps": its list "gaps" (missing or null: none; every
    // element an object).
    [[nodiscard]] static std::vector<SetupGap> listFromAnswer(const Json& answer);

    // The kind of gap, e.g. "lis_skins_key_missing", "pay_password_missing".
    [[nodiscard]] const QString& id() const { return _id; }
    [[nodiscard]] const QString& key() const { return _key; }
    [[nodiscard]] const std::optional<QString>& accountId() const { return _accountId; }
    [[nodiscard]] const std::optional<QString>& accountLabel() const { return _accountLabel; }
    // "costs_estimated", "fee_and_transfers" or "manual_delivery".
    [[nodiscard]] const QString& cost() const { return _cost; }
    // False only for a gap the server calls optional; those stay out of the one-line summary.
    [[nodiscard]] bool notOptional() const { return _notOptional; }
    [[nodiscard]] const QString& message() const { return _message; }
    [[nodiscard]] const std::optional<qint64>& purchases() const { return _purchases; }
    // Always shown; cannot be hidden.
    [[nodiscard]] bool required() const { return _required; }
    [[nodiscard]] bool isVenueKey() const;

    // One gap when the keys are equal, whatever else differs.
    bool operator==(const SetupGap& other) const { return _key == other._key; }

private:
    friend std::vector<SetupGap> setupGapsFromAccounts(const std::vector<MarketAccount>& accounts);
    SetupGap() = default;
    QString _id;
    QString _key;
    std::optional<QString> _accountId;
    std::optional<QString> _accountLabel;
    QString _cost;
    bool _notOptional = true;
    QString _message;
    std::optional<qint64> _purchases;
    bool _required = false;
};

[[nodiscard]] inline size_t qHash(const SetupGap& gap, size_t seed = 0) noexcept { return qHash(gap.key(), seed); }

// The gaps of the user's own accounts, in account order: Lis-skins key, payment password, Steam.
[[nodiscard]] std::vector<SetupGap> setupGapsFromAccounts(const std::vector<MarketAccount>& accounts);

}  // namespace quandrel

template <>
struct std::hash<quandrel::SetupGap> {
    size_t operator()(const quandrel::SetupGap& gap) const noexcept { return qHash(gap.key()); }
};
