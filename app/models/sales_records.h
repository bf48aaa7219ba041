#pragma once
// Sales statistics (GET "/accounts/sales/stats"): one total per currency, the best-selling
// skins and the recent sales; and the sales history (GET "/accounts/sales/history"), whose rows
// are recent sales too. Money is whole minor units of the record's currency.
#include <QDateTime>
#include <QString>
#include <optional>
#include <tuple>
#include <vector>

#include "utils/hash_fields.h"
#include "utils/json.h"

namespace quandrel {

struct CurrencyTotal {
    QString currency;
    qint64 totalRevenue = 0;
    qint64 totalProfit = 0;
    qint64 totalSaleFee = 0;
    qint64 totalNetProfit = 0;
    qint64 costedCount = 0;
    qint64 estimatedCostCount = 0;
    qint64 batchCostCount = 0;
    qint64 estimatedNetProfit = 0;
    qint64 count = 0;
    qint64 heldRevenue = 0;
    qint64 heldCount = 0;
    std::optional<qint64> totalOutlay;
    qint64 fxDifference = 0;
    qint64 fxCount = 0;

    // Money paid in for the sales whose cost is known.
    [[nodiscard]] std::optional<qint64> costedOutlay() const;
    [[nodiscard]] std::optional<double> netMarginPercent() const;
    [[nodiscard]] static CurrencyTotal fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(currency, totalRevenue, totalProfit, totalSaleFee, totalNetProfit, costedCount,
                        estimatedCostCount, batchCostCount, estimatedNetProfit, count, heldRevenue, heldCount,
                        totalOutlay, fxDifference, fxCount);
    }
};

struct SkinRevenue {
    QString marketHashName;
    QString currency;
    qint64 revenue = 0;
    std::optional<qint64> profit;
    bool profitEstimated = false;
    std::optional<qint64> netProfit;
    qint64 count = 0;
    std::optional<qint64> serverOutlay;  // "outlay" as sent

    [[nodiscard]] std::optional<qint64> outlay() const;
    [[nodiscard]] std::optional<double> netMarginPercent() const;
    [[nodiscard]] static SkinRevenue fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(marketHashName, currency, revenue, profit, profitEstimated, netProfit, count, serverOutlay);
    }
};

// What the user's sales tell of one buyer.
struct BuyerHistory {
    qint64 salesCount = 0;
    bool blacklisted = false;
    std::optional<QString> blacklistReason;
    [[nodiscard]] auto hashed() const { return std::tie(salesCount, blacklisted, blacklistReason); }
};

struct RecentSale {
    std::optional<QString> id;
    std::optional<QString> marketHashName;
    std::optional<qint64> price;
    std::optional<QString> currency;
    std::optional<qint64> netProfit;
    std::optional<qint64> costMinor;
    std::optional<qint64> buyerPaidMinor;
    bool profitEstimated = false;
    QString accountLabel;
    std::optional<QDateTime> confirmedAt;  // with the offset it was sent with
    std::optional<QString> buyerSteamId64;
    std::optional<BuyerHistory> buyer;  // only beside a buyer id
    std::optional<QString> lossNote;    // a non-empty text only

    [[nodiscard]] std::optional<qint64> outlay() const;
    [[nodiscard]] std::optional<double> netMarginPercent() const;
    [[nodiscard]] static RecentSale fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(id, marketHashName, price, currency, netProfit, costMinor, buyerPaidMinor, profitEstimated,
                        accountLabel, confirmedAt, buyerSteamId64, buyer, lossNote);
    }
};

struct SalesStats {
    std::vector<CurrencyTotal> totals;
    std::vector<SkinRevenue> topSkins;
    std::vector<RecentSale> recent;

    // The total with the most sales; on a tie the earlier one, unless a later one is in the
    // preferred currency. None for an empty list.
    [[nodiscard]] static std::optional<CurrencyTotal> mainOf(const std::vector<CurrencyTotal>& totals,
                                                             const std::optional<QString>& preferredCurrency = {});
    [[nodiscard]] std::optional<CurrencyTotal> primary() const { return mainOf(totals); }
    [[nodiscard]] static SalesStats fromJson(const Json& object);
};

// One page of GET "/accounts/sales/history".
struct SalesHistoryPage {
    qint64 total = 0;
    std::vector<RecentSale> sales;
    [[nodiscard]] static SalesHistoryPage fromJson(const Json& object);
};

}  // namespace quandrel
