/*
 * Builds three market cards: top sold skins, price movers and trading sites. The first two read
 * the wording of the ask by word stems, return a waiting card at once and pass what they read to a
 * coroutine that fetches the figures and builds a complete new card. The sites card needs no store
 * and is finished immediately. Small helpers turn one record into one line or step, so sorting and
 * limits stay in the finishing functions.
 */
#include "shell/answers/market/market_cards.h"

#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

#include "l10n/market_card_texts.h"
#include "shell/answers/later_card.h"
#include "shell/answers/market/venue_sites.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace mct = marketCardTexts;

QString topsText(const char* text) { return QString::fromUtf8(text); }

constexpr int kTopsShown = 7;
// A list that reaches this length gets a note that the top is chosen among twenty skins.
constexpr size_t kTopsManySkins = 20;
// Skins without any profit figure sort after every loss.
constexpr qint64 kNoProfitFigure = -999999999999;

// The patterns are stems searched anywhere in the text, so "пада" also finds "падает" and
// "падают".
bool topsHit(const char* pattern, const QString& text) { return rx(QString::fromUtf8(pattern)).match(text).hasMatch(); }

// Net profit wins over plain profit. The result is empty when neither is known, and both the sort
// and topSkinLine must allow for that.
std::optional<qint64> profitFigure(const SkinRevenue& s) {
    if (s.netProfit) return s.netProfit;
    return s.profit;
}

IntentStep topsAskStep(const char* label, const char* ask, bool primary = false) {
    IntentStep s;
    s.label = topsText(label);
    s.ask = topsText(ask);
    s.primary = primary;
    return s;
}

IntentStep topsOpenStep(const char* label, const QString& section, bool primary = false) {
    IntentStep s;
    s.label = topsText(label);
    s.open = section;
    s.primary = primary;
    return s;
}

QList<IntentStep> topsSteps() {
    return {topsOpenStep(mct::kStepSalesStats, u"sales"_s, true), topsAskStep(mct::kStepBestDeals, mct::kAskBestDeals)};
}

// The second step offers the opposite direction to the one asked for.
QList<IntentStep> moversSteps(bool falling) {
    if (falling) return {topsOpenStep(mct::kStepArbitrage, u"buying"_s, true), topsAskStep(mct::kMoversRising, mct::kAskRising)};
    return {topsOpenStep(mct::kStepArbitrage, u"buying"_s, true), topsAskStep(mct::kMoversFalling, mct::kAskFalling)};
}

GainLine topSkinLine(const SkinRevenue& s) {
    GainLine g;
    g.label = s.marketHashName;
    g.move = QString::number(s.count) + topsText(mct::kTopPieces) + moneyText(s.revenue, s.currency);
    // Without a profit figure change stays unset, so the line shows just the count and revenue. An
    // estimated profit is marked with "~".
    if (const auto figure = profitFigure(s)) {
        g.change = (s.profitEstimated ? u"~"_s : QString()) + moneyText(*figure, s.currency, MoneyStyle{false, true});
        g.falling = *figure < 0;
    }
    return g;
}

GainLine moverLine(const MarketMover& m) {
    GainLine g;
    g.label = m.marketHashName;
    g.move = moneyText(m.oldPrice, m.currency) + u" → "_s + moneyText(m.newPrice, m.currency);
    // The percent is taken from the record, not worked out from the two prices, so rounding in the
    // shown prices does not affect it.
    g.change = percentText(m.percentChange, 1, true);
    g.falling = m.percentChange < 0;
    return g;
}

struct MoversAsk {
    bool falling = false;
    bool both = false;
};

// The two flags are independent: "тренд падает" sets both. In finishMovers both wins for the title
// and the lists, while falling still picks the steps.
MoversAsk moversAskOf(const QString& text) {
    return {topsHit("(пада|дешеве|подешев|обвал|упал|снижа)", text), topsHit("(тренд|движ|изменени)", text)};
}

QCoro::Task<IntentAnswer> finishTopSkins(QPointer<ShellLive> live, bool byCount) {
    if (!live) throw std::runtime_error("the live store is gone");
    // The store is not used after this wait, so the check above is enough.
    const SalesStats stats = co_await live->salesFor(30);
    std::vector<SkinRevenue> sorted = stats.topSkins;
    // Profits of 500, -200 and none sort in that order, because the missing one is replaced by a
    // value far below real losses. Equal skins keep the order they came in.
    std::stable_sort(sorted.begin(), sorted.end(), [byCount](const SkinRevenue& a, const SkinRevenue& b) {
        if (byCount) return a.count > b.count;
        return profitFigure(a).value_or(kNoProfitFigure) > profitFigure(b).value_or(kNoProfitFigure);
    });
    IntentAnswer a = figuresCard(u"overview"_s, tone::green, topsText(byCount ? mct::kTopByCount : mct::kTopByProfit));
    a.steps = topsSteps();
    if (stats.topSkins.size() >= kTopsManySkins) a.lines << topsText(mct::kTopAmongTwenty);
    for (size_t i = 0; i < sorted.size() && i < size_t(kTopsShown); ++i) a.lines << topSkinLine(sorted[i]);
    if (sorted.empty()) a.lines << topsText(mct::kTopNoSales);
    co_return a;
}

