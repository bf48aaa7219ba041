/*
 * Turns JSON objects into the records of the deal kinds and words the sell-back speed for display.
 * Each reader starts from a default-constructed record and overwrites its fields key by key.
 * Fields with a plain type fall back to a number or an empty text, while optional ones stay empty,
 * so a figure that was not given can be told from a real zero. The two text methods work only from
 * fields that BuyVelocity::fromJson filled and change nothing.
 */
#include "models/deal_kinds.h"

#include <cmath>

#include "l10n/record_texts.h"

namespace quandrel {

PumpCase PumpCase::fromJson(const Json& o) {
    PumpCase p;
    // Assigned only when the key is given, so the "medium" set in the struct survives. Other texts
    // are kept as they come, and high() is then false for them.
    if (auto c = jr::optString(o, "confidence")) p.confidence = *c;
    p.bottomMinor = jr::optCut(o, "bottomMinor");
    p.targetMinor = jr::optCut(o, "targetMinor").value_or(0);
    p.wallCopies = jr::optCut(o, "wallCopies").value_or(0);
    p.sweepMinor = jr::optCut(o, "sweepMinor").value_or(0);
    p.nextMinor = jr::optCut(o, "nextMinor");
    p.daysToClear = jr::optNumber(o, "daysToClear").value_or(0);
    p.salesPerWeek = jr::optNumber(o, "salesPerWeek").value_or(0);
    p.paidSales = jr::optCut(o, "paidSales").value_or(0);
    p.monthSales = jr::optCut(o, "monthSales").value_or(0);
    p.paidSharePercent = jr::optCut(o, "paidSharePercent");
    // Stays empty without the key, while CycleDeal::percentNow becomes 0, so the two need
    // different handling.
    p.percentNow = jr::optNumber(o, "percentNow");
    p.profitAfterMinor = jr::optCut(o, "profitAfterMinor").value_or(0);
    p.percentAfter = jr::optNumber(o, "percentAfter").value_or(0);
    return p;
}

CycleDeal CycleDeal::fromJson(const Json& o) {
    CycleDeal c;
    // The fallback replaces the struct's own initial value, so the two ones must be changed
    // together.
    c.rises = jr::optCut(o, "rises").value_or(1);
    c.peakMinor = jr::optCut(o, "peakMinor").value_or(0);
    c.peakPercent = jr::optNumber(o, "peakPercent").value_or(0);
    c.peakSales = jr::optCut(o, "peakSales").value_or(0);
    c.peakDays = jr::optCut(o, "peakDays").value_or(0);
    c.lastRiseDaysAgo = jr::optCut(o, "lastRiseDaysAgo").value_or(0);
    c.periodDays = jr::optCut(o, "periodDays");
    c.historyDays = jr::optCut(o, "historyDays").value_or(0);
    c.percentNow = jr::optNumber(o, "percentNow").value_or(0);
    c.percentAtPeak = jr::optNumber(o, "percentAtPeak").value_or(0);
    c.profitAtPeakMinor = jr::optCut(o, "profitAtPeakMinor").value_or(0);
    // Must come after peakMinor is read, since it falls back on that field. With peakMinor 1500
    // and no targetMinor the target is 1500; with neither key it is 0; a given 0 stays 0.
    c.targetMinor = jr::optCut(o, "targetMinor").value_or(c.peakMinor);
    c.chancePercent = jr::optCut(o, "chancePercent").value_or(0);
    c.baseChancePercent = jr::optCut(o, "baseChancePercent").value_or(0);
    // Keeps its fraction, unlike the day counts above: 2.7 stays 2.7 here but becomes 2 in
    // peakDays.
    c.waitDays = jr::optNumber(o, "waitDays").value_or(0);
    return c;
}

SwapGive SwapGive::fromJson(const Json& o) {
    SwapGive s;
    s.tradeUsd = jr::optNumber(o, "tradeUsd").value_or(0);
    s.multiple = jr::optNumber(o, "multiple");
    s.breakEvenPercent = jr::optNumber(o, "breakEvenPercent").value_or(0);
    s.percentAtFullCredit = jr::optNumber(o, "percentAtFullCredit");
    s.percentMeasured = jr::optNumber(o, "percentMeasured").value_or(0);
    s.profitMeasuredMinor = jr::optCut(o, "profitMeasuredMinor");
    s.takeName = jr::optString(o, "takeName").value_or(QString());
    s.takeTradeUsd = jr::optNumber(o, "takeTradeUsd").value_or(0);
    s.takeMarketMinor = jr::optCut(o, "takeMarketMinor").value_or(0);
    s.takeSalesPerWeek = jr::optNumber(o, "takeSalesPerWeek").value_or(0);
    return s;
}

MarketFlip MarketFlip::fromJson(const Json& o) {
    MarketFlip f;
    f.copies = jr::optCut(o, "copies").value_or(0);
    f.costMinor = jr::optCut(o, "costMinor").value_or(0);
    f.resaleMinor = jr::optCut(o, "resaleMinor").value_or(0);
    f.profitMinor = jr::optCut(o, "profitMinor").value_or(0);
    f.percent = jr::optNumber(o, "percent").value_or(0);
    // Zero when not given, whereas PumpCase leaves its bottomMinor empty.
    f.bottomMinor = jr::optCut(o, "bottomMinor").value_or(0);
    f.daysToSell = jr::optNumber(o, "daysToSell").value_or(0);
    f.salesPerWeek = jr::optNumber(o, "salesPerWeek").value_or(0);
    f.paidSales = jr::optCut(o, "paidSales").value_or(0);
    f.monthSales = jr::optCut(o, "monthSales").value_or(0);
    return f;
}

PriceSpike PriceSpike::fromJson(const Json& o) {
    PriceSpike s;
    s.overMonthPercent = jr::optCut(o, "overMonthPercent");
    s.overSteamPercent = jr::optCut(o, "overSteamPercent");
    s.thinSales = jr::optCut(o, "thinSales");
    s.overBaselinePercent = jr::optCut(o, "overBaselinePercent");
    s.pullbackSaleMinor = jr::optCut(o, "pullbackSaleMinor");
    s.pullbackProfitMinor = jr::optCut(o, "pullbackProfitMinor");
    s.pullbackPercent = jr::optNumber(o, "pullbackPercent");
    return s;
}

BuyVelocity BuyVelocity::fromJson(const Json& o) {
    BuyVelocity v;
    v.demandWeekly = jr::optNumber(o, "demandWeekly");
    v.baselineWeekly = jr::optNumber(o, "baselineWeekly");
    v.demandMark = jr::optString(o, "demandMark");
    v.clearShare = jr::optNumber(o, "clearShare");
    v.clearShareAtBreakEven = jr::optNumber(o, "clearShareAtBreakEven");
    v.creditedWeekly = jr::optNumber(o, "creditedWeekly");
    // A missing queue counts as 0 copies, but a missing own queue stays unknown.
    v.queueCopies = jr::optCut(o, "queueCopies").value_or(0);
    v.ownQueueCopies = jr::optCut(o, "ownQueueCopies");
    // Rounded rather than cut, so 2.7 days reads as 3 where optCut would give 2.
    v.sellDays = jr::optRounded(o, "sellDays");
    v.cashDays = jr::optRounded(o, "cashDays");
    v.percentPerDay = jr::optNumber(o, "percentPerDay");
    v.ownListed = jr::optCut(o, "ownListed");
    v.ownBookShare = jr::optNumber(o, "ownBookShare");
    return v;
}

QString BuyVelocity::sellText() const {
    namespace T = record_texts;
    // A known number of days wins over clearShare. The test is for presence, so 0 days also takes
    // this branch.
    if (sellDays) return T::filled(T::sellsInDays, QString::number(*sellDays));
    // Only a share of exactly 0 means that it does not sell. A small share such as 0.01, or none
    // at all, falls through to the slow wording.
    if (clearShare && *clearShare == 0) return T::filled(T::doesNotSell);
    return T::filled(T::sellsSlowly);
}

std::optional<QString> BuyVelocity::perDayText() const {
    namespace T = record_texts;
    if (!percentPerDay) return std::nullopt;
    const double v = *percentPerDay;
    // The sign is chosen apart from the digits so that zero gets a plus and negatives get the true
    // minus sign U+2212 instead of a hyphen.
    const QString sign = v >= 0 ? QStringLiteral("+") : QString(QChar(0x2212));
    // The absolute value keeps a second minus out of the text. QString::number writes a point
    // whatever the locale, so the swap below is what gives the comma: -0.456 becomes "−" and
    // "0,46".
    QString figure = QString::number(std::fabs(v), 'f', 2);
    figure.replace(QLatin1Char('.'), QLatin1Char(','));
    return T::filled(T::perDay, sign, figure);
}

}  // namespace quandrel
