/*
 * Reads price and portfolio history points out of the server's answers; PriceHistory uses one
 * snapshot type for both the market's prices and the bot's own, and sales have a type of their
 * own.
 */
#include "models/history_records.h"

namespace quandrel {

PriceSnapshot PriceSnapshot::fromJson(const Json& o) {
    PriceSnapshot s;
    s._price = jr::reqInt(o, "price");
    s._currency = jr::reqString(o, "currency");
    s._capturedAt = jr::reqTimeText(o, "capturedAt");
    return s;
}

SalePoint SalePoint::fromJson(const Json& o) {
    SalePoint s;
    s._soldAt = jr::reqTimeText(o, "soldAt");
    s._priceMinor = jr::reqInt(o, "priceMinor");
    s._currency = jr::reqString(o, "currency");
    return s;
}

PriceHistory PriceHistory::fromJson(const Json& o) {
    PriceHistory h;
    h._snapshots = jr::reqListOf<PriceSnapshot>(o, "snapshots");
    h._sales = jr::listOf<SalePoint>(o, "sales");
    h._ownPrices = jr::listOf<PriceSnapshot>(o, "ownPrices");
    return h;
}

PortfolioSnapshotPoint PortfolioSnapshotPoint::fromJson(const Json& o) {
    PortfolioSnapshotPoint p;
    p._totalValue = jr::reqInt(o, "totalValue");
    p._currency = jr::reqString(o, "currency");
    p._capturedAt = jr::reqTimeText(o, "capturedAt");
    // Unlike the value, the two counts may be absent. They then stay none instead of 0, so a
    // caller can tell an unknown count from a count of no accounts.
    p._accountsCounted = jr::optRounded(o, "accountsCounted");
    p._accountsTotal = jr::optRounded(o, "accountsTotal");
    return p;
}

std::vector<PortfolioSnapshotPoint> PortfolioSnapshotPoint::listFromAnswer(const Json& answer) {
    return jr::reqListOf<PortfolioSnapshotPoint>(answer, "snapshots");
}

}  // namespace quandrel
