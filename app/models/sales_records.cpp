/*
 * Turns sales answers into records and works out from them what was paid in and the net margin in
 * percent. The fromJson readers call one another downwards, from statistics or a history page to
 * the rows, and a required key that is missing makes the reading fail. The margin methods share
 * one path: the record's outlay method finds a positive amount or nothing, and salesMargin divides
 * net profit by it. Nothing is cached, so the figures follow the fields as they stand at the call.
 */
#include "models/sales_records.h"

#include "models/derived_figures.h"

namespace quandrel {
namespace {
// A rounded number; a value that is not a number counts as missing.
qint64 salesRounded(const Json& o, std::string_view key) { return jr::lenRounded(o, key).value_or(0); }
// Since the reader treats a wrong kind as missing, a text in a required amount throws here too,
// with the same message.
qint64 salesRequiredRounded(const Json& o, std::string_view key) {
    const auto v = jr::lenRounded(o, key);
    if (!v) throw JsonReadError(std::string(key) + ": required number missing");
    return *v;
}

std::optional<double> salesMargin(std::optional<qint64> net, std::optional<qint64> outlay) {
    // The division needs a positive outlay, so zero or less gives no margin instead of an infinite
    // or reversed one.
    if (!net || !outlay || *outlay <= 0) return std::nullopt;
    return derived::percentOf(*net, *outlay);
}
}  // namespace

CurrencyTotal CurrencyTotal::fromJson(const Json& o) {
    CurrencyTotal t;
    t.currency = jr::reqString(o, "currency");
    t.totalRevenue = salesRequiredRounded(o, "totalRevenue");
    t.totalProfit = salesRounded(o, "totalProfit");
    t.totalSaleFee = salesRounded(o, "totalSaleFee");
    t.totalNetProfit = salesRounded(o, "totalNetProfit");
    t.costedCount = salesRounded(o, "costedCount");
    t.estimatedCostCount = salesRounded(o, "estimatedCostCount");
    t.batchCostCount = salesRounded(o, "batchCostCount");
    t.estimatedNetProfit = jr::optRounded(o, "estimatedNetProfit").value_or(0);
    t.count = salesRequiredRounded(o, "count");
    t.heldRevenue = salesRounded(o, "heldRevenue");
    t.heldCount = salesRounded(o, "heldCount");
    // Stays optional because costedOutlay tells the two cases apart: absent means work it out,
    // while a sent 0 means no outlay.
    t.totalOutlay = jr::lenRounded(o, "totalOutlay");
    t.fxDifference = salesRounded(o, "fxDifference");
    t.fxCount = salesRounded(o, "fxCount");
    return t;
}

// Without a sent outlay it is 95% of the costed revenue less the net profit. All sales costed:
// revenue 10000 and net profit 1500 give 9500 - 1500 = 8000. Part costed: profit 5000 and net
// profit 3050 differ by 1950, which stands for a revenue of 19000, so 18050 - 3050 = 15000.
std::optional<qint64> CurrencyTotal::costedOutlay() const {
    // Comes before the sent outlay, so with no costed sale even a positive totalOutlay is ignored.
    if (costedCount == 0) return std::nullopt;
    if (totalOutlay) return *totalOutlay > 0 ? totalOutlay : std::nullopt;
    // The revenue of the costed sales: from the profit the withdrawal fee took when only part
    // of the sales is costed.
    double revenue = costedCount < count
                         ? double(wide::Int(totalProfit) - totalNetProfit) / 0.10263157894736841
                         : double(totalRevenue);
    // Reached with nothing to work from when, in a partly costed total, the profit is not above
    // the net profit.
    if (!(revenue > 0)) return std::nullopt;
    // The costed sales are part of all sales, so their derived revenue may not exceed the total.
    if (revenue > double(totalRevenue)) revenue = double(totalRevenue);
    const auto outlay = wide::roundedWhole(revenue * 0.95 - double(totalNetProfit));
    if (!outlay || *outlay <= 0) return std::nullopt;
    return outlay;
}

std::optional<double> CurrencyTotal::netMarginPercent() const {
    return salesMargin(totalNetProfit, costedOutlay());
}

SkinRevenue SkinRevenue::fromJson(const Json& o) {
    SkinRevenue s;
    s.marketHashName = jr::reqString(o, "marketHashName");
    s.currency = jr::reqString(o, "currency");
    s.revenue = salesRequiredRounded(o, "revenue");
    s.profit = jr::lenRounded(o, "profit");
    s.profitEstimated = jr::optBool(o, "profitEstimated", false);
    s.netProfit = jr::lenRounded(o, "netProfit");
    s.count = jr::reqInt(o, "count");
    s.serverOutlay = jr::lenRounded(o, "outlay");
    return s;
}

// A known net profit is required even when the server sent an outlay. A sent value of zero or less
// gives nothing and does not fall back to the estimate. Without one, revenue 2000 and net profit
// 400 give 1900 - 400 = 1500.
std::optional<qint64> SkinRevenue::outlay() const {
    if (!netProfit) return std::nullopt;
    if (serverOutlay) return *serverOutlay > 0 ? serverOutlay : std::nullopt;
    const auto worked = wide::roundedWhole(double(revenue) * 0.95 - double(*netProfit));
    if (!worked || *worked <= 0) return std::nullopt;
    return worked;
}

std::optional<double> SkinRevenue::netMarginPercent() const { return salesMargin(netProfit, outlay()); }

RecentSale RecentSale::fromJson(const Json& o) {
    RecentSale s;
    s.id = jr::optString(o, "id");
    s.marketHashName = jr::optString(o, "marketHashName");
    s.price = jr::lenRounded(o, "price");
    s.currency = jr::optString(o, "currency");
    s.netProfit = jr::lenRounded(o, "netProfit");
    s.costMinor = jr::optCut(o, "costMinor");
    s.buyerPaidMinor = jr::optCut(o, "buyerPaidMinor");
    s.profitEstimated = jr::optBool(o, "profitEstimated", false);
    s.accountLabel = jr::reqString(o, "accountLabel");
    s.confirmedAt = jr::strictTime(o, "confirmedAt");
    s.buyerSteamId64 = jr::optString(o, "buyerSteamId64");
    // The history is dropped when no buyer id was read, which keeps the rule that a buyer never
    // stands without its id.
    if (const Json* buyer = jr::lenObject(o, "buyer"); buyer && s.buyerSteamId64) {
        BuyerHistory b;
        b.salesCount = jr::optCut(*buyer, "salesCount").value_or(0);
        b.blacklisted = jr::optBool(*buyer, "blacklisted", false);
        b.blacklistReason = jr::optString(*buyer, "blacklistReason");
        s.buyer = b;
    }
    s.lossNote = jr::lenNonEmptyString(o, "lossNote");
    return s;
}

std::optional<qint64> RecentSale::outlay() const {
    // A cost of zero or less counts as unknown, so such a sale shows no margin.
    if (!costMinor || *costMinor <= 0) return std::nullopt;
    return derived::paidInForShelfCost(*costMinor);
}

std::optional<double> RecentSale::netMarginPercent() const { return salesMargin(netProfit, outlay()); }

// Preference only breaks ties. With USD 5, EUR 5 and RUB 5 sales, preferring RUB returns RUB and
// no preference returns USD; with USD 7 and EUR 5, USD wins even when EUR is preferred.
std::optional<CurrencyTotal> SalesStats::mainOf(const std::vector<CurrencyTotal>& totals,
                                                const std::optional<QString>& preferredCurrency) {
    if (totals.empty()) return std::nullopt;
    // Points into the caller's list during the search; the return hands out a copy.
    const CurrencyTotal* best = &totals.front();
    for (size_t i = 1; i < totals.size(); ++i) {
        const CurrencyTotal& t = totals[i];
        if (t.count > best->count || (t.count == best->count && preferredCurrency && t.currency == *preferredCurrency))
            best = &t;
    }
    return *best;
}

// The three lists are required, and so is "days", which is checked but not kept.
SalesStats SalesStats::fromJson(const Json& o) {
    SalesStats s;
    s.totals = jr::reqListOf<CurrencyTotal>(o, "totals");
    s.topSkins = jr::reqListOf<SkinRevenue>(o, "topSkins");
    s.recent = jr::reqListOf<RecentSale>(o, "recent");
    (void)jr::reqInt(o, "days");
    return s;
}

SalesHistoryPage SalesHistoryPage::fromJson(const Json& o) {
    SalesHistoryPage p;
    // Kept as sent and not compared with the number of rows on this page.
    p.total = jr::reqCut(o, "total");
    p.sales = jr::reqListOf<RecentSale>(o, "sales");
    return p;
}

}  // namespace quandrel
