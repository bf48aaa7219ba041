/*
 * Works out what buying an item costs at each venue, how high the price may go for the resale to
 * clear a required profit percentage, and how many copies are within that reach. Prices are kept
 * in minor units before the venue's multiplier, outlays after it, and the two must not be mixed.
 * buyChoices and buyAt both end in buyWith, which takes the multiplier from multWith, the ceiling
 * from maxBuyMinor and the near-cheapest tier from tierCostAt. The row's cheapest outlay is
 * computed beforehand and passed in, since the tier of each offer is measured against it.
 */
#include "shell/answers/account/venue_buys.h"

#include <QDateTime>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "shell/answers/market/venue_sites.h"
#include "shell/words/deal_math.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// Half away from zero; a figure too large for minor units reads as nothing spent.
qint64 buyRound(double v) {
    // The bound sits below the 64-bit limit of about 9.22e18, so llround is never given a value
    // that it cannot represent. NaN and infinity also give 0.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e18) return 0;
    return qint64(std::llround(v));
}

// ceil(v × 1.05) in whole minor units, without the float noise of 1.05.
qint64 fivePercentUp(qint64 v) { return v > 0 ? (v / 100) * 105 + ((v % 100) * 105 + 99) / 100 : 0; }

QString buyVenueLabel(const QString& venue) {
    if (venue == u"lis-skins"_s) return u"lis-skins"_s;
    if (venue == u"tradeit"_s) return u"Tradeit"_s;
    if (venue == u"waxpeer"_s) return u"Waxpeer"_s;
    if (venue == u"avan"_s) return u"Avan"_s;
    if (venue == u"aim-market"_s) return kAimMarketName;
    return venue;
}

// The venues' buy multipliers, taken once from the venue words so both tables agree.
const QMap<QString, double>& venueBuyMultipliers() {
    static const QMap<QString, double> table = [] {
        QMap<QString, double> t;
        t.insert(u"lis-skins"_s, buyVenueIn(u"lis"_s).factor);
        t.insert(u"tradeit"_s, buyVenueIn(u"tradeit"_s).factor);
        t.insert(u"aim-market"_s, buyVenueIn(u"aim"_s).factor);
        t.insert(u"avan"_s, buyVenueIn(u"avan"_s).factor);
        t.insert(u"waxpeer"_s, buyVenueIn(u"waxpeer"_s).factor);
        return t;
    }();
    return table;
}

std::optional<double> tableMultiplier(const QString& venue) {
    const auto& t = venueBuyMultipliers();
    const auto it = t.constFind(venue);
    // None, not a default factor, lets multWith tell a venue outside the table from a listed one.
    if (it == t.constEnd()) return std::nullopt;
    return *it;
}

struct VenueLots {
    qint64 copies = 0;
    bool exact = false;
};

}  // namespace

qint64 DealBuy::payMinor() const { return outlayMinor ? *outlayMinor : buyRound(double(costMinor) * buyMultiplier); }

qint64 DealBuy::outlayAt(qint64 priceMinor) const {
    // At the offer's own price the stated outlay wins, because multiplying could differ from it by
    // rounding.
    if (priceMinor == costMinor && outlayMinor) return *outlayMinor;
    return buyRound(double(priceMinor) * buyMultiplier);
}

qint64 DealBuy::planOutlayAt(qint64 priceMinor) const {
    const qint64 v = outlayAt(priceMinor);
    // Written as a negation so that a NaN risk also leaves the outlay unraised.
    if (!tradeitRead || !(tradeitRead->priceRiskPercent > 0)) return v;
    // The small slack keeps float noise on a whole result from costing one more minor unit.
    const double risky = double(v) * (1 + tradeitRead->priceRiskPercent / 100);
    if (!std::isfinite(risky) || risky > 9.0e18) return v;
    // Rounds up so the plan does not fall short: 1050.2 becomes 1051, while 1050.0000000001 stays
    // 1050.
    return qint64(std::ceil(risky - 1e-6));
}

