/*
 * Answers an ask for deals in two stages. The ask is read once into a DealAsk, which titles a
 * waiting card; that card's later builder keeps its own copy of the reading and a weak pointer to
 * the store, completes the query, fetches a page of deals and builds the finished card. In
 * chat-only mode the page goes to the chat card instead, before any colour data is requested. The
 * last step, dealsCardOf, works from the values handed to it and makes no request, so all waiting
 * and all checks of the store stay in dealsFoundCard.
 */
#include "shell/answers/market/deal_search.h"

#include <cmath>
#include <stdexcept>

#include "l10n/rule_trade_texts.h"
#include "shell/answers/market/deal_explain.h"
#include "shell/cards/chat_cards.h"
#include "shell/words/item_quality.h"
#include "shell/answers/plans/plan_edits.h"
#include "shell/live/shell_live.h"
#include "shell/words/quality_filter.h"
#include "shell/core/chat_only_mode.h"
#include "shell/words/venue_wish.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace dt = rule_trade_texts;

// The sum is scaled to hundredths and rounded, since 19.99 * 100 falls just under 1999 as a double
// and a plain cast would lose a kopeck. Callers check the sum with isSaneSum first, because
// llround has no defined result for a value out of range.
QString roublesText(double roubles) { return moneyText(std::llround(roubles * 100.0), u"RUB"_s); }

QString firstUpper(const QString& text) { return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1); }

IntentAnswer dealShell(const QString& title) {
    IntentAnswer a;
    a.glyph = u"buying"_s;
    a.accent = tone::yellow;
    a.title = title;
    return a;
}

QString headingOf(const DealAsk& ask) { return dt::ru(ask.best ? dt::bestHeading : dt::percentHeading); }

// The explanation is built here from the rows passed in, so callers pass the rows the card lists,
// not the whole page.
IntentStep howCountedStep(const DealAsk& ask, const QList<BuyRecommendation>& shown) {
    IntentStep s;
    s.label = dt::ru(dt::howCounted);
    s.answer = std::make_shared<const IntentAnswer>(explainDeals(shown, headingOf(ask)));
    return s;
}

// Either price may be missing: with both the line reads cost → sale, with one it shows that sum
// without an arrow, and with neither (and no pace) move stays unset.
GainLine dealGainLine(const DealAsk& ask, const BuyRecommendation& row, const QString& mainCurrency) {
    const QString currency = row.currency.value_or(mainCurrency);
    GainLine g;
    g.label = row.marketHashName;
    QStringList prices;
    if (row.unitCostMinor) prices << moneyText(*row.unitCostMinor, currency);
    if (row.expectedSaleMinor) prices << moneyText(*row.expectedSaleMinor, currency);
    QString move = prices.join(u" → "_s);
    // Rounding NaN or a huge double to an integer has no defined result, so the pace must be
    // finite and is capped at 1e9 before llround. A pace of 12.6 is written as 13.
    if (ask.query.risky && std::isfinite(row.salesPerWeek) && row.salesPerWeek > 0) {
        const QString pace = QString::number(std::llround(std::min(row.salesPerWeek, 1e9))) + dt::ru(dt::perWeek);
        move = move.isEmpty() ? pace : move + u" · "_s + pace;
    }
    if (!move.isEmpty()) g.move = move;
    double value = 0;
    // In arbitrage order the figure is bestScore, written whole and marked ≈. Another order, or a
    // row without a score, shows the net profit percent with one decimal; a missing profit is
    // written as 0, which does not count as falling.
    if (ask.arbitrageOrder && row.bestScore) {
        value = *row.bestScore;
        g.change = u"≈"_s + percentText(value, 0, true);
    } else {
        value = row.lisSkinsNetProfitPercent.value_or(0);
        g.change = percentText(value, 1, true);
    }
    g.falling = value < 0;
    return g;
}

}  // namespace

QString dealsWord(qint64 count) { return ruPlural(count, dt::ru(dt::dealOne), dt::ru(dt::dealFew), dt::ru(dt::dealMany)); }

