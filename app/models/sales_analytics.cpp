/*
 * Turns the server's JSON answers about sales into value records, one static reader per record,
 * with outer readers building the inner ones: a benchmark or insights answer reads a list of
 * dimensions, and a dimension reads its two sides. Optional fields stay empty when absent, except
 * where a default is written beside the read. No state is shared between the readers.
 */
#include "models/sales_analytics.h"

namespace quandrel {

// Qt counts Monday as 1 to Sunday as 7, so only 0 needs mapping: 3 casts straight to Wednesday.
// The range check must come first, because a 7 would otherwise cast to a second Sunday and a 9 to
// no day at all.
std::optional<Qt::DayOfWeek> SalesHeatmapBucket::weekday() const {
    if (dayOfWeek < 0 || dayOfWeek > 6) return std::nullopt;
    return dayOfWeek == 0 ? Qt::Sunday : Qt::DayOfWeek(dayOfWeek);
}

// Currency and revenue are read but dropped, so a cell carries a count and no money. The day
// number is stored as it came; one outside 0..6 shows up only later, as none from weekday().
SalesHeatmapBucket SalesHeatmapBucket::fromJson(const Json& o) {
    SalesHeatmapBucket b;
    b.dayOfWeek = jr::reqInt(o, "dayOfWeek");
    b.hour = jr::reqInt(o, "hour");
    (void)jr::reqString(o, "currency");
    b.count = jr::reqInt(o, "count");
    (void)jr::reqInt(o, "revenue");
    return b;
}

SalesHeatmap SalesHeatmap::fromJson(const Json& o) {
    SalesHeatmap h;
    h.windowDays = jr::reqInt(o, "windowDays");
    h.buckets = jr::reqListOf<SalesHeatmapBucket>(o, "buckets");
    return h;
}

StaleListingGroup StaleListingGroup::fromJson(const Json& o) {
    StaleListingGroup g;
    (void)jr::reqString(o, "accountId");
    g.accountLabel = jr::reqString(o, "accountLabel");
    g.marketHashName = jr::reqString(o, "marketHashName");
    g.staleCount = jr::reqInt(o, "staleCount");
    g.oldestDays = jr::reqInt(o, "oldestDays");
    g.floorMinor = jr::optInt(o, "floorMinor");
    g.currency = jr::reqString(o, "currency");
    g.externalReferenceUsd = jr::optNumber(o, "externalReferenceUsd");
    return g;
}

StrategyBucket StrategyBucket::fromJson(const Json& o) {
    StrategyBucket b;
    b.label = jr::reqString(o, "label");
    b.policyCount = jr::reqInt(o, "policyCount");
    b.salesCount = jr::reqInt(o, "salesCount");
    b.salesPerPolicyPerDay = jr::reqNumber(o, "salesPerPolicyPerDay");
    b.avgMarginPercent = jr::optNumber(o, "avgMarginPercent");
    b.score = jr::optInt(o, "score");
    b.distinctUserCount = jr::optInt(o, "distinctUserCount");
    return b;
}

StrategyDimension StrategyDimension::fromJson(const Json& o) {
    StrategyDimension d;
    d.key = jr::reqString(o, "key");
    d.label = jr::reqString(o, "label");
    d.protectedDimension = jr::optBool(o, "protectedDimension", false);
    // Either side may be absent on its own and then stays empty, so callers must test both before
    // comparing them.
    if (const Json* a = jr::optObject(o, "a")) d.a = StrategyBucket::fromJson(*a);
    if (const Json* b = jr::optObject(o, "b")) d.b = StrategyBucket::fromJson(*b);
    return d;
}

StrategyBenchmark StrategyBenchmark::fromJson(const Json& o) {
    StrategyBenchmark s;
    s.windowDays = jr::reqInt(o, "windowDays");
    s.minDistinctUsers = jr::reqInt(o, "minDistinctUsers");
    s.dimensions = jr::reqListOf<StrategyDimension>(o, "dimensions");
    return s;
}

StrategyInsights StrategyInsights::fromJson(const Json& o) {
    StrategyInsights s;
    s.windowDays = jr::reqInt(o, "windowDays");
    s.dimensions = jr::reqListOf<StrategyDimension>(o, "dimensions");
    return s;
}

LiquidityForecast LiquidityForecast::fromJson(const Json& o) {
    LiquidityForecast f;
    f.medianDaysToSell = jr::reqNumber(o, "medianDaysToSell");
    f.sampleSize = jr::reqInt(o, "sampleSize");
    (void)jr::reqInt(o, "windowDays");
    return f;
}

std::optional<LiquidityForecast> LiquidityForecast::fromAnswer(const Json& answer) {
    const Json* forecast = jr::optObject(answer, "forecast");
    // No forecast must stay distinct from a default record, which would read as a skin that sells
    // in 0 days.
    if (!forecast) return std::nullopt;
    return fromJson(*forecast);
}

ForecastScore ForecastScore::fromJson(const Json& o) {
    ForecastScore s;
    // These three fall back to neutral values, so a missing sum looks the same as a real 0. The
    // hold days and copy counts below stay empty instead, which keeps unknown apart from zero.
    s.scored = jr::optCut(o, "scored").value_or(0);
    s.forecastNetMinor = jr::optRounded(o, "forecastNetMinor").value_or(0);
    s.realisedNetMinor = jr::optRounded(o, "realisedNetMinor").value_or(0);
    s.factor = jr::optNumber(o, "factor").value_or(1);
    s.forecastDays = jr::optNumber(o, "medianForecastHoldDays");
    s.realisedDays = jr::optNumber(o, "medianRealisedHoldDays");
    s.copiesSold = jr::optCut(o, "copiesSold");
    s.copiesHeld = jr::optCut(o, "copiesHeld");
    // The flag sits one level down, so without the byKind object it keeps its default of false.
    if (const Json* byKind = jr::lenObject(o, "byKind")) s.pumpShown = jr::trueOnly(*byKind, "pumpShown");
    return s;
}

}  // namespace quandrel