QCoro::Task<IntentAnswer> finishMovers(QPointer<ShellLive> live, MoversAsk ask) {
    if (!live) throw std::runtime_error("the live store is gone");
    const std::vector<MarketMover> movers = co_await live->movers();
    std::vector<MarketMover> risers;
    std::vector<MarketMover> fallers;
    for (const MarketMover& m : movers) {
        // A mover with a change of exactly 0 goes in neither list.
        if (m.percentChange > 0) risers.push_back(m);
        else if (m.percentChange < 0) fallers.push_back(m);
    }
    std::stable_sort(risers.begin(), risers.end(),
                     [](const MarketMover& x, const MarketMover& y) { return x.percentChange > y.percentChange; });
    // Ascending here, unlike the risers, so that the biggest drop leads: -30 comes before -5.
    std::stable_sort(fallers.begin(), fallers.end(),
                     [](const MarketMover& x, const MarketMover& y) { return x.percentChange < y.percentChange; });
    IntentAnswer a;
    a.glyph = u"analytics"_s;
    a.accent = tone::cyan;
    a.basis = AnswerBasis::figures;
    if (movers.empty()) a.title = topsText(mct::kMoversNone);
    else if (ask.both) a.title = topsText(mct::kMoversBoth);
    else if (ask.falling) a.title = topsText(mct::kMoversFalling);
    else a.title = topsText(mct::kMoversRising);
    // When both directions are shown each gets up to 4 rows, 8 in all; a single direction gets up
    // to 6. The headings also appear just when both are shown, since otherwise the title names the
    // direction.
    const size_t shown = ask.both ? 4 : 6;
    const auto block = [&a, shown, &ask](const std::vector<MarketMover>& list, const char* head) {
        if (ask.both) a.lines << topsText(head);
        for (size_t i = 0; i < list.size() && i < shown; ++i) a.lines << moverLine(list[i]);
    };
    if (!ask.falling || ask.both) block(risers, mct::kMoversRisersHead);
    if (ask.falling || ask.both) block(fallers, mct::kMoversFallersHead);
    a.steps = moversSteps(ask.falling);
    co_return a;
}

// Only web addresses become buttons: a table row with another scheme opens nothing.
bool isWebAddress(const QString& address) {
    const QUrl url(address);
    // The scheme is lowered before the comparison, so "HTTPS" passes too. The host test drops text
    // such as "https:", which has a scheme but leads nowhere.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"https"_s || scheme == u"http"_s);
}

}  // namespace

IntentAnswer topSkinsCard(const QString& text, ShellLive& live) {
    // Words about quantity or speed choose the order by number of sales; any other wording gives
    // the order by profit.
    const bool byCount = topsHit("(больше всего|чаще|ходов|быстр|количеств)", text);
    IntentAnswer a = figuresCard(u"overview"_s, tone::green, topsText(mct::kTopCounting));
    return withLater(std::move(a), &live, finishTopSkins, byCount);
}

IntentAnswer moversCard(const QString& text, ShellLive& live) {
    // Read once here and handed to finishMovers by value, so the finished card answers the same
    // reading as the waiting title.
    const MoversAsk ask = moversAskOf(text);
    IntentAnswer a;
    a.glyph = u"analytics"_s;
    a.accent = tone::cyan;
    a.title = topsText(mct::kMoversLooking) + topsText(ask.falling ? mct::kMoversFallingWord : mct::kMoversRisingWord) +
              u"…"_s;
    a.basis = AnswerBasis::figures;
    return withLater(std::move(a), &live, finishMovers, ask);
}

IntentAnswer sitesCard(const QString& text) {
    QList<Site> sites = sitesFor(text);
    // If the text matches no site, the whole known list is shown. A single match gives the card
    // that site's name as its title.
    if (sites.isEmpty()) sites = knownSites();
    IntentAnswer a =
        figuresCard(u"markets"_s, tone::cyan, sites.size() == 1 ? sites.first().name : topsText(mct::kSitesTitle));
    for (const Site& site : sites) {
        a.lines << TermLine{site.name, site.note};
        // The site keeps its line with name and note even when its address gives no button.
        if (!isWebAddress(site.url)) continue;
        IntentStep s;
        s.label = site.name;
        s.url = site.url;
        // Tests the steps, not the loop position: if the first site has no usable address, the
        // next site with a button becomes primary.
        s.primary = a.steps.isEmpty();
        a.steps << s;
    }
    return a;
}

}  // namespace quandrel