namespace {

// multOf over an offer seen in place: a row's offers are not copied to be asked.
double multWith(const BuyRecommendation& row, const VenueOffer* offer, const QString& venue) {
    // An explicit multiplier comes first, then the table's factor if it reproduces the stated pay,
    // then the ratio of pay to cost, then the table alone, and last the general venue lookup.
    const std::optional<double> explicitM = offer ? offer->buyMultiplier : row.unitBuyMultiplier;
    if (explicitM && *explicitM > 0 && std::isfinite(*explicitM)) return *explicitM;
    const qint64 cost = offer ? offer->costMinor : row.unitCostMinor.value_or(0);
    const std::optional<qint64> pay = offer ? offer->outlayMinor : row.unitOutlayMinor;
    const std::optional<double> t = tableMultiplier(venue);
    // The ratio of two rounded amounts is less precise than the table. With a factor of 1.03, a
    // cost of 333 pays 343, and 343 / 333 is about 1.03003, which would overstate a price of
    // 100000 by 3.
    if (cost > 0 && pay && t && buyRound(double(cost) * *t) == *pay) return *t;
    // A pay of nothing or less says nothing about the fee.
    if (cost > 0 && pay && *pay > 0) return double(*pay) / double(cost);
    if (t) return *t;
    return buyVenueIn(venue).factor;
}

}  // namespace

double multOf(const BuyRecommendation& row, const std::optional<VenueOffer>& offer, const QString& venue) {
    return multWith(row, offer ? &*offer : nullptr, venue);
}

std::optional<qint64> cheapestOutlayOf(const BuyRecommendation& row) {
    std::optional<qint64> best;
    for (const VenueOffer& o : row.venues) {
        // An offer without a positive cost has no usable price and must not win as the cheapest.
        if (o.costMinor <= 0) continue;
        const qint64 outlay = o.outlayMinor ? *o.outlayMinor : buyRound(double(o.costMinor) * multWith(row, &o, o.venue));
        if (outlay > 0 && (!best || outlay < *best)) best = outlay;
    }
    if (best) return best;
    // Reached only when no venue gave a positive outlay; the row's own unit price then stands in.
    // A cost below 1 gives none, not zero.
    const qint64 cost = row.unitCostMinor.value_or(0);
    if (cost < 1) return std::nullopt;
    if (row.unitOutlayMinor) return *row.unitOutlayMinor;
    return buyRound(double(cost) * multWith(row, nullptr, row.buyVenue));
}

qint64 maxBuyMinor(qint64 expectedSaleMinor, double barPercent, double multiplier) {
    const qint64 card = saleToCardMinor(expectedSaleMinor);
    if (card <= 0 || !(multiplier > 0) || !std::isfinite(multiplier) || !std::isfinite(barPercent)) return 0;
    // The profit is measured against the outlay, not the sale. With 10000 reaching the card and a
    // bar of 10, an outlay of 9090 clears and 9091 does not. The tiny allowance absorbs float
    // error at an exact match.
    const auto clears = [&](qint64 outlay) {
        return (double(card) - double(outlay)) * 100 >= double(outlay) * barPercent - 0.000000001;
    };
    // Only an estimate, as it ignores rounding in venueOutlayMinor. The loops below step down
    // until the price clears, then up while the next one still does.
    const double start = std::floor(double(card) / (1 + barPercent / 100) / multiplier);
    qint64 n = std::isfinite(start) && start > 0 ? qint64(std::min(start, double(card))) : 0;
    while (n > 0) {
        const qint64 d = venueOutlayMinor(n, multiplier);
        if (d > 0 && clears(d)) break;
        --n;
    }
    while (true) {
        const qint64 d = venueOutlayMinor(n + 1, multiplier);
        if (d < 1 || !clears(d)) break;
        ++n;
    }
    return n;
}

qint64 tierCostAt(qint64 outlayMinor, double multiplier) {
    if (!(multiplier > 0) || !std::isfinite(multiplier)) return outlayMinor;
    // The half matches rounding to nearest. For an outlay of 105 at 1.03 it starts at 102, which
    // rounds to 105, where 105 / 1.03 alone would stop at 101. The loop steps back when the
    // estimate rounds over, as for 1 at 1.5, which ends at 0.
    const double start = std::floor((double(outlayMinor) + 0.5) / multiplier);
    qint64 n = start > 0 ? qint64(std::min(start, 9.0e18)) : 0;
    while (n > 0 && buyRound(double(n) * multiplier) > outlayMinor) --n;
    return n;
}

qint64 netProfitMinor(qint64 unitPriceMinor, qint64 expectedSaleMinor, double multiplier) {
    return saleToCardMinor(expectedSaleMinor) - venueOutlayMinor(unitPriceMinor, multiplier);
}

