/*
 * Turns figures that are already at hand into finished cards with a title, lines, accent and
 * buttons. The sales card narrows the recent sales to one window, one currency and the asked
 * items, and takes the loss rows, the loss total and the listed rows from that one narrowed list.
 * Its headline count, revenue and profit come from the caller and are not recomputed from the
 * rows. The accounts and hold cards read the live figures directly. Nothing here requests or waits
 * for data, so a missing value gives a loading title or leaves its line out.
 */
#include "shell/answers/market/router_cards.h"

#include <algorithm>

#include "l10n/answer_texts.h"
#include "shell/live/live_figures.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

constexpr int kSalesRowsShown = 5;
// A recent list this long is taken as possibly cut off, so counts and sums drawn from it are
// worded as "at least".
constexpr size_t kSalesAtLeastFrom = 50;
constexpr int kIssuesShown = 5;
constexpr int kStoppedShown = 3;

QString cardWord(const char* text) { return QString::fromUtf8(text); }

// Raises only the first letter and keeps the rest as it is: "за неделю" becomes "За неделю".
QString headingForm(const QString& text) {
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1);
}

QString signedMoneyText(wide::Int minor, const QString& currency) {
    MoneyStyle style;
    style.showSign = true;
    return wideMoneyText(minor, currency, style);
}

}  // namespace

QString issueFieldText(const Json& issue, const char* key) {
    if (!issue.is_object()) return {};
    const auto it = issue.find(key);
    return it != issue.end() && it->is_string() ? toQString(*it) : QString();
}

QString windowWords(const QDateTime& from, const QDateTime& to) {
    const QString format = u"dd.MM HH:mm"_s;
    return cardWord(answerTexts::kWindowFrom) + from.toLocalTime().toString(format) + cardWord(answerTexts::kWindowTo) +
           to.toLocalTime().toString(format);
}

