#pragma once
// The server's analyses of the bot's own work and of the user's capital: how the automatic
// price decisions turned out (GET "/accounts/decisions"), where the capital sits
// ("/accounts/capital"), how the price level moves the speed of sales ("/accounts/elasticity"),
// what to buy again ("/accounts/restock"), the asks against outside venues
// ("/accounts/cross-market"), the skins whose sales fail ("/accounts/buyers") and those the
// pricing pushed out of sale ("/accounts/pricing-losses").
//
// The readers are strict: every key they know is checked for its kind, kept or not, so a value
// of the wrong kind anywhere fails the whole answer. "Whole" keys take only a JSON integer
// (5, not 5.0); money fields ending in Minor, and avgSaleAsk, maxBuyPrice and ourAsk, are whole
// minor units in the record's currency or, where it has none, in the one the view gives them.
#include <QString>
#include <optional>
#include <tuple>
#include <vector>

#include "utils/hash_fields.h"
#include "utils/json.h"

namespace quandrel {

// Money before and after the decisions of one scorecard.
struct DecisionMoney {
    qint64 revenueBeforeMinor = 0;
    qint64 revenueAfterMinor = 0;
    qint64 marginBeforeMinor = 0;
    qint64 marginAfterMinor = 0;
    qint64 costedBefore = 0;  // sales with a known cost
    qint64 costedAfter = 0;
    // How the revenue of similar skins without decisions moved over the same weeks (1: unchanged).
    std::optional<double> controlRevenueRatio;
    std::optional<qint64> excessRevenueMinor;  // above the similar skins, signed
    [[nodiscard]] static DecisionMoney fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(revenueBeforeMinor, revenueAfterMinor, marginBeforeMinor, marginAfterMinor, costedBefore,
                        costedAfter, controlRevenueRatio, excessRevenueMinor);
    }
};

// One kind of automatic decision in one direction.
struct SourceScorecard {
    QString source;  // the views name "auto_floor", "cold_stock_decay" and "sell_through"
    QString direction = QStringLiteral("lower");  // or "raise"
    qint64 decisions = 0;
    std::optional<double> workedShare;  // 0..1
    std::optional<DecisionMoney> money;  // only when the answer holds an object
    [[nodiscard]] static SourceScorecard fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(source, direction, decisions, workedShare, money); }
};

// Whether the daily recalculation runs at a quiet hour.
struct QuietHourCheck {
    qint64 scheduledHourUtc = 3;
    std::optional<qint64> quietestHourUtc;
    bool scheduleIsQuiet = false;
    [[nodiscard]] static QuietHourCheck fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(scheduledHourUtc, quietestHourUtc, scheduleIsQuiet); }
};

struct DecisionReport {
    QString currency = QStringLiteral("RUB");
    qint64 pending = 0;  // decisions not evaluated yet
    std::vector<SourceScorecard> scorecards;
    QuietHourCheck quietHour;
    [[nodiscard]] static DecisionReport fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(currency, pending, scorecards, quietHour); }
};

// Money held in stock that never sold.
struct IdleCapital {
    QString currency = QStringLiteral("RUB");
    qint64 frozenMinor = 0;
    qint64 deadCopies = 0;
    qint64 deadSkins = 0;
    // What that money would earn a week at the return of the working stock.
    std::optional<qint64> foregonePerWeekMinor;
    [[nodiscard]] static IdleCapital fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(currency, frozenMinor, deadCopies, deadSkins, foregonePerWeekMinor);
    }
};

// A profitable skin that is out of stock.
struct StockGap {
    QString marketHashName;
    qint64 profitPerWeekMinor = 0;  // missed a week for lack of stock
    qint64 maxBuyPrice = 0;
    [[nodiscard]] static StockGap fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(marketHashName, profitPerWeekMinor, maxBuyPrice); }
};

// A skin about to run out.
struct StockoutRisk {
    QString marketHashName;
    qint64 listed = 0;
    double daysOfStock = 0;
    qint64 profitAtRiskMinor = 0;
    [[nodiscard]] static StockoutRisk fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(marketHashName, listed, daysOfStock, profitAtRiskMinor); }
};