QString lisSearchUrl(const QString& itemName) {
    // The name is percent-encoded so that a space or an ampersand in it stays part of the query
    // value.
    return kLisSkinsAddress + u"/market/csgo/?query="_s + QString::fromLatin1(QUrl::toPercentEncoding(itemName));
}

namespace {

// One buy choice; `cheapest` is the row's cheapest outlay (cheapestOutlayOf), the same for each of its
// offers, so a row's choices work it out once.
DealBuy buyWith(const BuyRecommendation& row, const VenueOffer* offer, const QString& venue, const DealLinks& links,
                double barPercent, const std::optional<qint64>& cheapestOfRow) {
    DealBuy b;
    b.marketHashName = row.marketHashName;
    b.venue = venue;
    b.venueLabel = buyVenueLabel(venue);
    b.currency = row.currency.value_or(u"RUB"_s);
    b.expectedSaleMinor = row.expectedSaleMinor;

    const qint64 cost = offer ? offer->costMinor : row.unitCostMinor.value_or(0);
    b.costMinor = cost;
    const double m = multWith(row, offer, venue);
    b.buyMultiplier = m;

    // The Lis-skins link is only needed where the offer brings none.
    const auto lisLink = [&] {
        const auto item = links.constFind(row.marketHashName);
        if (item != links.constEnd()) {
            const auto lis = item->constFind(u"lis"_s);
            if (lis != item->constEnd()) return *lis;
        }
        return lisSearchUrl(row.marketHashName);
    };
    // The offer's own link wins. The row's link belongs to its buyVenue, so for lis-skins the
    // item's link or a search is used instead.
    if (offer && offer->url) {
        b.url = offer->url;
    } else if (venue == u"lis-skins"_s || !row.buyVenueUrl) {
        b.url = lisLink();
    } else {
        b.url = row.buyVenueUrl;
    }

    std::optional<qint64> limit;
    // Without an expected sale there is no limit: the buy is not marked over the limit, but tier,
    // limit and profit stay unset.
    if (row.expectedSaleMinor) limit = maxBuyMinor(*row.expectedSaleMinor, barPercent, m);
    b.overLimit = limit && cost >= 1 && *limit < cost;

    if (cost >= 1) {
        const std::optional<qint64> given = offer ? offer->outlayMinor : row.unitOutlayMinor;
        b.outlayMinor = given ? *given : buyRound(double(cost) * m);
    }
    const std::optional<qint64> pay = b.outlayMinor;

    const std::optional<qint64> cheapest = cheapestOfRow ? cheapestOfRow : pay;
    const std::optional<qint64> tierOutlay = cheapest ? std::optional<qint64>(fivePercentUp(*cheapest)) : std::nullopt;

    // The tier reaches to 5% above the row's cheapest outlay. With a cheapest of 1000, multiplier
    // 1 and cost 1020, it is 1050 under a limit of 1100, but 1040 under a limit of 1040. An offer
    // already dearer than 1050 gets no tier.
    if (limit && !b.overLimit && cost >= 1 && tierOutlay && pay && *tierOutlay >= *pay) {
        qint64 t = tierCostAt(*tierOutlay, m);
        // Rounding can put the tier price below the offer's own cost; lifting it keeps the tier
        // between cost and limit.
        if (t < cost) t = cost;
        if (t >= *limit) t = *limit;
        b.tierMinor = t;
    }

    b.copiesAtPrice = 1;
    // The row's copy count describes its own unit price at lis-skins, so it applies only when this
    // buy has that venue and cost.
    if (venue == u"lis-skins"_s && row.buyVenue == u"lis-skins"_s && row.copiesAtPrice && *row.copiesAtPrice >= 1 &&
        row.unitCostMinor && cost == *row.unitCostMinor)
        b.copiesAtPrice = *row.copiesAtPrice;

    const qint64 reachFrom = fivePercentUp(cost);
    const auto lotsUpTo = [&](qint64 p) {
        const std::optional<std::pair<qint64, bool>> ladder = offer ? offer->copiesUpTo(p) : std::nullopt;
        const std::optional<qint64> pool = offer ? offer->poolCopies : std::nullopt;
        // The pool has no prices attached, so it counts only once p is at least 5% above cost: for
        // a cost of 1000, from 1050 up.
        const bool reaches = p >= reachFrom;
        VenueLots out;
        if (!ladder) {
            out.copies = pool && reaches ? *pool : b.copiesAtPrice;
            return out;
        }
        out.copies = std::max<qint64>(ladder->first, 1);
        // A count is exact only if the ladder says so and found at least one copy; the floor of 1
        // above is an assumption. An inexact count may be raised to the pool.
        out.exact = ladder->second && ladder->first > 0;
        if (!out.exact && pool && *pool > out.copies && reaches) out.copies = *pool;
        return out;
    };

    if (limit && !b.overLimit && cost >= 1) {
        const VenueLots atLimit = lotsUpTo(*limit);
        b.limitCopies = atLimit.copies;
        b.limitExact = atLimit.exact;
        if (b.tierMinor) {
            const VenueLots atTier = *b.tierMinor == *limit ? atLimit : lotsUpTo(*b.tierMinor);
            b.tierCopies = atTier.copies;
            b.tierExact = atTier.exact;
        } else {
            b.tierCopies = 0;
            b.tierExact = true;
        }
    }

    // Over the limit this field holds the cost, not the ceiling, so overLimit has to be read with
    // it.
    if (limit) b.limitMinor = b.overLimit ? cost : *limit;
    if (row.expectedSaleMinor && cost >= 1) b.netProfitMinor = netProfitMinor(cost, *row.expectedSaleMinor, m);

    if (offer) {
        b.ladder = offer->ladder;
        b.ladderUnpriced = offer->ladderUnpriced;
        b.check = offer->check;
        b.phantomPercent = offer->phantomPercent;
        b.dearerPercent = offer->dearerPercent;
        b.rateCheaper = offer->rateCheaper;
        b.rateGapPercent = offer->rateGapPercent;
        b.tradeitRead = offer->tradeitRead;
        b.rateEstimate = offer->rateSource == u"estimate"_s;
    } else {
        b.rateEstimate = row.unitRateSource == u"estimate"_s;
    }
    return b;
}

}  // namespace

