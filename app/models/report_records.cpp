/*
 * Builds the trade rounds and performance records from parsed JSON, bottom up: the two report
 * readers gather lists of smaller records, each mapped field by field in its own fromJson. Fields
 * read through the jr::req functions have no fallback here, while those read through jr::opt
 * either stay empty in an optional or take a stated default. Some fields are read and then
 * dropped, as no record keeps them. ofSkin is a later step that narrows a finished report.
 */
#include "models/report_records.h"

#include "utils/server_hosts.h"

namespace quandrel {
namespace {
// The fallback stands in when optString gives no value. The defaults passed in repeat the member
// initialisers in the header, so a change to one needs the other.
QString reportText(const Json& o, std::string_view key, const QString& fallback) {
    return jr::optString(o, key).value_or(fallback);
}
}  // namespace

TradeRound TradeRound::fromJson(const Json& o) {
    TradeRound r;
    r.marketHashName = jr::reqString(o, "marketHashName");
    r.accountLabel = reportText(o, "accountLabel", QStringLiteral("?"));
    r.currency = reportText(o, "currency", QStringLiteral("RUB"));
    r.boughtAt = jr::reqTimeText(o, "boughtAt");
    r.soldAt = jr::reqTimeText(o, "soldAt");
    r.costMinor = jr::reqCut(o, "costMinor");
    r.costSource = reportText(o, "costSource", QStringLiteral("receipt"));
    r.buyVenue = reportText(o, "buyVenue", QStringLiteral("lis-skins"));
    // Each forecast field is read on its own and stays empty when absent, so a round without a
    // forecast is not mistaken for one with a forecast of zero. A round may carry some of them and
    // lack others.
    r.forecastNetSaleMinor = jr::optCut(o, "forecastNetSaleMinor");
    r.forecastSource = jr::optString(o, "forecastSource");
    r.actualNetSaleMinor = jr::reqCut(o, "actualNetSaleMinor");
    r.buyerPaidMinor = jr::reqCut(o, "buyerPaidMinor");
    r.forecastRoiPercent = jr::optNumber(o, "forecastRoiPercent");
    r.forecastProfitMinor = jr::optCut(o, "forecastProfitMinor");
    r.actualRoiPercent = jr::reqNumber(o, "actualRoiPercent");
    r.actualProfitMinor = jr::reqCut(o, "actualProfitMinor");
    r.forecastDays = jr::optNumber(o, "forecastDays");
    r.actualDays = jr::reqNumber(o, "actualDays");
    return r;
}

SkinRecord SkinRecord::fromJson(const Json& o) {
    SkinRecord s;
    s.marketHashName = jr::reqString(o, "marketHashName");
    // No RUB fallback here, unlike in TradeRound: the currency may stay empty, and users of the
    // record have to allow for that.
    s.currency = jr::optString(o, "currency");
    s.rounds = jr::reqCut(o, "rounds");
    (void)jr::optNumber(o, "forecasted");
    s.profitMinor = jr::reqCut(o, "profitMinor");
    s.avgActualRoiPercent = jr::reqNumber(o, "avgActualRoiPercent");
    s.avgForecastRoiPercent = jr::optNumber(o, "avgForecastRoiPercent");
    s.accuracy = jr::optNumber(o, "accuracy");
    s.medianDays = jr::reqNumber(o, "medianDays");
    s.roiPerDayPercent = jr::reqNumber(o, "roiPerDayPercent");
    // An absent share reads the same as a share of 0, whereas accuracy above keeps the two apart.
    s.lossShare = jr::optNumber(o, "lossShare").value_or(0);
    s.recentRoiPercent = jr::optNumbers(o, "recentRoiPercent");
    return s;
}

RoundsTotal RoundsTotal::fromJson(const Json& o) {
    RoundsTotal t;
    t.currency = jr::reqString(o, "currency");
    t.rounds = jr::reqCut(o, "rounds");
    t.forecasted = jr::optCut(o, "forecasted").value_or(0);
    t.profitMinor = jr::reqCut(o, "profitMinor");
    t.avgActualRoiPercent = jr::reqNumber(o, "avgActualRoiPercent");
    t.avgForecastRoiPercent = jr::optNumber(o, "avgForecastRoiPercent");
    t.medianDays = jr::reqNumber(o, "medianDays");
    return t;
}

TradeRoundsReport TradeRoundsReport::fromJson(const Json& o) {
    TradeRoundsReport r;
    r.days = jr::reqCut(o, "days");
    r.totals = jr::listOf<RoundsTotal>(o, "totals");
    r.skins = jr::listOf<SkinRecord>(o, "skins");
    r.totalRounds = jr::optCut(o, "totalRounds").value_or(0);
    r.rounds = jr::listOf<TradeRound>(o, "rounds");
    return r;
}

// Works on a copy and filters just the rounds: totals and skins still cover the whole answer. Of 5
// rounds with 3 of this skin, 3 stay and totalRounds becomes 3. If all 5 are its own, nothing is
// erased and the server's totalRounds, say 40, stands.
TradeRoundsReport TradeRoundsReport::ofSkin(const QString& marketHashName) const {
    TradeRoundsReport r = *this;
    std::erase_if(r.rounds, [&](const TradeRound& t) { return t.marketHashName != marketHashName; });
    if (r.rounds.size() != rounds.size()) r.totalRounds = qint64(r.rounds.size());
    return r;
}

PerformanceSummary PerformanceSummary::fromJson(const Json& o) {
    PerformanceSummary s;
    s.totalProfitPerWeek = jr::optInt(o, "totalProfitPerWeek").value_or(0);
    s.skinsEarning = jr::optInt(o, "skinsEarning").value_or(0);
    s.skinsDead = jr::optInt(o, "skinsDead").value_or(0);
    s.deadCopies = jr::optInt(o, "deadCopies").value_or(0);
    s.buyMore = jr::optInt(o, "buyMore").value_or(0);
    return s;
}

PricingPower PricingPower::fromJson(const Json& o) {
    PricingPower p;
    p.marketHashName = jr::reqString(o, "marketHashName");
    p.matchedSales = jr::optInt(o, "matchedSales").value_or(0);
    p.medianPremiumPct = jr::optNumber(o, "medianPremiumPct").value_or(0);
    p.aboveMarketShare = jr::optNumber(o, "aboveMarketShare").value_or(0);
    (void)jr::optInt(o, "avgSalePrice");
    return p;
}

QString BuyNow::venueLabel() const { return bestVenue ? venueDisplayName(*bestVenue) : QString(); }

BuyNow BuyNow::fromJson(const Json& o) {
    BuyNow b;
    b.saleMinor = jr::reqCut(o, "saleMinor");
    b.bestVenue = jr::optString(o, "bestVenue");
    b.bestPercent = jr::optNumber(o, "bestPercent");
    b.lisCeilingMinor = jr::optCut(o, "lisCeilingMinor");
    b.worthBuying = jr::optBool(o, "worthBuying", false);
    return b;
}

SkinPerformance SkinPerformance::fromJson(const Json& o) {
    SkinPerformance s;
    s.marketHashName = jr::reqString(o, "marketHashName");
    s.currency = reportText(o, "currency", QStringLiteral("RUB"));
    s.sales = jr::optInt(o, "sales").value_or(0);
    // SkinPerformance has no member for these five fields; the values are discarded, but each is
    // still read.
    for (const char* key : {"revenue", "avgSalePrice", "avgSaleAsk", "costBasis", "netProfit"}) (void)jr::optInt(o, key);
    s.costEstimated = jr::optBool(o, "costEstimated", false);
    (void)jr::optString(o, "costSource");
    s.netMarginPct = jr::optNumber(o, "netMarginPct");
    s.salesPerWeek = jr::optNumber(o, "salesPerWeek").value_or(0);
    s.marketSalesPerWeek = jr::optNumber(o, "marketSalesPerWeek");
    s.listed = jr::optInt(o, "listed").value_or(0);
    (void)jr::optInt(o, "listedFront");
    s.daysOfStock = jr::optNumber(o, "daysOfStock");
    s.profitPerWeek = jr::optInt(o, "profitPerWeek");
    s.verdict = reportText(o, "verdict", QStringLiteral("hold"));
    // buyNow stays empty when lenObject gives no object, so a skin without an offer differs from
    // one whose offer is not worth buying.
    if (const Json* buy = jr::lenObject(o, "buyNow")) s.buyNow = BuyNow::fromJson(*buy);
    return s;
}

PerformanceReport PerformanceReport::fromJson(const Json& o) {
    PerformanceReport r;
    (void)jr::optInt(o, "windowDays");
    r.skins = jr::listOf<SkinPerformance>(o, "skins");
    r.pricingPower = jr::listOf<PricingPower>(o, "pricingPower");
    r.salesByHour = jr::optInts(o, "salesByHour");
    (void)jr::optInts(o, "salesByWeekday");
    const Json* summary = jr::optObject(o, "summary");
    // Without a summary an empty object is read instead. This works because PerformanceSummary has
    // a default for each field, so all five come out 0; a required field added there would break
    // it.
    r.summary = PerformanceSummary::fromJson(summary ? *summary : Json::object());
    return r;
}

}  // namespace quandrel
