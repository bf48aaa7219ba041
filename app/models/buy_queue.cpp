#include "models/buy_queue.h"

#include <algorithm>
#include <cmath>

#include "models/buy_recommendation.h"
#include "utils/money_text.h"
#include "utils/wide_math.h"

namespace quandrel {
namespace {

// Whole prices beyond this are no price anyone pays; it also bounds the search below.
constexpr double kLargestPrice = 9.0e15;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The value must fit qint64, as the cast
// is undefined beyond it.
qint64 roundedHalfAway(double v) { return qint64(std::round(v)); }

}  // namespace

std::optional<BuyQueueItem> BuyQueueItem::fromRecommendation(const BuyRecommendation& rec) {
    // Cost, profit and currency have no usable default, so without any one of them there is no
    // item.
    if (!rec.unitCostMinor || !rec.netProfitMinor || !rec.currency) return std::nullopt;
    qint64 count = 1;
    if (rec.suggestedCopies && *rec.suggestedCopies >= 1) {
        count = *rec.suggestedCopies;
    } else if (std::isfinite(rec.copiesWorthBuying) && rec.copiesWorthBuying >= 1) {
        // Used when no suggestion of at least 1 exists. The minimum is taken before the cast to
        // keep it in range.
        count = qint64(std::floor(std::min(rec.copiesWorthBuying, kLargestPrice)));
    }
    // A present offersWithinBand of 0 means no cap; copiesAtPrice is then not consulted.
    const std::optional<qint64> band = rec.offersWithinBand ? rec.offersWithinBand : rec.copiesAtPrice;
    // The band can lower the count but not raise it: 7.8 copies worth buying give 7, and 5 offers
    // in the band then make it 5.
    if (band && *band > 0 && *band < count) count = *band;
    BuyQueueItem item;
    item.name = rec.marketHashName;
    item.currency = *rec.currency;
    item.cost = *rec.unitCostMinor;
    item.profit = *rec.netProfitMinor;
    item.count = count;
    item.buyUrl = rec.buyVenueUrl;
    item.expectedSale = rec.expectedSaleMinor;
    item.buyMultiplier = rec.unitBuyMultiplier;
    return item;
}

BuyQueueItem BuyQueueItem::fromJson(const Json& o) {
    if (!o.is_object()) throw JsonReadError("a queued item is not an object");
    BuyQueueItem item;
    item.name = jr::reqString(o, "n");
    item.currency = jr::optString(o, "c").value_or(QStringLiteral("RUB"));
    item.cost = jr::reqCut(o, "cost");
    item.profit = jr::reqCut(o, "p");
    item.count = jr::optCut(o, "q").value_or(1);
    item.status = jr::optString(o, "s").value_or(QStringLiteral("todo"));
    item.buyUrl = jr::optString(o, "u");
    item.expectedSale = jr::optCut(o, "sale");
    item.buyMultiplier = jr::optNumber(o, "m");
    return item;
}

Json BuyQueueItem::toJson() const {
    Json o = Json::object();
    o["n"] = fromQString(name);
    o["c"] = fromQString(currency);
    o["cost"] = cost;
    o["p"] = profit;
    o["q"] = count;
    o["s"] = fromQString(status);
    if (buyUrl) o["u"] = fromQString(*buyUrl);
    if (expectedSale) o["sale"] = *expectedSale;
    // JSON has no form for infinity or NaN, so such a multiplier is left out and reads back as
    // none.
    if (buyMultiplier && std::isfinite(*buyMultiplier)) o["m"] = *buyMultiplier;
    return o;
}

// The item itself is unchanged; the caller has to put the copy back into the queue.
BuyQueueItem BuyQueueItem::withStatus(const QString& newStatus) const {
    BuyQueueItem copy = *this;
    copy.status = newStatus;
    return copy;
}

// Prefers the sale price with the multiplier, and falls back to cost plus profit when either is
// missing or the price found is too large. A price of 0 counts as found and is returned.
std::optional<qint64> BuyQueueItem::breakEvenCostMinor() const {
    if (expectedSale && buyMultiplier && *buyMultiplier > 0) {
        if (const auto price = breakEvenPriceMinor(*expectedSale, *buyMultiplier)) return price;
    }
    // The profit is worth 1/1.0101 of itself in price (the buying fee comes on top of it); a
    // loss comes off the price whole.
    const wide::Int room = profit > 0 ? wide::Int(std::floor(double(profit) / 1.0101)) : wide::Int(profit);
    // Cost 1000 with profit 202 gives room 199, so 1199; a loss of 50 gives 950. The sum is made
    // wide so it cannot overflow before narrowing.
    return wide::narrow(wide::Int(cost) + room);
}

// Finds the largest whole price whose rounded product with the multiplier stays within the card
// amount. For a card amount of 1000 and multiplier 1.03 the division starts at 970; 971 comes to
// 1000.13, rounds to 1000 and fits, 972 does not, so the answer is 971.
std::optional<qint64> BuyQueueItem::breakEvenPriceMinor(qint64 expectedSaleMinor, double multiplier) {
    const qint64 card = saleToCardMinor(expectedSaleMinor);
    if (card < 1) return 0;
    if (!std::isfinite(multiplier) || multiplier <= 0) return 0;
    const double start = std::floor(double(card) / multiplier);
    // Written as a negation so that NaN would fail too. It must precede the cast below, since a
    // tiny multiplier can make the quotient infinite.
    if (!(start < kLargestPrice)) return std::nullopt;
    const auto fits = [&](qint64 n) { return roundedHalfAway(double(n) * multiplier) <= card; };
    auto n = qint64(start);
    while (n > 0 && !fits(n)) --n;
    // Only floating error is stepped over here: a few steps at most, bounded all the same.
    for (int steps = 0; steps < 1000 && fits(n + 1); ++steps) ++n;
    return n;
}

int BuyQueueState::todo() const {
    return int(std::count_if(items.begin(), items.end(), [](const BuyQueueItem& i) { return i.status == QLatin1String("todo"); }));
}

// Points into items, so do not keep it across a change to the list. Null when nothing is left to
// do.
const BuyQueueItem* BuyQueueState::current() const {
    const auto it = std::find_if(items.begin(), items.end(), [](const BuyQueueItem& i) { return i.status == QLatin1String("todo"); });
    return it == items.end() ? nullptr : &*it;
}

// Matches the exact name whatever the status, so finished items count as well.
bool BuyQueueState::contains(const QString& name) const {
    return std::any_of(items.begin(), items.end(), [&](const BuyQueueItem& i) { return i.name == name; });
}

Json BuyQueueState::toJson() const {
    Json o = Json::object();
    o["items"] = Json::array();
    for (const BuyQueueItem& item : items) o["items"].push_back(item.toJson());
    o["running"] = running;
    o["since"] = since ? fromQString(writeIsoTime(since->toUTC())) : Json();
    return o;
}

BuyQueueState BuyQueueState::fromJson(const Json& o) {
    if (!o.is_object()) throw JsonReadError("the stored queue is not an object");
    const auto items = o.find("items");
    if (items == o.end() || !items->is_array()) throw JsonReadError("the stored queue has no items");
    BuyQueueState state;
    // One unreadable item fails the whole queue, as its exception is not caught here.
    for (const Json& item : *items) state.items.push_back(BuyQueueItem::fromJson(item));
    state.running = jr::optBool(o, "running", false);
    state.since = jr::lenTime(o, "since");
    return state;
}

}  // namespace quandrel