// Works without a live store too: the clock then falls back to the system's and the currency to
// RUB. A null `live` also drops the week's profit line.
IntentAnswer SalesQuestion::card(const SalesFigures& f) const {
    const QDateTime now = live ? live->now() : QDateTime::currentDateTime();
    // Without a given start the window counts back whole 24-hour days: 7 days is 604800 seconds.
    // The cast comes before the multiplication so that a large day count is not multiplied as an
    // int.
    const QDateTime windowStart = f.from ? *f.from : now.addSecs(-qint64(days) * 24 * 3600);
    const QString dayCurrency = live ? live->dayCurrency : u"RUB"_s;
    const QString currency = f.currency.value_or(dayCurrency);

    std::vector<const RecentSale*> window;
    for (const RecentSale& s : f.recent) {
        // The start is exclusive and the end inclusive, so a sale exactly on the border of two
        // adjoining windows falls into one of them. A sale without a confirmation time can't be
        // placed and is left out.
        if (!s.confirmedAt || !(*s.confirmedAt > windowStart)) continue;
        if (f.to && *s.confirmedAt > *f.to) continue;
        if (fits && !fits(s.marketHashName.value_or(QString()))) continue;
        // A sale that names no currency counts as being in the card's. Others are dropped, since
        // the loss total below adds plain minor units.
        if (s.currency.value_or(currency) != currency) continue;
        window.push_back(&s);
    }
    std::vector<const RecentSale*> lossSales;
    wide::Int lossTotal = 0;
    for (const RecentSale* s : window)
        if (s->netProfit && *s->netProfit < 0) {
            lossSales.push_back(s);
            lossTotal += *s->netProfit;
        }
    // Biggest loss first: -500, -1200, -500 gives -1200, -500, -500, equal losses keeping their
    // order. The comparison reads the profit unchecked because only sales with a known profit were
    // let in above.
    std::stable_sort(lossSales.begin(), lossSales.end(),
                     [](const RecentSale* a, const RecentSale* b) { return *a->netProfit < *b->netProfit; });
    std::vector<const RecentSale*> rows = losses ? lossSales : window;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // limit.
    const size_t rowLimit = static_cast<size_t>(std::max(0, query ? query->count : kSalesRowsShown));
    if (rows.size() > rowLimit) rows.resize(rowLimit);

    const QString mark = query && !query->label.isEmpty() ? u" ("_s + query->label + u")"_s : QString();
    const QString period = exact ? windowWords : periodWords;
    // Judged on the list as received, before narrowing: 50 records of which 3 fit still give "at
    // least 3", as older fitting sales may be absent.
    const QString atLeast = f.recent.size() >= kSalesAtLeastFrom ? cardWord(answerTexts::kAtLeast) : QString();

    IntentAnswer a;
    a.glyph = u"overview"_s;
    a.accent = losses && !lossSales.empty() ? tone::red : tone::green;
    // No count means still loading, while a count of 0 is a real result and gets the normal title.
    if (!f.count) {
        a.title = cardWord(answerTexts::kSalesLoading);
    } else {
        a.title = headingForm(period) + cardWord(answerTexts::kSalesSold) + QString::number(*f.count) + u' ' +
                  ruPlural(*f.count, cardWord(answerTexts::kItemOne), cardWord(answerTexts::kItemFew),
                           cardWord(answerTexts::kItemMany)) +
                  cardWord(answerTexts::kSalesOn) + wideMoneyText(f.revenue.value_or(0), currency);
    }

    QList<AnswerLine>& lines = a.lines;
    if (f.profit)
        lines << DetailLine{cardWord(answerTexts::kNetProfit) + period,
                            f.approx.value_or(QString()) + signedMoneyText(*f.profit, currency)};
    if (exact && f.from && f.to) {
        if (!span)
            lines << QString(cardWord(answerTexts::kThisDay) + quandrel::windowWords(*f.from, *f.to));
        else
            lines << QString(cardWord(answerTexts::kThisIs) + span->phrase);
    }
    // The qualified name is needed: inside this method plain `windowWords` is the member string,
    // which hides the function.
    if (span && span->upToNow) lines << QString(cardWord(answerTexts::kThisIs) + quandrel::windowWords(windowStart, now));
    if (days == 1 && !exact && live && live->weekProfitMinor) {
        if (const auto week = live->weekProfitText()) lines << DetailLine{cardWord(answerTexts::kWeekProfit), *week};
    }
    if (losses) {
        if (!lossSales.empty())
            lines << DetailLine{cardWord(answerTexts::kSoldAtLoss),
                                atLeast + QString::number(lossSales.size()) + cardWord(answerTexts::kPiecesJoin) +
                                    (atLeast.isEmpty() ? QString() : cardWord(answerTexts::kAtLeast)) +
                                    signedMoneyText(lossTotal, currency)};
        else
            lines << cardWord(answerTexts::kNoLossSales);
    }
    if (losses && !lossSales.empty()) lines << cardWord(answerTexts::kLossWhy);
    // Counts the whole window, not the rows cut to the limit, so it can say 12 above a list of 5.
    // On a loss question it still counts every fitting sale, profitable ones included.
    if (query && !mark.isEmpty() && !window.empty())
        lines << QString(cardWord(answerTexts::kOfThem) + mark + u": "_s + atLeast + QString::number(window.size()) +
                         cardWord(answerTexts::kPieces));
    if (query) lines << QString(cardWord(answerTexts::kLastSales) + mark + u":"_s);
    for (const RecentSale* s : rows) {
        const QString saleCurrency = s->currency.value_or(dayCurrency);
        GainLine g;
        g.label = s->marketHashName.value_or(cardWord(answerTexts::kSaleItem));
        if (s->price) g.move = moneyText(*s->price, saleCurrency);
        if (s->netProfit) g.change = signedMoneyText(*s->netProfit, saleCurrency);
        g.falling = s->netProfit && *s->netProfit < 0;
        lines << g;
    }
    if (query && rows.empty())
        lines << QString(cardWord(answerTexts::kNoSuchSales) + period + cardWord(answerTexts::kNoSuchSalesTail));

    IntentStep stats;
    stats.label = cardWord(answerTexts::kStepSalesStats);
    stats.open = u"sales"_s;
    stats.primary = true;
    IntentStep report;
    report.label = cardWord(answerTexts::kStepReport);
    report.open = u"report"_s;
    a.steps = {stats, report};
    a.topic = u"sales"_s;
    a.basis = AnswerBasis::figures;
    return a;
}

