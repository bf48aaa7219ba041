/*
 * Builds the tax report and service-fee records from JSON objects, one static reader per type,
 * with the outer records reading their lists through the readers of the inner ones. Fields read by
 * the jr::req functions are demanded, while the others fall back to a default or stay absent.
 * Several values are read and dropped: the call is there for its check of the value's kind, not
 * for the result.
 */
#include "models/tax_fee_records.h"

namespace quandrel {
namespace {
// An absent number becomes 0, so afterwards it cannot be told from a real zero.
qint64 taxWhole(const Json& o, std::string_view key) { return jr::optInt(o, key).value_or(0); }
QString feeText(const Json& o, std::string_view key, const QString& fallback) {
    return jr::optString(o, key).value_or(fallback);
}
}  // namespace

TaxReportMonth TaxReportMonth::fromJson(const Json& o) {
    TaxReportMonth m;
    // A month cannot be placed without its name and currency, so these two have no fallback,
    // unlike the sums.
    m.month = jr::reqString(o, "month");
    m.currency = jr::reqString(o, "currency");
    m.revenue = taxWhole(o, "revenue");
    m.costBasis = taxWhole(o, "costBasis");
    m.saleFees = taxWhole(o, "saleFees");
    m.netProfit = taxWhole(o, "netProfit");
    m.count = taxWhole(o, "count");
    m.costedCount = taxWhole(o, "costedCount");
    m.estimatedCostCount = taxWhole(o, "estimatedCostCount");
    (void)jr::optInt(o, "grossProfit");
    return m;
}

TaxReportCurrencyTotal TaxReportCurrencyTotal::fromJson(const Json& o) {
    TaxReportCurrencyTotal t;
    t.currency = jr::reqString(o, "currency");
    t.revenue = taxWhole(o, "revenue");
    t.grossProfit = taxWhole(o, "grossProfit");
    t.netProfit = taxWhole(o, "netProfit");
    t.count = taxWhole(o, "count");
    t.costedCount = taxWhole(o, "costedCount");
    t.estimatedCostCount = taxWhole(o, "estimatedCostCount");
    // No field holds these four sums; the loop only passes them through the reader.
    for (const char* key :
         {"costBasis", "saleFees", "estimatedWithdrawalFeeIfWithdrawn", "netProfitAfterWithdrawalIfWithdrawn"})
        (void)jr::optInt(o, key);
    return t;
}

TaxReport TaxReport::fromJson(const Json& o) {
    TaxReport r;
    (void)jr::reqInt(o, "year");
    r.months = jr::reqListOf<TaxReportMonth>(o, "months");
    r.totals = jr::reqListOf<TaxReportCurrencyTotal>(o, "totals");
    // Without "notes" the three rates are not looked at and the top-up note stays empty.
    if (const Json* notes = jr::optObject(o, "notes")) {
        for (const char* key : {"saleFeeRate", "withdrawalFeeRate", "lisSkinsTopupFeeRate"}) (void)jr::optNumber(*notes, key);
        r.lisSkinsTopupFeeApplies = feeText(*notes, "lisSkinsTopupFeeApplies", QString());
    }
    r.disclaimer = feeText(o, "disclaimer", QString());
    return r;
}

FeeTotal FeeTotal::fromJson(const Json& o) {
    FeeTotal t;
    // The fallbacks repeat the member defaults in the header, so a change to one needs the same
    // change to the other.
    t.currency = feeText(o, "currency", QStringLiteral("RUB"));
    t.status = feeText(o, "status", QStringLiteral("accrued"));
    t.amountMinor = jr::optCut(o, "amountMinor").value_or(0);
    (void)jr::optNumber(o, "profitMinor");
    (void)jr::optNumber(o, "count");
    return t;
}

FeeCharge FeeCharge::fromJson(const Json& o) {
    FeeCharge c;
    (void)jr::reqString(o, "id");
    c.marketHashName = feeText(o, "marketHashName", QString());
    c.receivedMinor = jr::optCut(o, "receivedMinor").value_or(0);
    c.costMinor = jr::optCut(o, "costMinor").value_or(0);
    c.profitMinor = jr::optCut(o, "profitMinor").value_or(0);
    (void)jr::optNumber(o, "rate");
    c.commissionMinor = jr::optCut(o, "commissionMinor").value_or(0);
    c.currency = feeText(o, "currency", QStringLiteral("RUB"));
    // The time of sale is demanded, while the sums around it fall back to 0.
    c.soldAt = jr::reqTimeText(o, "soldAt");
    c.status = feeText(o, "status", QStringLiteral("accrued"));
    return c;
}

FeeAccountStanding FeeAccountStanding::fromJson(const Json& o) {
    FeeAccountStanding a;
    // The id is the only demanded field; an account without a label is kept with an empty one.
    a.id = jr::reqString(o, "id");
    a.label = feeText(o, "label", QString());
    a.currency = feeText(o, "currency", QStringLiteral("RUB"));
    a.hasPayPassword = jr::optBool(o, "hasPayPassword", false);
    a.blocked = jr::optBool(o, "blocked", false);
    // Stays optional, so a view can tell no message from an empty one. The same holds for the two
    // notes below.
    a.blockMessage = jr::optString(o, "blockMessage");
    (void)jr::optBool(o, "wrongPayPassword", false);
    // A text that is no time leaves this empty instead of failing the whole account.
    a.lastCollectedAt = jr::lenientTime(o, "lastCollectedAt");
    a.note = jr::optString(o, "note");
    a.bonusNote = jr::optString(o, "bonusNote");
    return a;
}

ServiceFeeStatement ServiceFeeStatement::fromJson(const Json& o) {
    ServiceFeeStatement s;
    s.exempt = jr::optBool(o, "exempt", false);
    // The fallback is a fraction, 1 %, and matches the default of the member, as does the minimum
    // of 5000 minor units below.
    s.rate = jr::optNumber(o, "rate").value_or(0.01);
    (void)jr::optNumber(o, "feeEvasionCount");
    s.minCollectionMinor = jr::optCut(o, "minCollectionMinor").value_or(5000);
    s.accounts = jr::listOf<FeeAccountStanding>(o, "accounts");
    s.totals = jr::listOf<FeeTotal>(o, "totals");
    s.charges = jr::listOf<FeeCharge>(o, "charges");
    return s;
}

FeeCollectionOutcome FeeCollectionOutcome::fromJson(const Json& o) {
    (void)jr::optString(o, "kind");
    (void)jr::optCut(o, "collectedMinor");
    (void)jr::optBool(o, "blocked", false);
    return FeeCollectionOutcome{feeText(o, "note", QString())};
}

}  // namespace quandrel
