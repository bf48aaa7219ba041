#include "models/buy_recommendation.h"

#include "models/lenient_reader.h"

#include <cmath>

namespace quandrel {
using namespace lenient;

std::optional<VenueRecord> VenueRecord::read(const Json* v) {
    const auto per = number(v, "perThousand");
    const auto copies = rounded(v, "copies");
    if (!per || !copies) return std::nullopt;
    return VenueRecord{*per, *copies, number(v, "unsoldAfter14Share"), number(v, "costOverQuote")};
}

std::optional<VenueDelivery> VenueDelivery::read(const Json* v) {
    const auto median = number(v, "medianMinutes");
    if (!median) return std::nullopt;
    return VenueDelivery{*median, rounded(v, "pairs").value_or(0), number(v, "p90Hours"), number(v, "lateShare")};
}

std::optional<CopiesDays> CopiesDays::read(const Json* v) {
    const auto copies = rounded(v, "copies");
    const auto days = number(v, "days");
    if (!copies || *copies <= 0 || !days) return std::nullopt;
    return CopiesDays{*copies, *days};
}

std::optional<PressedAgo> PressedAgo::read(const Json* v) {
    const auto hours = rounded(v, "hours");
    const auto t = nonEmptyText(v, "text");
    if (!hours || *hours < 0 || !t) return std::nullopt;
    return PressedAgo{*hours, *t, number(v, "changePercent")};
}

std::optional<PromiseMisses> PromiseMisses::read(const Json* v) {
    const auto misses = rounded(v, "misses");
    const auto of = rounded(v, "of");
    if (!misses || !of || *misses <= 2 || *of < *misses) return std::nullopt;
    return PromiseMisses{*misses, *of};
}

std::optional<GemMark> GemMark::read(const Json* v) {
    const auto t = nonEmptyText(v, "text");
    if (!t || !number(v, "costMinor")) return std::nullopt;
    GemMark g;
    g.text = *t;
    if (auto s = quandrel::text(v, "venue")) g.venue = *s;
    if (auto s = quandrel::text(v, "phaseLabel")) g.phaseLabel = *s;
    return g;
}

std::optional<LisPick> LisPick::read(const Json* v) {
    const auto s = nonEmptyText(v, "short");
    const auto t = nonEmptyText(v, "text");
    const auto copies = rounded(v, "copies");
    if (!s || !t || !copies || *copies <= 1) return std::nullopt;
    return LisPick{*s, *t, *copies, number(v, "bestFloat"), rounded(v, "stickered").value_or(0)};
}

std::optional<SkinportMark> SkinportMark::read(const Json* v) {
    if (!v || !v->is_object()) return std::nullopt;
    SkinportMark m;
    m.olderAvgMinor = cut(v, "olderAvgMinor");
    m.olderSales = rounded(v, "olderSales").value_or(0);
    m.median30dMinor = cut(v, "median30dMinor");
    m.volume30d = rounded(v, "volume30d").value_or(0);
    m.ratio = number(v, "ratio").value_or(0);
    m.over = isTrue(v, "over");
    return m;
}

std::optional<AlfaWeek> AlfaWeek::read(const Json* v) {
    const auto share = number(v, "share");
    const auto sales = rounded(v, "sales");
    if (!share || !sales || *share <= 0 || *share > 1 || *sales <= 0) return std::nullopt;
    return AlfaWeek{*share, *sales, rounded(v, "alfaSales").value_or(0)};
}

std::optional<PromiseRange> PromiseRange::read(const Json* v) {
    const auto low = number(v, "low"), mid = number(v, "mid"), high = number(v, "high");
    if (!low || !mid || !high) return std::nullopt;
    PromiseRange r{*low, *mid, *high, rounded(v, "rows").value_or(0), number(v, "per1000"), rounded(v, "soldPercent")};
    if (r.soldPercent && (*r.soldPercent < 0 || *r.soldPercent > 100)) r.soldPercent.reset();
    return r;
}

std::optional<FamilyMark> FamilyMark::read(const Json* v) {
    if (!v || !v->is_object()) return std::nullopt;
    return FamilyMark{rounded(v, "chancePercent").value_or(0), rounded(v, "baseChancePercent").value_or(0)};
}

std::optional<StatTrakPair> StatTrakPair::read(const Json* v) {
    const auto name = quandrel::text(v, "pairName");
    const auto dev = number(v, "devPercent");
    if (!name || !dev) return std::nullopt;
    return StatTrakPair{*name, *dev, number(v, "ratioNow").value_or(0), number(v, "ratioUsual").value_or(0)};
}

std::optional<SupplyFlow> SupplyFlow::read(const Json* v) {
    if (!v || !v->is_object()) return std::nullopt;
    SupplyFlow f;
    if (auto t = quandrel::text(v, "trend")) f.trend = *t;
    return f;
}

std::optional<OddSales> OddSales::read(const Json* v) {
    const auto days = rounded(v, "days");
    if (!days || *days <= 0) return std::nullopt;
    return OddSales{*days, number(v, "overPercent").value_or(0)};
}

std::optional<GapSource> GapSource::read(const Json* v) {
    const auto source = quandrel::text(v, "source");
    if (!source || (*source != QLatin1String("market") && *source != QLatin1String("venue") &&
                    *source != QLatin1String("steady")))
        return std::nullopt;
    return GapSource{*source, number(v, "valuationPercent").value_or(0), number(v, "costPercent").value_or(0),
                     rounded(v, "days").value_or(2)};
}

std::optional<StorePaid> StorePaid::read(const Json* v) {
    const auto median = cut(v, "medianMinor");
    if (!median || *median <= 0) return std::nullopt;
    return StorePaid{*median, rounded(v, "sales").value_or(0), rounded(v, "alfaSales").value_or(0),
                     rounded(v, "days").value_or(14)};
}

BuyRecommendation BuyRecommendation::fromJson(const Json& o) {
    BuyRecommendation r;
    r.marketHashName = jr::reqString(o, "marketHashName");
    const Json* p = &o;
    r.currency = text(p, "currency");
    r.unitCostMinor = cut(p, "unitCostMinor");
    r.expectedSaleMinor = cut(p, "expectedSaleMinor");
    r.netProfitMinor = cut(p, "netProfitMinor");
    r.lisSkinsNetProfitPercent = number(p, "lisSkinsNetProfitPercent");
    r.holdingDays = cut(p, "holdingDays");
    r.bestKind = text(object(p, "best"), "kind");
    if (auto v = text(p, "buyVenue")) r.buyVenue = *v;
    if (const Json* list = get(p, "venues"); list && list->is_array())
        for (const Json& e : *list) {
            if (!e.is_object()) continue;
            VenueOffer offer;
            offer.venue = text(&e, "venue").value_or(QString());
            offer.record = VenueRecord::read(get(&e, "record"));
            offer.delivery = VenueDelivery::read(get(&e, "delivery"));
            r.venues << offer;
        }
    const Json* own = object(p, "ownHistory");
    r.ownCopies = rounded(own, "copies").value_or(0);
    r.ownNetMinor = cut(own, "netMinor");
    r.spike = object(p, "spike") != nullptr;
    if (const Json* v = get(p, "clearsFloorAtUnlock"); v && v->is_boolean()) r.clearsFloorAtUnlock = v->get<bool>();
    r.floorSaleMinor = cut(p, "floorSaleMinor");
    r.unlockWave = CopiesDays::read(get(p, "unlockWave"));
    r.fleetCrowd = CopiesDays::read(get(p, "fleetCrowd"));
    r.pressedAgo = PressedAgo::read(get(p, "pressedAgo"));
    r.sweepEcho = SweepEcho::read(get(p, "sweepEcho"));
    r.promiseMisses = PromiseMisses::read(get(p, "promiseMisses"));
    r.gem = GemMark::read(get(p, "gem"));
    r.lisPick = LisPick::read(get(p, "lisPick"));
    r.demand = DemandMark::read(get(p, "demand"));
    r.orderSupport = OrderSupportMark::read(get(p, "orderSupport"));
    r.fxText = fxMarkText(get(p, "fx"));
    r.skinport = SkinportMark::read(get(p, "skinport"));
    r.priceWar = isTrue(p, "priceWar");
    r.alfaWeek = AlfaWeek::read(get(p, "alfaWeek"));
    r.promiseRange = PromiseRange::read(get(p, "promiseRange"));
    r.cyclePhase = CycleMark::read(get(p, "cyclePhase"));
    r.family = FamilyMark::read(get(p, "family"));
    r.rateEdgeText = text(object(p, "rateEdge"), "text");
    if (const Json* level = object(p, "priceLevel")) {
        r.priceLevelKind = text(level, "kind");
        r.priceLevelPercent = number(level, "percent");
    }
    r.statTrakPair = StatTrakPair::read(get(p, "statTrakPair"));
    r.supplyFlow = SupplyFlow::read(get(p, "supplyFlow"));
    r.oddSales = OddSales::read(get(p, "oddSales"));
    r.listAgeDays = rounded(object(p, "listAge"), "days");
    r.casePresence = CasePresence::read(get(p, "casePresence"));
    r.gapSource = GapSource::read(get(p, "gapSource"));
    r.storePaid = StorePaid::read(get(p, "storePaid"));
    r.ownedCopies = rounded(p, "ownedCopies").value_or(0);
    return r;
}

}  // namespace quandrel
