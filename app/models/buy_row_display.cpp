/*
 * Turns the fields of a buy recommendation into short Russian phrases and decides whether a row
 * stays within the user's number bounds. The functions keep no state and can be called in any
 * order; most figures are rounded to text here and then put into a record_texts template. An
 * absent optional field leads to no line, a placeholder or a shorter phrase rather than an error.
 * For filtering, boundsForRow first lifts the bounds a row is exempt from, and passesNumberFilters
 * then tests the row against those that remain.
 */
#include "models/buy_row_display.h"

#include <QTimeZone>
#include <cmath>

#include "l10n/marks_texts.h"
#include "l10n/record_texts.h"
#include "utils/money_text.h"

namespace quandrel {
namespace {

namespace rowTexts = record_texts;

// A real to the nearest whole, written without decimals; defined for any finite value.
QString wholeFigure(double v) {
    // Halves go away from zero, so 2.5 gives 3. The value stays a double because a large one would
    // not fit an integer type.
    const double w = std::round(v) + 0.0;  // + 0.0 turns -0 into 0
    return QString::number(w, 'f', 0);
}

// Ten and more as a whole, less with one decimal and a comma: "4,5".
QString weeklyFigure(double v) {
    if (v >= 10) return wholeFigure(v);
    // QString::number ignores the locale and writes a point, so the comma has to be put in
    // afterwards.
    QString t = QString::number(v, 'f', 1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The singular forms after n: n mod 10 is 1 and n mod 100 is not 11, remainders non-negative.
bool takesSingular(qint64 n) {
    // In C++ a remainder takes the sign of the dividend, hence the added 10 and 100. 21 leaves 1
    // and 21 and is singular; 111 leaves 1 and 11 and is not; -1 leaves 9 and is not.
    const qint64 ten = ((n % 10) + 10) % 10;
    const qint64 hundred = ((n % 100) + 100) % 100;
    return ten == 1 && hundred != 11;
}

QString twoDigitsOf(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

}  // namespace

std::optional<QString> sweepLine(const BuyRecommendation& r) {
    // A single offer is no book to be bought out, and a row that carries askOverSalePercent gets
    // no sweep line either.
    if (r.bestKind != QLatin1String("sweep") || r.askOverSalePercent || !r.marketOffers || *r.marketOffers <= 1)
        return std::nullopt;
    const qint64 offers = *r.marketOffers;
    const double weekly = r.demandPerWeek;
    // True when the offers cover at most one day of sales: 3 offers against 21 sales a week pass,
    // and the line then shows 21 / 7 = 3 a day. This case is tested first, so it wins over a
    // draining supply. The product is taken as a double, which cannot overflow the way qint64
    // could.
    if (double(offers) * 7 <= weekly)
        return rowTexts::filled(rowTexts::sweepThin, QString::number(offers), wholeFigure(weekly / 7));
    if (r.supplyFlow && r.supplyFlow->draining())
        return rowTexts::filled(rowTexts::sweepDraining, QString::number(r.supplyFlow->offersThen),
                                QString::number(r.supplyFlow->offersNow), wholeFigure(r.supplyFlow->days));
    return rowTexts::filled(rowTexts::sweepWeekly, QString::number(offers), weeklyFigure(weekly));
}

QString ourRateLine(const BuyRecommendation& r) {
    // An unknown rate shows as "?", and a basis other than "own_sales" gets the fleet wording.
    const QString w = r.ourWeeklySales ? weeklyFigure(*r.ourWeeklySales) : QStringLiteral("?");
    if (r.rateBasis == QLatin1String("own_sales")) return rowTexts::filled(rowTexts::ourOwnSales, w);
    return rowTexts::filled(rowTexts::ourFleetShare, w);
}

std::optional<qint64> cashBackDays(const BuyRecommendation& r) {
    // A velocity decides alone, even when it holds no days; the cycle is not consulted then.
    // cashBackShort relies on this to tell a long wait from an unknown one.
    if (r.velocity) return r.velocity->cashDays;
    if (!r.cycleDays) return std::nullopt;
    const double d = std::round(*r.cycleDays);
    // qint64 ends near 9.22e18 and converting a larger double is undefined, so such a cycle counts
    // as unknown.
    if (std::fabs(d) >= 9.2e18) return std::nullopt;
    return qint64(d);
}

std::optional<QString> cashBackShort(const BuyRecommendation& r) {
    if (const auto days = cashBackDays(r)) return rowTexts::filled(rowTexts::cashBackInDays, QString::number(*days));
    // Reached with a velocity only when it gave no days. A clearShare of exactly 0 produces no
    // line.
    if (r.velocity && r.velocity->clearShare != 0.0) return rowTexts::filled(rowTexts::cashBackLong);
    return std::nullopt;
}

std::optional<QString> saleTodayNote(const BuyRecommendation& r, const QString& currency) {
    // The prices are compared in minor units, so a difference of a single unit already brings the
    // note.
    if (!r.saleTodayMinor || !r.expectedSaleMinor || *r.saleTodayMinor == *r.expectedSaleMinor) return std::nullopt;
    return rowTexts::filled(rowTexts::saleToday, moneyText(*r.saleTodayMinor, currency),
                            moneyText(*r.expectedSaleMinor, currency));
}

QString venuePriceText(qint64 amountMinor, const QString& currency, std::optional<double> priceUsd,
                       const std::optional<QDateTime>& depositAt, const std::optional<QString>& rateLabel,
                       const std::optional<QString>& rateSource, std::optional<bool> siteShowsRoubles) {
    const QString base = priceText(amountMinor, currency);
    const bool inDollars = currency == QLatin1String("USD");
    QStringList extras;
    // An empty siteShowsRoubles is unequal to true and so lets the dollar price through. An amount
    // already in USD gets neither this nor the rate mark, as there is no conversion to explain.
    if (priceUsd && siteShowsRoubles != true && !inDollars) extras << formatVenueUsd(*priceUsd);
    const QString mark = rateSourceMark(rateSource, depositAt, rateLabel);
    if (!inDollars && !mark.isEmpty()) extras << mark;
    if (extras.isEmpty()) return base;
    return base + QStringLiteral(" (") + extras.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString rateSourceMark(const std::optional<QString>& source, const std::optional<QDateTime>& depositAt,
                       const std::optional<QString>& label) {
    // A deposit source without its time matches none of the later cases and ends as an empty mark.
    if (source == QLatin1String("deposit") && depositAt) {
        // Moscow time is UTC+3. Shifting from UTC keeps the date independent of the computer's own
        // zone: 22:30 UTC on 31 March becomes 1 April, written "01" and "04".
        const QDateTime moscow = depositAt->toUTC().addSecs(3 * 3600);
        return rowTexts::filled(rowTexts::rateByDeposit, twoDigitsOf(moscow.date().day()),
                                twoDigitsOf(moscow.date().month()));
    }
    if (source == QLatin1String("venue"))
        return label && !label->isEmpty() ? *label : rowTexts::filled(rowTexts::rateOfVenue);
    if (source == QLatin1String("estimate")) return rowTexts::filled(rowTexts::rateEstimate);
    return {};
}

QString formatVenueUsd(double x) {
    if (x >= 1) return QLatin1Char('$') + QString::number(x, 'f', 2);
    QString t = QString::number(x, 'f', 3);
    // Only one zero is cut, so two decimals remain: 0.5 goes from "0.500" to "0.50", while 0.125
    // keeps all three. 0.9996 rounds to "1.000" and shows as $1.00.
    if (t.endsWith(QLatin1Char('0'))) t.chop(1);
    return QLatin1Char('$') + t;
}

QString ownLossLine(const QString& amountText, qint64 copies) {
    namespace M = marks_texts;
    return rowTexts::filled(M::ownLossLine, amountText, QString::number(copies),
                            QString::fromUtf8(takesSingular(copies) ? M::ownLossCopiesOne : M::ownLossCopiesMany));
}

QString pricesAgoText(const std::optional<QDateTime>& time, const QDateTime& now) {
    if (!time) return rowTexts::filled(rowTexts::agoNone);
    const qint64 s = time->msecsTo(now) / 1000;  // the fraction dropped
    // A time ahead of now, as from clocks that disagree, shows as 0 seconds. Larger units drop
    // their remainder: 3599 s is 59 minutes.
    if (s < 60) return rowTexts::filled(rowTexts::agoSeconds, QString::number(s < 0 ? 0 : s));
    if (s < 3600) return rowTexts::filled(rowTexts::agoMinutes, QString::number(s / 60));
    if (s < 86400) return rowTexts::filled(rowTexts::agoHours, QString::number(s / 3600));
    return rowTexts::filled(rowTexts::agoDays, QString::number(s / 86400));
}

QString forecastCopiesPhrase(qint64 copies, std::optional<qint64> listed, std::optional<qint64> sold) {
    const bool one = takesSingular(copies);
    const QString n = QString::number(copies);
    // With nothing left on sale there is no split to explain, so the sold wording stands alone. If
    // either figure is unknown, the plain phrase is used.
    if (listed && sold && *listed == 0) return rowTexts::filled(one ? rowTexts::forSoldCopy : rowTexts::forSoldCopies, n);
    const QString p = rowTexts::filled(one ? rowTexts::forCopy : rowTexts::forCopies, n);
    if (!listed || !sold) return p;
    // The template takes the sold count first, the reverse of the parameter order.
    return p + rowTexts::filled(rowTexts::forecastSplit, QString::number(*sold), QString::number(*listed));
}

BuyNumberFilters boundsForRow(const BuyRecommendation& rec, BuyNumberFilters bounds) {
    // bounds is a copy, so lifting one here leaves the caller's filters untouched for the next
    // row.
    if (!rec.intent || !rec.intent->pastFilter()) return bounds;
    const QString filter = rec.intent->filter.value_or(QString());
    // A missing or unknown filter name falls through to the last branch, which drops all the
    // bounds.
    if (filter == QLatin1String("minProfitPercent")) bounds.minProfitPercent.reset();
    else if (filter == QLatin1String("minUnitCost")) bounds.minUnitCost.reset();
    else if (filter == QLatin1String("maxUnitCost")) bounds.maxUnitCost.reset();
    else if (filter == QLatin1String("minSalesPerWeek")) bounds.minSalesPerWeek.reset();
    else if (filter == QLatin1String("minProfitPerCopy")) bounds.minProfitPerCopy.reset();
    else return {};
    return bounds;
}

bool passesNumberFilters(const BuyRecommendation& r, const BuyNumberFilters& b) {
    const QString currency = r.currency.value_or(QStringLiteral("RUB"));
    // A missing cost or profit counts as 0, so it fails a positive minimum.
    const double unitCost = minorToMajor(r.unitCostMinor.value_or(0), currency);
    const double netProfit = minorToMajor(r.netProfitMinor.value_or(0), currency);
    // A missing percent becomes a huge negative number, so the row fails any ordinary minimum,
    // even a negative one such as -50, where 0 would pass.
    const double lisPercent = r.lisSkinsNetProfitPercent.value_or(-1'000'000'000.0);
    // A comparison with a value that is no number is false, so such a bound passes.
    if (b.minUnitCost && unitCost < *b.minUnitCost) return false;
    // Bounds are inclusive: a cost equal to the maximum passes.
    if (b.maxUnitCost && unitCost > *b.maxUnitCost) return false;
    if (b.minSalesPerWeek && r.demandPerWeek < *b.minSalesPerWeek) return false;
    if (b.minProfitPerCopy && netProfit < *b.minProfitPerCopy) return false;
    if (b.minProfitPercent && lisPercent < *b.minProfitPercent) return false;
    return true;
}

}  // namespace quandrel
