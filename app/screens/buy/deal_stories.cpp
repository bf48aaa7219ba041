/*
 * Turns the optional records of one buy recommendation into ready sentences. dealStories checks
 * which records are present and hands them to the private text builders, which fill the templates
 * of l10n/deal_story_texts.h, so a builder may rely on the check its caller made. dealFactsOf
 * composes the short texts of the table line, and venueDetailsOf does the same for one venue's
 * offer, taking its price limit from limitLine. Optional clauses are built first as strings that
 * stay empty when their figure is missing, so the surrounding sentence still holds. Amounts stay
 * in minor units until a money helper formats them.
 */
#include "screens/buy/deal_stories.h"

#include <cmath>
#include <limits>

#include "l10n/deal_story_texts.h"
#include "models/buy_row_display.h"
#include "models/row_marks.h"
#include "models/take_text.h"
#include "screens/buy/buy_board_figures.h"
#include "shell/answers/account/venue_buys.h"
#include "theme/object_style.h"
#include "utils/money_text.h"

namespace quandrel {

using namespace dealStoryTexts;

namespace {

QString dsNum(qint64 n) { return QString::number(n); }
// A whole number, halves away from zero; "—" for what has none.
QString dsWhole(double x) {
    const auto w = wide::roundedWhole(x);
    return w ? QString::number(*w) : noAmountText();
}
// Without the finite check QString::number would print "inf" or "nan" into the sentence.
QString dsFixed(double x, int digits) {
    return std::isfinite(x) ? QString::number(x, 'f', digits) : noAmountText();
}
QString dsD(double x) { return decimalText(x, 1); }
QString dsD0(double x) { return decimalText(x, 0); }
QString dsP0(double x) { return percentText(x, 0, true); }
// Zero counts as a gain here and gets the "+"; a negative amount gets no prefix.
QString dsSign(qint64 minor) { return minor >= 0 ? QStringLiteral("+") : QString(); }

// Amounts in the deal's own currency, with the "+" the texts put before a gain.
struct DsMoney {
    QString currency;
    [[nodiscard]] QString operator()(qint64 minor) const { return moneyText(minor, currency); }
    [[nodiscard]] QString signedText(qint64 minor) const { return dsSign(minor) + moneyText(minor, currency); }
};

// QColor::fromRgb drops the alpha part of the QRgb, so a story's colour comes out opaque. The id
// has to be Latin-1.
DealStory dsStory(QRgb color, const char* id, QString text) {
    return DealStory{QColor::fromRgb(color), QString::fromLatin1(id), std::move(text)};
}

QString flipText(const MarketFlip& f, const DsMoney& m) {
    return ds(kFlip, dsNum(f.copies), m(f.bottomMinor), m(f.costMinor), m(f.resaleMinor), m(f.profitMinor),
              dsP0(f.percent), dsNum(f.paidSales), dsNum(f.monthSales), dsFixed(f.salesPerWeek, 0),
              dsD(f.daysToSell));
}

// The two trade values are printed as plain dollar figures with two decimals, while the market
// price and the profit use the deal's currency. The per-copy clause appears only when a measured
// profit exists.
QString swapText(const SwapGive& s, const DsMoney& m) {
    const QString perCopy = s.profitMeasuredMinor ? ds(kSwapPerCopy, m.signedText(*s.profitMeasuredMinor)) : QString();
    return ds(kSwap, dsFixed(s.tradeUsd, 2), s.takeName, dsFixed(s.takeTradeUsd, 2), m(s.takeMarketMinor),
              dsFixed(s.takeSalesPerWeek, 0), dsP0(s.percentMeasured), perCopy, dsFixed(s.breakEvenPercent, 0));
}

QString cycleText(const CycleDeal& c, const DsMoney& m) {
    QString rises;
    // A single rise gives no such clause, and the period sits inside it: with rises = 1 a known
    // periodDays isn't shown either.
    if (c.rises >= 2)
        rises = ds(kCycleRises, dsNum(c.historyDays), dsNum(c.rises),
                   c.periodDays ? ds(kCyclePeriod, dsNum(*c.periodDays)) : QString());
    return ds(kCycle, dsNum(c.lastRiseDaysAgo), m(c.peakMinor), dsP0(c.peakPercent), dsNum(c.peakSales),
              dsNum(c.peakDays), rises, m(c.targetMinor), m.signedText(c.profitAtPeakMinor), dsP0(c.percentAtPeak),
              dsP0(c.percentNow), dsNum(c.chancePercent), dsNum(c.baseChancePercent), dsWhole(c.waitDays));
}

QString pumpText(const PumpCase& p, const DsMoney& m) {
    // Anything that fails the comparison takes the under-a-day wording: 0.4 does, and so would
    // NaN, while 1 is already told in days.
    const QString clear = p.daysToClear >= 1 ? ds(kPumpDays, dsD(p.daysToClear)) : ds(kPumpUnderDay);
    // A month without sales gets its own wording, so the text never reads as a share of zero
    // sales.
    const QString month = p.monthSales != 0 ? ds(kPumpPaid, dsNum(p.paidSales), dsNum(p.monthSales)) : ds(kPumpNoSales);
    return ds(kPump, ds(p.high() ? kPumpHigh : kPumpMedium), m(p.targetMinor), dsNum(p.wallCopies), m(p.sweepMinor),
              dsFixed(p.salesPerWeek, 0), clear, month, p.nextMinor ? ds(kPumpNext, m(*p.nextMinor)) : QString(),
              m.signedText(p.profitAfterMinor), dsP0(p.percentAfter));
}

// Needs askOverSalePercent set, as it is read below without a check; dealStories tests it before
// calling. The other ask figures may be missing.
QString askText(const BuyRecommendation& r, const DsMoney& m) {
    QString tail;
    // The tail about profit needs both the percent and the amount; with one of them missing it
    // stays empty and the sentence ends without it.
    if (r.askProfitPercent && r.askProfitMinor) {
        const auto ceiling = r.ceilingPercent();
        if (r.askOverCeiling) {
            const QString over = ceiling ? ds(kAskOverPercent, dsNum(*ceiling)) : ds(kAskOverCeilingNoPercent);
            // What the ask can reach is told by the best figure at hand: the exact amount, else
            // the ceiling's percent, else the general wording set here. With no askReachMinor and
            // a ceiling of 30, the text is kAskReachPercent with 30.
            QString reach = ds(kAskReachStats);
            if (r.askReachMinor) reach = m(*r.askReachMinor);
            else if (ceiling) reach = ds(kAskReachPercent, dsNum(*ceiling));
            tail = ds(kAskOverCeiling, over, reach, m.signedText(*r.askProfitMinor), dsP0(*r.askProfitPercent));
        } else {
            tail = ds(kAskAtBook, m.signedText(*r.askProfitMinor), dsP0(*r.askProfitPercent));
        }
    }
    // An unknown number of offers shows as "?", and a missing ask price drops out together with
    // the space before it.
    return ds(kAsk, r.marketOffers ? dsNum(*r.marketOffers) : QStringLiteral("?"),
              r.askMinor ? QLatin1Char(' ') + m(*r.askMinor) : QString(), dsNum(*r.askOverSalePercent), tail);
}

QString spikeText(const PriceSpike& s, const DsMoney& m) {
    QStringList parts;
    if (s.overMonthPercent) parts << ds(kSpikeMonth, dsNum(*s.overMonthPercent));
    if (s.overSteamPercent) parts << ds(kSpikeSteam, dsNum(*s.overSteamPercent));
    if (s.thinSales) parts << ds(kSpikeThin, dsNum(*s.thinSales));
    if (s.overBaselinePercent) parts << ds(kSpikeBaseline, dsNum(*s.overBaselinePercent));
    QString pullback;
    // The pullback is told only with both its sale price and its profit; the percent merely adds a
    // bracket after them.
    if (s.pullbackSaleMinor && s.pullbackProfitMinor)
        pullback = ds(kSpikePullback, m(*s.pullbackSaleMinor), m.signedText(*s.pullbackProfitMinor),
                      s.pullbackPercent ? QStringLiteral(" (") + dsP0(*s.pullbackPercent) + QLatin1Char(')') : QString());
    return ds(kSpike, parts.join(QStringLiteral(", ")), pullback);
}

// The returns are listed in the order the record holds them. The caller skips this for an empty
// list, which would leave the sentence without figures.
QString roundsText(const BuyRecommendation& r) {
    QStringList rois;
    for (double roi : r.ourRecentRoi) rois << dsP0(roi);
    return ds(kRounds, rois.join(ds(kDot)), dsNum(r.ourRounds),
              r.ourDays ? ds(kRoundsDays, dsFixed(*r.ourDays, 0)) : QString());
}

}  // namespace

// An empty currency counts as none. dealFactsOf doesn't use this fallback: without a stated
// currency it leaves its money texts out.
QString dealCurrencyOf(const BuyRecommendation& rec) {
    return rec.currency && !rec.currency->isEmpty() ? *rec.currency : QStringLiteral("RUB");
}

// The order of these checks is the order of the stories in the result, so a new story goes in at
// the place where it should be read. Several may hold at once, and a deal with no matching record
// gives an empty list.
QList<DealStory> dealStories(const BuyRecommendation& r) {
    const DsMoney m{dealCurrencyOf(r)};
    QList<DealStory> out;
    if (r.flip) out << dsStory(objtone::warning, "flip", flipText(*r.flip, m));
    // Exactly 10 percent already takes the positive colour; 9.9 stays violet.
    if (r.swap) out << dsStory(r.swap->percentMeasured >= 10 ? objtone::positive : objtone::violet, "swap", swapText(*r.swap, m));
    if (r.cycle) out << dsStory(objtone::positive, "cycle", cycleText(*r.cycle, m));
    if (r.pump) out << dsStory(r.pump->high() ? objtone::positive : objtone::accent, "pump", pumpText(*r.pump, m));
    if (r.askOverSalePercent) out << dsStory(objtone::positive, "ask", askText(r, m));
    if (const auto sweep = sweepLine(r)) out << dsStory(objtone::positive, "sweep", *sweep);
    // The ask story already tells the number of offers, so this one steps back when that one is
    // shown. An unknown count says nothing about the book and gives no story.
    if (r.marketOffers && *r.marketOffers <= 1 && !r.askOverSalePercent)
        out << dsStory(objtone::positive, "empty-book", ds(*r.marketOffers == 1 ? kEmptyBookOne : kEmptyBookNone));
    if (r.spike) out << dsStory(objtone::warning, "spike", spikeText(*r.spike, m));
    // Checks the currency itself instead of taking the fallback, so a loss is never shown in an
    // assumed currency. A net of zero or above is no loss and gives no story.
    if (r.currency && !r.currency->isEmpty() && r.ownHistoryNetMinor && *r.ownHistoryNetMinor < 0 &&
        r.ownHistoryCopies > 0) {
        // The sentence names the loss as a positive amount: a net of -1500 becomes 1500. Widening
        // comes before the minus, because negating the lowest qint64 would overflow.
        const QString lost = wideMoneyText(-wide::Int(*r.ownHistoryNetMinor), *r.currency);
        out << dsStory(objtone::softRed, "own-loss", ownLossLine(lost, r.ownHistoryCopies));
    }
    if (r.family) out << dsStory(objtone::soft, "family", familyLine(*r.family));
    if (r.supplyFlow) out << dsStory(objtone::soft, "supply", supplyFlowLine(*r.supplyFlow));
    if (!r.ourRecentRoi.isEmpty()) out << dsStory(objtone::soft, "rounds", roundsText(r));
    // The note is shown word for word; an intent without one adds no story.
    if (r.intent && r.intent->note) out << dsStory(objtone::warning, "intent", *r.intent->note);
    return out;
}

QString supplyFlowLine(const SupplyFlow& f) {
    // Periods under two days are told in hours: 1.5 days gives 36 hours, while 2 days stays in
    // days.
    const QString period = f.days >= 2 ? ds(kFlowPeriodDays, dsWhole(f.days)) : ds(kFlowPeriodHours, dsWhole(f.days * 24));
    QString trend;
    // The missing ratio has to be ruled out first, as the later branches read it. For a filling
    // book the ratio is turned over, so 0.5 is told as a factor of 2.
    if (!f.ratio) trend = ds(kFlowNoRatio);
    else if (f.draining()) trend = ds(kFlowDraining, dsD(*f.ratio));
    else if (f.filling()) trend = ds(kFlowFilling, dsD(1.0 / *f.ratio));
    else trend = ds(kFlowSteady);
    QString stock;
    if (f.daysOfStock) stock = ds(kFlowStock, *f.daysOfStock >= 10 ? dsFixed(*f.daysOfStock, 0) : dsD(*f.daysOfStock));
    return ds(kFlow, period, dsNum(f.offersThen), dsNum(f.offersNow), buyPerDayText(f.boughtPerDay),
              buyPerDayText(f.listedPerDay), trend, stock);
}

// Joins the reasons that hold, each needing both its mark in the list and its figures. The leader
// is named in the siblings part, so the "more" count leaves it out: siblingsUp = 3 reads as 2
// more, and 1 adds nothing.
QString familyLine(const FamilyMark& f) {
    QStringList parts;
    const auto holds = [&](const char* reason) { return f.reasons.contains(QLatin1String(reason)); };
    // A name without its figure has no sentence of its own: that part is left out.
    if (holds("siblings") && f.leaderName && f.leaderPercent)
        parts << ds(kFamilySiblings, dealWearOf(f.leaderName), dsWhole(*f.leaderPercent),
                    f.siblingsUp >= 2 ? ds(kFamilyMore, dsNum(f.siblingsUp - 1)) : QString());
    // The sign is dropped because the sentence itself speaks of a dip: -12 is shown as 12.
    if (holds("dip") && f.ownPercent) parts << ds(kFamilyDip, dsWhole(std::fabs(*f.ownPercent)));
    if (holds("inversion") && f.inversionName && f.inversionPercent)
        parts << ds(kFamilyInversion, dealWearOf(f.inversionName), dsWhole(*f.inversionPercent));
    return ds(kFamily, parts.join(QStringLiteral("; ")), dsNum(f.chancePercent), dsNum(f.baseChancePercent));
}

QString dealWearOf(const std::optional<QString>& name) {
    if (!name) return {};
    const QString& n = *name;
    if (n.endsWith(QLatin1Char(')'))) {
        const qsizetype open = n.lastIndexOf(QLatin1Char('('));
        if (open >= 0) {
            // The length leaves out everything up to the opening bracket and the closing one. For
            // "X (Field-Tested)" the size is 16 and open is 2, so 12 characters from position 3
            // give "Field-Tested".
            const QString inner = n.mid(open + 1, n.size() - open - 2);
            // Empty brackets, or a second ")" inside as in "A (b))", don't count as a quality, and
            // the whole name is returned.
            if (!inner.isEmpty() && !inner.contains(QLatin1Char(')'))) return inner;
        }
    }
    return n;
}

std::optional<QString> ownedLine(const BuyRecommendation& r) {
    const qint64 n = r.ownedCopies;
    if (n < 1) return std::nullopt;
    // The order of these tests decides the wording: silence wins over plain saturation when both
    // are set, and the advice on further copies is reached only for an unsaturated deal whose rate
    // comes from own sales.
    if (r.saturatedBySilence) return ds(kOwnedSilent, dsNum(n));
    if (r.saturated)
        return ds(kOwnedSaturated, dsNum(n), r.weeksToClearHeld ? ds(kOwnedWeeks, dsD(*r.weeksToClearHeld)) : QString());
    if (r.rateBasis != QLatin1String("own_sales")) return ds(kOwnedUnknown, dsNum(n));
    return ds(kOwnedMore, dsNum(n), r.copiesWorthBuying >= 10 ? dsD0(r.copiesWorthBuying) : dsD(r.copiesWorthBuying));
}

std::optional<QString> takeWhyLine(const BuyRecommendation& rec) {
    const auto take = takeTextOf(rec);
    if (!take) return std::nullopt;
    return take->line;
}

std::optional<QString> limitLine(const BuyRecommendation& rec, const VenueOffer& offer) {
    if (!offer.ladder) return std::nullopt;
    // Only the limit and tier figures of the result are read here, so empty links are enough.
    const DealBuy buy = buyAt(rec, offer, offer.venue, DealLinks{}, 5);
    // An offer already over the limit gets no line, nor does one without a limit or a copy count
    // for its tier.
    if (buy.overLimit || !buy.limitMinor || !buy.tierCopies) return std::nullopt;
    const auto atLeast = [](bool exact) { return exact ? QString() : ds(kAtLeast); };
    QString upTo;
    // The second count is added only if it says something new. With 8 copies in both and the same
    // exactness it would repeat the first; 8 exact against "at least 8" is still told.
    if (buy.limitCopies && !(*buy.limitCopies == *buy.tierCopies && buy.limitExact == buy.tierExact))
        upTo = ds(kLimitUpTo, atLeast(buy.limitExact), dsNum(*buy.limitCopies));
    const QString unpriced =
        offer.ladderUnpriced && *offer.ladderUnpriced >= 1 ? ds(kLimitUnpriced, dsNum(*offer.ladderUnpriced)) : QString();
    return ds(kLimit, priceText(*buy.limitMinor, dealCurrencyOf(rec)), atLeast(buy.tierExact), dsNum(*buy.tierCopies),
              upTo, unpriced);
}

QStringList venueDetailsOf(const BuyRecommendation& rec, const VenueOffer& o) {
    const DsMoney m{dealCurrencyOf(rec)};
    QStringList out;
    // The pool line needs copies, outlay and profit together; a "+" after the count marks a capped
    // pool.
    if (o.poolCopies && o.poolOutlayMinor && o.poolProfitMinor)
        out << ds(kPool, dsNum(*o.poolCopies), o.poolCapped ? QStringLiteral("+") : QString(), m(*o.poolOutlayMinor),
                  m.signedText(*o.poolProfitMinor));
    if (const auto limit = limitLine(rec, o)) out << *limit;
    if (o.hold) {
        const VenueHoldOffer& h = *o.hold;
        if (h.uncertain) {
            // Days 5 with a maximum of 8 read "5–8", and equal values read as one number. The
            // optionals are compared as such, so unknown days with a maximum of 8 give "?–8".
            out << ds(kHoldMaybe, h.days ? dsNum(*h.days) : QStringLiteral("?"),
                      h.daysMax && h.daysMax != h.days ? QStringLiteral("–") + dsNum(*h.daysMax) : QString());
        } else {
            // The cost in the deal's currency comes first; the dollar price stands in when that
            // cost is missing.
            const QString price = h.costMinor ? priceText(*h.costMinor, m.currency) : formatVenueUsd(h.priceUsd);
            const QString profit =
                h.netProfitMinor && h.percent ? ds(kHoldProfit, m.signedText(*h.netProfitMinor), dsP0(*h.percent)) : QString();
            out << ds(kHold, h.days ? ds(kHoldDays, dsNum(*h.days)) : QString(), price, profit,
                      h.copies ? ds(kHoldCopies, dsNum(*h.copies)) : QString());
        }
    }
    if (o.check) {
        const OfferCheck& c = *o.check;
        // A price counts as risen only when both readings exist. The check is reported when copies
        // have gone or the price went up; an unchanged or cheaper offer with as many copies adds
        // no line.
        const bool dearer = c.priceBeforeMinor && c.priceNowMinor && *c.priceNowMinor > *c.priceBeforeMinor;
        if (c.still < c.before || dearer) out << ds(kChecked, dsNum(c.before), dsNum(c.still));
    }
    // Unlike dsSign, the "+" here is for values above zero only. The unsold share is a fraction,
    // so 0.25 is shown as 25.
    if (o.record)
        out << ds(kRecord, (o.record->perThousand > 0 ? QStringLiteral("+") : QString()) + dsD(o.record->perThousand),
                  o.record->unsoldAfter14Share ? ds(kRecordUnsold, dsWhole(*o.record->unsoldAfter14Share * 100)) : QString());
    if (o.delivery) out << ds(kDelivery, deliveryText(o.delivery->medianMinutes), figureText(o.delivery->p90Hours));
    return out;
}

QString dealFeePart(std::optional<double> fee) {
    // Written as !(fee > 0) so that NaN is turned away along with zero and negative fees; infinity
    // needs the test of its own.
    if (!fee || !(*fee > 0) || !std::isfinite(*fee)) return {};
    const bool whole = *fee == std::floor(*fee);
    return ds(kFeePart, dsFixed(*fee, whole ? 0 : 1));
}

// Fills only the texts whose figures exist; salesLine alone is always set. The flag `russian`
// reaches just the reasons line, and the other sentences go through ds without it.
DealFacts dealFactsOf(const BuyRecommendation& r, bool russian) {
    DealFacts facts;
    const bool stated = r.currency && !r.currency->isEmpty();
    const QString cur = stated ? *r.currency : QString();

    QStringList price;
    // The venue price is told only when a dollar price or a rate source can explain it; the amount
    // to pay below needs neither.
    if (stated && r.unitCostMinor && (r.unitPriceUsd || r.unitRateSource))
        price << ds(kPriceOnVenue, venuePriceText(*r.unitCostMinor, cur, r.unitPriceUsd, r.unitRateDepositAt,
                                                  r.unitRateLabel, r.unitRateSource, r.unitSiteShowsRoubles));
    if (stated && r.unitOutlayMinor) price << ds(kToPay, moneyText(*r.unitOutlayMinor, cur), dealFeePart(r.buyFeePercent));
    if (!price.isEmpty()) facts.priceLines = price.join(QLatin1Char('\n'));

    const QString weekly = r.salesPerWeek >= 10 ? dsWhole(r.salesPerWeek) : dsD(r.salesPerWeek);
    // Without a seven-day count the line falls back to the weekly rate. A window shorter than 7
    // days also names the sample's size and length, as the rate is then drawn from less than a
    // week; an unknown window gets the plain text.
    if (!r.salesLast7d) {
        if (!r.salesWindowDays || *r.salesWindowDays >= 7)
            facts.salesLine = ds(kSales, weekly);
        else
            facts.salesLine = ds(kSalesSample, weekly, dsNum(r.salesSampleCount),
                                 *r.salesWindowDays < 2 ? dsD(*r.salesWindowDays) : dsD0(*r.salesWindowDays));
    } else {
        // A missing age counts as fresh. From 36 hours on the age is added in whole days, so 48
        // hours reads as 2.
        const double age = r.historyAgeHours.value_or(0);
        facts.salesLine = age >= 36 ? ds(kSalesWeekAged, dsNum(*r.salesLast7d), dsWhole(age / 24))
                                    : ds(kSalesWeek, dsNum(*r.salesLast7d));
    }

    if (r.fellowCopies >= 1) facts.fellowLine = ds(kFellow, dsNum(r.fellowCopies));

    // The pool total wins over the copies at this price, but it holds money and so needs a stated
    // currency; without one the line falls back to the plain count.
    if (r.poolTotal && stated) {
        const PoolTotal& p = *r.poolTotal;
        facts.poolLine = ds(kPoolTotal, dsNum(p.copies), p.capped ? QStringLiteral("+") : QString(),
                            p.venues >= 2 ? ds(kPoolVenues, dsNum(p.venues)) : QString(), moneyText(p.outlayMinor, cur),
                            dsSign(p.profitMinor) + moneyText(p.profitMinor, cur));
    } else if (r.copiesAtPrice) {
        facts.poolLine = *r.copiesAtPrice == 1 ? ds(kAtPriceOne) : ds(kAtPrice, dsNum(*r.copiesAtPrice));
    }

    const auto pick = [russian](const Text& t) { return QString::fromUtf8(russian ? t.ru : t.en); };
    QStringList why;
    if (r.rateBasis == QLatin1String("own_sales")) why << pick(kWhyOwnSales);
    if (r.lisSkinsNetProfitPercent && *r.lisSkinsNetProfitPercent >= 20) why << pick(kWhyProfit);
    if (r.salesPerWeek >= 50) why << pick(kWhyFast);
    // Zero sellers is not a reason: only 1 to 5 in the book count as few.
    if (r.sellersInBook && *r.sellersInBook >= 1 && *r.sellersInBook <= 5) why << pick(kWhySellers);
    if (r.risingDemand) why << pick(kWhyRising);
    // With no reason collected whyLine stays unset, so its heading never stands alone.
    if (!why.isEmpty()) facts.whyLine = pick(kWhy) + why.join(ds(kDot));
    return facts;
}

}  // namespace quandrel