struct CapitalPlan {
    QString currency = QStringLiteral("RUB");
    IdleCapital idle;
    qint64 forecastRevenueMinor = 0;  // expected from the stock already held
    qint64 forecastProfitMinor = 0;
    std::vector<StockoutRisk> stockouts;
    std::vector<StockGap> gaps;
    [[nodiscard]] static CapitalPlan fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(currency, idle, forecastRevenueMinor, forecastProfitMinor, stockouts, gaps);
    }
};

// One skin at a cheap and at a pricey level, as multiples of the cheapest competing offer.
struct SkinElasticity {
    QString marketHashName;
    double cheapPremium = 0;
    double pricyPremium = 0;
    double cheapSalesPerDay = 0;
    double pricySalesPerDay = 0;
    QString verdict = QStringLiteral("untested");  // "insensitive", "sensitive" or "untested"
    [[nodiscard]] static SkinElasticity fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(marketHashName, cheapPremium, pricyPremium, cheapSalesPerDay, pricySalesPerDay, verdict);
    }
};

struct ElasticityReport {
    std::vector<SkinElasticity> skins;
    std::optional<double> retention;  // the share of the usual sales rate kept when asking more
    qint64 skinsCompared = 0;
    qint64 skinsTracked = 0;
    double daysAbovePremiumShare = 0;  // days asking over 1.1 times the cheapest offer
    std::optional<double> medianPremium;
    [[nodiscard]] static ElasticityReport fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(skins, retention, skinsCompared, skinsTracked, daysAbovePremiumShare, medianPremium);
    }
};

// One skin worth buying again.
struct RestockSuggestion {
    QString marketHashName;
    QString currency = QStringLiteral("RUB");
    qint64 avgSaleAsk = 0;
    qint64 maxBuyPrice = 0;
    double salesPerWeek = 0;
    // The highest price worth paying on Lis-skins; the views buy at it when present.
    std::optional<qint64> lisCeilingMinor;
    [[nodiscard]] static RestockSuggestion fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(marketHashName, currency, avgSaleAsk, maxBuyPrice, salesPerWeek, lisCeilingMinor);
    }
};

struct RestockReport {
    std::vector<RestockSuggestion> suggestions;
    QString note;
    [[nodiscard]] static RestockReport fromJson(const Json& object);
};

// One skin held, compared with the outside venues.
struct CrossMarketRow {
    QString marketHashName;
    qint64 copies = 0;
    qint64 ourAsk = 0;
    double gapToBest = 0;  // a fraction; the views show it times 100 with a plus sign
    QString bestVenue = QStringLiteral("skinport");
    [[nodiscard]] static CrossMarketRow fromJson(const Json& object);
};

// A skin whose sales often fail.
struct SkinCompletion {
    QString marketHashName;
    qint64 sales = 0;
    qint64 failed = 0;
    double failureRate = 0;  // 0..1
    qint64 lostMinor = 0;
    [[nodiscard]] static SkinCompletion fromJson(const Json& object);
};

// A skin whose listings competitors undercut.
struct PushedOutSkin {
    QString marketHashName;
    qint64 ourStock = 0;
    qint64 cheaperRivals = 0;
    qint64 bookSize = 0;
    std::optional<qint64> frozenMinor;
    [[nodiscard]] static PushedOutSkin fromJson(const Json& object);
};

// The answer of "/accounts/pricing-losses": the skins and the money missed in all.
struct PricingLosses {
    std::vector<PushedOutSkin> pushedOut;
    qint64 totalMissedMinor = 0;
    [[nodiscard]] static PricingLosses fromJson(const Json& object);
};

// The lists of the cross-market and failing-skin answers (a missing list is empty).
[[nodiscard]] std::vector<CrossMarketRow> crossMarketRowsOf(const Json& answer);
[[nodiscard]] std::vector<SkinCompletion> failingSkinsOf(const Json& answer);

}  // namespace quandrel
