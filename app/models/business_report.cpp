/*
 * Builds the business report from the server's answer, top down. BusinessReport::fromJson picks
 * out the sections and lists and passes them to the fromJson of their own types, which read the
 * single figures. The small readers at the top set what an absent figure becomes, so the choice
 * between them decides whether absence can still be seen later. Nothing is computed across
 * figures: changes, ratios and shares are taken as sent.
 */
#include "models/business_report.h"

namespace quandrel {
namespace {
// The readers of this family: numbers rounded half away from zero (absent gives 0 or none),
// reals as they come.
qint64 bizInt(const Json& o, std::string_view key) { return jr::optRounded(o, key).value_or(0); }
// For figures where "not sent" must stay distinct from 0.
std::optional<qint64> bizIntOrNone(const Json& o, std::string_view key) { return jr::optRounded(o, key); }
std::optional<double> bizReal(const Json& o, std::string_view key) { return jr::optNumber(o, key); }

// An absent stage gives the same result as one sent with zeros, so callers need no test for it.
FlowStage bizStage(const Json& o, std::string_view key) {
    const Json* stage = jr::optObject(o, key);
    return stage ? FlowStage::fromJson(*stage) : FlowStage{};
}
}  // namespace

// An object with just "sold": 3 reads as 3 sold and a profit of 0, with margin and profit per sale
// none.
PeriodFigures PeriodFigures::fromJson(const Json& o) {
    PeriodFigures f;
    f.sold = bizInt(o, "sold");
    f.landedMinor = bizInt(o, "landedMinor");
    f.profitMinor = bizInt(o, "profitMinor");
    f.costedCount = bizInt(o, "costedCount");
    f.estimatedCostCount = bizInt(o, "estimatedCostCount");
    f.marginPercent = bizReal(o, "marginPercent");
    f.profitPerSaleMinor = bizIntOrNone(o, "profitPerSaleMinor");
    f.fxMinor = bizInt(o, "fxMinor");
    f.fxCount = bizInt(o, "fxCount");
    return f;
}

PeriodComparison PeriodComparison::fromJson(const Json& o) {
    PeriodComparison c;
    // Both periods must be there, but an empty object is enough, since PeriodFigures requires no
    // key of its own.
    c.current = PeriodFigures::fromJson(jr::reqObject(o, "current"));
    c.previous = PeriodFigures::fromJson(jr::reqObject(o, "previous"));
    c.comparable = jr::trueOnly(o, "comparable");
    c.caveat = jr::optString(o, "caveat");
    c.landedChangePercent = bizReal(o, "landedChangePercent");
    c.profitChangePercent = bizReal(o, "profitChangePercent");
    c.profitDeltaMinor = bizIntOrNone(o, "profitDeltaMinor");
    c.soldChangePercent = bizReal(o, "soldChangePercent");
    return c;
}

CalendarDay CalendarDay::fromJson(const Json& o) {
    // The braces fill the fields by position. The last two share a type, so swapping them in the
    // struct would still compile and would exchange sales with profit.
    return {jr::reqString(o, "day"), bizInt(o, "sold"), bizInt(o, "profitMinor")};
}

FlowStage FlowStage::fromJson(const Json& o) {
    // Count, amount and uncosted, in the struct's order; all three have one type, so the compiler
    // cannot catch a mix-up.
    return {bizInt(o, "count"), bizInt(o, "amountMinor"), bizInt(o, "uncosted")};
}

MoneyFlow MoneyFlow::fromJson(const Json& o) {
    MoneyFlow f;
    f.bought = bizStage(o, "bought");
    f.inStock = bizStage(o, "inStock");
    f.locked = bizStage(o, "locked");
    f.listed = bizStage(o, "listed");
    f.idle = bizStage(o, "idle");
    f.frozen = bizStage(o, "frozen");
    f.sold = bizStage(o, "sold");
    f.inHold = bizStage(o, "inHold");
    // The same object is read a second time, because FlowStage has no place for the settlement
    // time.
    if (const Json* hold = jr::optObject(o, "inHold")) f.nextSettlementAt = jr::lenientTime(*hold, "nextSettlementAt");
    // Without this object the amount stays none while both account counters stay 0.
    if (const Json* spendable = jr::optObject(o, "spendable")) {
        f.spendableMinor = bizIntOrNone(*spendable, "amountMinor");
        f.accountsCovered = bizInt(*spendable, "accountsCovered");
        f.accountsTotal = bizInt(*spendable, "accountsTotal");
    }
    return f;
}

Turnover Turnover::fromJson(const Json& o) {
    // Each pair shares a type: first the two amounts, then the two optional rates. Keep the order
    // of the struct.
    return {bizInt(o, "cogsMinor"), bizInt(o, "avgStockMinor"), bizReal(o, "turnsPerYear"), bizReal(o, "daysOfStock")};
}

// Serves price bands and venues alike; the key alone is required.
RoundGroup RoundGroup::fromJson(const Json& o) {
    RoundGroup g;
    g.key = jr::reqString(o, "key");
    g.rounds = bizInt(o, "rounds");
    g.profitMinor = bizInt(o, "profitMinor");
    g.roiPercent = bizReal(o, "roiPercent");
    g.medianDays = bizReal(o, "medianDays");
    g.p75Days = bizReal(o, "p75Days");
    g.roiPerDayPercent = bizReal(o, "roiPerDayPercent");
    // Unlike the other ratios here, an absent share becomes 0.0 and so looks the same as no
    // losses.
    g.lossShare = bizReal(o, "lossShare").value_or(0.0);
    g.estimatedRounds = bizInt(o, "estimatedRounds");
    return g;
}

// The week's start is kept as text and is the sole required key. The three rates stay none when
// absent, so a cohort without them differs from one at 0 percent.
Cohort Cohort::fromJson(const Json& o) {
    Cohort c;
    c.weekStart = jr::reqString(o, "weekStart");
    c.bought = bizInt(o, "bought");
    c.outlayMinor = bizInt(o, "outlayMinor");
    c.sold = bizInt(o, "sold");
    c.profitMinor = bizInt(o, "profitMinor");
    c.held = bizInt(o, "held");
    c.goneOther = bizInt(o, "goneOther");
    c.sellThroughPercent = bizReal(o, "sellThroughPercent");
    c.realisedRoiPercent = bizReal(o, "realisedRoiPercent");
    c.medianDays = bizReal(o, "medianDays");
    return c;
}

SkinLine SkinLine::fromJson(const Json& o) {
    SkinLine s;
    s.marketHashName = jr::reqString(o, "marketHashName");
    s.profitMinor = bizInt(o, "profitMinor");
    s.shareOfProfit = bizReal(o, "shareOfProfit");
    s.dominant = jr::trueOnly(o, "dominant");
    // Falls back to an empty text, so the field can be used without testing for presence.
    s.why = jr::optString(o, "why").value_or(QString());
    return s;
}

ForecastWeek ForecastWeek::fromJson(const Json& o) {
    return {jr::reqString(o, "weekStart"), bizInt(o, "rounds"), bizReal(o, "ratio")};
}

// The report is filled in a local, so an exception from any reader leaves the caller with no
// half-read report.
BusinessReport BusinessReport::fromJson(const Json& o) {
    BusinessReport r;
    r.days = bizInt(o, "days");
    // The same default stands in the struct's initialiser; change both together.
    r.currency = jr::optString(o, "currency").value_or(QStringLiteral("RUB"));
    r.generatedAt = jr::lenientTime(o, "generatedAt");
    // Comparison, flow and turnover are required objects, while forecast and exactness below may
    // be missing.
    r.comparison = PeriodComparison::fromJson(jr::reqObject(o, "comparison"));
    r.calendar = jr::listOf<CalendarDay>(o, "calendar");
    r.flow = MoneyFlow::fromJson(jr::reqObject(o, "flow"));
    r.turnover = Turnover::fromJson(jr::reqObject(o, "turnover"));
    // Bands and venues have the same row type and differ in what their key holds.
    r.bands = jr::listOf<RoundGroup>(o, "bands");
    r.venues = jr::listOf<RoundGroup>(o, "venues");
    r.cohorts = jr::listOf<Cohort>(o, "cohorts");
    r.best = jr::listOf<SkinLine>(o, "best");
    r.worst = jr::listOf<SkinLine>(o, "worst");
    // With no forecast the weeks stay empty, the counters 0 and the ratio none.
    if (const Json* forecast = jr::optObject(o, "forecast")) {
        r.forecastWeeks = jr::listOf<ForecastWeek>(*forecast, "weeks");
        r.forecastRounds = bizInt(*forecast, "rounds");
        r.forecastPromisedMinor = bizInt(*forecast, "promisedMinor");
        r.forecastMadeMinor = bizInt(*forecast, "madeMinor");
        r.forecastRatio = bizReal(*forecast, "ratio");
    }
    if (const Json* exactness = jr::optObject(o, "exactness")) {
        r.exactRubShare = bizReal(*exactness, "exactRubShare");
        r.estimatedSaleCosts = bizInt(*exactness, "estimatedSaleCosts");
    }
    r.projectLines = jr::textsIn(o, "projectLines");
    r.capitalLines = jr::textsIn(o, "capitalLines");
    return r;
}

}  // namespace quandrel
