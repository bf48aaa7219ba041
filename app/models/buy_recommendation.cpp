/*
 * Turns one JSON object from the server into a BuyRecommendation, group by group in the order of
 * the struct's fields. Each key is read through a jr helper whose name states its rule: req for
 * keys that must be there, opt for optional ones, len for lenient ones. Keys with a fallback get
 * it here through value_or, or keep the initial value given in the struct. Nested marks and deals
 * are handed to their own fromJson. Nothing is caught on the way, so a JsonReadError from one key
 * gives up the whole recommendation.
 */
#include "models/buy_recommendation.h"

#include <cmath>

namespace quandrel {

// The time decides whether there is a mark at all: a value that is no object, or an object whose
// "at" yields no time, gives none instead of an error. The three texts may each be missing without
// losing the mark.
std::optional<IntentMark> IntentMark::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto at = jr::lenTime(v, "at");
    if (!at) return std::nullopt;
    // Filled by position, so the order must follow the struct: kept, filter and note share one
    // type, and swapping two of them would still compile. The time is turned to local here, once,
    // so readers need not convert it.
    return IntentMark{at->toLocalTime(), jr::optString(v, "kept"), jr::optString(v, "filter"), jr::optString(v, "note")};
}

std::optional<qint64> BuyRecommendation::ceilingPercent() const {
    if (!ceilingMultiple) return std::nullopt;
    const double p = std::round(*ceilingMultiple * 100);  // halves away from zero
    // Casting a double outside the 64-bit range is undefined behaviour, so NaN, infinities and
    // huge values leave here. The bound 9.2e18 lies a little below the largest qint64, about
    // 9.223e18, which keeps both signs within range.
    if (!std::isfinite(p) || std::fabs(p) >= 9.2e18) return std::nullopt;
    return qint64(p);
}

