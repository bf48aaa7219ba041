/*
 * Turns a deal row into what the user sees about where to buy it. buyChoices and takesFor give the
 * possible buys and the copies taken from each; splitVenues then separates the buys in use from
 * the rest, and both the buy line and the choice of best offer rest on that split. dealVenues puts
 * a card together from the buy line, the notes and, for two pages or more, a step that opens the
 * venues one after another. Apart from that step, the functions compute from their arguments and
 * share no state. Amounts are in minor units, and a missing figure stays an empty optional or
 * leaves its text out.
 */
#include "shell/answers/plans/plan_venues.h"

#include <QSet>
#include <cmath>
#include <memory>

#include "l10n/plan_venue_texts.h"
#include "shell/answers/plans/plan_copies.h"
#include "shell/answers/plans/walk_status.h"
#include "shell/cards/plan_runner.h"
#include "shell/words/venue_wish.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "utils/wide_math.h"

namespace quandrel {
namespace {

namespace vt = planVenueTexts;

QString venueWord(const char* text) { return QString::fromUtf8(text); }

// One decimal with a decimal comma; a trailing ",0" dropped when asked.
QString oneDecimal(double v, bool trimZero) {
    // The chop has to come before the comma replaces the dot, because it looks for ".0". Rounding
    // comes first too: 1.97 becomes "2.0" and, when trimmed, "2".
    QString t = QString::number(v, 'f', 1);
    if (trimZero && t.endsWith(QStringLiteral(".0"))) t.chop(2);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Returns a pointer into takes, so it is good only while that list lives and stays unchanged. Null
// means that no copies are taken at this index, as with the fallback index of splitVenues.
const QList<PriceRun>* runsAt(const QList<BuyTakes>& takes, int index) {
    for (const BuyTakes& t : takes)
        if (t.buyIndex == index) return &t.runs;
    return nullptr;
}

// Squeezes a 64-bit count into int: unset and negative become 0, and anything beyond the int range
// becomes its maximum instead of wrapping.
int countOf(std::optional<qint64> n) { return int(std::clamp<qint64>(n.value_or(0), 0, std::numeric_limits<int>::max())); }

// Parameters are taken by value because the coroutine can outlive its caller's locals. The walk
// before and the walk after are both kept, since walkStatus words the status from the two of them;
// rebuild then makes the new card from the moved walk.
QCoro::Task<IntentAnswer> walkDealVenues(PageWalk walk, VenueWalkRebuild rebuild, PlanRunner runner) {
    PageRunner opener = std::move(runner.openPages);
    const PageWalk walked = co_await walkOn(walk, std::move(opener));
    const QString status = walkStatus(walk, walked, venueWord(vt::kVenuesWord));
    co_return rebuild(walked, status);
}

}  // namespace

QString offerLabel(const QString& venue) { return venueDisplayName(venue); }

// An offer with no check, or one that had no copies to check, does not count as gone. With before
// 3 and still 0 it is gone only while no new price is known; a priceNowMinor means the venue still
// sells the skin.
bool offerGone(const VenueOffer& offer) {
    return offer.check && offer.check->before >= 1 && offer.check->still == 0 && !offer.check->priceNowMinor;
}

// Skips takes with an index out of range, without runs or already seen. With four buys and takes
// at 2 and then 0, used is {2, 0} and rest is {1, 3}.
VenueIndexSplit splitVenues(qsizetype count, const QList<BuyTakes>& takes) {
    VenueIndexSplit split;
    for (const BuyTakes& t : takes) {
        if (t.buyIndex < 0 || t.buyIndex >= count || t.runs.isEmpty() || split.used.contains(t.buyIndex)) continue;
        split.used.append(t.buyIndex);
    }
    // With at least one buy, used is never empty. buyLineOf depends on this when it calls
    // used.first().
    if (split.used.isEmpty() && count > 0) split.used = {0};
    for (int i = 0; i < count; ++i)
        if (!split.used.contains(i)) split.rest.append(i);
    return split;
}

// Buys and offers are separate lists, so the split is made on buy indexes and carried over to the
// row by venue key. Several offers on one venue all go to the same side. The used side follows the
// take order, the other side the row's order.
VenueOfferSplit venueSplitOf(const BuyRecommendation& row) {
    const QList<DealBuy> buys = buyChoices(row, {});
    const qint64 wanted = std::max<qint64>(row.suggestedCopies.value_or(1), 1);
    const VenueIndexSplit split = splitVenues(buys.size(), takesFor(buys, wanted));
    // Offers are told apart by their place in the row, so one offer is never listed twice.
    QList<qsizetype> usedAt;
    for (const int i : split.used) {
        for (qsizetype j = 0; j < row.venues.size(); ++j)
            if (row.venues.at(j).venue == buys.at(i).venue && !usedAt.contains(j)) usedAt.append(j);
    }
    // When no buy maps to an offer, the row's first offer stands in as the used one.
    if (usedAt.isEmpty() && !row.venues.isEmpty()) usedAt = {0};
    VenueOfferSplit out;
    for (const qsizetype j : usedAt) out.used.append(row.venues.at(j));
    for (qsizetype j = 0; j < row.venues.size(); ++j)
        if (!usedAt.contains(j)) out.others.append(row.venues.at(j));
    return out;
}

// Two outcomes share one record. While the preferred offer stands, the row's own figures come
// first and the offer fills the gaps; once it is gone, every figure comes from the replacement,
// since the row's figures may belong to the lost venue.
BestOffer bestOfferOf(const BuyRecommendation& row) {
    const QString preferred = row.buyVenue.isEmpty() ? QStringLiteral("lis-skins") : row.buyVenue;
    std::optional<VenueOffer> offer;
    for (const VenueOffer& o : row.venues)
        if (o.venue == preferred) {
            offer = o;
            break;
        }
    std::optional<VanishedOffer> vanished;
    for (const VanishedOffer& v : row.vanished)
        if (v.venue == preferred) {
            vanished = v;
            break;
        }

    BestOffer best;
    // Either sign is enough: an entry in row.vanished, or an offer still listed whose check found
    // nothing.
    if (vanished || (offer && offerGone(*offer))) {
        const VenueOfferSplit split = venueSplitOf(row);
        // Venues already in use come first, so the replacement is one of them when possible.
        const QList<VenueOffer> candidates = split.used + split.others;
        std::optional<VenueOffer> alternative;
        for (const VenueOffer& c : candidates)
            if (c.venue != preferred && !offerGone(c)) {
                alternative = c;
                break;
            }
        best.goneVenue = preferred;
        // Without a vanished entry the condition above held through offerGone, so offer is set and
        // has a check.
        best.goneCheck = vanished ? std::optional<OfferCheck>(vanished->check) : offer->check;
        // Nothing else is on sale: the preferred venue is still named, but offer, url and figures
        // stay unset, and goneVenue tells the caller why.
        if (!alternative) {
            best.venue = preferred;
            best.label = offerLabel(preferred);
            return best;
        }
        best.venue = alternative->venue;
        best.label = alternative->label();
        best.offer = alternative;
        best.url = alternative->url;
        best.costMinor = alternative->costMinor;
        best.profitMinor = alternative->netProfitMinor;
        best.percent = alternative->percent;
        return best;
    }
    best.venue = preferred;
    best.label = offer ? offer->label() : offerLabel(preferred);
    best.offer = offer;
    // The address goes the other way round from the figures: the offer's own page wins over the
    // row's.
    best.url = offer && offer->url ? offer->url : row.buyVenueUrl;
    best.costMinor = row.unitCostMinor ? row.unitCostMinor : (offer ? std::optional<qint64>(offer->costMinor) : std::nullopt);
    best.profitMinor = row.netProfitMinor ? row.netProfitMinor
                                          : (offer ? std::optional<qint64>(offer->netProfitMinor) : std::nullopt);
    best.percent = row.lisSkinsNetProfitPercent ? row.lisSkinsNetProfitPercent
                                                : (offer ? std::optional<double>(offer->percent) : std::nullopt);
    return best;
}

PageWalk skinWalk(const QList<DealBuy>& buys) {
    QList<ActionPage> pages;
    // A buy without an address still gets a page, with an empty one, so pages and buys keep the
    // same positions.
    for (const DealBuy& buy : buys)
        pages << ActionPage{buy.venueLabel + QStringLiteral(": ") + buy.marketHashName, buy.url.value_or(QString())};
    return PageWalk::of(pages);
}

// next() counts from zero, so 2 of 5 pages done reads as page 3. At 0, or once it reaches the page
// count, the walk counts as not under way and first is shown.
QString walkLabel(const PageWalk& walk, const QString& first, const QString& next) {
    const qsizetype p = walk.next();
    const qsizetype n = walk.pages().size();
    if (p > 0 && p < n) return next + QStringLiteral(" — ") + QString::number(p + 1) + venueWord(vt::kOf) + QString::number(n);
    return first;
}

DealVenueParts dealVenues(const BuyRecommendation& row, const DealLinks& links, VenueWalkRebuild rebuild,
                          const PageWalk& walk) {
    DealVenueParts parts;
    const QList<DealBuy> buys = buyChoices(row, links);
    if (buys.isEmpty()) return parts;
    const std::optional<qint64> suggested = row.suggestedCopies;
    const QList<BuyTakes> takes = takesFor(buys, suggested.value_or(1));

    std::optional<QString> note;
    // No advice without a suggested count of at least one, although takesFor above still gets 1
    // when the count is unset.
    if (suggested && *suggested >= 1) {
        const QString head = venueWord(vt::kAdviseTake) + QString::number(*suggested);
        if (!row.velocity) {
            note = head + venueWord(vt::kAdviseNoPace);
        } else {
            note = head + venueWord(vt::kAdvisePace) + paceOf(row).value_or(QString());
        }
    }
    parts.lines.append(buyLineOf(buys, row.vanished, note, takes));

    QList<DealBuy> usedBuys;
    // The phantom note looks only at venues copies are taken from; the dearer ones are left out.
    for (const int i : splitVenues(buys.size(), takes).used) usedBuys.append(buys.at(i));
    if (const auto phantom = phantomLine(usedBuys)) parts.lines.append(NoteLine{*phantom, NoteTone::info});

    QList<AnswerLine> how{venueWord(vt::kHowPress), limitMeaning(), venueWord(vt::kHowPerCopy), venueWord(vt::kHowNoBot)};
    parts.lines.append(FoldLine{venueWord(vt::kHowItWorks), std::make_shared<const QList<AnswerLine>>(std::move(how))});

    const qsizetype n = walk.pages().size();
    if (n < 2) return parts;
    IntentStep step;
    step.label = walkLabel(walk, venueWord(vt::kOpenAllVenues) + QString::number(n) + QLatin1Char(')'),
                           venueWord(vt::kNextVenue));
    step.primary = true;
    step.desktopOnly = true;
    // walk and rebuild are captured by value, as the step is run after this function has returned
    // and its reference parameters may be gone.
    step.plan = [walk, rebuild](PlanRunner runner) { return walkDealVenues(walk, rebuild, std::move(runner)); };
    parts.step = step;
    return parts;
}

BuyLine buyLineOf(const QList<DealBuy>& buys, const QList<VanishedOffer>& vanished, const std::optional<QString>& note,
                  const QList<BuyTakes>& takes, const BuyLineTexts& texts) {
    BuyLine line;
    line.name = texts.name;
    line.nameColor = texts.nameColor;
    line.copies = texts.copies;
    line.outlay = texts.outlay;
    line.profitTotal = texts.profitTotal;
    line.forecast = texts.forecast;
    line.note = note;
    line.sellableFrom = texts.now ? sellableFrom(*texts.now) : sellableFrom();
    // Has to return before main is taken, because splitVenues(0, …) leaves used empty.
    if (buys.isEmpty()) return line;

    const VenueIndexSplit split = splitVenues(buys.size(), takes);
    // The first venue in take order speaks for the whole line: its currency, expected sale and
    // profit are the ones shown.
    const DealBuy& main = buys.at(split.used.first());
    for (const int i : split.used) {
        const QList<PriceRun>* runs = runsAt(takes, i);
        line.venues.append(venueRow(buys.at(i), runs ? std::optional<QList<PriceRun>>(*runs) : std::nullopt));
    }
    for (const int j : split.rest) line.dearer.append(venueRow(buys.at(j)));
    for (const VanishedOffer& v : vanished) line.gone.append(goneLine(v, main.currency));
    if (main.expectedSaleMinor) line.sale = QStringLiteral("≈ ") + moneyText(*main.expectedSaleMinor, main.currency);
    // A text from the caller wins over the profit worked out here.
    if (texts.profitEach) {
        line.profitEach = texts.profitEach;
    } else if (main.netProfitMinor) {
        line.profitEach = moneyText(*main.netProfitMinor, main.currency, MoneyStyle{.showSign = true});
    }
    return line;
}

// Works out one venue's row. The copies taken are summed twice, at shop prices and at planOutlayAt
// prices, in wide integers because price times count can overflow 64 bits.
LadderVenueRow venueRow(const DealBuy& buy, const std::optional<QList<PriceRun>>& take) {
    const bool hasTake = take && !take->isEmpty();
    wide::Int shopSum = 0;
    wide::Int paySum = 0;
    if (hasTake) {
        for (const PriceRun& r : *take) {
            shopSum += wide::Int(r.priceMinor) * r.count;
            paySum += wide::Int(buy.planOutlayAt(r.priceMinor)) * r.count;
        }
    }
    const bool risky = buy.tradeitRead && buy.tradeitRead->priceRiskPercent > 0;
    const QString upTo = risky ? venueWord(vt::kUpTo) : QString();
    const QString approx = buy.rateEstimate ? venueWord(vt::kApprox) : QString();

    LadderVenueRow row;
    row.venue = buy.venueLabel;
    row.limit = approx + (buy.limitMinor ? priceText(*buy.limitMinor, buy.currency) : noAmountText());
    row.pay = approx + upTo + moneyText(buy.planOutlayAt(buy.costMinor), buy.currency);
    if (buy.tierCopies) row.lots = countOf(buy.tierCopies);
    row.lotsExact = buy.tierExact;
    row.url = buy.url;
    // The count up to the limit appears only if it tells more than the tier count. Seven and
    // seven, both exact, is left out; seven and seven with only one exact is shown.
    if (buy.limitCopies && !(buy.limitCopies == buy.tierCopies && buy.limitExact == buy.tierExact))
        row.upToLimit = countOf(buy.limitCopies);
    row.upToLimitExact = buy.limitExact;
    if (hasTake) row.take = takeText(*take, buy.currency);
    // Only when paying differs from the shop total. Two copies at 10000 and one at 12000 sum to
    // 32000; if planOutlayAt gives 10200 and 12240, the 32640 is shown with the fee.
    if (hasTake && shopSum != paySum)
        row.takePay = upTo + wideMoneyText(paySum, buy.currency, MoneyStyle{.exact = true}) + feeText(buy);
    if (buy.payMinor() != buy.costMinor) row.shown = priceText(buy.costMinor, buy.currency);
    row.note = joinNotes(checkNoteOf(buy), rateNoteOf(buy));
    return row;
}

QString goneLine(const VanishedOffer& vanished, const QString& currency) {
    const OfferCheck& c = vanished.check;
    QString t = wishVenueLabel(vanished.venue) + venueWord(vt::kGoneHead) + QString::number(c.before) +
                venueWord(vt::kGoneCopies);
    if (c.priceBeforeMinor) t += venueWord(vt::kGoneAt) + priceText(*c.priceBeforeMinor, currency);
    if (c.reserved >= 1) t += QStringLiteral(", ") + QString::number(c.reserved) + venueWord(vt::kGoneReserved);
    return t;
}

QString takeText(const QList<PriceRun>& runs, const QString& currency) {
    const auto runText = [&](const PriceRun& r) -> QString {
        return QString::number(r.count) + venueWord(vt::kCopiesAt) + priceText(r.priceMinor, currency);
    };
    QStringList parts;
    // Up to three runs are written out. With counts 2, 1, 3 and 4, the first, second and last runs
    // are shown, and the total of 10 also covers the hidden one.
    if (runs.size() < 4) {
        for (const PriceRun& r : runs) parts << runText(r);
        return parts.join(QStringLiteral(" · "));
    }
    qint64 total = 0;
    for (const PriceRun& r : runs) total = planAdd(total, r.count);
    return runText(runs.at(0)) + QStringLiteral(" · ") + runText(runs.at(1)) + QStringLiteral(" · … · ") +
           runText(runs.last()) + venueWord(vt::kTotalHead) + QString::number(total) +
           venueWord(vt::kTotalTail);
}

QString feeText(const DealBuy& buy) {
    const double x = (buy.buyMultiplier - 1) * 100;
    // A multiplier of 1.023 gives 2,3%. One below 1, or one that is not finite, gives no text
    // either.
    if (!std::isfinite(x) || x < 0.05) return {};
    return venueWord(vt::kWithFee) + oneDecimal(x, true) + QLatin1Char('%');
}

std::optional<QString> checkNoteOf(const DealBuy& buy) {
    if (!buy.check) return std::nullopt;
    const OfferCheck& c = *buy.check;
    const bool bothPrices = c.priceBeforeMinor && c.priceNowMinor;
    // Silent when no copies were lost and the price is not known to have risen. Going from 3 to 0
    // with the price up from 10000 to 12000 takes the price wording below; from 3 to 0 with no new
    // price, or from 5 to 3, gives the two counts.
    if (c.still >= c.before && (!bothPrices || *c.priceBeforeMinor >= *c.priceNowMinor)) return std::nullopt;
    if (c.before > 0 && c.still == 0 && bothPrices && *c.priceBeforeMinor < *c.priceNowMinor)
        return venueWord(vt::kCheckedGoneAt) + priceText(*c.priceBeforeMinor, buy.currency) +
               venueWord(vt::kCheckedNowFrom) + priceText(*c.priceNowMinor, buy.currency);
    return venueWord(vt::kCheckedWas) + QString::number(c.before) + venueWord(vt::kCheckedStill) +
           QString::number(c.still);
}

std::optional<QString> rateNoteOf(const DealBuy& buy) {
    // Written as !(x < 0) so that NaN is turned away together with zero and positive gaps.
    if (!buy.rateCheaper || !buy.rateGapPercent || !(*buy.rateGapPercent < 0) || !std::isfinite(*buy.rateGapPercent))
        return std::nullopt;
    return venueWord(vt::kRateHead) + oneDecimal(std::fabs(*buy.rateGapPercent), false) + venueWord(vt::kRateTail);
}

std::optional<QString> joinNotes(const std::optional<QString>& a, const std::optional<QString>& b) {
    if (!a) return b;
    if (!b) return a;
    return *a + QStringLiteral(" · ") + *b;
}

std::optional<QString> phantomLine(const QList<DealBuy>& buys) {
    QStringList bits;
    QSet<QString> seen;
    for (const DealBuy& buy : buys) {
        // A venue is marked as seen only after its figure passes, so a first buy without a usable
        // figure does not block a later one on the same venue. !(x >= 1) also rejects NaN.
        if (!buy.phantomPercent || !(*buy.phantomPercent >= 1) || !std::isfinite(*buy.phantomPercent) ||
            seen.contains(buy.venue))
            continue;
        seen.insert(buy.venue);
        QString bit = buy.venueLabel + QStringLiteral(" — ") + oneDecimal(*buy.phantomPercent, true) + QLatin1Char('%');
        if (buy.dearerPercent && *buy.dearerPercent >= 0.5 && std::isfinite(*buy.dearerPercent))
            bit += venueWord(vt::kPhantomDearer) + oneDecimal(*buy.dearerPercent, true) + QStringLiteral("%)");
        bits << bit;
    }
    if (bits.isEmpty()) return std::nullopt;
    return venueWord(vt::kPhantomHead) + bits.join(QStringLiteral(", ")) + venueWord(vt::kPhantomTail);
}

QString limitMeaning() {
    constexpr double kProfitBarPercent = 5.0;
    return venueWord(vt::kLimitHead) + QString::number(qRound(kProfitBarPercent)) + venueWord(vt::kLimitMiddle) +
           QString::number(tierPercent()) + venueWord(vt::kLimitTail);
}

int tierPercent() {
    constexpr double kTierFactor = 1.05;
    // Rounded because the factor minus one is not exact in binary: a factor of 1.15 would give
    // 14.99… and be cut to 14.
    return int(std::lround((kTierFactor - 1) * 100));
}

}  // namespace quandrel
