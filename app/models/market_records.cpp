/*
 * Reads the server's market answers into plain records, one fromJson for each type, with the outer
 * answers building their lists from the element types. Required keys fail the read when they are
 * missing, and optional ones stay none or give an empty list. Several values are read and dropped,
 * so that they are still checked though no record keeps them.
 */
#include "models/market_records.h"

namespace quandrel {

MarketMover MarketMover::fromJson(const Json& o) {
    MarketMover m;
    m.marketHashName = jr::reqString(o, "marketHashName");
    m.currency = jr::reqString(o, "currency");
    m.oldPrice = jr::reqInt(o, "oldPrice");
    m.newPrice = jr::reqInt(o, "newPrice");
    m.percentChange = jr::reqNumber(o, "percentChange");
    return m;
}

MarketTrends MarketTrends::fromJson(const Json& o) {
    MarketTrends t;
    t.movers = jr::reqListOf<MarketMover>(o, "topMovers");
    t.trackedSkinsCount = jr::reqInt(o, "trackedSkinsCount");
    return t;
}

// The seller's Steam level is read but not kept. The three optional texts stay none when the
// server gives none.
MarketListingRow MarketListingRow::fromJson(const Json& o) {
    MarketListingRow r;
    r.price = jr::reqInt(o, "price");
    (void)jr::optInt(o, "sellerSteamLevel");
    r.mine = jr::reqBool(o, "mine");
    r.accountLabel = jr::optString(o, "accountLabel");
    r.personaName = jr::optString(o, "personaName");
    r.botUserId = jr::optString(o, "botUserId");
    return r;
}

// Nothing is kept, yet an entry without a price or a currency still fails the read, so the entries
// that are counted have both.
ServerListing ServerListing::fromJson(const Json& o) {
    (void)jr::reqInt(o, "price");
    (void)jr::reqString(o, "currency");
    return {};
}

MarketPrice MarketPrice::fromJson(const Json& o) {
    MarketPrice p;
    // None when no lowest price is given, which differs from a price of 0; the count below is
    // required.
    p.lowestPrice = jr::optInt(o, "lowestPrice");
    p.listingsCount = jr::reqInt(o, "listingsCount");
    p.currency = jr::reqString(o, "currency");
    p.serverListings = jr::reqListOf<ServerListing>(o, "serverListings");
    p.listings = jr::reqListOf<MarketListingRow>(o, "listings");
    return p;
}

CrossAccountPriceGap CrossAccountPriceGap::fromJson(const Json& o) {
    CrossAccountPriceGap g;
    g.marketHashName = jr::reqString(o, "marketHashName");
    // These labels, currencies and the two prices below must be present, but only the name, the
    // percentage and the message are kept.
    for (const char* key : {"cheapestAccountLabel", "cheapestCurrency", "priciestAccountLabel", "priciestCurrency"})
        (void)jr::reqString(o, key);
    for (const char* key : {"cheapestPriceMinor", "priciestPriceMinor"}) (void)jr::reqInt(o, key);
    g.gapPercent = jr::reqNumber(o, "gapPercent");
    g.message = jr::reqString(o, "message");
    return g;
}

CrossAccountArbitrage CrossAccountArbitrage::fromJson(const Json& o) {
    CrossAccountArbitrage a;
    a.thresholdPercent = jr::reqInt(o, "thresholdPercent");
    a.gaps = jr::reqListOf<CrossAccountPriceGap>(o, "gaps");
    return a;
}

SteamMarketPrice SteamMarketPrice::fromJson(const Json& o) {
    SteamMarketPrice s;
    const Json* price = jr::optObject(o, "price");
    // No price object, or one without an inner price, leaves both fields none.
    if (!price || !jr::field(*price, "price")) return s;
    // From here on fetchedAt is required as well, so a price is not returned without its time.
    s.price = jr::reqNumber(*price, "price");
    s.fetchedAt = jr::reqTimeText(*price, "fetchedAt");
    return s;
}

QStringList lisPurchaseNames(const Json& answer) {
    QStringList names;
    const Json* list = jr::optArray(answer, "purchases");
    if (!list) return names;
    // One entry without a name fails the whole read rather than giving a shorter list. An absent
    // list, by contrast, has already returned no names.
    for (const Json& e : *list) names << jr::reqString(jr::elementObject(e, "purchases"), "marketHashName");
    return names;
}

}  // namespace quandrel
