/*
 * Answers sales questions by reading the phrase into a `SalesQuestion` and then choosing where its
 * figures come from. A plain one-day question is filled from the live store at once. Other periods
 * return a counting card whose `later` task fetches the totals and builds the real card. A window
 * some days back is worked out as the difference of two totals that both run up to now. The tasks
 * hold the store weakly and check it before the request and again after waiting.
 */
#include "shell/answers/market/sales_answer.h"

#include <algorithm>
#include <stdexcept>

#include "l10n/rule_trade_texts.h"
#include "shell/core/chat_only_mode.h"
#include "shell/cards/chat_cards.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace st = rule_trade_texts;

IntentAnswer countingCard(const QString& title) {
    IntentAnswer a = figuresCard(u"overview"_s, tone::green, title);
    a.topic = u"sales"_s;
    return a;
}

// The store went away between the ask and the builder: the conversation shows its failure card.
void needStore(const QPointer<ShellLive>& live) {
    if (!live) throw std::runtime_error("the live store is gone");
}

// The total in the wanted currency, else the first one.
std::optional<CurrencyTotal> totalIn(const SalesStats& stats, const QString& currency) {
    for (const CurrencyTotal& t : stats.totals)
        if (t.currency == currency) return t;
    // Gives none when no total is in that currency; `salesWindowCard` makes its own fallback for
    // the longer window.
    return std::nullopt;
}

// No totals gives a count of 0, not none, because the card reads none as still loading. The profit
// is set only if at least one sale has a known cost, so an unknown profit leaves its line out
// instead of showing zero.
SalesFigures periodFigures(const SalesStats& stats, const QString& mainCurrency) {
    SalesFigures f;
    const std::optional<CurrencyTotal> total = SalesStats::mainOf(stats.totals, mainCurrency);
    f.count = total ? total->count : 0;
    f.revenue = total ? total->totalRevenue : 0;
    if (total && total->costedCount > 0) f.profit = total->totalNetProfit;
    f.recent = stats.recent;
    if (total) {
        f.currency = total->currency;
        f.approx = approxMark(total->count, total->costedCount, total->estimatedCostCount);
    }
    return f;
}

}  // namespace

// A nameless sale passes, as there is nothing to judge it by. Otherwise each query word must occur
// in the name.
bool fits(const std::optional<DealQuery>& query, const QString& name) {
    if (!query || name.isEmpty()) return true;
    if (!query->keeps(name)) return false;
    static const QRegularExpression others = rx(u"[^\\p{L}\\p{N}]+"_s);
    // "AK-47 | Redline (Field-Tested)" becomes "ak 47 redline field tested ". The words are
    // compared as they are, so they must be in lower case and free of punctuation to be found.
    const QString plain = name.toLower().replace(others, u" "_s);
    for (const QString& word : query->words)
        if (!plain.contains(word)) return false;
    return true;
}

SalesReading readSales(const QString& heard, bool losses, ShellLive* live, const QDateTime& now) {
    SalesReading r;
    SalesQuestion& q = r.question;
    q.live = live;
    q.losses = losses;
    // Only loss questions need this: with no period said they cover 30 days instead of what
    // `salesPeriod` would give.
    const bool periodWord = patternHits(
        rx(uR"rx((?:^|[^\p{L}])(за(?![\p{L}])|сегодня|сутки|суток|вчера|позавчера|назад|недел|месяц|год|выходн|понедельник|вторник|сред[ыуа]|четверг|пятниц|суббот|воскресень))rx"_s),
        heard);
    q.span = calendarSpan(heard, now);
    if (q.span) {
        q.days = std::max(1, q.span->back);
        r.label = q.span->phrase;
    } else if (losses && !periodWord) {
        q.days = 30;
        r.label = st::ru(st::monthLabel);
    } else {
        const SalesPeriod period = salesPeriod(heard);
        q.days = std::max(1, period.days);
        r.label = period.words;
    }
    // Read only without a calendar span, so a question never carries both kinds of window.
    if (!q.span) r.daysAgo = salesDaysAgo(heard);
    // Exact means the window closed before now, so counting back from the present would give the
    // wrong sales. A span that runs up to now is handled as an ordinary period.
    q.exact = r.daysAgo.has_value() || (q.span && !q.span->upToNow);
    if (r.daysAgo) q.windowWords = daysAgoWords(*r.daysAgo);
    else if (q.span && !q.span->upToNow) q.windowWords = q.span->phrase;
    q.periodWords = q.span ? q.span->phrase : st::ru(st::periodFor) + r.label;
    if (mentionsThings(heard)) q.query = parseDeal(heard);
    if (q.query) {
        // Copied into the filter because the question is itself copied into the deferred task and
        // outlives this function; a reference would dangle.
        const DealQuery query = *q.query;
        q.fits = [query](const QString& name) { return fits(query, name); };
    }
    return r;
}