BuyRecommendation BuyRecommendation::fromJson(const Json& o) {
    BuyRecommendation r;
    // Identity and sales history.
    r.marketHashName = jr::reqString(o, "marketHashName");
    r.salesPerWeek = jr::reqNumber(o, "salesPerWeek");
    r.salesSampleCount = jr::reqInt(o, "salesSampleCount");
    r.salesWindowDays = jr::optNumber(o, "salesWindowDays");
    r.salesLast7d = jr::optCut(o, "salesLast7d");
    r.historyAgeHours = jr::optNumber(o, "historyAgeHours");
    // Uses the salesPerWeek read above as the fallback, so that line must stay ahead of this one;
    // otherwise a missing key would give the struct's initial 0.
    r.demandPerWeek = jr::optNumber(o, "demandPerWeek").value_or(r.salesPerWeek);
    r.risingDemand = jr::reqBool(o, "risingDemand");
    r.holdingDays = jr::optCut(o, "holdingDays");
    r.holdingChangePercent = jr::optNumber(o, "holdingChangePercent");
    r.paidMedianMinor = jr::optCut(o, "paidMedianMinor");
    r.floorSaleMinor = jr::optCut(o, "floorSaleMinor");
    r.clearsFloorAtUnlock = jr::lenBool(o, "clearsFloorAtUnlock");
    r.valuationCapped = jr::trueOnly(o, "valuationCapped");
    // A nested object is flattened into one field: without "listAge" the days stay none, just as
    // when the object has no "days".
    if (const Json* age = jr::lenObject(o, "listAge")) r.listAgeDays = jr::optRounded(*age, "days");

    // Prices and costs.
    r.currency = jr::optString(o, "currency");
    r.expectedSaleMinor = jr::optCut(o, "expectedSaleMinor");
    r.saleTodayMinor = jr::optCut(o, "saleTodayMinor");
    r.marketAskMinor = jr::optCut(o, "marketAskMinor");
    r.steamPriceMinor = jr::optCut(o, "steamPriceMinor");
    // Assigned only when a venue is given, so a missing key keeps the "lis-skins" set in the
    // struct. rateBasis below keeps its "fleet_share" in the same way.
    if (auto v = jr::optString(o, "buyVenue")) r.buyVenue = *v;
    r.buyVenueUrl = jr::optString(o, "buyVenueUrl");
    r.unitCostMinor = jr::optCut(o, "unitCostMinor");
    r.unitPriceUsd = jr::optNumber(o, "unitPriceUsd");
    r.unitOutlayMinor = jr::optCut(o, "unitOutlayMinor");
    r.buyFeePercent = jr::optNumber(o, "buyFeePercent");
    r.unitBuyMultiplier = jr::optNumber(o, "unitBuyMultiplier");
    r.unitSiteShowsRoubles = jr::optBool(o, "unitSiteShowsRoubles", false);
    r.unitRateSource = jr::optString(o, "unitRateSource");
    // Stored without toLocalTime, unlike the time in IntentMark, so a reader that shows it has to
    // convert it first.
    r.unitRateDepositAt = jr::lenTime(o, "unitRateDepositAt");
    r.unitRateLabel = jr::optString(o, "unitRateLabel");
    if (const Json* edge = jr::lenObject(o, "rateEdge")) r.rateEdgeText = jr::optString(*edge, "text");
    r.fxText = fxMarkText(jr::raw(o, "fx"));

    // Profit.
    r.netProfitMinor = jr::optCut(o, "netProfitMinor");
    r.weeklyProfitMinor = jr::optCut(o, "weeklyProfitMinor");
    // A missing key and a real zero look alike from here on; fields where that difference matters
    // stay optional, such as weeklyProfitMinor just above.
    r.weeklyProfitUsd = jr::optNumber(o, "weeklyProfitUsd").value_or(0);
    r.lisSkinsNetProfitPercent = jr::optNumber(o, "lisSkinsNetProfitPercent");
    r.ourRounds = jr::optCut(o, "ourRounds").value_or(0);
    r.ourDays = jr::optNumber(o, "ourDays");
    r.ourRecentRoi = jr::optNumberList(o, "ourRecentRoi");
    // Without this object the copies stay 0 and the net stays none. With it, the net can still be
    // none while copies are counted, so the two need separate checks.
    if (const Json* own = jr::lenObject(o, "ownHistory")) {
        r.ownHistoryCopies = jr::optCut(*own, "copies").value_or(0);
        r.ownHistoryNetMinor = jr::optCut(*own, "netMinor");
    }

    // Velocity and supply.
    r.velocity = jr::objectIf<BuyVelocity>(o, "velocity");
    r.positionCopies = jr::optNumber(o, "positionCopies").value_or(0);
    r.cycleDays = jr::optNumber(o, "cycleDays");
    r.ourWeeklySales = jr::optNumber(o, "ourWeeklySales");
    if (auto v = jr::optString(o, "rateBasis")) r.rateBasis = *v;
    r.ownedCopies = jr::optCut(o, "ownedCopies").value_or(0);
    r.saturated = jr::optBool(o, "saturated", false);
    r.saturatedBySilence = jr::optBool(o, "saturatedBySilence", false);
    r.weeksToClearHeld = jr::optNumber(o, "weeksToClearHeld");
    r.copiesWorthBuying = jr::optNumber(o, "copiesWorthBuying").value_or(0);
    if (const Json* q = jr::lenObject(o, "suggestedQuantity")) {
        r.suggestedCopies = jr::optCut(*q, "copies");
        r.suggestedWhy = jr::optString(*q, "why");
    }
    r.paceCopies = jr::optCut(o, "paceCopies");
    r.beyondCopies = jr::optCut(o, "beyondCopies");
    r.beyondDays = jr::optCut(o, "beyondDays");
    r.profitableExact = jr::optBool(o, "profitableExact", false);
    r.fellowCopies = jr::optCut(o, "fellowCopies").value_or(0);
    r.watchMinPercent = jr::optNumber(o, "watchMinPercent");
    r.sellersInBook = jr::optInt(o, "sellersInBook");
    r.copiesAtPrice = jr::optInt(o, "copiesAtPrice");
    r.offersWithinBand = jr::optInt(o, "offersWithinBand");
    r.takeVerdict = jr::optString(o, "takeVerdict");
    r.takeWhy = jr::optTextsKept(o, "takeWhy");
    // The fallback 5 repeats the initial value in the struct; change both together, or a
    // default-built recommendation and a parsed one will differ.
    r.takeBarPercent = jr::optNumber(o, "takeBarPercent").value_or(5);

    // Order book and ask.
    r.marketOffers = jr::optCut(o, "marketOffers");
    r.askMinor = jr::optCut(o, "askMinor");
    r.askOverSalePercent = jr::optCut(o, "askOverSalePercent");
    r.askOverCeiling = jr::trueOnly(o, "askOverCeiling");
    r.ceilingMultiple = jr::optNumber(o, "ceilingMultiple");
    r.askReachMinor = jr::optCut(o, "askReachMinor");
    r.askProfitMinor = jr::optCut(o, "askProfitMinor");
    r.askProfitPercent = jr::optNumber(o, "askProfitPercent");
    if (const Json* level = jr::lenObject(o, "priceLevel")) {
        r.priceLevelKind = jr::optString(*level, "kind");
        r.priceLevelPercent = jr::optNumber(*level, "percent");
    }

    // Venues and offers.
    r.venues = jr::objectList<VenueOffer>(o, "venues");
    // Bad entries are dropped one by one: an element that is no object, or has no venue text, is
    // skipped and the rest of the list is kept.
    if (const Json* gone = jr::optArray(o, "vanished"))
        for (const Json& e : *gone) {
            if (!e.is_object()) continue;
            const auto venue = jr::lenString(e, "venue");
            // The same object is read twice, once for its venue and once by OfferCheck, so the
            // check's keys lie beside "venue" and not in an object of their own.
            if (venue) r.vanished.append({*venue, OfferCheck::fromJson(e)});
        }
    r.poolTotal = jr::objectIf<PoolTotal>(o, "poolTotal");

    // Deal kinds.
    r.spike = jr::objectIf<PriceSpike>(o, "spike");
    r.pump = jr::objectIf<PumpCase>(o, "pump");
    r.cycle = jr::objectIf<CycleDeal>(o, "cycle");
    r.swap = jr::objectIf<SwapGive>(o, "swap");
    r.flip = jr::objectIf<MarketFlip>(o, "flip");
    if (const Json* best = jr::lenObject(o, "best")) {
        r.bestKind = jr::optString(*best, "kind");
        r.bestScore = jr::optNumber(*best, "score");
    }

    // Marks.
    r.supplyFlow = jr::objectIf<SupplyFlow>(o, "supplyFlow");
    r.family = jr::objectIf<FamilyMark>(o, "family");
    r.skinport = jr::objectIf<SkinportMark>(o, "skinport");
    // From here most marks get the raw value, whatever its kind, and their own fromJson decides
    // what counts as a mark. IntentMark shows the pattern: a wrong kind gives none, not an error.
    r.demand = DemandMark::fromJson(jr::raw(o, "demand"));
    r.fleetCrowd = CopiesDays::fromJson(jr::raw(o, "fleetCrowd"));
    r.unlockWave = CopiesDays::fromJson(jr::raw(o, "unlockWave"));
    r.orderSupport = OrderSupportMark::fromJson(jr::raw(o, "orderSupport"));
    r.gapSource = GapSource::fromJson(jr::raw(o, "gapSource"));
    r.statTrakPair = StatTrakPair::fromJson(jr::raw(o, "statTrakPair"));
    r.storePaid = StorePaid::fromJson(jr::raw(o, "storePaid"));
    r.oddSales = OddSales::fromJson(jr::raw(o, "oddSales"));
    r.alfaWeek = AlfaWeek::fromJson(jr::raw(o, "alfaWeek"));
    r.sweepEcho = SweepEcho::fromJson(jr::raw(o, "sweepEcho"));
    r.cyclePhase = CycleMark::fromJson(jr::raw(o, "cyclePhase"));
    r.casePresence = CasePresence::fromJson(jr::raw(o, "casePresence"));
    r.pressedAgo = PressedAgo::fromJson(jr::raw(o, "pressedAgo"));
    r.lisPick = LisPick::fromJson(jr::raw(o, "lisPick"));
    r.promiseRange = PromiseRange::fromJson(jr::raw(o, "promiseRange"));
    r.promiseMisses = PromiseMisses::fromJson(jr::raw(o, "promiseMisses"));
    r.gem = GemMark::fromJson(jr::raw(o, "gem"));
    r.priceWar = jr::trueOnly(o, "priceWar");
    r.intent = IntentMark::fromJson(jr::raw(o, "intent"));

    // Checked for their kinds, not kept: nothing in the client reads them.
    (void)jr::reqNumber(o, "marketPriceUsd");
    // The results are thrown away on purpose, since the calls matter only for the error they raise
    // on a wrong kind. No field shows that a key was checked, so a name mistyped in this list
    // would go unnoticed.
    for (const char* key : {"expectedSaleUsd", "priceTrendPercent", "externalReferenceUsd", "netProfitUsd",
                            "realisableCopies", "ourRoiPercent", "weeklyDriftPercent", "nextPriceUsd"})
        (void)jr::optNumber(o, key);
    (void)jr::optCut(o, "profitableCopies");
    (void)jr::optCut(o, "nextPriceMinor");
    (void)jr::optBool(o, "alreadyTracked", false);
    (void)jr::optBool(o, "offersWithinBandCapped", false);
    return r;
}

}  // namespace quandrel
