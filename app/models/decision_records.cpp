/*
 * Builds the decision, capital, elasticity, restock, cross-market and failure records from parsed
 * server answers. Report readers call the readers of their parts through decisionPart for a single
 * object and jr::listOf for lists, so an error thrown in a nested reader passes up through the
 * report. The small helpers settle how a number is taken and what replaces a missing one. Reads
 * whose result is cast to void are there for their kind check alone; dropping one would let a
 * malformed value through.
 */
#include "models/decision_records.h"

namespace quandrel {
namespace {

// The fallback is given at each call and has to agree with the initial value in the struct, which
// it overwrites.
QString decisionText(const Json& o, std::string_view key, const QString& fallback) {
    return jr::optString(o, key).value_or(fallback);
}
// "whole": a JSON integer only.
qint64 decisionWhole(const Json& o, std::string_view key) { return jr::optInt(o, key).value_or(0); }
// "number as whole": any number, cut toward zero.
qint64 decisionCut(const Json& o, std::string_view key) { return jr::optCut(o, key).value_or(0); }
// Keeps the fraction, for rates, shares and days.
double decisionReal(const Json& o, std::string_view key) { return jr::optNumber(o, key).value_or(0); }

// A part that is an object or null; null and a missing key read as an empty object, so every
// default of its reader applies.
template <class T>
T decisionPart(const Json& o, std::string_view key) {
    // The reader gets a temporary that ends with this statement, so T must copy what it keeps. T
    // must also have no required key, or a missing part would fail instead of giving defaults.
    const Json* part = jr::optObject(o, key);
    return T::fromJson(part ? *part : Json::object());
}

}  // namespace

DecisionMoney DecisionMoney::fromJson(const Json& o) {
    DecisionMoney m;
    (void)jr::optCut(o, "moneyDecisions");
    // Money here is cut, not held to JSON integers as in most records below: 1250.9 gives 1250 and
    // -1250.9 gives -1250, where decisionWhole would refuse both.
    m.revenueBeforeMinor = decisionCut(o, "revenueBeforeMinor");
    m.revenueAfterMinor = decisionCut(o, "revenueAfterMinor");
    m.marginBeforeMinor = decisionCut(o, "marginBeforeMinor");
    m.marginAfterMinor = decisionCut(o, "marginAfterMinor");
    m.costedBefore = decisionCut(o, "costedBefore");
    m.costedAfter = decisionCut(o, "costedAfter");
    (void)jr::optNumber(o, "revenueRatio");
    // Left empty when not given, because 0 would say that the similar skins earned nothing and 1
    // that they did not change.
    m.controlRevenueRatio = jr::optNumber(o, "controlRevenueRatio");
    m.excessRevenueMinor = jr::optCut(o, "excessRevenueMinor");
    return m;
}

SourceScorecard SourceScorecard::fromJson(const Json& o) {
    SourceScorecard s;
    s.source = decisionText(o, "source", QString());
    s.direction = decisionText(o, "direction", QStringLiteral("lower"));
    s.decisions = decisionWhole(o, "decisions");
    (void)jr::optInt(o, "salesBefore");
    (void)jr::optInt(o, "salesAfter");
    (void)jr::optNumber(o, "salesRatio");
    // Empty means no share was given; 0 means that no decision worked.
    s.workedShare = jr::optNumber(o, "workedShare");
    // Only an object is money; a list, a number or a text gives none.
    s.money = jr::objectIf<DecisionMoney>(o, "money");
    return s;
}

QuietHourCheck QuietHourCheck::fromJson(const Json& o) {
    QuietHourCheck q;
    // Hour 3 repeats the struct's initial value. The quietest hour has no such default and stays
    // empty.
    q.scheduledHourUtc = jr::optInt(o, "scheduledHourUtc").value_or(3);
    q.quietestHourUtc = jr::optInt(o, "quietestHourUtc");
    (void)jr::optInts(o, "salesByHourUtc");
    q.scheduleIsQuiet = jr::optBool(o, "scheduleIsQuiet", false);
    return q;
}

DecisionReport DecisionReport::fromJson(const Json& o) {
    DecisionReport r;
    r.currency = decisionText(o, "currency", QStringLiteral("RUB"));
    (void)jr::optInt(o, "evaluated");
    r.pending = decisionWhole(o, "pending");
    r.scorecards = jr::listOf<SourceScorecard>(o, "scorecards");
    // A missing or null part gives scheduled hour 3, no quietest hour and scheduleIsQuiet false.
    r.quietHour = decisionPart<QuietHourCheck>(o, "quietHour");
    return r;
}

IdleCapital IdleCapital::fromJson(const Json& o) {
    IdleCapital i;
    i.currency = decisionText(o, "currency", QStringLiteral("RUB"));
    i.frozenMinor = decisionWhole(o, "frozenMinor");
    i.deadCopies = decisionWhole(o, "deadCopies");
    i.deadSkins = decisionWhole(o, "deadSkins");
    (void)jr::optNumber(o, "weeklyReturnRate");
    // Kept optional so that an unknown loss is not shown as a loss of 0.
    i.foregonePerWeekMinor = jr::optInt(o, "foregonePerWeekMinor");
    return i;
}

StockGap StockGap::fromJson(const Json& o) {
    StockGap g;
    // The name is required, unlike the figures. An element without it is not skipped: the error
    // leaves this reader, and nothing in the list or plan readers here catches it.
    g.marketHashName = jr::reqString(o, "marketHashName");
    (void)jr::optNumber(o, "salesPerWeek");
    g.profitPerWeekMinor = decisionWhole(o, "profitPerWeekMinor");
    (void)jr::optInt(o, "avgSaleAsk");
    g.maxBuyPrice = decisionWhole(o, "maxBuyPrice");
    return g;
}

StockoutRisk StockoutRisk::fromJson(const Json& o) {
    StockoutRisk s;
    s.marketHashName = jr::reqString(o, "marketHashName");
    s.listed = decisionWhole(o, "listed");
    (void)jr::optNumber(o, "salesPerWeek");
    // Reads as 0 when not given, the same as a skin with no stock left.
    s.daysOfStock = decisionReal(o, "daysOfStock");
    s.profitAtRiskMinor = decisionWhole(o, "profitAtRiskMinor");
    return s;
}

CapitalPlan CapitalPlan::fromJson(const Json& o) {
    CapitalPlan p;
    (void)jr::optInt(o, "windowDays");
    p.currency = decisionText(o, "currency", QStringLiteral("RUB"));
    // The idle part reads its own currency and falls back to "RUB" by itself; the plan's currency
    // is not passed down.
    p.idle = decisionPart<IdleCapital>(o, "idle");
    p.forecastRevenueMinor = decisionWhole(o, "forecastRevenueMinor");
    p.forecastProfitMinor = decisionWhole(o, "forecastProfitMinor");
    p.stockouts = jr::listOf<StockoutRisk>(o, "stockouts");
    p.gaps = jr::listOf<StockGap>(o, "gaps");
    return p;
}

SkinElasticity SkinElasticity::fromJson(const Json& o) {
    SkinElasticity s;
    s.marketHashName = jr::reqString(o, "marketHashName");
    s.cheapPremium = decisionReal(o, "cheapPremium");
    s.pricyPremium = decisionReal(o, "pricyPremium");
    s.cheapSalesPerDay = decisionReal(o, "cheapSalesPerDay");
    s.pricySalesPerDay = decisionReal(o, "pricySalesPerDay");
    (void)jr::optNumber(o, "retention");
    (void)jr::optInt(o, "daysObserved");
    // The text is not checked against the known verdicts, so code that compares it must cope with
    // others.
    s.verdict = decisionText(o, "verdict", QStringLiteral("untested"));
    return s;
}

ElasticityReport ElasticityReport::fromJson(const Json& o) {
    ElasticityReport r;
    (void)jr::optInt(o, "windowDays");
    r.skins = jr::listOf<SkinElasticity>(o, "skins");
    // Taken from the answer, not worked out from the skins read above; empty when there is no
    // figure.
    r.retention = jr::optNumber(o, "retention");
    r.skinsCompared = decisionWhole(o, "skinsCompared");
    r.skinsTracked = decisionWhole(o, "skinsTracked");
    r.daysAbovePremiumShare = decisionReal(o, "daysAbovePremiumShare");
    r.medianPremium = jr::optNumber(o, "medianPremium");
    return r;
}

RestockSuggestion RestockSuggestion::fromJson(const Json& o) {
    RestockSuggestion s;
    s.marketHashName = jr::reqString(o, "marketHashName");
    s.currency = decisionText(o, "currency", QStringLiteral("RUB"));
    s.avgSaleAsk = decisionWhole(o, "avgSaleAsk");
    s.maxBuyPrice = decisionWhole(o, "maxBuyPrice");
    s.salesPerWeek = decisionReal(o, "salesPerWeek");
    (void)jr::optNumber(o, "daysOfStock");
    (void)jr::optInt(o, "profitPerWeek");
    // Accepts a fraction, unlike the two prices above, and cuts it: 1250.9 becomes 1250, so a
    // positive ceiling is never raised by the reading.
    s.lisCeilingMinor = jr::optCut(o, "lisCeilingMinor");
    return s;
}

RestockReport RestockReport::fromJson(const Json& o) {
    RestockReport r;
    (void)jr::optInt(o, "windowDays");
    r.suggestions = jr::listOf<RestockSuggestion>(o, "suggestions");
    (void)jr::optInt(o, "autoBuyArmedPolicies");
    r.note = decisionText(o, "note", QString());
    return r;
}

CrossMarketRow CrossMarketRow::fromJson(const Json& o) {
    CrossMarketRow r;
    r.marketHashName = jr::reqString(o, "marketHashName");
    r.copies = decisionWhole(o, "copies");
    r.ourAsk = decisionWhole(o, "ourAsk");
    (void)jr::optInt(o, "skinportPrice");
    (void)jr::optInt(o, "lisSkinsPrice");
    // A fraction and not a percentage: 0.12 stands for 12%.
    r.gapToBest = decisionReal(o, "gapToBest");
    r.bestVenue = decisionText(o, "bestVenue", QStringLiteral("skinport"));
    return r;
}

SkinCompletion SkinCompletion::fromJson(const Json& o) {
    SkinCompletion s;
    s.marketHashName = jr::reqString(o, "marketHashName");
    s.sales = decisionWhole(o, "sales");
    s.failed = decisionWhole(o, "failed");
    // Read as sent and not computed from sales and failed, so it is 0 without its key even when
    // failed is above 0.
    s.failureRate = decisionReal(o, "failureRate");
    s.lostMinor = decisionWhole(o, "lostMinor");
    return s;
}

PushedOutSkin PushedOutSkin::fromJson(const Json& o) {
    PushedOutSkin s;
    s.marketHashName = jr::reqString(o, "marketHashName");
    s.ourStock = decisionWhole(o, "ourStock");
    s.cheaperRivals = decisionWhole(o, "cheaperRivals");
    s.bookSize = decisionWhole(o, "bookSize");
    (void)jr::optInt(o, "ourAsk");
    // Optional here, while IdleCapital reads its frozenMinor as 0 when missing.
    s.frozenMinor = jr::optInt(o, "frozenMinor");
    return s;
}

PricingLosses PricingLosses::fromJson(const Json& o) {
    PricingLosses p;
    p.pushedOut = jr::listOf<PushedOutSkin>(o, "pushedOut");
    // The server's own total; it is not summed from the list, whose rows carry no missed amount.
    p.totalMissedMinor = decisionWhole(o, "totalMissedMinor");
    return p;
}

// Takes the list straight from the answer, with no report record around it, so other keys of the
// answer are not looked at.
std::vector<CrossMarketRow> crossMarketRowsOf(const Json& answer) { return jr::listOf<CrossMarketRow>(answer, "rows"); }

std::vector<SkinCompletion> failingSkinsOf(const Json& answer) {
    return jr::listOf<SkinCompletion>(answer, "worstSkins");
}

}  // namespace quandrel
