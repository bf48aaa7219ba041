/*
 * Reads the portfolio and risk answers and works out the figures derived from them. The fromJson
 * methods fill plain records, and the const methods compute from those fields on each call,
 * storing nothing. Sums and products are widened to wide::Int first and narrowed at the end, so a
 * result too big for 64 bits becomes none. PortfolioSkin's figures build on one another: unit
 * value and cost feed the markup, and the outlay feeds the net result and its percentage.
 */
#include "models/portfolio_records.h"

#include "models/derived_figures.h"

namespace quandrel {

PortfolioTotal PortfolioTotal::fromJson(const Json& o) {
    PortfolioTotal t;
    t.currency = jr::reqString(o, "currency");
    t.value = jr::reqInt(o, "value");
    // The fallback depends on t.currency, so the currency has to be read first. A USD total gets
    // EUR, and a RUB total gets USD.
    t.secondaryCurrency = jr::optString(o, "secondaryCurrency")
                              .value_or(t.currency == QLatin1String("USD") ? QStringLiteral("EUR")
                                                                            : QStringLiteral("USD"));
    t.secondaryValue = jr::optInt(o, "secondaryValue");
    t.secondaryTotalWithPending = jr::optRounded(o, "secondaryTotalWithPending");
    t.pendingSettlement = jr::optInt(o, "pendingSettlement").value_or(0);
    t.pendingSettlementCount = jr::optInt(o, "pendingSettlementCount").value_or(0);
    t.nextSettlementAt = jr::strictTime(o, "nextSettlementAt");
    t.investedCost = jr::optInt(o, "investedCost").value_or(0);
    t.costedValue = jr::optInt(o, "costedValue").value_or(0);
    t.costedCount = jr::optInt(o, "costedCount").value_or(0);
    t.totalWithPending = jr::optInt(o, "totalWithPending");
    // Widened before adding, as two large qint64 amounts could overflow. With 5000 pending and a
    // value of 10000 this gives 15000.
    if (!t.totalWithPending) t.totalWithPending = wide::narrow(wide::Int(t.pendingSettlement) + t.value);
    t.lockedValue = jr::optCut(o, "lockedValue").value_or(0);
    t.lockedCount = jr::optCut(o, "lockedCount").value_or(0);
    return t;
}

std::optional<qint64> PortfolioTotal::secondaryHeadline() const {
    if (pendingSettlement < 1) return secondaryValue;
    if (secondaryTotalWithPending) return secondaryTotalWithPending;
    // The last resort scales by the total's own ratio, so it needs both amounts and a positive
    // divisor. With value 10000, secondaryValue 120 and totalWithPending 15000 it gives 15000 *
    // 120 / 10000 = 180.
    if (!secondaryValue || !totalWithPending || value <= 0) return std::nullopt;
    return wide::narrow(wide::roundedQuotient(wide::Int(*totalWithPending) * *secondaryValue, value));
}

std::optional<double> PortfolioTotal::unrealisedPercent() const {
    // Guards the division. An invested cost of 10000 with a costed value of 12000 compares a gain
    // of 2000 with 10000, which is 20 percent.
    if (investedCost < 1) return std::nullopt;
    return derived::percentOf(wide::Int(costedValue) - investedCost, investedCost);
}

PortfolioAccount PortfolioAccount::fromJson(const Json& o) {
    PortfolioAccount a;
    (void)jr::reqString(o, "accountId");
    a.label = jr::reqString(o, "label");
    a.currency = jr::reqString(o, "currency");
    a.value = jr::reqInt(o, "value");
    a.inventoryDegraded = jr::optBool(o, "inventoryDegraded", false);
    a.pendingSettlement = jr::optInt(o, "pendingSettlement").value_or(0);
    a.lockedValue = jr::optCut(o, "lockedValue").value_or(0);
    a.lockedCount = jr::optCut(o, "lockedCount").value_or(0);
    return a;
}

PortfolioSkin PortfolioSkin::fromJson(const Json& o) {
    PortfolioSkin s;
    s.marketHashName = jr::reqString(o, "marketHashName");
    s.currency = jr::reqString(o, "currency");
    s.value = jr::reqInt(o, "value");
    s.count = jr::reqInt(o, "count");
    s.cost = jr::optRounded(o, "cost").value_or(0);
    s.costedCount = jr::optRounded(o, "costedCount").value_or(0);
    s.marketValue = jr::optRounded(o, "marketValue");
    s.marketKnownCount = jr::optRounded(o, "marketKnownCount").value_or(0);
    s.marketKnownValue = jr::optRounded(o, "marketKnownValue");
    s.costedValue = jr::optRounded(o, "costedValue");
    s.serverCostedOutlay = jr::optRounded(o, "costedOutlay");
    return s;
}

// Prefers marketKnownValue divided by its own count: 900 over a marketKnownCount of 3 gives 300
// even if count is 5. Otherwise the market value, or failing that the plain value, is spread over
// all copies, and a count below 1 gives 0.
qint64 PortfolioSkin::unitValue() const {
    // A quotient by a count of at least 1 always fits.
    if (marketKnownValue && marketKnownCount > 0)
        return qint64(wide::roundedQuotient(*marketKnownValue, marketKnownCount));
    if (count < 1) return 0;
    return qint64(wide::roundedQuotient(marketValue.value_or(value), count));
}

std::optional<qint64> PortfolioSkin::unitCost() const {
    if (costedCount < 1) return std::nullopt;
    // Cost covers the costed copies alone, so it is divided by costedCount and not by count.
    return qint64(wide::roundedQuotient(cost, costedCount));
}

std::optional<double> PortfolioSkin::markupPercent() const {
    const auto unit = unitCost();
    if (!unit || *unit <= 0) return std::nullopt;
    return derived::percentOf(wide::Int(unitValue()) - *unit, *unit);
}

std::optional<qint64> PortfolioSkin::costedOutlay() const {
    if (serverCostedOutlay) return serverCostedOutlay;
    return derived::paidInForShelfCost(cost);
}

std::optional<qint64> PortfolioSkin::netIfSoldNow() const {
    if (costedCount < 1) return std::nullopt;
    const auto outlay = costedOutlay();
    if (!outlay) return std::nullopt;
    // A sent costed value is used as it is. Without one, each costed copy is put at the current
    // unit value, passed through saleToCardMinor.
    if (costedValue) return wide::narrow(wide::Int(*costedValue) - *outlay);
    return wide::narrow(wide::Int(costedCount) * saleToCardMinor(unitValue()) - *outlay);
}

std::optional<double> PortfolioSkin::netIfSoldNowPercent() const {
    const auto net = netIfSoldNow();
    const auto outlay = costedOutlay();
    if (!net || !outlay || *outlay <= 0) return std::nullopt;
    return derived::percentOf(*net, *outlay);
}

PortfolioAnswer PortfolioAnswer::fromJson(const Json& o) {
    PortfolioAnswer a;
    a.totals = jr::reqListOf<PortfolioTotal>(o, "totals");
    a.byAccount = jr::reqListOf<PortfolioAccount>(o, "byAccount");
    a.allSkins = jr::reqListOf<PortfolioSkin>(o, "allSkins");
    a.failedAccounts = jr::reqListOf<FailedAccount>(o, "failedAccounts");
    return a;
}

void PortfolioRiskByCurrency::fromJson(const Json& o) {
    (void)jr::reqString(o, "currency");
    (void)jr::reqInt(o, "totalValue");
    (void)jr::reqInt(o, "highVolatilityValue");
    (void)jr::reqNumber(o, "pct");
}

PortfolioRisk PortfolioRisk::fromJson(const Json& o) {
    PortfolioRisk r;
    r.limitPct = jr::reqInt(o, "limitPct");
    r.worstPct = jr::reqNumber(o, "worstPct");
    r.exceeded = jr::reqBool(o, "exceeded");
    r.approaching = jr::reqBool(o, "approaching");
    for (const Json& e : jr::reqObjectList(o, "byCurrency")) PortfolioRiskByCurrency::fromJson(e);
    return r;
}

std::optional<PortfolioRisk> PortfolioRisk::fromAnswer(const Json& answer) {
    const Json* risk = jr::optObject(answer, "risk");
    // Absent differs from empty: a risk object that is there must hold all five required keys, or
    // the read throws.
    if (!risk) return std::nullopt;
    return fromJson(*risk);
}

}  // namespace quandrel