DealAsk readDealAsk(const QString& heard, const QString& raw) {
    DealAsk a;
    a.heard = heard;
    a.raw = raw;
    a.query = parseDeal(heard);
    a.bar = ShellLive::barFor(a.query);
    a.best = a.query.sort == u"best"_s;
    // A minimum percent in the ask turns this order off even when the best deals are wanted. Both
    // the figure in dealGainLine and the order note in dealsCardOf follow this flag.
    a.arbitrageOrder = a.best && !a.query.minPercent;
    // A bar of 15 is written without decimals and 12.5 with one. With no bar, or one that is not
    // finite, barWords stays empty, so titles can append it unchecked.
    if (a.bar && std::isfinite(*a.bar)) {
        const bool whole = std::floor(*a.bar) == *a.bar;
        a.barWords = dt::ru(dt::barFrom) + percentText(*a.bar, whole ? 0 : 1, false);
    }
    QStringList words;
    if (!a.query.label.isEmpty()) words << firstUpper(a.query.label);
    QStringList prices;
    // A sum that fails isSaneSum is left out of the title words; the query itself is not changed
    // here.
    if (a.query.minPrice && isSaneSum(*a.query.minPrice)) prices << dt::ru(dt::priceFrom) + roublesText(*a.query.minPrice);
    if (a.query.maxPrice && isSaneSum(*a.query.maxPrice)) prices << dt::ru(dt::priceTo) + roublesText(*a.query.maxPrice);
    if (!prices.isEmpty()) words << prices.join(u' ');
    if (!a.query.venuesSaid.isEmpty()) words << a.query.venuesSaid;
    a.searchWords = words.join(u", "_s);
    return a;
}

IntentAnswer dealSearchCard(const QString& heard, const QString& raw, bool buyAdvice, ShellLive& live) {
    const DealAsk ask = readDealAsk(heard, raw);
    QString title = dt::ru(dt::searching);
    if (!ask.searchWords.isEmpty()) title += u": "_s + ask.searchWords;
    else title += dt::ru(ask.best ? dt::searchingBest : dt::searchingAny);
    title += ask.barWords + dt::ru(dt::ellipsis);
    IntentAnswer a = dealShell(title);
    a.topic = u"deals"_s;
    a.basis = buyAdvice ? AnswerBasis::reasoned : AnswerBasis::figures;
    // The card can outlive the store, so its builder holds a QPointer, which turns null when the
    // store is destroyed, and a copy of the ask.
    const QPointer<ShellLive> store(&live);
    a.later = [ask, store] { return dealsFoundCard(ask, store); };
    if (readVenueWish(heard).market) return withMarketNote(std::move(a));
    return a;
}

// Arguments are taken by value because the coroutine goes on after its caller has returned. The
// store may be destroyed during any wait, so live is checked again after each co_await; a throw
// here fails the card's builder.
QCoro::Task<IntentAnswer> dealsFoundCard(DealAsk ask, QPointer<ShellLive> live) {
    if (!live) throw std::runtime_error("the live store is gone");
    const DealQuery completed = co_await live->withContainer(ask.query);
    if (!live) throw std::runtime_error("the live store is gone");
    const DealsPage page = co_await live->findDeals(completed);
    if (!live) throw std::runtime_error("the live store is gone");

    if (routerChatOnly()) {
        QString title;
        if (page.rows.isEmpty()) {
            title = dt::ru(dt::noDeals);
            if (!ask.searchWords.isEmpty()) title += u": "_s + ask.searchWords;
        } else if (!ask.searchWords.isEmpty()) {
            title = ask.searchWords;
        } else {
            title = dt::ru(ask.best ? dt::bestDeals : dt::anyDeals);
        }
        title += ask.barWords;
        QList<IntentStep> steps;
        // QList::mid takes a negative length as "up to the end", so the count is held at 0 or
        // more; otherwise a negative count would explain every row.
        if (!page.rows.isEmpty()) steps << howCountedStep(ask, page.rows.mid(0, std::max(0, ask.query.count)));
        co_return chatDealsCard(title, completed, page.rows, page.count, page.more, live.data(), steps);
    }

    // The colours at hand serve an ask without quality words; an ask that names a quality waits
    // for the full data.
    QualityData colours = ShellLive::qualityNow();
    if (ask.query.quality.isNotEmpty()) {
        colours = co_await live->qualityData();
        if (!live) throw std::runtime_error("the live store is gone");
    }
    co_return dealsCardOf(ask, completed, page, colours, live->mainCurrency);
}