DealBuy buyAt(const BuyRecommendation& row, const std::optional<VenueOffer>& offer, const QString& venue,
              const DealLinks& links, double barPercent) {
    return buyWith(row, offer ? &*offer : nullptr, venue, links, barPercent, cheapestOutlayOf(row));
}

DealBuy buyOf(const BuyRecommendation& row, const DealLinks& links, double barPercent, bool lisOnly) {
    std::optional<VenueOffer> offer;
    if (lisOnly) {
        const auto it = std::find_if(row.venues.begin(), row.venues.end(),
                                     [](const VenueOffer& o) { return o.venue == u"lis-skins"_s; });
        if (it != row.venues.end()) offer = *it;
    } else if (!row.venues.isEmpty()) {
        offer = row.venues.first();
    }
    // With lisOnly and no lis-skins offer, the venue is still lis-skins, while the figures come
    // from the row's unit fields.
    const QString venue = offer ? offer->venue : (lisOnly ? u"lis-skins"_s : row.buyVenue);
    return buyAt(row, offer, venue, links, barPercent);
}

QList<DealBuy> buyChoices(const BuyRecommendation& row, const DealLinks& links, double barPercent) {
    // limitMinor is absent when the row has no expected sale, so such buys are left out because
    // their profit cannot be judged.
    const auto keeps = [](const DealBuy& b) { return !b.overLimit && b.limitMinor && b.costMinor > 0; };
    QList<DealBuy> kept;
    if (row.venues.isEmpty()) {
        DealBuy b = buyOf(row, links, barPercent);
        if (keeps(b)) kept.append(std::move(b));
        return kept;
    }
    const std::optional<qint64> cheapest = cheapestOutlayOf(row);
    kept.reserve(row.venues.size());
    for (const VenueOffer& o : row.venues) {
        DealBuy b = buyWith(row, &o, o.venue, links, barPercent, cheapest);
        if (keeps(b)) kept.append(std::move(b));
    }
    return kept;
}

QString dayMonthOf(const QDateTime& time) {
    const QDate d = time.date();
    return u"%1.%2"_s.arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0'));
}

// Seven days of elapsed seconds, shown without a year: 28 December gives 04.01.
QString sellableFrom(const QDateTime& now) { return dayMonthOf(now.addSecs(604800)); }

QString sellableFrom() { return sellableFrom(QDateTime::currentDateTime()); }

}  // namespace quandrel
