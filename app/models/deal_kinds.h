#pragma once
// The deal kinds a recommended skin qualifies for beside plain arbitrage (before-the-rise,
// price cycle, Tradeit swap, market buy-out, spiked price) and how fast a bought copy sells
// back. Every key is optional; a value of another kind fails the whole answer. Money is in
// minor units of the recommendation's currency.
#include <QString>
#include <optional>
#include <tuple>

#include "utils/hash_fields.h"
#include "utils/json.h"

namespace quandrel {

// A before-the-rise case: few copies stand below a profitable price and buyers paid it.
struct PumpCase {
    QString confidence = QStringLiteral("medium");  // "high" or "medium"
    std::optional<qint64> bottomMinor;
    qint64 targetMinor = 0;
    qint64 wallCopies = 0;
    qint64 sweepMinor = 0;
    std::optional<qint64> nextMinor;
    double daysToClear = 0;
    double salesPerWeek = 0;
    qint64 paidSales = 0;
    qint64 monthSales = 0;
    std::optional<qint64> paidSharePercent;
    std::optional<double> percentNow;
    qint64 profitAfterMinor = 0;
    double percentAfter = 0;
    [[nodiscard]] bool high() const { return confidence == QLatin1String("high"); }
    [[nodiscard]] static PumpCase fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(confidence, bottomMinor, targetMinor, wallCopies, sweepMinor, nextMinor, daysToClear,
                        salesPerWeek, paidSales, monthSales, paidSharePercent, percentNow, profitAfterMinor,
                        percentAfter);
    }
};

// A price-cycle case: the price rose before and came back; a repeat is expected.
struct CycleDeal {
    qint64 rises = 1;
    qint64 peakMinor = 0;
    double peakPercent = 0;
    qint64 peakSales = 0;
    qint64 peakDays = 0;
    qint64 lastRiseDaysAgo = 0;
    std::optional<qint64> periodDays;
    qint64 historyDays = 0;
    double percentNow = 0;
    double percentAtPeak = 0;
    qint64 profitAtPeakMinor = 0;
    qint64 targetMinor = 0;  // "peakMinor" when the key is not given
    qint64 chancePercent = 0;
    qint64 baseChancePercent = 0;
    double waitDays = 0;
    [[nodiscard]] static CycleDeal fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(rises, peakMinor, peakPercent, peakSales, peakDays, lastRiseDaysAgo, periodDays, historyDays,
                        percentNow, percentAtPeak, profitAtPeakMinor, targetMinor, chancePercent, baseChancePercent,
                        waitDays);
    }
};

// Give this skin to Tradeit in a swap and take another that sells on the market.
struct SwapGive {
    double tradeUsd = 0;
    std::optional<double> multiple;
    double breakEvenPercent = 0;
    std::optional<double> percentAtFullCredit;
    double percentMeasured = 0;
    std::optional<qint64> profitMeasuredMinor;
    QString takeName;
    double takeTradeUsd = 0;
    qint64 takeMarketMinor = 0;
    double takeSalesPerWeek = 0;
    [[nodiscard]] static SwapGive fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(tradeUsd, multiple, breakEvenPercent, percentAtFullCredit, percentMeasured, profitMeasuredMinor,
                        takeName, takeTradeUsd, takeMarketMinor, takeSalesPerWeek);
    }
};

// Buy the cheapest copies on the market itself and list them higher.
struct MarketFlip {
    qint64 copies = 0;
    qint64 costMinor = 0;
    qint64 resaleMinor = 0;
    qint64 profitMinor = 0;
    double percent = 0;
    qint64 bottomMinor = 0;
    double daysToSell = 0;
    double salesPerWeek = 0;
    qint64 paidSales = 0;
    qint64 monthSales = 0;
    [[nodiscard]] static MarketFlip fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(copies, costMinor, resaleMinor, profitMinor, percent, bottomMinor, daysToSell, salesPerWeek,
                        paidSales, monthSales);
    }
};

// The sale price is above its usual level and may pull back during the trade lock.
struct PriceSpike {
    std::optional<qint64> overMonthPercent;
    std::optional<qint64> overSteamPercent;
    std::optional<qint64> thinSales;
    std::optional<qint64> overBaselinePercent;
    std::optional<qint64> pullbackSaleMinor;
    std::optional<qint64> pullbackProfitMinor;
    std::optional<double> pullbackPercent;
    [[nodiscard]] static PriceSpike fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(overMonthPercent, overSteamPercent, thinSales, overBaselinePercent, pullbackSaleMinor,
                        pullbackProfitMinor, pullbackPercent);
    }
};

// How fast a bought copy sells back.
struct BuyVelocity {
    std::optional<double> demandWeekly;
    std::optional<double> baselineWeekly;
    std::optional<QString> demandMark;
    std::optional<double> clearShare;  // 0: none of the month's sales gave the bar
    std::optional<double> clearShareAtBreakEven;
    std::optional<double> creditedWeekly;
    qint64 queueCopies = 0;
    std::optional<qint64> ownQueueCopies;
    std::optional<qint64> sellDays;  // to the nearest whole
    std::optional<qint64> cashDays;  // to the nearest whole
    std::optional<double> percentPerDay;
    std::optional<qint64> ownListed;
    std::optional<double> ownBookShare;

    [[nodiscard]] QString sellText() const;
    // "≈+0,46% в день"; none without a figure.
    [[nodiscard]] std::optional<QString> perDayText() const;
    [[nodiscard]] static BuyVelocity fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(demandWeekly, baselineWeekly, demandMark, clearShare, clearShareAtBreakEven, creditedWeekly,
                        queueCopies, ownQueueCopies, sellDays, cashDays, percentPerDay, ownListed, ownBookShare);
    }
};

}  // namespace quandrel
