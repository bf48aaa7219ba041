#pragma once
// The records of a buying plan: the plan, its picks, the copies of each pick and why part of
// the budget stays unspent; with the two formulas every producer of picks shares (a row's score
// and the expected profit of a copy list). All money is whole minor units of the plan's currency.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "models/buy_recommendation.h"
#include "shell/answers/account/venue_buys.h"

namespace quandrel {

// Half away from zero; a value that is not finite or does not fit in minor units gives 0.
[[nodiscard]] qint64 planRound(double v);
// a + b held at the ends of qint64 instead of wrapping.
[[nodiscard]] qint64 planAdd(qint64 a, qint64 b);

// A row test a plan takes rows through; an empty one accepts every row.
using PlanRowTest = std::function<bool(const BuyRecommendation&)>;

// One copy to buy.
struct PlanCopy final {
    int buyIndex = 0;        // into the pick's buy choices
    qint64 priceMinor = 0;   // the venue's shelf price of this copy
    qint64 outlayMinor = 0;  // what buying it costs, fee and Tradeit markup included
    bool operator==(const PlanCopy&) const = default;
};

// Copies at one price on one buy choice, in buying order.
struct PriceRun final {
    qint64 priceMinor = 0;
    qint64 count = 0;
    bool operator==(const PriceRun&) const = default;
};

// The runs bought on one buy choice.
struct BuyTakes final {
    int buyIndex = 0;
    QList<PriceRun> runs;
    bool operator==(const BuyTakes&) const = default;
};

// Why part of the budget stays unspent, in pairs of (outlay, number of skins).
struct LeftBreakdown final {
    qint64 beyondPaceMinor = 0;
    qint64 beyondPaceSkins = 0;
    qint64 heldMinor = 0;
    qint64 heldSkins = 0;
    qint64 dearerMinor = 0;
    qint64 dearerSkins = 0;
    qint64 overShareMinor = 0;
    qint64 overShareSkins = 0;
    bool operator==(const LeftBreakdown&) const = default;
};

// One skin of a plan.
struct BudgetPick final {
    BuyRecommendation row;
    qint64 copies = 0;  // the length of planned
    QList<DealBuy> buys;
    qint64 outlayMinor = 0;
    qint64 expectedMinor = 0;
    QList<PlanCopy> planned;
    bool allKnownTaken = false;
    std::optional<QString> stretchNote;
    std::optional<QString> paceNote;
    qint64 filledCopies = 0;

    // The planned copies grouped per buy choice (in order of first appearance), each as runs of
    // equal prices in buying order.
    [[nodiscard]] QList<BuyTakes> takes() const;
    // Profit if every planned copy sells at the row's expected sale price; expectedMinor when
    // that price or the copies are missing.
    [[nodiscard]] qint64 saleProfitMinor() const;
    // Whether saleProfitMinor is counted from a sale price, not standing in for the forecast.
    [[nodiscard]] bool saleCounted() const;
};

struct BudgetPlan final {
    qint64 budget = 0;
    QList<BudgetPick> picks;
    std::optional<LeftBreakdown> breakdown;
    std::optional<QString> why;
    QString currency = QStringLiteral("RUB");
    bool concentrated = false;
    bool filledPastPace = false;

    [[nodiscard]] qint64 spentMinor() const;
    [[nodiscard]] qint64 leftMinor() const;
    [[nodiscard]] qint64 expectedMinor() const;
    [[nodiscard]] qint64 saleProfitMinor() const;
    [[nodiscard]] qint64 copies() const;
    // A copy with the given why text, and budget, picks and concentrated replaced when given.
    [[nodiscard]] BudgetPlan withWhy(std::optional<QString> why, std::optional<qint64> budget = std::nullopt,
                                     std::optional<QList<BudgetPick>> picks = std::nullopt,
                                     std::optional<bool> concentrated = std::nullopt) const;
};

// The currency a row's money is in ("RUB" when the row names none).
[[nodiscard]] QString rowCurrency(const BuyRecommendation& row);
// A row's ranking score: the server's best score for the counted kinds (or no kind), else the
// Lis-skins net profit percent, else 0. Never NaN.
[[nodiscard]] double planScore(const BuyRecommendation& row);
// Whether planScore comes from the server's best score, what the bot's own deals of that kind
// brought, rather than the row's net profit percent (which is the sale figure again).
[[nodiscard]] bool scoreFromDeals(const BuyRecommendation& row);
// pay × (1 + score / 100) × n less the copies' outlay, to the nearest whole; 0 for no copies.
[[nodiscard]] qint64 expectedOf(const QList<PlanCopy>& copies, qint64 payMinor, double score);

}  // namespace quandrel
