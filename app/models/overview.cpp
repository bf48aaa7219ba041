/*
 * Copies the flat summary object into an Overview, key by key, through typed readers. Plain
 * figures fall back to 0 by way of overviewWhole, while figures whose absence matters stay
 * optional. Two keys, windowDays and nextSettlementAt, are read and dropped. The one list goes
 * through overviewTexts, which can refuse the whole answer.
 */
#include "models/overview.h"

namespace quandrel {
namespace {
qint64 overviewWhole(const Json& o, std::string_view key) { return jr::optInt(o, key).value_or(0); }

// Each element as its text; an element nested past any sensible depth is refused rather than
// written out.
QStringList overviewTexts(const Json& o, std::string_view key) {
    // A missing list leaves this empty.
    QStringList out;
    if (const Json* list = jr::optArray(o, key)) {
        for (const Json& e : *list) {
            // Must come before textForm, which writes the element out whole. The throw ends the
            // entire read, so one element nested past 64 levels costs the answer, not just its own
            // entry.
            if (!jr::nestsAtMost(e, 64)) throw JsonReadError(std::string(key) + ": element nested too deep");
            out << textForm(e);
        }
    }
    return out;
}
}  // namespace

Overview Overview::fromJson(const Json& o) {
    (void)jr::optInt(o, "windowDays");
    Overview v;
    v.currency = jr::optString(o, "currency").value_or(QStringLiteral("RUB"));
    v.profitPerWeekMinor = overviewWhole(o, "profitPerWeekMinor");
    // No fallback here: an answer that lacks the count leaves it empty, which a reader can tell
    // from a sent 0.
    v.weekSoldCount = jr::optCut(o, "weekSoldCount");
    v.weekCostedCount = jr::optCut(o, "weekCostedCount");
    v.weekEstimatedCostCount = jr::optCut(o, "weekEstimatedCostCount");
    v.legacyProfitPerWeekMinor = overviewWhole(o, "legacyProfitPerWeekMinor");
    v.forecastProfitMinor = overviewWhole(o, "forecastProfitMinor");
    v.stockoutLossShare = jr::optNumber(o, "stockoutLossShare");
    (void)jr::lenientTime(o, "nextSettlementAt");
    v.inHoldMinor = overviewWhole(o, "inHoldMinor");
    v.holdAccountsCovered = overviewWhole(o, "holdAccountsCovered");
    v.holdAccountsTotal = overviewWhole(o, "holdAccountsTotal");
    v.frozenMinor = overviewWhole(o, "frozenMinor");
    v.frozenWeeklyCostMinor = jr::optInt(o, "frozenWeeklyCostMinor");
    v.deadCopies = overviewWhole(o, "deadCopies");
    v.leadershipBets = overviewWhole(o, "leadershipBets");
    v.leadershipWorked = overviewWhole(o, "leadershipWorked");
    v.leadershipPending = overviewWhole(o, "leadershipPending");
    v.contestedSkins = overviewWhole(o, "contestedSkins");
    v.pushedOutSkins = overviewWhole(o, "pushedOutSkins");
    v.missedPriceMinor = overviewWhole(o, "missedPriceMinor");
    v.failedSalesMinor = overviewWhole(o, "failedSalesMinor");
    v.staleOffers = overviewWhole(o, "staleOffers");
    v.decisionsEvaluated = overviewWhole(o, "decisionsEvaluated");
    v.decisionsPending = overviewWhole(o, "decisionsPending");
    // Missing counts as quiet, matching the field's own default.
    v.scheduleIsQuiet = jr::optBool(o, "scheduleIsQuiet", true);
    v.staleReferenceSources = overviewTexts(o, "staleReferenceSources");
    v.blindPricingShare = jr::optNumber(o, "blindPricingShare");
    v.pricedInWindow = overviewWhole(o, "pricedInWindow");
    return v;
}

}  // namespace quandrel
