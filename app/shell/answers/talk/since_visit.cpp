// What happened while the user was away.
#include "shell/answers/talk/since_visit.h"

#include <QPointer>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <memory>

#include "l10n/away_texts.h"
#include "platform/async_utils.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "shell/answers/talk/alert_help.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/ru_plural.h"
#include "utils/strings.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace aw = awayTexts;

// Both are in seconds because absences are measured with QDateTime::secsTo. The hour is also the
// shortest absence that gets a card and the slack allowed when a totals window is matched to the
// absence.
constexpr qint64 kHourSecs = 3600;
constexpr qint64 kDaySecs = 86400;

// Yields a value only for a string with visible characters; a non-object, a missing key, another
// type or blank text all give none, so callers can chain value_or without checking the JSON first.
std::optional<QString> awayIssueText(const Json& issue, const char* key) {
    if (!issue.is_object()) return std::nullopt;
    const auto it = issue.find(key);
    if (it == issue.end() || !it->is_string()) return std::nullopt;
    const QString text = QString::fromStdString(it->get<std::string>()).trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// Unlike awayIssueText this keeps other types and does not trim: the number 42 and the string "42"
// both become 42, so an id that changes its JSON type keeps its key. An empty string stays empty
// and does not turn into "-".
QString issueKeyPart(const Json& issue, const char* key) {
    if (!issue.is_object()) return u"-"_s;
    const auto it = issue.find(key);
    if (it == issue.end() || it->is_null()) return u"-"_s;
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

QString visitUserPart(const std::optional<QString>& userId) {
    return userId && !userId->isEmpty() ? *userId : u"-"_s;
}

// The sign comes from the value and the digits from its absolute size, which lets the typographic
// minus be used. Sizes from 10 up drop the decimal: 12.4 gives "+12%", -3.27 gives "−3,3%". The
// choice is made before rounding, so -9.96 gives "−10,0%".
QString movePercentText(double percent) {
    const double size = std::abs(percent);
    QString digits = QString::number(size, 'f', size >= 10 ? 0 : 1);
    digits.replace(u'.', u',');
    return (percent > 0 ? u"+"_s : u"−"_s) + digits + u"%"_s;
}

IntentAnswer awayBaseCard(QRgb accent, const QString& title) {
    IntentAnswer a = figuresCard(u"overview"_s, accent, title);
    a.notUnderstood = false;
    return a;
}

// Can still be running after visit has stopped waiting, so it takes everything by value and writes
// into a shared box that it helps keep alive.
QCoro::Task<> fetchSinceVisit(QPointer<ShellLive> live, QDateTime since, std::shared_ptr<std::optional<SinceVisit>> out) {
    if (!live) co_return;
    std::optional<SinceVisit> read = co_await live->sinceVisit(since);
    *out = std::move(read);
}

// Builds the card for an absence of a day or more. The store is held through QPointer and checked
// again after the awaits, since it can be destroyed while a request is pending.
QCoro::Task<IntentAnswer> awayLater(QPointer<ShellLive> live, QDateTime since, std::vector<Json> fresh) {
    if (!live) throw std::runtime_error("the live store is gone");
    // A QCoro task starts running when it is created, so this request is under way while the sales
    // window is being fetched.
    QCoro::Task<std::optional<SinceVisit>> asked = live->sinceVisit(since);
    std::optional<SalesWindow> window;
    try {
        window = co_await live->salesWindowSince(since);
    } catch (...) {
    }
    // The since-visit call never fails; it is awaited either way so it does not run on alone.
    std::optional<SinceVisit> more = co_await std::move(asked);
    if (!live) throw std::runtime_error("the live store is gone");
    // When the sales window could not be read, the card falls back to the store's recent sales
    // with no extras at all, which also leaves out the since-visit lines.
    if (!window) co_return awayCard(*live, since, live->recentSales, fresh);
    AwayMore extra{std::move(more), window->totals, std::chrono::duration_cast<std::chrono::seconds>(window->window)};
    co_return awayCard(*live, since, window->recent, fresh, extra);
}

}  // namespace

// Identifies a warning across visits: type "price", account 7 and no asset give "price|7|-".
// Changing this format makes the stored warnings look new on the next visit.
QString issueKey(const Json& issue) {
    return issueKeyPart(issue, "type") + u'|' + issueKeyPart(issue, "accountId") + u'|' + issueKeyPart(issue, "assetId");
}
QString visitKey(const std::optional<QString>& userId) { return u"oracle.lastVisit."_s + visitUserPart(userId); }
QString seenKey(const std::optional<QString>& userId) { return u"oracle.seenIssues."_s + visitUserPart(userId); }

// Reads the old marks, overwrites them, and only then decides whether a card is due, so a call
// that returns none has still moved the last visit once the store is loaded and the preferences
// are found.
QCoro::Task<std::optional<IntentAnswer>> visit(ShellLive* store, std::optional<QString> userId, VisitOptions options) {
    const QPointer<ShellLive> live(store);
    // Nothing is stored before the store has loaded; otherwise an empty warning list would replace
    // the saved one and old warnings would come back as new.
    if (!live || !live->loaded()) co_return std::nullopt;
    StateScope* scope = StateScope::installed();
    if (!scope) co_return std::nullopt;
    Preferences& prefs = scope->get<Preferences>();
    // Both values must be read before the writes below replace them.
    const std::optional<qint64> last = prefs.intValue(visitKey(userId));
    const std::optional<QStringList> seen = prefs.stringList(seenKey(userId));

    const QDateTime now = live->now();
    QStringList keys;
    for (const Json& issue : live->issues) keys << issueKey(issue);
    prefs.setInt(visitKey(userId), now.toMSecsSinceEpoch());
    prefs.setStringList(seenKey(userId), keys);

    // The options are a by-value coroutine parameter and live in its frame, so this reference
    // stays valid across the awaits.
    const auto alive = [&options] { return !options.alive || options.alive(); };
    // A first visit has nothing to compare with; it only leaves the marks for the next one.
    if (!last || !alive()) co_return std::nullopt;
    const QDateTime since = QDateTime::fromMSecsSinceEpoch(*last, now.timeZone());
    const qint64 away = since.secsTo(now);
    // The visit time has already moved, so short gaps do not add up: two absences of 40 minutes in
    // a row give no card.
    if (away < kHourSecs) co_return std::nullopt;

    std::vector<Json> fresh;
    // With no stored list, nothing counts as new; otherwise each current warning would be
    // announced.
    if (seen) {
        for (const Json& issue : live->issues)
            if (!seen->contains(issueKey(issue))) fresh.push_back(issue);
    }

    if (away >= kDaySecs) {
        IntentAnswer a = awayBaseCard(tone::cyan, u8(aw::kLooking));
        a.later = [live, since, fresh] { return awayLater(live, since, fresh); };
        co_return a;
    }

    // These are the store's figures for the last day. They are passed on with a window of one day,
    // and awayCard decides whether that is close enough to the real absence.
    std::optional<SalesWindowTotals> totals;
    if (live->daySold) {
        totals = SalesWindowTotals{*live->daySold, live->dayCurrency, live->dayProfitMinor.value_or(0),
                                   live->dayRevenueMinor.value_or(0)};
    }
    auto box = std::make_shared<std::optional<SinceVisit>>();
    QCoro::Task<> fetch = fetchSinceVisit(live, since, box);
    const bool inTime = co_await waitAtMost(std::move(fetch), options.sinceLimit);
    // The view or the store may have gone during the wait, so both are checked before the store is
    // dereferenced.
    if (!live || !alive()) co_return std::nullopt;
    // The box is read only if the fetch finished in time; an answer that arrives later is not
    // shown.
    AwayMore extra{inTime ? *box : std::nullopt, totals, std::chrono::seconds(kDaySecs)};
    co_return awayCard(*live, since, live->recentSales, fresh, extra);
}

// Picks one currency, then takes the sums either from ready totals or from the listed sales, and
// adds the since-visit lines, warnings and follow-up questions.
IntentAnswer awayCard(const ShellLive& live, const QDateTime& since, const std::vector<RecentSale>& recent,
                      const std::vector<Json>& newIssues, const AwayMore& more) {
    const QDateTime now = live.now();
    const qint64 elapsed = since.secsTo(now);
    const qint64 hours = elapsed / kHourSecs;
    const qint64 days = elapsed / kDaySecs;
    // Whole units only: 47 hours read as 1 day, and anything under an hour as 1 hour.
    const QString awayText =
        hours >= 24 ? QString(QString::number(days) + u' ' + ruPlural(days, u8(aw::kDayOne), u8(aw::kDayFew), u8(aw::kDayMany)))
                    : QString(QString::number(std::max<qint64>(hours, 1)) + u8(aw::kHours));

    // Holds pointers into the caller's list, so that list must not change while the card is built.
    // Sales without a confirmation time are left out.
    std::vector<const RecentSale*> sinceSales;
    for (const RecentSale& s : recent)
        if (s.confirmedAt && *s.confirmedAt > since) sinceSales.push_back(&s);

    const auto currencyOf = [&live](const RecentSale& s) { return s.currency.value_or(live.mainCurrency); };
    QString currency;
    if (!sinceSales.empty()) {
        // The most frequent currency wins, and a tie goes to the one met first because the
        // comparison is strict: USD, RUB, RUB, USD gives USD.
        QStringList order;
        QHash<QString, int> counts;
        for (const RecentSale* s : sinceSales) {
            const QString c = currencyOf(*s);
            if (!counts.contains(c)) order << c;
            ++counts[c];
        }
        currency = order.first();
        for (const QString& c : order)
            if (counts.value(c) > counts.value(currency)) currency = c;
    } else {
        currency = more.totals ? more.totals->currency : live.mainCurrency;
    }

    // Amounts in different currencies cannot be added, so sales in the others stay out of the
    // count and the sums.
    std::vector<const RecentSale*> counted;
    for (const RecentSale* s : sinceSales)
        if (currencyOf(*s) == currency) counted.push_back(s);

    // Ready totals are used only in the same currency and when their window is within an hour of
    // the absence: a one-day window serves 23 hours away but not 22, which is counted from the
    // list.
    const bool useTotals = more.totals && more.totals->currency == currency && more.window &&
                           std::abs(more.window->count() - elapsed) <= kHourSecs;

    QString mark;
    // A list of 50 or more may not reach back to the last visit. If its earliest confirmed sale is
    // later than that visit, or none has a time, the figures are marked as a lower bound.
    if (!useTotals && recent.size() >= 50) {
        std::optional<QDateTime> earliest;
        for (const RecentSale& s : recent)
            if (s.confirmedAt && (!earliest || *s.confirmedAt < *earliest)) earliest = *s.confirmedAt;
        if (!earliest || *earliest > since) mark = u8(aw::kAtLeast);
    }

    qint64 count = 0;
    qint64 revenue = 0;
    qint64 profit = 0;
    bool approximate = false;
    if (useTotals) {
        count = more.totals->count;
        revenue = more.totals->revenueMinor;
        profit = more.totals->profitMinor;
        approximate = *more.window == std::chrono::seconds(kDaySecs) && live.dayProfitApproximate();
    } else {
        count = qint64(counted.size());
        for (const RecentSale* s : counted) {
            revenue += s->price.value_or(0);
            profit += s->netProfit.value_or(0);
            // A sale without a net profit adds zero to the sum, so the result is marked with "~",
            // as it is for estimated profits.
            if (!s->netProfit || s->profitEstimated) approximate = true;
        }
    }

    const bool errors = std::any_of(newIssues.begin(), newIssues.end(), [](const Json& i) {
        return awayIssueText(i, "severity") == std::optional<QString>(u"error"_s);
    });
    IntentAnswer a = awayBaseCard(errors ? tone::red : tone::green, u8(aw::kTitle) + awayText + u")"_s);

    if (count != 0) {
        a.lines.append(DetailLine{u8(aw::kSold) + mark + QString::number(count) + u' ' +
                                      ruPlural(count, u8(aw::kItemOne), u8(aw::kItemFew), u8(aw::kItemMany)) + u8(aw::kFor) +
                                      mark + live.money(revenue, currency),
                                  (approximate ? u"~"_s : QString()) + live.signedMoney(profit, currency)});
    } else {
        a.lines.append(u8(aw::kNoSales));
    }
    // The examples come from the listed sales even when the sums come from totals, so the rows
    // need not add up to the line above.
    for (size_t i = 0; i < counted.size() && i < 3; ++i) {
        const RecentSale& s = *counted[i];
        GainLine g;
        g.label = s.marketHashName.value_or(u8(aw::kAnItem));
        if (s.price) g.move = live.money(*s.price, s.currency.value_or(currency));
        if (s.netProfit) g.change = live.signedMoney(*s.netProfit, currency);
        g.falling = s.netProfit && *s.netProfit < 0;
        a.lines.append(std::move(g));
    }
    for (const DetailLine& l : sinceLines(live, more.more)) a.lines.append(l);
    a.lines.append(newIssues.empty() ? u8(aw::kNoNewWarnings) : u8(aw::kNewWarnings) + QString::number(newIssues.size()));
    for (size_t i = 0; i < newIssues.size() && i < 3; ++i) {
        const Json& issue = newIssues[i];
        a.lines.append(DetailLine{awayIssueText(issue, "message").value_or(helpFor(issue).title), awayIssueText(issue, "accountLabel")});
    }

    // At most one of these two steps gets true as its last argument: the warnings step when there
    // are new warnings, otherwise the sales step.
    if (!newIssues.empty()) a.steps.append(askStep(u8(aw::kWhatToDo), u8(aw::kWhatToDoAsk), true));
    if (count > 0) {
        // The question covers the absence: 23 hours asks for a day, 3 days for a week, 7 days or
        // more for a month.
        const QString ask = hours < 24 ? u8(aw::kSalesDay) : days < 7 ? u8(aw::kSalesWeek) : u8(aw::kSalesMonth);
        a.steps.append(askStep(u8(aw::kSales), ask, newIssues.empty()));
    }
    if (more.more && !more.more->landed.isEmpty()) a.steps.append(askStep(u8(aw::kBalance), u8(aw::kBalanceAsk)));
    if (more.more && (!more.more->rises.isEmpty() || !more.more->falls.isEmpty()))
        a.steps.append(askStep(u8(aw::kPortfolio), u8(aw::kPortfolioAsk)));
    return a;
}

// Keeps a fixed order: released money, unlocked copies, rises, falls, then no more than two
// notifications. A missing or empty answer adds no lines.
QList<DetailLine> sinceLines(const ShellLive& live, const std::optional<SinceVisit>& since) {
    QList<DetailLine> out;
    if (!since || since->isEmpty()) return out;
    for (const SinceVisit::Landed& l : since->landed) {
        out << DetailLine{u8(aw::kReleased), live.money(l.amountMinor, l.currency) + u" · "_s + QString::number(l.count) +
                                                 u' ' + ruPlural(l.count, u8(aw::kSaleOne), u8(aw::kSaleFew), u8(aw::kSaleMany))};
    }
    if (since->unlocked > 0) {
        out << DetailLine{u8(aw::kUnlocked), QString::number(since->unlocked) + u' ' +
                                                 ruPlural(since->unlocked, u8(aw::kCopyOne), u8(aw::kCopyFew), u8(aw::kCopyMany))};
    }
    for (const SkinMove& m : since->rises) out << DetailLine{u8(aw::kRose) + m.name, movePercentText(m.percent)};
    for (const SkinMove& m : since->falls) out << DetailLine{u8(aw::kFell) + m.name, movePercentText(m.percent)};
    for (qsizetype i = 0; i < since->told.size() && i < 2; ++i) out << DetailLine{u8(aw::kBell) + since->told[i], std::nullopt};
    return out;
}

}  // namespace quandrel