IntentAnswer accountsCard(const LiveFigures& live) {
    // The chat-only accounts answer takes over here once the desk chat has its own cards; the
    // router reads chat-only mode as off until then.
    IntentAnswer a;
    a.glyph = u"accounts"_s;
    if (live.accounts.empty()) {
        a.title = cardWord(answerTexts::kNoAccounts);
    } else {
        a.title = cardWord(answerTexts::kTrading) + QString::number(live.running()) + cardWord(answerTexts::kOf) +
                  QString::number(live.accounts.size());
        if (live.issues.empty()) a.title += cardWord(answerTexts::kAllWell);
    }
    bool anyError = false;
    int shown = 0;
    for (const Json& issue : live.issues) {
        if (issueFieldText(issue, "severity") == u"error"_s) anyError = true;
        // Skips instead of leaving the loop, so an error in sixth place or later still turns the
        // accent red although its line isn't shown.
        if (shown >= kIssuesShown) continue;
        ++shown;
        const QString label = issueFieldText(issue, "accountLabel");
        a.lines << DetailLine{issueFieldText(issue, "message"), label.isEmpty() ? std::nullopt : std::optional<QString>(label)};
    }
    int stopped = 0;
    for (const MarketAccount& account : live.accounts) {
        if (account.running) continue;
        // The fourth stopped account ends the loop, so three at most are listed; the title still
        // counts them all.
        if (++stopped > kStoppedShown) break;
        a.lines << DetailLine{account.label, cardWord(answerTexts::kStopped)};
    }
    IntentStep accounts;
    accounts.label = cardWord(answerTexts::kStepAccounts);
    accounts.open = u"accounts"_s;
    accounts.primary = true;
    a.steps << accounts;
    if (!live.issues.empty()) {
        a.steps << openStep(cardWord(answerTexts::kStepAttention), u"health"_s);
    }
    a.accent = anyError ? tone::red : tone::green;
    a.basis = AnswerBasis::figures;
    return a;
}

IntentAnswer holdCard(const LiveFigures& live) {
    IntentAnswer a;
    a.glyph = u"balances"_s;
    a.accent = tone::yellow;
    const std::optional<QString> hold = live.holdText();
    // The order of the checks matters: the last branch reads the text unchecked. A missing
    // `holdMinor` does not equal 0, so text without an amount goes to the last branch and is shown
    // as it stands.
    if (!hold)
        a.title = cardWord(answerTexts::kBalancesLoading);
    else if (live.holdMinor == 0)
        a.title = cardWord(answerTexts::kNoHold);
    else
        a.title = cardWord(answerTexts::kInHold) + *hold;
    // A missing amount reads as 0 here, so `holdUnfit` is tested separately to keep the
    // explanation in that case.
    if (live.holdMinor.value_or(0) > 0 || live.holdUnfit) a.lines << cardWord(answerTexts::kHoldWhy);
    if (const auto market = live.marketText()) a.lines << DetailLine{cardWord(answerTexts::kAvailableNow), *market};
    IntentStep when;
    when.label = cardWord(answerTexts::kStepWhenArrives);
    when.ask = cardWord(answerTexts::kAskWhenMoney);
    when.primary = true;
    IntentStep balances;
    balances.label = cardWord(answerTexts::kStepBalances);
    balances.open = u"balances"_s;
    a.steps = {when, balances};
    a.basis = AnswerBasis::figures;
    return a;
}

}  // namespace quandrel
