/*
 * Turns a recommendation into the texts of a board row: price, profit, sales, supply, reasons and
 * kind, plus the board's matched count and forecast score. The functions keep no state and work
 * from optional fields, leaving a line unset when its inputs are missing. buyDealPieces builds on
 * the RowFacts that buyRowFacts returns, so that one runs first. Amounts are in minor units until
 * they are formatted.
 */
#include "screens/buy/buy_row_facts.h"

#include <cmath>

#include "l10n/buy_board_texts.h"
#include "l10n/deals_object_texts.h"
#include "models/buy_row_display.h"
#include "screens/buy/buy_board_figures.h"
#include "utils/money_text.h"

namespace quandrel {

using namespace Qt::StringLiterals;
namespace bbt = buyBoardTexts;
using bbt::s;

namespace {

QString brfMoney(qint64 minor, const QString& currency) { return moneyText(minor, currency); }

// "2", "2.5": a fee as the venue writes it.
QString brfFee(double fee) {
    if (fee == std::trunc(fee)) return QString::number(qint64(fee));
    return QString::number(fee, 'f', 1);
}

// Needs netProfitMinor to be set; both callers check it first. A plus is put before zero and
// gains, while a loss gets no sign from here. The percent follows in brackets when known.
QString brfProfitTail(const BuyRecommendation& rec, const QString& currency) {
    const qint64 profit = *rec.netProfitMinor;
    QString t = (profit < 0 ? QString() : u"+"_s) + brfMoney(profit, currency) + s(bbt::kPerCopy);
    if (rec.lisSkinsNetProfitPercent) t += u" ("_s + percentText(*rec.lisSkinsNetProfitPercent, 0) + u")"_s;
    return t;
}

}  // namespace

// Without a best kind there is no look. An id not listed here, "arbitrage" included, falls through
// to the arbitrage look. The colours repeat those in dealKinds(), so a change belongs in both
// places.
std::optional<BuyKindLook> buyKindOf(const BuyRecommendation& rec) {
    namespace dt = dealsObjectTexts;
    if (!rec.bestKind) return std::nullopt;
    const QString& k = *rec.bestKind;
    if (k == u"pump"_s) return BuyKindLook{s(dt::kKindPump), 0xFF2EE6F0, u"rocket_launch"_s};
    if (k == u"cycle"_s) return BuyKindLook{s(dt::kKindCycle), 0xFF45E89A, u"autorenew"_s};
    if (k == u"sweep"_s) return BuyKindLook{s(dt::kKindSweep), 0xFFFF4F73, u"local_fire_department"_s};
    if (k == u"flip"_s) return BuyKindLook{s(dt::kKindFlip), 0xFFF2E35C, u"shopping_cart_checkout"_s};
    if (k == u"swap"_s) return BuyKindLook{s(dt::kKindSwap), 0xFF9D7BFF, u"swap_horiz"_s};
    return BuyKindLook{s(dt::kKindArbitrage), 0xFF45E89A, u"trending_up"_s};
}

RowFacts buyRowFacts(const BuyRecommendation& rec) {
    RowFacts f;
    f.currency = rec.currency;
    // An amount is of use only with its currency. Without both, the price falls back to the dollar
    // price, and without that it stays unset.
    const bool costed = rec.unitCostMinor && rec.currency;
    if (costed)
        f.buyPrice = priceText(*rec.unitCostMinor, *rec.currency);
    else if (rec.unitPriceUsd)
        f.buyPrice = formatVenueUsd(*rec.unitPriceUsd);

    QStringList note;
    // The venue's own price is explained only beside a costed price, and only if a dollar price or
    // a rate source is there to explain it.
    if (costed && (rec.unitPriceUsd || rec.unitRateSource))
        note << s(bbt::kVenuePrice) + venuePriceText(*rec.unitCostMinor, *rec.currency, rec.unitPriceUsd,
                                                     rec.unitRateDepositAt, rec.unitRateLabel, rec.unitRateSource,
                                                     rec.unitSiteShowsRoubles);
    if (rec.unitOutlayMinor && rec.currency) {
        QString line = s(bbt::kToPay) + brfMoney(*rec.unitOutlayMinor, *rec.currency);
        // A missing or zero fee is left out, so the line then ends at the amount to pay.
        if (rec.buyFeePercent && *rec.buyFeePercent > 0) line += s(bbt::kWithFee) + brfFee(*rec.buyFeePercent) + u"%"_s;
        note << line;
    }
    if (!note.isEmpty()) f.venueNote = note.join(u'\n');

    // Three outcomes: the full line when every amount is there, the no-arbitrage text when the
    // profit percent is missing too, and an unset line when the percent is known but an amount is
    // not.
    if (f.buyPrice && rec.expectedSaleMinor && rec.netProfitMinor && rec.currency) {
        f.profitLine = *f.buyPrice + u" → "_s + brfMoney(*rec.expectedSaleMinor, *rec.currency) + u"  ·  "_s +
                       brfProfitTail(rec, *rec.currency);
    } else if (!rec.lisSkinsNetProfitPercent) {
        f.profitLine = s(bbt::kNoArbitrage);
    }

    const QString n = buyPerDayText(rec.salesPerWeek);
    // Without a seven-day count the row shows an estimate from salesPerWeek, worded as
    // approximate. With one it shows the count itself.
    if (!rec.salesLast7d) {
        QString line = s(bbt::kSellsAbout) + n + s(bbt::kPerWeek);
        // An estimate drawn from less than a week also tells its sample count and window. A window
        // of 1.5 days keeps one decimal, one of 3 days none.
        if (rec.salesWindowDays && *rec.salesWindowDays < 7) {
            const double w = *rec.salesWindowDays;
            line += u" ("_s + QString::number(rec.salesSampleCount) + s(bbt::kSamplesFor) + decimalText(w, w < 2 ? 1 : 0) +
                    s(bbt::kDaysShort) + u")"_s;
        }
        f.salesLine = line;
    } else {
        // An unknown age counts as 0, so the figure is shown as current. From 36 hours on the age
        // is given in rounded days: 36 / 24 = 1.5 becomes 2, and 60 hours become 3.
        const double h = rec.historyAgeHours.value_or(0);
        if (h >= 36)
            f.salesLine = s(bbt::kSells) + QString::number(*rec.salesLast7d) + s(bbt::kMarketDataAgo) +
                          QString::number(qint64(std::llround(h / 24))) + s(bbt::kDaysAgoClose);
        else
            f.salesLine = s(bbt::kSells) + QString::number(*rec.salesLast7d) + s(bbt::kPerWeek);
    }

    f.pool = rec.poolTotal;
    // The pool line wins over the count at this price, which is used only when the pool or the
    // currency is missing.
    if (rec.poolTotal && rec.currency) {
        const PoolTotal& p = *rec.poolTotal;
        // A capped count gets a plus, so 40 copies read "40+". The venue count appears only from
        // two venues up.
        QString line = s(bbt::kPoolUpTo) + QString::number(p.copies) + (p.capped ? u"+"_s : QString()) + s(bbt::kPieces);
        if (p.venues >= 2) line += s(bbt::kOnVenues) + QString::number(p.venues) + s(bbt::kVenuesWord);
        line += s(bbt::kBuyAll) + brfMoney(p.outlayMinor, *rec.currency) + u" → "_s +
                (p.profitMinor < 0 ? QString() : u"+"_s) + brfMoney(p.profitMinor, *rec.currency);
        f.supplyLine = line;
    } else if (rec.copiesAtPrice) {
        f.supplyLine = *rec.copiesAtPrice == 1 ? s(bbt::kOnlyOneAtPrice)
                                               : s(bbt::kOnLis) + QString::number(*rec.copiesAtPrice) + s(bbt::kAtThisPrice);
    }

    // Each reason is tested on its own and they appear in this order. A 25% profit, 60 sales a
    // week and 3 sellers give three reasons joined by dots; 0 sellers does not count as few. With
    // no reason the line stays unset.
    QStringList why;
    if (rec.rateBasis == u"own_sales"_s) why << s(bbt::kWhyOwnRu, bbt::kWhyOwnEn);
    if (rec.lisSkinsNetProfitPercent && *rec.lisSkinsNetProfitPercent >= 20) why << s(bbt::kWhyProfitRu, bbt::kWhyProfitEn);
    if (rec.salesPerWeek >= 50) why << s(bbt::kWhyFastRu, bbt::kWhyFastEn);
    if (rec.sellersInBook && *rec.sellersInBook >= 1 && *rec.sellersInBook <= 5) why << s(bbt::kWhyFewRu, bbt::kWhyFewEn);
    if (rec.risingDemand) why << s(bbt::kWhyRisingRu, bbt::kWhyRisingEn);
    if (!why.isEmpty()) f.whyLine = s(bbt::kWhyRu, bbt::kWhyEn) + why.join(u" · "_s);
    return f;
}

std::optional<QString> buyKindLineText(const BuyRecommendation& rec) {
    const std::optional<BuyKindLook> kind = buyKindOf(rec);
    if (!kind) return std::nullopt;
    QString t = kind->label;
    if (rec.bestScore) t += s(bbt::kExpected) + percentText(*rec.bestScore, 0) + s(bbt::kInTwoWeeks);
    return t;
}

// Today's sale amount comes before the expected one. The result is empty only when both are
// missing.
std::optional<qint64> buySaleAmount(const BuyRecommendation& rec) {
    return rec.saleTodayMinor ? rec.saleTodayMinor : rec.expectedSaleMinor;
}

QList<DealPiece> buyDealPieces(const BuyRecommendation& rec, const RowFacts& facts) {
    // The check on expectedSaleMinor also guarantees that buySaleAmount has a value to dereference
    // below.
    if (!facts.buyPrice || !rec.expectedSaleMinor || !rec.netProfitMinor || !facts.currency) return {};
    const QString& c = *facts.currency;
    const qint64 sale = *buySaleAmount(rec);
    QList<DealPiece> out{{*facts.buyPrice, DealPiece::buy}, {u" → "_s, DealPiece::muted}, {brfMoney(sale, c), DealPiece::sale}};
    // The last-sales remark appears when the market ask is more than 1% above the sale. For a sale
    // of 10000, an ask of 10050 adds nothing and 10200 adds it.
    if (rec.askOverSalePercent || (rec.marketAskMinor && double(*rec.marketAskMinor) > double(sale) * 1.01))
        out.append({s(bbt::kByLastSales), DealPiece::muted});
    // When today's amount was shown and differs from the expected one, the expected one is added,
    // because the profit at the end may not follow from the amount shown.
    if (rec.saleTodayMinor && *rec.saleTodayMinor != *rec.expectedSaleMinor)
        out.append({s(bbt::kNowExpect) + brfMoney(*rec.expectedSaleMinor, c), DealPiece::muted});
    out.append({u"  ·  "_s, DealPiece::muted});
    out.append({brfProfitTail(rec, c), *rec.netProfitMinor < 0 ? DealPiece::loss : DealPiece::gain});
    return out;
}

std::optional<QString> buyMatchedText(const BuyRecommendationsResult& answer, std::optional<double> minSales) {
    if (!answer.matched || !answer.totalCandidates) return std::nullopt;
    QString t = s(bbt::kMatchedRu, bbt::kMatchedEn).arg(*answer.matched).arg(*answer.totalCandidates);
    // The hint about slow items is added when no sales minimum is set or it is 5 or more; a
    // minimum of 3 leaves it out.
    if (!minSales || *minSales >= 5) t += s(bbt::kSlowHint);
    return t;
}

// Realised profit as a percent of the forecast: 8400 against 12000 gives 70. Four or fewer scored
// deals give none, and a forecast of zero or less is refused before the division.
std::optional<qint64> buyScoreShare(const std::optional<ForecastScore>& forecast) {
    if (!forecast || forecast->scored <= 4 || forecast->forecastNetMinor <= 0) return std::nullopt;
    return qint64(std::llround(double(forecast->realisedNetMinor) / double(forecast->forecastNetMinor) * 100));
}

std::optional<QString> buyScoreText(const std::optional<ForecastScore>& forecast) {
    const std::optional<qint64> share = buyScoreShare(forecast);
    if (!share) return std::nullopt;
    QString t = s(bbt::kScoreHead) + forecastCopiesPhrase(forecast->scored, forecast->copiesHeld, forecast->copiesSold) +
                s(bbt::kScoreCame) + QString::number(*share) + s(bbt::kScorePromised);
    // The sale times are compared only when both are known, each rounded to whole days.
    if (forecast->forecastDays && forecast->realisedDays)
        t += s(bbt::kScoreSale) + QString::number(std::llround(*forecast->forecastDays)) + s(bbt::kScoreSaleCame) +
             QString::number(std::llround(*forecast->realisedDays)) + s(bbt::kDaysShort);
    if (forecast->factor < 1) t += s(bbt::kScoreFactor);
    return t;
}

// A row counts as a flip when it offers at least one flip copy and its plain profit is unknown or
// under one minor unit, so zero and losses qualify.
bool buyIsFlipRow(const BuyRecommendation& rec) {
    return rec.flip && rec.flip->copies >= 1 && (!rec.netProfitMinor || *rec.netProfitMinor < 1);
}

}  // namespace quandrel
