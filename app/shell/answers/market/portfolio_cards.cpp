/*
 * Builds three cards about what the user holds: the portfolio's worth, the money from sales still
 * to be paid out, and the skins on sale. Each public function returns a waiting card through
 * withLater, and its finish coroutine reads the store and composes the final one. The coroutines
 * reach the store through holdingsStore, which throws once the store is gone, so a lost store ends
 * the task instead of being dereferenced. Amounts stay in integer minor units with their currency
 * and become double only for percentages and charts.
 */
#include "shell/answers/market/portfolio_cards.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "shell/answers/account/account_answers.h"
#include "shell/answers/later_card.h"
#include "shell/answers/market/holdings_words.h"
#include "shell/answers/market/stock_sort.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"

namespace quandrel {
namespace {

namespace ht = holdingsTexts;
using holdings::answerStep;
using holdings::word;

// Limits on rows and bars; what falls past a row limit is summed up in one closing "and more"
// line.
constexpr int kCalendarRowsShown = 7;
constexpr int kCalendarBars = 10;
constexpr int kListedRowsShown = 5;


QString dayWordFor(qint64 n) { return ShellLive::plural(n, word(ht::kDayOne), word(ht::kDayFew), word(ht::kDayMany)); }
QString skinWordFor(qint64 n) { return ShellLive::plural(n, word(ht::kSkinOne), word(ht::kSkinFew), word(ht::kSkinMany)); }

// Call it afresh after every co_await rather than keeping the reference, because the store can be
// destroyed while a coroutine waits.
ShellLive& holdingsStore(const QPointer<ShellLive>& live) {
    if (!live) throw std::runtime_error("the live store is gone");
    return *live;
}

// ---- portfolio ----

QCoro::Task<IntentAnswer> finishPortfolio(QPointer<ShellLive> live) {
    // The history request starts before the total is awaited, so the two overlap. It is optional:
    // without it the card only loses its chart.
    auto history = holdings::orNothing(holdingsStore(live).portfolioHistory());
    std::optional<PortfolioTotal> total;
    // The error is kept instead of thrown at once, since the history task must be awaited first
    // and co_await is not allowed inside a catch block.
    std::exception_ptr failed;
    try {
        total = co_await holdingsStore(live).portfolioTotal();
    } catch (...) {
        failed = std::current_exception();
    }
    const auto points = co_await std::move(history);  // never left running behind a failure
    if (failed) std::rethrow_exception(failed);

    if (!total) {
        IntentAnswer empty = figuresCard(QStringLiteral("skins"), tone::violet, word(ht::kPortfolioEmpty));
        empty.steps = {answerStep(ht::kStepPortfolio, QStringLiteral("portfolio"), std::nullopt, false)};
        co_return empty;
    }
    const QString cur = total->currency;
    // Only points in the total's currency are kept, as amounts in different currencies cannot
    // share one chart or one percentage.
    std::vector<PortfolioSnapshotPoint> kept;
    if (points)
        std::copy_if(points->begin(), points->end(), std::back_inserter(kept),
                     [&](const PortfolioSnapshotPoint& p) { return p.currency() == cur; });
    // Oldest first: the change below is measured from the front to the back of this order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const PortfolioSnapshotPoint& a, const PortfolioSnapshotPoint& b) { return a.capturedAt() < b.capturedAt(); });
    QList<double> values;
    for (const auto& p : kept) values << double(p.totalValue());
    std::optional<double> change;
    // Needs two points and a positive start to divide by: from 1000 to 1250 gives 25 percent,
    // while a start of 0 gives no figure at all.
    if (values.size() >= 2 && values.front() > 0) change = (values.back() - values.front()) / values.front() * 100.0;

    IntentAnswer a = figuresCard(QStringLiteral("skins"), tone::violet,
                              word(ht::kPortfolioTitle) + (total->totalWithPending
                                                               ? holdings::money(*total->totalWithPending, cur)
                                                               : noAmountText()));
    a.lines << DetailLine{word(ht::kOnSaleAtOurPrices), holdings::money(total->value, cur)};
    if (total->lockedCount > 0)
        a.lines << DetailLine{word(ht::kOfThemLocked),
                              QString::number(total->lockedCount) + word(ht::kPiecesDot) + holdings::money(total->lockedValue, cur)};
    if (total->pendingSettlement > 0)
        a.lines << DetailLine{word(ht::kSoldHeld), QString::number(total->pendingSettlementCount) + word(ht::kPiecesDot) +
                                                        holdings::money(total->pendingSettlement, cur)};
    // Compares value with cost only for the items whose cost is known. A cost of 100000 now worth
    // 80000 gives a difference of -20000, -20 percent, and marks the line as falling.
    if (total->costedCount > 0) {
        const qint64 diff = holdings::differenceHeld(total->costedValue, total->investedCost);
        QString changeText = holdings::signedMoney(diff, cur);
        // A zero cost would divide by zero, so the line then shows the difference alone.
        if (total->investedCost >= 1)
            changeText += word(ht::kDot) + ShellLive::pct(double(diff) / double(total->investedCost) * 100.0);
        a.lines << GainLine{word(ht::kCostedBefore) + QString::number(total->costedCount) + word(ht::kCostedAfter),
                            holdings::money(total->investedCost, cur) + word(ht::kArrow) + holdings::money(total->costedValue, cur),
                            changeText, total->costedValue < total->investedCost};
    }
    // A single point makes no line, so the chart needs two. Its caption carries the percentage
    // only when one could be worked out.
    if (values.size() >= 2) {
        ChartLine chart;
        chart.points = values;
        chart.caption = word(ht::kValueOver30);
        if (change) chart.caption += QStringLiteral(": ") + ShellLive::pct(*change);
        a.lines << chart;
    }
    a.steps = {answerStep(ht::kStepPortfolio, QStringLiteral("portfolio"), std::nullopt, true),
               answerStep(ht::kStepInLock, std::nullopt, word(ht::kAskInLock), false)};
    co_return a;
}

// ---- settlements ----

IntentAnswer settlementShell(const QString& title) {
    // The common frame of every settlement answer, so that the full, the fallback and the empty
    // card offer the same steps.
    IntentAnswer a = figuresCard(QStringLiteral("balances"), tone::yellow, title);
    a.steps = {answerStep(ht::kStepBalances, QStringLiteral("balances"), std::nullopt, true),
               answerStep(ht::kStepWhatHold, std::nullopt, word(ht::kAskWhatHold), false)};
    return a;
}

IntentAnswer nothingHeldWith(const std::optional<QString>& stockLine) {
    IntentAnswer a = settlementShell(word(ht::kNothingHeld));
    a.lines << word(ht::kAllOnBalance);
    if (stockLine) a.lines << *stockLine;
    return a;
}

using HeldCalendar = std::pair<QString, QList<SettlementDay>>;

// Turns any failure, a lost store included, into an empty result, so that finishSettlements can go
// on to its fallback. An empty optional means the read failed; a calendar without days is still a
// value.
QCoro::Task<std::optional<HeldCalendar>> calendarOrNothing(QPointer<ShellLive> live) {
    try {
        co_return co_await holdingsStore(live).settlements();
    } catch (...) {
        co_return std::nullopt;
    }
}

// The stock money is an extra line on the card, so its failure must not cost the user the dates.
QCoro::Task<std::optional<Json>> stockMoneyOrNothing(QPointer<ShellLive> live) {
    try {
        co_return co_await holdingsStore(live).stockMoney();
    } catch (...) {
        co_return std::nullopt;
    }
}

// Read only when the calendar failed; if this fails too, the figures already in the store are
// used.
QCoro::Task<std::optional<PortfolioTotal>> totalOrNothing(QPointer<ShellLive> live) {
    try {
        co_return co_await holdingsStore(live).portfolioTotal();
    } catch (...) {
        co_return std::nullopt;
    }
}

// Tries the calendar first. Without it the card gives one held sum and the next date, from the
// portfolio total or else from the store; with it the card lists the days.
QCoro::Task<IntentAnswer> finishSettlements(QPointer<ShellLive> live) {
    const std::optional<HeldCalendar> calendar = co_await calendarOrNothing(live);
    const std::optional<Json> stock = co_await stockMoneyOrNothing(live);
    std::optional<QString> stockLine;
    if (stock) stockLine = stockMoneyLine(*stock, [](qint64 minor, const QString& cur) { return holdings::money(minor, cur); });

    if (!calendar) {
        const std::optional<PortfolioTotal> total = co_await totalOrNothing(live);
        // The helpers above swallow a lost store, so this is where the fallback path notices it
        // and throws.
        ShellLive& store = holdingsStore(live);
        // An unknown hold counts as 0 and leads to the card that says nothing is held.
        const qint64 held = total ? total->pendingSettlement : store.holdMinor.value_or(0);
        const QString cur = total ? total->currency : store.mainCurrency;
        if (held < 1) co_return nothingHeldWith(stockLine);
        IntentAnswer a = settlementShell(word(ht::kHeldTitle) + holdings::money(held, cur));
        if (total && total->pendingSettlementCount > 0)
            a.lines << DetailLine{word(ht::kSoldStillHeld), QString::number(total->pendingSettlementCount) + word(ht::kPieces)};
        // The store's own figures carry no date, so without a total the row says "soon" in words.
        const std::optional<QDateTime> next = total ? total->nextSettlementAt : std::nullopt;
        a.lines << DetailLine{word(ht::kNextComes),
                              next ? holdings::dayText(*next) + word(ht::kDot) + waitInWords(next, store.now()) : word(ht::kSoon)};
        a.lines << word(ht::kNoDaysYet);
        if (stockLine) a.lines << *stockLine;
        co_return a;
    }

    // The store is touched only when the calendar names no currency.
    const QString cur = calendar->first.isEmpty() ? holdingsStore(live).mainCurrency : calendar->first;
    QList<SettlementDay> days;
    // Days without a positive amount are dropped first, so the title, the rows and the bars all
    // count the same days.
    for (const SettlementDay& d : calendar->second)
        if (d.amountMinor > 0) days << d;
    if (days.isEmpty()) co_return nothingHeldWith(stockLine);
    qint64 sum = 0;
    qint64 sales = 0;
    for (const SettlementDay& d : days) {
        sum = holdings::sumHeld(sum, d.amountMinor);
        // A day without a sales count still adds its money; it just adds nothing to the number of
        // sales.
        if (d.count > 0) sales = holdings::sumHeld(sales, d.count);
    }
    IntentAnswer a = settlementShell(word(ht::kComes) + holdings::money(sum, cur) + word(ht::kOver) + QString::number(days.size()) +
                                     QLatin1Char(' ') + dayWordFor(days.size()));
    // Rows follow the order in which the calendar came; nothing here sorts the days.
    for (qsizetype i = 0; i < std::min<qsizetype>(days.size(), kCalendarRowsShown); ++i) {
        const SettlementDay& d = days[i];
        QString label = holdings::dayText(d.date);
        if (d.count >= 1) label += word(ht::kDot) + QString::number(d.count) + word(ht::kPieces);
        a.lines << DetailLine{label, holdings::money(d.amountMinor, cur)};
    }
    // With 9 days, seven rows are shown and this line counts the other 2.
    if (days.size() > kCalendarRowsShown) {
        const qsizetype more = days.size() - kCalendarRowsShown;
        a.lines << word(ht::kAndMore) + QString::number(more) + QLatin1Char(' ') + dayWordFor(more);
    }
    // The chart has its own limit, so it can reach up to three days beyond the rows. One bar would
    // compare nothing, hence the minimum of two.
    const qsizetype barCount = std::min<qsizetype>(days.size(), kCalendarBars);
    if (barCount >= 2) {
        ChartLine chart;
        chart.bars = true;
        chart.caption = word(ht::kByDay);
        // The number of sales covers all the kept days, not just the ones drawn as bars.
        if (sales >= 1)
            chart.caption += word(ht::kDot) + QString::number(sales) + QLatin1Char(' ') +
                             ShellLive::plural(sales, word(ht::kSaleOne), word(ht::kSaleFew), word(ht::kSaleMany));
        for (qsizetype i = 0; i < barCount; ++i) {
            chart.points << double(days[i].amountMinor);
            chart.labels << QString::number(days[i].date.toLocalTime().date().day());
        }
        a.lines << chart;
    }
    if (stockLine) a.lines << *stockLine;
    co_return a;
}

// ---- skins on sale ----

// What a row's copies on sale are worth at our price; a missing or negative price counts as 0.
qint64 listedWorth(const SkinBoardRow& row) {
    // Three copies at 1250 are worth 3750. The zero for an unpriced row lets it stay in the list
    // and sort behind the priced ones.
    if (row.listed <= 0 || !row.ourPriceMinor || *row.ourPriceMinor < 0) return 0;
    return holdings::productHeld(row.listed, *row.ourPriceMinor);
}

// Walks the board once to gather the rows on sale and the totals, then sorts those rows by worth.
// A failed board read is not caught and ends the task.
QCoro::Task<IntentAnswer> finishListed(QPointer<ShellLive> live) {
    const SkinBoard board = co_await holdingsStore(live).board();
    // These pointers lead into board.rows, so board must stay alive and unchanged until the card
    // is built.
    QList<const SkinBoardRow*> onSale;
    qint64 copies = 0;
    qint64 worth = 0;
    qint64 locked = 0;
    for (const SkinBoardRow& row : board.rows) {
        // Counted before the skip below, so that a skin with locked copies and none on sale still
        // adds to the locked total.
        if (row.locked > 0) locked = holdings::sumHeld(locked, row.locked);
        if (row.listed <= 0) continue;
        onSale << &row;
        copies = holdings::sumHeld(copies, row.listed);
        worth = holdings::sumHeld(worth, listedWorth(row));
    }
    // Highest worth first, as only the top rows are shown; rows of equal worth keep the board's
    // order.
    std::stable_sort(onSale.begin(), onSale.end(),
                     [](const SkinBoardRow* a, const SkinBoardRow* b) { return listedWorth(*a) > listedWorth(*b); });

    QString title = word(ht::kNothingListed);
    if (copies > 0)
        title = word(ht::kListedTitle) + QString::number(copies) + QLatin1Char(' ') +
                ShellLive::plural(copies, word(ht::kCopyOne), word(ht::kCopyFew), word(ht::kCopyMany)) + word(ht::kDot) +
                QString::number(onSale.size()) + QLatin1Char(' ') + skinWordFor(onSale.size());
    IntentAnswer a = figuresCard(QStringLiteral("skins"), tone::violet, title);
    // Left out when no row on sale has a price above zero, so the card does not claim a worth of
    // 0.
    if (worth > 0) a.lines << DetailLine{word(ht::kAtOurPrices), holdings::money(worth, board.currency)};
    for (qsizetype i = 0; i < std::min<qsizetype>(onSale.size(), kListedRowsShown); ++i) {
        const SkinBoardRow& row = *onSale[i];
        QString value = QString::number(row.listed) + word(ht::kPieces);
        // A price of zero is shown, while a missing or negative one leaves just the number of
        // copies.
        if (row.ourPriceMinor && *row.ourPriceMinor >= 0) value += word(ht::kDot) + holdings::money(*row.ourPriceMinor, board.currency);
        a.lines << DetailLine{row.marketHashName, value};
    }
    if (onSale.size() > kListedRowsShown) {
        const qsizetype more = onSale.size() - kListedRowsShown;
        a.lines << word(ht::kAndMore) + QString::number(more) + QLatin1Char(' ') + skinWordFor(more);
    }
    if (locked > 0) a.lines << DetailLine{word(ht::kLockedLater), QString::number(locked) + word(ht::kPieces)};
    a.steps = {answerStep(ht::kStepSkins, QStringLiteral("skins"), std::nullopt, true),
               answerStep(ht::kStepWhatSell, std::nullopt, word(ht::kAskWhatSell), false),
               answerStep(ht::kStepInLock, std::nullopt, word(ht::kAskInLock), false)};
    co_return a;
}

}  // namespace

IntentAnswer portfolioCard(ShellLive& live) {
    return withLater(figuresCard(QStringLiteral("skins"), tone::violet, word(ht::kPortfolioWaiting)),
                     &live, finishPortfolio);
}

IntentAnswer settlementsCard(ShellLive& live) {
    return withLater(figuresCard(QStringLiteral("balances"), tone::yellow, word(ht::kSettlementWaiting)),
                     &live, finishSettlements);
}

// The store goes along as a pointer, which finishListed receives as a QPointer and can therefore
// test for null.
IntentAnswer listedCard(ShellLive& live) {
    return withLater(figuresCard(QStringLiteral("skins"), tone::violet, word(ht::kListedWaiting)), &live, finishListed);
}

}  // namespace quandrel