IntentAnswer dealsCardOf(const DealAsk& ask, const DealQuery& completed, const DealsPage& page,
                         const QualityData& colours, const QString& currency) {
    const ItemQuality& quality = ask.query.quality;
    const bool qualitySaid = quality.isNotEmpty();
    // True when the quality words may be why the page is empty. It changes the title, adds the
    // step that repeats the ask without them and takes the primary mark from the buying step.
    const bool filtersNothingFound = page.rows.isEmpty() && qualitySaid && quality.filters();
    const std::optional<QString> otherReading = otherReadingAsk(quality, ask.raw);
    const QString base = withoutQualityWords(ask.heard).trimmed();
    const int count = std::max(0, ask.query.count);
    const QList<BuyRecommendation> shown = page.rows.mid(0, count);

    QString title;
    if (filtersNothingFound) {
        title = dt::ru(dt::noDeals) + u": "_s + quality.said().join(u", "_s);
        if (!ask.searchWords.isEmpty()) title += u" · "_s + ask.searchWords;
        title += dt::ru(dt::showAnyQuestion);
    } else if (page.rows.isEmpty()) {
        title = dt::ru(dt::noDeals);
        if (!ask.searchWords.isEmpty()) title += u": "_s + ask.searchWords;
        title += ask.barWords;
    } else {
        // The total comes from page.count, not from the rows fetched, and "at least" goes before
        // it when the page says there are more.
        const qint64 total = std::max<qint64>(page.count, 0);
        if (!ask.searchWords.isEmpty()) title = ask.searchWords + u": "_s;
        if (page.more) title += dt::ru(dt::atLeast);
        title += QString::number(total) + u' ' + dealsWord(total) + ask.barWords;
    }

    IntentAnswer a = dealShell(title);
    if (qualitySaid) {
        QStringList names;
        // Names are gathered from all the fetched rows, so the quality line can also reflect deals
        // beyond the shown count.
        for (const BuyRecommendation& r : page.rows) names << r.marketHashName;
        a.lines << NoteLine{qualityLine(quality, coloursByName(quality, names, colours)), NoteTone::info};
    }
    if (quality.oneColour && quality.colours.isEmpty()) a.lines << NoteLine{dt::ru(dt::oneColourTip), NoteTone::tip};
    if (!page.rows.isEmpty() && ask.arbitrageOrder) a.lines << dt::ru(dt::arbitrageOrder);
    if (!page.rows.isEmpty() && ask.best && !ask.arbitrageOrder) a.lines << dt::ru(dt::bestOrder);
    if (ask.query.risky) a.lines << dt::ru(dt::riskyNote);
    for (const BuyRecommendation& r : shown) a.lines << dealGainLine(ask, r, currency);
    // Counts fetched rows that are not listed: 30 rows with a count of 7 give 23. It can differ
    // from the title's total, which comes from page.count.
    if (page.rows.size() > count)
        a.lines << QString(dt::ru(dt::moreBefore) + QString::number(page.rows.size() - count) + dt::ru(dt::moreAfter));

    if (filtersNothingFound) {
        // If the ask held nothing but quality words, base is empty and the general ask for the
        // best deals is sent instead.
        a.steps << askStep(dt::ru(dt::showAny), base.isEmpty() ? dt::ru(dt::bestDealsAsk) : base, true);
    }
    IntentStep buying;
    buying.label = dt::ru(dt::openBuying);
    buying.open = u"buying"_s;
    // The buying section gets the completed query together with the bar read when the question was
    // asked, so it opens on the same search as the card.
    buying.deal = completed.withBar(ask.bar);
    buying.primary = !filtersNothingFound;
    a.steps << buying;
    if (otherReading) {
        IntentStep other;
        other.label = otherReadingLabel(quality);
        other.ask = *otherReading;
        a.steps << other;
    }
    if (const auto rarity = otherRarityAsk(quality, ask.raw)) {
        a.steps << askStep(rarity->first, rarity->second);
    }
    if (!page.rows.isEmpty()) a.steps << howCountedStep(ask, shown);
    a.basis = AnswerBasis::figures;
    return a;
}

}  // namespace quandrel
