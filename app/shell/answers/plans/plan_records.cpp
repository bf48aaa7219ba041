/*
 * Holds the money arithmetic of a buying plan. Sums go through planAdd, so a total that grows too
 * large stops at the end of qint64. A plan keeps no running totals: spent, left, expected profit
 * and copies are summed from its picks on every call. The sale profit is asked of each pick, which
 * falls back to its stored forecast when it has no sale price to count from.
 */
#include "shell/answers/plans/plan_records.h"

#include <cmath>
#include <limits>

#include "utils/money_text.h"

using namespace Qt::StringLiterals;

namespace quandrel {

qint64 planRound(double v) {
    // The limit lies just under the qint64 maximum of about 9.22e18, so llround only sees values
    // it can represent.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e18) return 0;
    return qint64(std::llround(v));
}

qint64 planAdd(qint64 a, qint64 b) {
    qint64 out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    // Addition overflows only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

QList<BuyTakes> BudgetPick::takes() const {
    QList<BuyTakes> out;
    for (const PlanCopy& c : planned) {
        BuyTakes* at = nullptr;
        for (BuyTakes& t : out) {
            if (t.buyIndex == c.buyIndex) {
                at = &t;
                break;
            }
        }
        if (!at) {
            out.append(BuyTakes{c.buyIndex, {}});
            // The pointer is taken again after the append, which may have moved the list's
            // storage.
            at = &out.last();
        }
        // Only the last run is compared, which keeps the buying order: prices 100, 100, 120, 100
        // give runs of 2, 1 and 1.
        if (!at->runs.isEmpty() && at->runs.last().priceMinor == c.priceMinor)
            ++at->runs.last().count;
        else
            at->runs.append(PriceRun{c.priceMinor, 1});
    }
    return out;
}

bool BudgetPick::saleCounted() const {
    if (buys.isEmpty() || planned.isEmpty()) return false;
    // The sale price comes from the first buy choice, whichever choices the copies are bought on.
    const std::optional<qint64> sale = buys.first().expectedSaleMinor;
    return sale && *sale > 0;
}

qint64 BudgetPick::saleProfitMinor() const {
    if (!saleCounted()) return expectedMinor;
    const std::optional<qint64> sale = buys.first().expectedSaleMinor;
    const qint64 toCard = saleToCardMinor(*sale);
    qint64 sum = 0;
    // With 900 reaching the card per copy and outlays of 700 and 750, the sum is 200 + 150 = 350.
    for (const PlanCopy& c : planned) sum = planAdd(sum, planAdd(toCard, -c.outlayMinor));
    return sum;
}

qint64 BudgetPlan::spentMinor() const {
    qint64 sum = 0;
    for (const BudgetPick& p : picks) sum = planAdd(sum, p.outlayMinor);
    return sum;
}

qint64 BudgetPlan::leftMinor() const { return planAdd(budget, -spentMinor()); }

qint64 BudgetPlan::expectedMinor() const {
    qint64 sum = 0;
    for (const BudgetPick& p : picks) sum = planAdd(sum, p.expectedMinor);
    return sum;
}

qint64 BudgetPlan::saleProfitMinor() const {
    qint64 sum = 0;
    for (const BudgetPick& p : picks) sum = planAdd(sum, p.saleProfitMinor());
    return sum;
}

qint64 BudgetPlan::copies() const {
    qint64 sum = 0;
    for (const BudgetPick& p : picks) sum = planAdd(sum, p.copies);
    return sum;
}

BudgetPlan BudgetPlan::withWhy(std::optional<QString> why, std::optional<qint64> budget_,
                               std::optional<QList<BudgetPick>> picks_, std::optional<bool> concentrated_) const {
    BudgetPlan out = *this;
    // The text is replaced even by none, so leaving out a reason clears the old one; the other
    // fields keep their value when not given.
    out.why = std::move(why);
    if (budget_) out.budget = *budget_;
    if (picks_) out.picks = std::move(*picks_);
    if (concentrated_) out.concentrated = *concentrated_;
    return out;
}

QString rowCurrency(const BuyRecommendation& row) {
    return row.currency && !row.currency->isEmpty() ? *row.currency : u"RUB"_s;
}

namespace {
// The best kinds whose score the plans count.
bool countedBestKind(const BuyRecommendation& row) {
    static const QStringList counted{u"arbitrage"_s, u"sweep"_s, u"pump"_s, u"cycle"_s};
    return !row.bestKind || counted.contains(*row.bestKind);
}
}  // namespace

bool scoreFromDeals(const BuyRecommendation& row) {
    return countedBestKind(row) && row.bestScore && std::isfinite(*row.bestScore);
}

double planScore(const BuyRecommendation& row) {
    std::optional<double> score;
    if (countedBestKind(row)) score = row.bestScore;
    if (!score) score = row.lisSkinsNetProfitPercent;
    // A best score that is present but not finite ends here as 0, without trying the net profit
    // percent.
    if (!score || !std::isfinite(*score)) return 0;
    return *score;
}

qint64 expectedOf(const QList<PlanCopy>& copies, qint64 payMinor, double score) {
    if (copies.isEmpty()) return 0;
    qint64 outlay = 0;
    for (const PlanCopy& c : copies) outlay = planAdd(outlay, c.outlayMinor);
    // A pay of 10000 at score 5 for two copies is 21000 gross; outlays of 9800 each leave 1400.
    // Rounding happens once, on the final difference.
    const double gross = double(payMinor) * (1 + score / 100) * double(copies.size());
    return planRound(gross - double(outlay));
}

}  // namespace quandrel
