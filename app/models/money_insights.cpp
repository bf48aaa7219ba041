/*
 * Reads the money insight answers into records and answers a few lookups over them. Small local
 * readers give the shared defaults: 0 for a missing whole number and a stated text for a missing
 * name or currency. Figures whose absence means something stay none instead. The outer reports
 * build their lists from the element types, and pnlProfitIn and concentrationOf then search the
 * finished records without touching the JSON again.
 */
#include "models/money_insights.h"

#include "utils/wide_math.h"

namespace quandrel {
namespace {
// The shared readers of these answers: numbers rounded half away from zero, none gives 0.
qint64 insightInt(const Json& o, std::string_view key) { return jr::optRounded(o, key).value_or(0); }
// Only none takes the fallback.
QString insightText(const Json& o, std::string_view key, const QString& fallback) {
    return jr::optString(o, key).value_or(fallback);
}
// These two match the member defaults in the header, so a record read without the key equals a
// default one in that field.
const QString kInsightRub = QStringLiteral("RUB");
const QString kInsightUnnamed = QStringLiteral("?");
}  // namespace

// Both a missing key and a text that is no known cause end as unknown, so callers need no separate
// case for either.
LossCause lossCauseFrom(const std::optional<QString>& key) {
    if (!key) return LossCause::unknown;
    return lossCauseFromKey(*key).value_or(LossCause::unknown);
}

CauseTotal CauseTotal::fromJson(const Json& o) {
    CauseTotal t;
    t.count = insightInt(o, "count");
    t.lossMinor = insightInt(o, "lossMinor");
    t.avoidableMinor = insightInt(o, "avoidableMinor");
    return t;
}

CausesMap CausesMap::fromJson(const Json& value) {
    CausesMap map;
    // Returns the five zero totals the map starts with.
    if (!value.is_object()) return map;
    // Each cause must be named here: one left out would keep its zero total whatever the server
    // sent. The enum value is also the index into _totals, so it has to stay between 0 and 4.
    for (LossCause c : {LossCause::fx, LossCause::purchase, LossCause::lockFall, LossCause::avoidable,
                        LossCause::unknown}) {
        const auto it = value.find(lossCauseKey(c).toStdString());
        // A missing or non-object entry leaves this cause at zero and the others are still read.
        if (it != value.end() && it->is_object()) map._totals[size_t(c)] = CauseTotal::fromJson(*it);
    }
    return map;
}

namespace {
CausesMap insightCauses(const Json& o) {
    const auto it = o.find("causes");
    // A missing "causes" key gives the same five zeros as a value that is not an object.
    return it == o.end() ? CausesMap{} : CausesMap::fromJson(*it);
}
}  // namespace

LossTotal LossTotal::fromJson(const Json& o) {
    LossTotal t;
    t.currency = insightText(o, "currency", kInsightRub);
    t.losingSales = insightInt(o, "losingSales");
    t.lossMinor = insightInt(o, "lossMinor");
    t.estimatedCostSales = insightInt(o, "estimatedCostSales");
    t.causes = insightCauses(o);
    return t;
}

LossSkin LossSkin::fromJson(const Json& o) {
    LossSkin s;
    s.marketHashName = insightText(o, "marketHashName", kInsightUnnamed);
    s.currency = insightText(o, "currency", kInsightRub);
    s.losingSales = insightInt(o, "losingSales");
    s.lossMinor = insightInt(o, "lossMinor");
    // The skin keeps only its main cause; the full breakdown is kept for totals and months.
    s.mainCause = lossCauseFrom(jr::optString(o, "mainCause"));
    (void)insightCauses(o);  // read for its kinds, not kept
    return s;
}

LossMonth LossMonth::fromJson(const Json& o) {
    LossMonth m;
    m.month = insightText(o, "month", QString());
    m.currency = insightText(o, "currency", kInsightRub);
    m.losingSales = insightInt(o, "losingSales");
    m.lossMinor = insightInt(o, "lossMinor");
    m.causes = insightCauses(o);
    return m;
}

LossCauseReport LossCauseReport::fromJson(const Json& o) {
    LossCauseReport r;
    r.days = insightInt(o, "days");
    r.totals = jr::listOf<LossTotal>(o, "totals");
    r.skins = jr::listOf<LossSkin>(o, "skins");
    r.months = jr::listOf<LossMonth>(o, "months");
    r.skippedReferenceCost = insightInt(o, "skippedReferenceCost");
    return r;
}

PnlWindow PnlWindow::fromJson(const Json& o) {
    PnlWindow w;
    w.days = insightInt(o, "days");
    w.soldCount = insightInt(o, "soldCount");
    w.turnoverMinor = insightInt(o, "turnoverMinor");
    w.profitMinor = insightInt(o, "profitMinor");
    w.costedCount = insightInt(o, "costedCount");
    w.estimatedCostCount = insightInt(o, "estimatedCostCount");
    w.cancelledCount = insightInt(o, "cancelledCount");
    // Stays none when absent, so no return figure can be told from a return of 0 percent; the
    // counts above do not make that difference.
    w.roiPercent = jr::optNumber(o, "roiPercent");
    return w;
}

// Scans in the server's order and returns a copy, so with two windows of 7 days the earlier one
// wins.
std::optional<PnlWindow> AccountPnl::window(qint64 wanted) const {
    for (const auto& w : windows)
        if (w.days == wanted) return w;
    return std::nullopt;
}

AccountPnl AccountPnl::fromJson(const Json& o) {
    AccountPnl a;
    a.accountId = insightText(o, "accountId", QString());
    a.label = insightText(o, "label", kInsightUnnamed);
    a.currency = insightText(o, "currency", kInsightRub);
    // Rounded like the other amounts, but none is kept instead of 0. The stock and hold amounts
    // after it are read and dropped.
    a.capitalMinor = jr::optRounded(o, "capitalMinor");
    (void)jr::optRounded(o, "stockMinor");
    (void)jr::optRounded(o, "holdMinor");
    a.windows = jr::listOf<PnlWindow>(o, "windows");
    return a;
}

// With RUB accounts whose 7-day profits are 500 and -200 and a USD account with 900, asking for
// RUB gives 300.
std::optional<qint64> pnlProfitIn(const std::vector<AccountPnl>& accounts, const QString& currency) {
    // Summed in a wider integer so that large profits can be added before the total is checked
    // against 64 bits. The optional tells "no window found" from a true sum of 0.
    std::optional<wide::Int> sum;
    for (const AccountPnl& a : accounts) {
        if (a.currency != currency) continue;
        // An account without a 7-day window is passed over and does not make the sum exist.
        if (const auto week = a.window(7)) sum = sum.value_or(0) + week->profitMinor;
    }
    // None comes out in two cases: nothing was added, or the total does not fit qint64.
    return sum ? wide::narrow(*sum) : std::nullopt;
}

PnlByAccount PnlByAccount::fromJson(const Json& o) {
    return {jr::listOf<AccountPnl>(o, "accounts")};
}

Concentration Concentration::fromJson(const Json& o) {
    Concentration c;
    c.marketHashName = insightText(o, "marketHashName", kInsightUnnamed);
    c.currency = insightText(o, "currency", kInsightRub);
    c.count = insightInt(o, "count");
    c.bookValueMinor = insightInt(o, "bookValueMinor");
    // An absent share becomes 0 here, unlike the haircut percentages of RealisableTotal, which
    // stay none.
    c.sharePercent = jr::optNumber(o, "sharePercent").value_or(0);
    return c;
}

RealisableTotal RealisableTotal::fromJson(const Json& o) {
    RealisableTotal t;
    t.currency = insightText(o, "currency", kInsightRub);
    t.copies = insightInt(o, "copies");
    t.skins = insightInt(o, "skins");
    t.bookValueMinor = insightInt(o, "bookValueMinor");
    t.realisableMonthMinor = insightInt(o, "realisableMonthMinor");
    t.realisableNowMinor = insightInt(o, "realisableNowMinor");
    t.netMonthMinor = insightInt(o, "netMonthMinor");
    t.netNowMinor = insightInt(o, "netNowMinor");
    // The two haircuts stay none when not given, so that a missing figure is not shown as no loss
    // in value.
    t.monthHaircutPercent = jr::optNumber(o, "monthHaircutPercent");
    t.nowHaircutPercent = jr::optNumber(o, "nowHaircutPercent");
    t.copiesBeyondMonthDemand = insightInt(o, "copiesBeyondMonthDemand");
    t.skinsWithUnknownDemand = insightInt(o, "skinsWithUnknownDemand");
    return t;
}

std::optional<Concentration> WhatIfSell::concentrationOf(const QString& marketHashName,
                                                         const QString& currency) const {
    // Both name and currency must match: the same skin may stand in the list once for each
    // currency, and the name alone could return amounts in the wrong one.
    for (const auto& c : concentration)
        if (c.marketHashName == marketHashName && c.currency == currency) return c;
    return std::nullopt;
}

WhatIfSell WhatIfSell::fromJson(const Json& o) {
    WhatIfSell w;
    w.totals = jr::listOf<RealisableTotal>(o, "totals");
    w.concentration = jr::listOf<Concentration>(o, "concentration");
    w.failedAccounts = insightInt(o, "failedAccounts");
    return w;
}

// Only the label is kept; the input and its contribution are read and dropped.
ShadowInput ShadowInput::fromJson(const Json& o) {
    ShadowInput i;
    i.label = insightText(o, "label", QString());
    (void)jr::optString(o, "input");
    (void)jr::optNumber(o, "contribution");
    return i;
}

ShadowPick ShadowPick::fromJson(const Json& o) {
    ShadowPick p;
    // Cut toward zero, not rounded as insightInt does: 2.7 gives 2 here and would give 3 there.
    p.rank = jr::optCut(o, "rank").value_or(0);
    p.marketHashName = insightText(o, "marketHashName", QString());
    p.outlayRub = jr::optNumber(o, "outlayRub").value_or(0);
    p.promise = jr::optNumber(o, "promise");
    // None when the rules gave the skin no place, which a 0 would hide.
    p.rulesPlace = jr::optCut(o, "rulesPlace");
    p.rulesPicked = jr::trueOnly(o, "rulesPicked");
    for (const Json* e : jr::objectsIn(o, "why")) p.why.push_back(ShadowInput::fromJson(*e));
    return p;
}

// The picks in rows and in rulesOnly have the same shape and share one reader; overlap stays none
// when absent, while the two laid sums become 0.
ChallengerShadow ChallengerShadow::fromJson(const Json& o) {
    ChallengerShadow s;
    s.ranker = insightText(o, "ranker", QString());
    s.day = jr::optString(o, "day");
    s.rankers = jr::textsIn(o, "rankers");
    for (const Json* e : jr::objectsIn(o, "rows")) s.rows.push_back(ShadowPick::fromJson(*e));
    for (const Json* e : jr::objectsIn(o, "rulesOnly")) s.rulesOnly.push_back(ShadowPick::fromJson(*e));
    s.overlap = jr::optNumber(o, "overlap");
    s.laidRub = jr::optNumber(o, "laidRub").value_or(0);
    s.rulesLaidRub = jr::optNumber(o, "rulesLaidRub").value_or(0);
    // ShadowLeading has no reader of its own, so it is filled in place by position: the input
    // first, then the picks, cut toward zero. Changing the member order in the header would break
    // this.
    for (const Json* e : jr::objectsIn(o, "leading"))
        s.leading.push_back({insightText(*e, "input", QString()), jr::optCut(*e, "picks").value_or(0)});
    s.note = jr::optString(o, "note");
    return s;
}

}  // namespace quandrel
