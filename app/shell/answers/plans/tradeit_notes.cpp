/*
 * Builds the text lines a plan shows about its Tradeit copies. tradeitRoundsNote joins the batch,
 * price and pace notes, and each of these returns nullopt when its figures give it nothing to say.
 * tradeitUnreadCheaper picks the skins that may gain from another reading, and tradeitReadLine
 * compares the plans before and after one. A planned copy reaches its venue through buyIndex, an
 * index into the same pick's buys, so the two lists must stay in step.
 */
#include "shell/answers/plans/tradeit_notes.h"

#include <algorithm>
#include <cmath>
#include <QSet>

#include "l10n/plan_venue_texts.h"
#include "utils/money_text.h"

namespace quandrel {
namespace {

namespace vt = planVenueTexts;

QString tradeitWord(const char* text) { return QString::fromUtf8(text); }

// The venue id a buy must equal exactly, letter case included.
const QString& tradeitKey() {
    static const QString key = QStringLiteral("tradeit");
    return key;
}

// The index of the pick's first buy on Tradeit, or -1.
int firstTradeitBuy(const BudgetPick& pick) {
    for (qsizetype i = 0; i < pick.buys.size(); ++i)
        if (pick.buys.at(i).venue == tradeitKey()) return int(i);
    return -1;
}

// Bounds are checked before the index is used, so a copy whose buyIndex points at no buy simply
// does not count as a Tradeit copy.
bool onTradeit(const BudgetPick& pick, const PlanCopy& copy) {
    return copy.buyIndex >= 0 && copy.buyIndex < pick.buys.size() && pick.buys.at(copy.buyIndex).venue == tradeitKey();
}

// One decimal from 1 % up, two below; a decimal comma.
QString riskPercentText(double x) {
    // QString::number writes a dot in any locale, so the replace is enough: 2.5 becomes "2,5" and
    // 0.25 becomes "0,25".
    return QString::number(x, 'f', x >= 1 ? 1 : 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

qint64 tradeitCopiesOf(const BudgetPick& pick) {
    qint64 n = 0;
    for (const PlanCopy& copy : pick.planned)
        if (onTradeit(pick, copy)) ++n;
    return n;
}

// Counts copies over the picks whose market name is in names; other picks add nothing.
qint64 tradeitCopiesIn(const BudgetPlan& plan, const QStringList& names) {
    qint64 n = 0;
    for (const BudgetPick& pick : plan.picks)
        if (names.contains(pick.row.marketHashName)) n += tradeitCopiesOf(pick);
    return n;
}

// Spells out the buying rounds, or nothing when one batch covers all copies. With 7 copies, 3 per
// batch and a 10 minute pause it lists 3 now, 3 after 10 minutes and 1 after 20. A perBatch below
// 1 must be refused here, because the loop below would never use up the remainder.
std::optional<QString> tradeitBatchesNote(const BudgetPick& pick, qint64 perBatch, qint64 cooldownMinutes) {
    const qint64 c = tradeitCopiesOf(pick);
    if (perBatch < 1 || perBatch >= c) return std::nullopt;
    QStringList bits{QString::number(perBatch) + tradeitWord(vt::kBatchNow)};
    qint64 remaining = c - perBatch;
    for (qint64 k = 1; remaining > 0; ++k) {
        const qint64 now = std::min(remaining, perBatch);
        // The wait is k whole pauses counted from the first batch, not from the previous one.
        bits << tradeitWord(vt::kBatchMore) + QString::number(now) + tradeitWord(vt::kBatchAfter) +
                      QString::number(planRound(double(cooldownMinutes) * double(k))) + tradeitWord(vt::kBatchMinutes);
        remaining -= now;
    }
    return tradeitWord(vt::kTradeitHead) + bits.join(QStringLiteral(", ")) + tradeitWord(vt::kBatchTail);
}

// Tells how old the price reading is and the highest price a copy may reach. It works from the
// first Tradeit buy and the dearest planned copy tied to that buy.
std::optional<QString> tradeitPriceNote(const BudgetPick& pick) {
    const int t = firstTradeitBuy(pick);
    if (t < 0 || tradeitCopiesOf(pick) == 0) return std::nullopt;
    const DealBuy& buy = pick.buys.at(t);
    if (!buy.tradeitRead) return std::nullopt;
    const double x = buy.tradeitRead->priceRiskPercent;
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(x > 0) || !std::isfinite(x)) return std::nullopt;
    std::optional<qint64> top;
    for (const PlanCopy& copy : pick.planned)
        if (copy.buyIndex == t && (!top || copy.priceMinor > *top)) top = copy.priceMinor;
    if (!top) return std::nullopt;
    // The small slack keeps float noise on a whole result from costing one more minor unit.
    const double capped = std::ceil(double(*top) * (1 + x / 100) - 1e-6);
    // Casting a double outside the qint64 range is undefined, so anything from 9.0e18 up is
    // dropped before the cast. A top price of 999 with a 2.5 % risk gives 1023.975, which the
    // ceiling above turns into 1024.
    if (!std::isfinite(capped) || std::fabs(capped) >= 9.0e18) return std::nullopt;
    return tradeitWord(vt::kPriceRead) + QString::number(buy.tradeitRead->priceAgeMin) + tradeitWord(vt::kPriceReadTail) +
           priceText(qint64(capped), buy.currency) + tradeitWord(vt::kPerCopy) + riskPercentText(x) +
           tradeitWord(vt::kPercentClose);
}

// Speaks up when the pick holds at least the suggested number of copies while Tradeit lists more
// than the plan takes from it.
std::optional<QString> tradeitPaceNote(const BudgetPick& pick) {
    const int t = firstTradeitBuy(pick);
    const std::optional<qint64> suggested = pick.row.suggestedCopies;
    const qint64 b = tradeitCopiesOf(pick);
    if (t < 0 || !suggested || b <= 0 || pick.copies < *suggested) return std::nullopt;
    const DealBuy& buy = pick.buys.at(t);
    // The reading's total counts once the reading is complete; otherwise the tier's copy count
    // stands in. With neither, total is 0 and the next check ends the note, since b is at least 1.
    const qint64 total = buy.tradeitRead && buy.tradeitRead->read >= buy.tradeitRead->total ? buy.tradeitRead->total
                                                                                            : buy.tierCopies.value_or(0);
    if (b >= total) return std::nullopt;
    return tradeitWord(vt::kTradeitHead) + QString::number(b) + tradeitWord(vt::kOf) + QString::number(total) +
           tradeitWord(vt::kPaceMarket) + QString::number(*suggested) + tradeitWord(vt::kPaceTail);
}

std::optional<QString> tradeitRoundsNote(const BudgetPick& pick, const TradeitBatches& batches) {
    qint64 per = batches.perSkin;
    if (const int t = firstTradeitBuy(pick); t >= 0) {
        const auto& read = pick.buys.at(t).tradeitRead;
        // A batch size read for this very skin wins over the general one in batches.
        if (read && read->perBatch) per = *read->perBatch;
    }
    QStringList parts;
    if (const auto n = tradeitBatchesNote(pick, per, batches.cooldownMinutes)) parts << *n;
    if (const auto n = tradeitPriceNote(pick)) parts << *n;
    if (const auto n = tradeitPaceNote(pick)) parts << *n;
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(QLatin1Char(' '));
}

// A skin qualifies when its first Tradeit buy still has unpriced copies and a cost within its
// limit, and the plan either pays more for a copy from another buy or has allKnownTaken set.
QStringList tradeitUnreadCheaper(const BudgetPlan& plan) {
    QStringList names;
    for (const BudgetPick& pick : plan.picks) {
        const int t = firstTradeitBuy(pick);
        if (t < 0) continue;
        const DealBuy& buy = pick.buys.at(t);
        const bool withinLimit = buy.limitMinor && buy.costMinor <= *buy.limitMinor;
        if (buy.ladderUnpriced.value_or(0) < 1 || !withinLimit || !buy.tierMinor || buy.costMinor <= 0) continue;
        // Compares what is really paid per copy, not the bare price. A cost of 1000 with a
        // multiplier of 1.05 gives 1050, so a copy at 1080 from another buy names the skin and one
        // at 1050 does not.
        const qint64 d = buy.outlayMinor ? *buy.outlayMinor : planRound(double(buy.costMinor) * buy.buyMultiplier);
        const bool dearerElsewhere = std::any_of(pick.planned.begin(), pick.planned.end(), [&](const PlanCopy& c) {
            return c.buyIndex != t && c.outlayMinor > d;
        });
        if (dearerElsewhere || pick.allKnownTaken) names << pick.row.marketHashName;
    }
    return names;
}

QString tradeitReadLine(const BudgetPlan& before, const BudgetPlan& after, const QStringList& names, bool complete) {
    const QString head = tradeitWord(complete ? vt::kReadDone : vt::kReadPartly);
    const qint64 a = tradeitCopiesIn(after, names);
    if (tradeitCopiesIn(before, names) >= a) return head + tradeitWord(vt::kReadSame);
    QSet<qint64> prices;
    for (const BudgetPick& pick : after.picks) {
        if (!names.contains(pick.row.marketHashName)) continue;
        for (const PlanCopy& copy : pick.planned)
            if (onTradeit(pick, copy)) prices.insert(copy.priceMinor);
    }
    // The set cannot be empty here: a is above the earlier count, so at least 1, and the loop
    // filters copies exactly as tradeitCopiesIn does. Loosening the early return above would make
    // this dereference invalid.
    const qint64 low = *std::min_element(prices.begin(), prices.end());
    return head + QStringLiteral(": ") + QString::number(a) + tradeitWord(vt::kReadCopies) +
           tradeitWord(prices.size() == 1 ? vt::kReadOne : vt::kReadFrom) + QLatin1Char(' ') +
           priceText(low, after.currency) + tradeitWord(vt::kReadRebuilt);
}

}  // namespace quandrel
