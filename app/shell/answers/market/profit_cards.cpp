/*
 * Turns sales totals into two cards: a forecast that scales the last 30 days to a day, a week or a
 * month, and a comparison of the latest week or month with the one before. Each public function
 * returns a waiting card at once and hands withLater the coroutine that builds the finished one.
 * The coroutines get the live store as a QPointer and throw when it is already gone. Both settle
 * on one currency before doing any arithmetic, so amounts of different currencies are not added or
 * subtracted.
 */
#include "shell/answers/market/profit_cards.h"

#include <QPointer>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "shell/answers/later_card.h"
#include "shell/answers/market/holdings_words.h"
#include "shell/answers/market/market_words.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"

namespace quandrel {
namespace {

namespace ht = holdingsTexts;
using holdings::answerStep;
using holdings::word;

// Days behind the forecast's totals. It must equal the day count finishForecast passes to
// salesFor, or every scaled figure is off by the ratio of the two.
constexpr double kForecastBase = 30;
// A top list this long may be cut by the server: a skin missing from it is not known to be 0.
constexpr size_t kTopListCut = 20;
// Typed qsizetype so that std::min against skins.size() deduces a single type.
constexpr qsizetype kChangedShown = 5;


// A real made whole, halves away from zero, held within the 64-bit range.
qint64 profitRounded(double v) {
    // Converting NaN to an integer is undefined and std::clamp lets NaN through, so it is caught
    // here. The bound 9.0e18 lies just under the 64-bit limit of about 9.22e18, which keeps the
    // cast defined.
    if (!std::isfinite(v)) return 0;
    return qint64(std::clamp(std::round(v), -9.0e18, 9.0e18));
}

IntentAnswer profitShell(const QString& glyph, const QString& title) { return figuresCard(glyph, tone::green, title); }

// The first total in the currency; with none given, the first in roubles, else the first of all.
std::optional<CurrencyTotal> profitTotalIn(const SalesStats& stats, const std::optional<QString>& currency = std::nullopt) {
    const QString wanted = currency.value_or(QStringLiteral("RUB"));
    for (const CurrencyTotal& t : stats.totals)
        if (t.currency == wanted) return t;
    // The fallback to the first total applies only when the caller named no currency. A named
    // currency that is absent yields nothing, so the caller cannot mistake another currency's
    // total for it.
    if (!currency && !stats.totals.empty()) return stats.totals.front();
    return std::nullopt;
}

// ---- forecast ----

struct ForecastPeriod {
    // The defaults are the answer for a question that names no period: one week.
    int days = 7;
    const char* word = ht::kPeriodWeek;
};

// Maps the question to 30, 1 or 7 days. The month is tested first, so a text holding both "месяц"
// and "сегодня" gives 30. The day words need a non-letter or the text's start before them, which
// keeps "полдень" from reading as "день".
ForecastPeriod forecastPeriodOf(const QString& heard) {
    static const QRegularExpression dayWords =
        marketPattern(QStringLiteral("(?:^|[^\\p{L}])(день|сутки|завтра|сегодня)"));
    if (heard.contains(QStringLiteral("месяц"))) return {30, ht::kPeriodMonth};
    if (dayWords.match(heard).hasMatch()) return {1, ht::kPeriodDay};
    return {};
}

// Reads the board for the stock lines only. Any failure, or a store that is gone, becomes nullopt,
// so the forecast is still built from the sales alone.
QCoro::Task<std::optional<SkinBoard>> forecastBoard(QPointer<ShellLive> live) {
    try {
        if (!live) co_return std::nullopt;
        co_return co_await live->board();
    } catch (...) {
        co_return std::nullopt;
    }
}

// Scales the 30-day totals to the period and adds how long the listed stock would last. A failure
// of salesFor passes on to the awaiting caller, while a failed board read only drops the stock
// lines.
QCoro::Task<IntentAnswer> finishForecast(QPointer<ShellLive> live, ForecastPeriod period) {
    if (!live) throw std::runtime_error("the live store is gone");
    const SalesStats stats = co_await live->salesFor(30);
    const std::optional<SkinBoard> board = co_await forecastBoard(live);
    const QString periodWord = word(period.word);

    const std::optional<CurrencyTotal> total = profitTotalIn(stats);
    // With no sales there is no pace to scale, so the card ends here. Past this point n is at
    // least 1 and weeklyPace is above zero.
    if (!total || total->count <= 0) {
        IntentAnswer none = profitShell(QStringLiteral("analytics"), word(ht::kForecastNothing));
        none.steps = {answerStep(ht::kStepBestDeals, std::nullopt, word(ht::kAskBestDeals), false)};
        co_return none;
    }
    const QString cur = total->currency;
    const double d = period.days;
    const qint64 n = total->count;
    // Worked in double, so the division does not truncate before the rounding: a net profit of
    // 9000 over 30 days gives 9000 * 7 / 30 = 2100 for a week.
    const qint64 profit = profitRounded(double(total->totalNetProfit) * d / kForecastBase);
    const qint64 income = profitRounded(double(total->totalRevenue) * d / kForecastBase);
    // Kept as a fraction, because a small count would lose its meaning when rounded: 12 sales in
    // 30 days make 2.8 a week.
    const double sales = double(n) * d / kForecastBase;
    const double weeklyPace = double(n) * 7.0 / kForecastBase;

    qint64 listed = 0;
    qint64 listedValue = 0;
    qint64 locked = 0;
    if (board) {
        for (const SkinBoardRow& row : board->rows) {
            if (row.listed > 0) {
                listed = holdings::sumHeld(listed, row.listed);
                // A listed row without a positive price still counts in the pieces but adds
                // nothing to the value, so the value may cover fewer pieces than the line shows.
                if (row.ourPriceMinor && *row.ourPriceMinor > 0)
                    listedValue = holdings::sumHeld(listedValue, holdings::productHeld(row.listed, *row.ourPriceMinor));
            }
            if (row.locked > 0) locked = holdings::sumHeld(locked, row.locked);
        }
    }
    // Stays empty when nothing is listed. With 28 pieces listed and 12 sales in 30 days the pace
    // is 2.8 a week and the stock lasts 10 weeks.
    std::optional<double> weeks;
    if (weeklyPace > 0 && listed > 0) weeks = double(listed) / weeklyPace;

    IntentAnswer a = profitShell(QStringLiteral("analytics"),
                                 word(ht::kForecastTitle) + periodWord + word(ht::kForecastAbout) + holdings::signedMoney(profit, cur));
    a.lines << word(ht::kForecastLead) + periodWord + QLatin1Char('.');
    // From 10 sales up the count is shown whole, below that through decimalText.
    const QString salesText = sales >= 10 ? QString::number(profitRounded(sales)) : decimalText(sales);
    a.lines << DetailLine{word(ht::kSales), word(ht::kAbout) + salesText + word(ht::kPieces)};
    a.lines << DetailLine{word(ht::kRevenue), word(ht::kAbout) + holdings::money(income, cur)};
    a.lines << GainLine{word(ht::kNetProfit), std::nullopt, word(ht::kAbout) + holdings::signedMoney(profit, cur), profit < 0};
    a.lines << DetailLine{word(ht::kOver30), QString::number(n) + word(ht::kPiecesDot) + holdings::money(total->totalRevenue, cur) +
                                                  word(ht::kDot) + holdings::signedMoney(total->totalNetProfit, cur)};
    if (listed > 0) {
        QString onSale = QString::number(listed) + word(ht::kPieces);
        // listed rises above zero only when the board was read, so board holds a value here. The
        // amount is written in the board's own currency, which need not be the currency of the
        // sales.
        if (listedValue >= 1) onSale += word(ht::kDot) + holdings::money(listedValue, board->currency);
        a.lines << DetailLine{word(ht::kOnSaleNow), onSale};
    }
    if (locked > 0) a.lines << DetailLine{word(ht::kInLock), QString::number(locked) + word(ht::kLockedLaterShort)};
    if (weeks) {
        a.lines << DetailLine{word(ht::kStockLasts), word(ht::kAbout) + decimalText(*weeks) + word(ht::kWeeks)};
        // Compares the stock in days with the period: 2 pieces at 2.8 a week last 5 days, less
        // than a week's 7, so the shortage line is added.
        if (*weeks * 7 < d) a.lines << word(ht::kShortBefore) + periodWord + word(ht::kShortAfter);
    }
    // Says for how many of the sales the cost is known, when that is not all of them.
    if (total->costedCount < n)
        a.lines << word(ht::kKnownBefore) + QString::number(std::max<qint64>(total->costedCount, 0)) + word(ht::kKnownOf) +
                       QString::number(n) + word(ht::kKnownAfter);
    a.steps = {answerStep(ht::kStepSalesStats, QStringLiteral("sales"), std::nullopt, true),
               answerStep(ht::kStepBestDeals, std::nullopt, word(ht::kAskBestDeals), false)};
    co_return a;
}

// ---- profit change ----

// A skin's net profit in a top list: its row's, 0 when a list too short to be cut lacks it,
// nothing when it cannot be known.
std::optional<qint64> skinNetIn(const std::vector<SkinRevenue>& top, const QString& name, const QString& currency) {
    for (const SkinRevenue& s : top)
        if (s.marketHashName == name && s.currency == currency) return s.netProfit;
    if (top.size() < kTopListCut) return qint64(0);
    return std::nullopt;
}

// One skin's net profit in the latest period and in the one before; size is the absolute
// difference, used as the sort key.
struct ProfitSkinChange {
    QString name;
    qint64 recent = 0;
    qint64 before = 0;
    qint64 size = 0;
};

// Works out each skin's change from the two top lists. The earlier period is the whole span less
// the recent one: recent 500 and whole 700 give 200 before and a change of 300.
QList<ProfitSkinChange> profitSkinChanges(const SalesStats& recent, const SalesStats& whole, const QString& currency) {
    // The list keeps the order of first appearance, recent skins ahead, and the set only filters
    // repeats. The stable sort below leaves skins with equal changes in this order.
    QStringList names;
    QSet<QString> seen;
    for (const auto* list : {&recent.topSkins, &whole.topSkins})
        for (const SkinRevenue& s : *list)
            if (s.currency == currency && !seen.contains(s.marketHashName)) {
                seen.insert(s.marketHashName);
                names << s.marketHashName;
            }
    QList<ProfitSkinChange> out;
    for (const QString& name : names) {
        const auto r = skinNetIn(recent.topSkins, name, currency);
        const auto w = skinNetIn(whole.topSkins, name, currency);
        // A skin whose profit is unknown in either span is left out, since a guessed zero would
        // show up as a false change.
        if (!r || !w) continue;
        const qint64 before = holdings::differenceHeld(*w, *r);
        if (*r == before) continue;
        const qint64 moved = holdings::differenceHeld(*r, before);
        // The absolute value of the lowest 64-bit number does not fit the type, so the highest one
        // stands in for it.
        out << ProfitSkinChange{name, *r, before, moved == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : std::abs(moved)};
    }
    std::stable_sort(out.begin(), out.end(), [](const ProfitSkinChange& a, const ProfitSkinChange& b) { return a.size > b.size; });
    return out;
}

// Asks for the latest span and for twice that span, 7 and 14 days or 30 and 60, and gets the
// earlier period by subtraction. live is not used after the two requests are made, so it needs no
// second check.
QCoro::Task<IntentAnswer> finishProfitChange(QPointer<ShellLive> live, bool month) {
    if (!live) throw std::runtime_error("the live store is gone");
    const qint64 span = month ? 30 : 7;
    // QCoro tasks start when called, so both requests are under way before the first is awaited.
    auto recentTask = live->salesFor(span);
    auto wholeTask = live->salesFor(span * 2);
    // Both are awaited before a failure is raised, so neither is left running.
    std::optional<SalesStats> recent;
    std::optional<SalesStats> whole;
    // Holds the first failure; a second one does not replace it. Once the rethrow below is passed,
    // both optionals hold a value.
    std::exception_ptr failed;
    try {
        recent = co_await std::move(recentTask);
    } catch (...) {
        failed = std::current_exception();
    }
    try {
        whole = co_await std::move(wholeTask);
    } catch (...) {
        if (!failed) failed = std::current_exception();
    }
    if (failed) std::rethrow_exception(failed);

    const auto firstRecent = profitTotalIn(*recent);
    const auto firstWhole = profitTotalIn(*whole);
    // Picks the currency from the recent span, else from the whole one, else roubles, and then
    // looks up both totals in it. Taking each span's default on its own could subtract dollars
    // from roubles.
    const QString currency = firstRecent ? firstRecent->currency : firstWhole ? firstWhole->currency : QStringLiteral("RUB");
    const CurrencyTotal cur = profitTotalIn(*recent, currency).value_or(CurrencyTotal{});
    const CurrencyTotal all = profitTotalIn(*whole, currency).value_or(CurrencyTotal{});

    if (cur.count == 0 && all.count == 0) {
        IntentAnswer none = profitShell(QStringLiteral("overview"), word(ht::kNoSalesIn) + QString::number(span * 2) + word(ht::kNoSalesTail));
        none.steps = {answerStep(ht::kStepSalesStats, QStringLiteral("sales"), std::nullopt, true)};
        co_return none;
    }
    const qint64 curNet = cur.totalNetProfit;
    // A whole net of 1000 with a recent 400 leaves 600 before, a change of -200 and a title that
    // says the profit fell. The net may be negative, as a loss is a valid result, while the counts
    // below are held at zero or more.
    const qint64 prevNet = holdings::differenceHeld(all.totalNetProfit, curNet);
    const qint64 curCount = cur.count;
    const qint64 prevCount = std::max<qint64>(holdings::differenceHeld(all.count, curCount), 0);
    const qint64 curRevenue = cur.totalRevenue;
    const qint64 prevRevenue = holdings::differenceHeld(all.totalRevenue, curRevenue);
    const qint64 curCosted = cur.costedCount;
    const qint64 prevCosted = std::max<qint64>(holdings::differenceHeld(all.costedCount, curCosted), 0);
    const qint64 change = holdings::differenceHeld(curNet, prevNet);

    const QString thisPeriod = word(month ? ht::kThisMonth : ht::kThisWeek);
    const QString ending = word(ht::kAgainstLast) + word(month ? ht::kEndMonth : ht::kEndWeek);
    QString title;
    // Negating the lowest 64-bit number would overflow, so that one value is replaced by the
    // highest.
    if (change < 0)
        title = word(ht::kFell) + holdings::money(change == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -change, currency) +
                QStringLiteral(": ") + thisPeriod + ending;
    else if (change == 0)
        title = word(ht::kSameAs) + word(month ? ht::kSameMonth : ht::kSameWeek);
    else
        title = word(ht::kGrew) + holdings::money(change, currency) + QStringLiteral(": ") + thisPeriod + ending;

    IntentAnswer a = profitShell(QStringLiteral("overview"), title);
    a.accent = change < 0 ? tone::red : tone::green;
    a.lines << GainLine{word(ht::kLastDays) + QString::number(span) + word(ht::kDaysWord),
                        QString::number(curCount) + word(ht::kPiecesDot) + holdings::money(curRevenue, currency),
                        holdings::signedMoney(curNet, currency), curNet < 0};
    a.lines << GainLine{QString::number(span) + word(ht::kDaysBefore),
                        QString::number(prevCount) + word(ht::kPiecesDot) + holdings::money(prevRevenue, currency),
                        holdings::signedMoney(prevNet, currency), prevNet < 0};
    ChartLine chart;
    // Earlier period first; the labels below must keep the same order.
    chart.points = {double(prevNet), double(curNet)};
    chart.caption = word(ht::kNetProfit);
    // No percentage is given against a zero base. Dividing by the absolute value keeps the sign
    // right after a loss: from -200 to 100 is +150%.
    if (prevNet != 0)
        chart.caption += QStringLiteral(": ") + ShellLive::pct((double(curNet) - double(prevNet)) / std::abs(double(prevNet)) * 100.0);
    chart.bars = true;
    chart.labels = {word(month ? ht::kLastMonth : ht::kLastWeek), thisPeriod};
    a.lines << chart;

    // Changes in the count within 15% go unmentioned: after 20 sales, 16 or 24 add a line and 18
    // does not.
    if (prevCount > 0 && double(curCount) < double(prevCount) * 0.85)
        a.lines << word(ht::kFewerSales) + QString::number(curCount) + word(ht::kAgainst) + QString::number(prevCount);
    if (prevCount > 0 && double(curCount) > double(prevCount) * 1.15)
        a.lines << word(ht::kMoreSales) + QString::number(curCount) + word(ht::kAgainst) + QString::number(prevCount);
    // Averages over the sales with a known cost, and both counts must be above zero as they are
    // divisors. The line appears when the average moved by more than a tenth: from 200, a move to
    // 215 gives 150 against 200 and is skipped, while 230 gives 300 and is shown.
    if (curCosted > 0 && prevCosted > 0) {
        const qint64 now = curNet / curCosted;
        const qint64 before = prevNet / prevCosted;
        const double gap = 10.0 * std::abs(double(now) - double(before));
        // With an earlier average of zero the bar is 1, so any whole difference passes it.
        const double bar = before == 0 ? 1.0 : std::abs(double(before));
        if (gap > bar)
            a.lines << GainLine{word(ht::kPerSaleAverage),
                                holdings::signedMoney(before, currency) + word(ht::kArrow) + holdings::signedMoney(now, currency), std::nullopt,
                                now < before};
    }
    const QList<ProfitSkinChange> skins = profitSkinChanges(*recent, *whole, currency);
    if (!skins.isEmpty()) {
        a.lines << word(ht::kChangedMost);
        for (qsizetype i = 0; i < std::min(skins.size(), kChangedShown); ++i) {
            const ProfitSkinChange& s = skins[i];
            a.lines << GainLine{s.name, holdings::signedMoney(s.before, currency) + word(ht::kArrow) + holdings::signedMoney(s.recent, currency),
                                holdings::signedMoney(holdings::differenceHeld(s.recent, s.before), currency), s.recent < s.before};
        }
    }
    // Shown when either period has sales of unknown cost, with the known and total counts of both.
    if (curCosted < curCount || prevCosted < prevCount)
        a.lines << word(ht::kCostedOnly) + QString::number(curCosted) + word(ht::kKnownOf) + QString::number(curCount) +
                       word(ht::kAnd) + QString::number(prevCosted) + word(ht::kKnownOf) + QString::number(prevCount) +
                       QLatin1Char('.');
    a.steps = {answerStep(ht::kStepSalesStats, QStringLiteral("sales"), std::nullopt, true),
               answerStep(ht::kStepMostProfitable, std::nullopt, word(ht::kAskMostProfitable), false)};
    co_return a;
}

}  // namespace

// Returns before any data is read; the period is worked out here and passed on, so the waiting
// title and the finished card speak of the same one.
IntentAnswer forecastCard(const QString& heard, ShellLive& live) {
    const ForecastPeriod period = forecastPeriodOf(heard);
    return withLater(profitShell(QStringLiteral("analytics"), word(ht::kForecastWaiting) + word(period.word) + word(ht::kEllipsis)),
                     &live, finishForecast, period);
}

IntentAnswer profitChangeCard(const QString& heard, ShellLive& live) {
    // Any wording without "месяц" compares weeks.
    const bool month = heard.contains(QStringLiteral("месяц"));
    return withLater(profitShell(QStringLiteral("overview"), word(month ? ht::kCompareMonth : ht::kCompareWeek)),
                     &live, finishProfitChange, month);
}

}  // namespace quandrel
