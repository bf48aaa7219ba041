#include "models/buy_recommendation.h"

namespace quandrel {

std::optional<VenueRecord> VenueRecord::fromJson(const Json& v) {
    const auto per = jr::lenNumber(v, "perThousand");
    const auto copies = jr::lenRounded(v, "copies");
    if (!per || !copies) return std::nullopt;
    return VenueRecord{*per, *copies, jr::lenNumber(v, "unsoldAfter14Share"), jr::lenNumber(v, "costOverQuote")};
}

std::optional<VenueDelivery> VenueDelivery::fromJson(const Json& v) {
    const auto median = jr::lenNumber(v, "medianMinutes");
    if (!median) return std::nullopt;
    return VenueDelivery{*median, jr::lenRounded(v, "pairs").value_or(0), jr::lenNumber(v, "p90Hours"),
                         jr::lenNumber(v, "lateShare")};
}

std::optional<CopiesDays> CopiesDays::fromJson(const Json& v) {
    const auto copies = jr::lenRounded(v, "copies");
    const auto days = jr::lenNumber(v, "days");
    if (!copies || *copies <= 0 || !days) return std::nullopt;
    return CopiesDays{*copies, *days};
}

std::optional<PressedAgo> PressedAgo::fromJson(const Json& v) {
    const auto hours = jr::lenRounded(v, "hours");
    const auto t = jr::lenNonEmptyString(v, "text");
    if (!hours || *hours < 0 || !t) return std::nullopt;
    return PressedAgo{*hours, *t, jr::lenNumber(v, "changePercent")};
}

std::optional<PromiseMisses> PromiseMisses::fromJson(const Json& v) {
    const auto misses = jr::lenRounded(v, "misses");
    const auto of = jr::lenRounded(v, "of");
    if (!misses || !of || *misses <= 2 || *of < *misses) return std::nullopt;
    return PromiseMisses{*misses, *of};
}

std::optional<GemMark> GemMark::fromJson(const Json& v) {
    const auto t = jr::lenNonEmptyString(v, "text");
    if (!t || !jr::lenNumber(v, "costMinor")) return std::nullopt;
    GemMark g;
    g.text = *t;
    if (auto s = jr::lenString(v, "venue")) g.venue = *s;
    if (auto s = jr::lenString(v, "phaseLabel")) g.phaseLabel = *s;
    return g;
}

std::optional<LisPick> LisPick::fromJson(const Json& v) {
    const auto s = jr::lenNonEmptyString(v, "short");
    const auto t = jr::lenNonEmptyString(v, "text");
    const auto copies = jr::lenRounded(v, "copies");
    if (!s || !t || !copies || *copies <= 1) return std::nullopt;
    return LisPick{*s, *t, *copies, jr::lenNumber(v, "bestFloat"), jr::lenRounded(v, "stickered").value_or(0)};
}

std::optional<SkinportMark> SkinportMark::fromJson(const Json& v) {
    SkinportMark m;
    m.olderAvgMinor = jr::lenCut(v, "olderAvgMinor");
    m.olderSales = jr::lenRounded(v, "olderSales").value_or(0);
    m.median30dMinor = jr::lenCut(v, "median30dMinor");
    m.volume30d = jr::lenRounded(v, "volume30d").value_or(0);
    m.ratio = jr::lenNumber(v, "ratio").value_or(0);
    m.over = jr::lenBool(v, "over").value_or(false);
    return m;
}

std::optional<AlfaWeek> AlfaWeek::fromJson(const Json& v) {
    const auto share = jr::lenNumber(v, "share");
    const auto sales = jr::lenRounded(v, "sales");
    if (!share || !sales || *share <= 0 || *share > 1 || *sales <= 0) return std::nullopt;
    return AlfaWeek{*share, *sales, jr::lenRounded(v, "alfaSales").value_or(0)};
}

std::optional<PromiseRange> PromiseRange::fromJson(const Json& v) {
    const auto low = jr::lenNumber(v, "low"), mid = jr::lenNumber(v, "mid"), high = jr::lenNumber(v, "high");
    if (!low || !mid || !high) return std::nullopt;
    PromiseRange r{*low, *mid, *high, jr::lenRounded(v, "rows").value_or(0), jr::lenNumber(v, "per1000"),
                   jr::lenRounded(v, "soldPercent")};
    if (r.soldPercent && (*r.soldPercent < 0 || *r.soldPercent > 100)) r.soldPercent.reset();
    return r;
}

std::optional<FamilyMark> FamilyMark::fromJson(const Json& v) {
    return FamilyMark{jr::lenRounded(v, "chancePercent").value_or(0), jr::lenRounded(v, "baseChancePercent").value_or(0)};
}

std::optional<StatTrakPair> StatTrakPair::fromJson(const Json& v) {
    const auto name = jr::lenString(v, "pairName");
    const auto dev = jr::lenNumber(v, "devPercent");
    if (!name || !dev) return std::nullopt;
    return StatTrakPair{*name, *dev, jr::lenNumber(v, "ratioNow").value_or(0), jr::lenNumber(v, "ratioUsual").value_or(0)};
}

std::optional<SupplyFlow> SupplyFlow::fromJson(const Json& v) {
    SupplyFlow f;
    if (auto t = jr::lenString(v, "trend")) f.trend = *t;
    return f;
}

std::optional<OddSales> OddSales::fromJson(const Json& v) {
    const auto days = jr::lenRounded(v, "days");
    if (!days || *days <= 0) return std::nullopt;
    return OddSales{*days, jr::lenNumber(v, "overPercent").value_or(0)};
}

std::optional<GapSource> GapSource::fromJson(const Json& v) {
    const auto source = jr::lenString(v, "source");
    if (!source || (*source != QLatin1String("market") && *source != QLatin1String("venue") &&
                    *source != QLatin1String("steady")))
        return std::nullopt;
    return GapSource{*source, jr::lenNumber(v, "valuationPercent").value_or(0), jr::lenNumber(v, "costPercent").value_or(0),
                     jr::lenRounded(v, "days").value_or(2)};
}

std::optional<StorePaid> StorePaid::fromJson(const Json& v) {
    const auto median = jr::lenCut(v, "medianMinor");
    if (!median || *median <= 0) return std::nullopt;
    return StorePaid{*median, jr::lenRounded(v, "sales").value_or(0), jr::lenRounded(v, "alfaSales").value_or(0),
                     jr::lenRounded(v, "days").value_or(14)};
}

BuyRecommendation BuyRecommendation::fromJson(const Json& o) {
    BuyRecommendation r;
    r.marketHashName = jr::reqString(o, "marketHashName");
    r.currency = jr::lenString(o, "currency");
    r.unitCostMinor = jr::lenCut(o, "unitCostMinor");
    r.expectedSaleMinor = jr::lenCut(o, "expectedSaleMinor");
    r.netProfitMinor = jr::lenCut(o, "netProfitMinor");
    r.lisSkinsNetProfitPercent = jr::lenNumber(o, "lisSkinsNetProfitPercent");
    r.holdingDays = jr::lenCut(o, "holdingDays");
    if (const Json* best = jr::lenObject(o, "best")) r.bestKind = jr::lenString(*best, "kind");
    if (auto v = jr::lenString(o, "buyVenue")) r.buyVenue = *v;
    if (const Json* list = jr::lenArray(o, "venues"))
        for (const Json& e : *list) {
            if (!e.is_object()) continue;
            VenueOffer offer;
            offer.venue = jr::lenString(e, "venue").value_or(QString());
            offer.record = jr::lenRecord<VenueRecord>(e, "record");
            offer.delivery = jr::lenRecord<VenueDelivery>(e, "delivery");
            r.venues << offer;
        }
    if (const Json* own = jr::lenObject(o, "ownHistory")) {
        r.ownCopies = jr::lenRounded(*own, "copies").value_or(0);
        r.ownNetMinor = jr::lenCut(*own, "netMinor");
    }
    r.spike = jr::lenObject(o, "spike") != nullptr;
    r.clearsFloorAtUnlock = jr::lenBool(o, "clearsFloorAtUnlock");
    r.floorSaleMinor = jr::lenCut(o, "floorSaleMinor");
    r.unlockWave = jr::lenRecord<CopiesDays>(o, "unlockWave");
    r.fleetCrowd = jr::lenRecord<CopiesDays>(o, "fleetCrowd");
    r.pressedAgo = jr::lenRecord<PressedAgo>(o, "pressedAgo");
    r.sweepEcho = jr::lenRecord<SweepEcho>(o, "sweepEcho");
    r.promiseMisses = jr::lenRecord<PromiseMisses>(o, "promiseMisses");
    r.gem = jr::lenRecord<GemMark>(o, "gem");
    r.lisPick = jr::lenRecord<LisPick>(o, "lisPick");
    r.demand = jr::lenRecord<DemandMark>(o, "demand");
    r.orderSupport = jr::lenRecord<OrderSupportMark>(o, "orderSupport");
    if (const Json* fx = jr::lenObject(o, "fx")) r.fxText = fxMarkText(*fx);
    r.skinport = jr::lenRecord<SkinportMark>(o, "skinport");
    r.priceWar = jr::lenBool(o, "priceWar").value_or(false);
    r.alfaWeek = jr::lenRecord<AlfaWeek>(o, "alfaWeek");
    r.promiseRange = jr::lenRecord<PromiseRange>(o, "promiseRange");
    r.cyclePhase = jr::lenRecord<CycleMark>(o, "cyclePhase");
    r.family = jr::lenRecord<FamilyMark>(o, "family");
    if (const Json* edge = jr::lenObject(o, "rateEdge")) r.rateEdgeText = jr::lenString(*edge, "text");
    if (const Json* level = jr::lenObject(o, "priceLevel")) {
        r.priceLevelKind = jr::lenString(*level, "kind");
        r.priceLevelPercent = jr::lenNumber(*level, "percent");
    }
    r.statTrakPair = jr::lenRecord<StatTrakPair>(o, "statTrakPair");
    r.supplyFlow = jr::lenRecord<SupplyFlow>(o, "supplyFlow");
    r.oddSales = jr::lenRecord<OddSales>(o, "oddSales");
    if (const Json* age = jr::lenObject(o, "listAge")) r.listAgeDays = jr::lenRounded(*age, "days");
    r.casePresence = jr::lenRecord<CasePresence>(o, "casePresence");
    r.gapSource = jr::lenRecord<GapSource>(o, "gapSource");
    r.storePaid = jr::lenRecord<StorePaid>(o, "storePaid");
    r.ownedCopies = jr::lenRounded(o, "ownedCopies").value_or(0);
    return r;
}

}  // namespace quandrel