IntentAnswer salesAnswer(const QString& heard, bool losses, ShellLive* live, const QDateTime& now) {
    const SalesReading r = readSales(heard, losses, live, now);
    const SalesQuestion& q = r.question;
    if (routerChatOnly() && !losses && !q.query && !q.exact && !q.span) return chatSalesCard(q.days, r.label, live);
    const QPointer<ShellLive> store(live);
    if (q.exact) {
        IntentAnswer a = countingCard(r.daysAgo == 1 ? st::ru(st::countingYesterday)
                                                     : st::ru(st::countingWindow) + q.windowWords + st::ru(st::ellipsis));
        const std::optional<int> daysAgo = r.daysAgo;
        // `q` refers into the local reading, but capturing it by copy copies the whole question,
        // so the task can run after this function has returned.
        a.later = [q, daysAgo, store] { return salesWindowCard(q, daysAgo, store); };
        return a;
    }
    if (q.days == 1 && !q.span) {
        SalesFigures f;
        // Without a store the figures stay empty and the card shows its loading title.
        if (live) {
            f.count = live->daySold;
            f.revenue = live->dayRevenueMinor;
            f.profit = live->dayProfitMinor;
            f.recent = live->recentSales;
            // The day figures are in the day's currency, whatever the balances mostly use.
            f.currency = live->dayCurrency;
            if (live->dayProfitApproximate()) f.approx = u"~"_s;
        }
        return q.card(f);
    }
    IntentAnswer a = countingCard(st::ru(st::countingPeriod) + q.periodWords + st::ru(st::ellipsis));
    a.later = [q, store] { return salesPeriodCard(q, store); };
    return a;
}

// The parameters are taken by value so that they live in the coroutine while it is suspended.
QCoro::Task<IntentAnswer> salesPeriodCard(SalesQuestion question, QPointer<ShellLive> live) {
    needStore(live);
    SalesStats stats;
    if (question.span) {
        const CalendarSpan span = *question.span;
        stats = co_await live->salesBetween(span.from, span.to, span.back);
    } else {
        stats = co_await live->salesFor(question.days);
    }
    needStore(live);
    // The question carries a raw pointer copied earlier; it is set again from the store just
    // checked, before the card reads through it.
    question.live = live.data();
    co_return question.card(periodFigures(stats, live->mainCurrency));
}

QCoro::Task<IntentAnswer> salesWindowCard(SalesQuestion question, std::optional<int> daysAgo,
                                          QPointer<ShellLive> live) {
    needStore(live);
    if (question.span) {
        const CalendarSpan span = *question.span;
        const SalesStats stats = co_await live->salesBetween(span.from, span.to, span.back);
        needStore(live);
        question.live = live.data();
        SalesFigures f = periodFigures(stats, live->mainCurrency);
        f.approx.reset();
        // With both bounds set the card filters the recent sales by the span itself instead of
        // counting days back from now.
        f.from = span.from;
        f.to = span.to;
        co_return question.card(f);
    }
    const int end = daysAgo.value_or(question.span ? question.span->until : 1);
    // For yesterday `end` is 1 and `start` 2: the total of two days less the total of one leaves
    // the day between. Three days ago takes 4 days less 3.
    const int start = end + 1;
    // Both are asked before either is awaited.
    QCoro::Task<SalesStats> longerAsked = live->salesFor(start);
    QCoro::Task<SalesStats> shorterAsked = live->salesFor(end);
    const SalesStats longer = co_await std::move(longerAsked);
    const SalesStats shorter = co_await std::move(shorterAsked);
    needStore(live);
    question.live = live.data();

    // One currency for both windows: the main one when the longer window has it, else its first.
    const QString mainCurrency = live->mainCurrency;
    std::optional<CurrencyTotal> first = totalIn(longer, mainCurrency);
    if (!first && !longer.totals.empty()) first = longer.totals.front();
    const QString currency = first ? first->currency : mainCurrency;
    // Taken in the same currency as the first, since a difference across currencies means nothing.
    // When it is missing, nothing is subtracted.
    const std::optional<CurrencyTotal> second = totalIn(shorter, currency);

    SalesFigures f;
    const wide::Int count = wide::Int(first ? first->count : 0) - (second ? second->count : 0);
    // The two totals are separate answers and may disagree, so the difference is held at 0 or
    // above: 40 less 25 gives 15, 25 less 26 gives 0.
    f.count = qint64(std::clamp<wide::Int>(count, 0, kWindowCountCap));
    // Differences of server sums, worked out wide so a huge figure shows as none, not wrapped.
    f.revenue = wide::Int(first ? first->totalRevenue : 0) - (second ? second->totalRevenue : 0);
    if (first) f.profit = wide::Int(first->totalNetProfit) - (second ? second->totalNetProfit : 0);
    // The longer window's sales include newer ones too; the bounds set below let the card drop
    // them.
    f.recent = longer.recent;
    f.currency = currency;
    const QDateTime now = live->now();
    f.from = now.addDays(-start);
    f.to = now.addDays(-end);
    co_return question.card(f);
}

}  // namespace quandrel
