#pragma once
// The value of the user's stock: totals per currency, one entry per account and per skin
// (GET "/accounts/portfolio"), and the share of high-volatility skins against the user's limit
// (GET "/accounts/portfolio/risk"). Read strictly: a key holds its stated kind or is absent.
// Money is whole minor units of the record's currency; derived figures are none where they
// would not fit 64 bits.
#include <QDateTime>
#include <QString>
#include <optional>
#include <tuple>
#include <vector>

#include "models/failed_account.h"
#include "utils/hash_fields.h"
#include "utils/json.h"

namespace quandrel {

struct PortfolioTotal {
    QString currency;
    qint64 value = 0;
    QString secondaryCurrency;  // "EUR" beside "USD", else "USD", unless the server names one
    std::optional<qint64> secondaryValue;
    std::optional<qint64> secondaryTotalWithPending;
    qint64 pendingSettlement = 0;
    qint64 pendingSettlementCount = 0;
    std::optional<QDateTime> nextSettlementAt;
    qint64 investedCost = 0;
    qint64 costedValue = 0;
    qint64 costedCount = 0;
    std::optional<qint64> totalWithPending;  // sent, else pendingSettlement + value; none when that does not fit
    qint64 lockedValue = 0;
    qint64 lockedCount = 0;

    // The amount in the second currency shown under the main total.
    [[nodiscard]] std::optional<qint64> secondaryHeadline() const;
    [[nodiscard]] std::optional<double> unrealisedPercent() const;
    [[nodiscard]] static PortfolioTotal fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(currency, value, secondaryCurrency, secondaryValue, secondaryTotalWithPending,
                        pendingSettlement, pendingSettlementCount, nextSettlementAt, investedCost, costedValue,
                        costedCount, totalWithPending, lockedValue, lockedCount);
    }
};

struct PortfolioAccount {
    QString label;
    QString currency;
    qint64 value = 0;
    bool inventoryDegraded = false;  // unlisted copies may be missing from the value
    qint64 pendingSettlement = 0;
    qint64 lockedValue = 0;
    qint64 lockedCount = 0;
    [[nodiscard]] static PortfolioAccount fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(label, currency, value, inventoryDegraded, pendingSettlement, lockedValue, lockedCount);
    }
};

struct PortfolioSkin {
    QString marketHashName;
    QString currency;
    qint64 value = 0;
    qint64 count = 0;
    qint64 cost = 0;  // paid for the costed copies together
    qint64 costedCount = 0;
    std::optional<qint64> marketValue;
    qint64 marketKnownCount = 0;
    std::optional<qint64> marketKnownValue;
    std::optional<qint64> costedValue;
    std::optional<qint64> serverCostedOutlay;  // "costedOutlay" as the server counts it

    [[nodiscard]] qint64 unitValue() const;
    [[nodiscard]] std::optional<qint64> unitCost() const;
    [[nodiscard]] std::optional<double> markupPercent() const;
    // The sent outlay, else the money paid in for the shelf cost.
    [[nodiscard]] std::optional<qint64> costedOutlay() const;
    [[nodiscard]] std::optional<qint64> netIfSoldNow() const;
    [[nodiscard]] std::optional<double> netIfSoldNowPercent() const;
    [[nodiscard]] static PortfolioSkin fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(marketHashName, currency, value, count, cost, costedCount, marketValue, marketKnownCount,
                        marketKnownValue, costedValue, serverCostedOutlay);
    }
};

// The whole portfolio answer: four required lists.
struct PortfolioAnswer {
    std::vector<PortfolioTotal> totals;
    std::vector<PortfolioAccount> byAccount;
    std::vector<PortfolioSkin> allSkins;
    std::vector<FailedAccount> failedAccounts;
    [[nodiscard]] static PortfolioAnswer fromJson(const Json& object);
};

// One element of the risk's "byCurrency": every key checked, nothing kept.
struct PortfolioRiskByCurrency {
    static void fromJson(const Json& object);
};

struct PortfolioRisk {
    qint64 limitPct = 0;
    double worstPct = 0;
    bool exceeded = false;
    bool approaching = false;
    // The "risk" object.
    [[nodiscard]] static PortfolioRisk fromJson(const Json& object);
    // The whole risk answer: none when "risk" is absent or null.
    [[nodiscard]] static std::optional<PortfolioRisk> fromAnswer(const Json& answer);
};

}  // namespace quandrel
