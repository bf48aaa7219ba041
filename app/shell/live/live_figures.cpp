// The store's figures: what the answers bring changes them, the kept last figures come back at
// start, and the figures in words (the status phrases, the profit and age texts, the facts
// block sent with model questions).
#include "shell/live/live_figures.h"

#include <QTimer>
#include <algorithm>

#include "l10n/live_texts.h"
#include "platform/state_scope.h"
#include "services/last_figures.h"
#include "services/setup_gap_hides.h"
#include "utils/money_text.h"

namespace quandrel {
namespace {

// Most figures are kept as optionals, so a figure not yet read stays distinct from zero. The take
// methods turn server answers into fields and announce them through _changed(), which stays silent
// once the store is closed. At start, restoreKept feeds stored answers into places that are still
// empty, partly through those same take methods. The text getters work from the fields at each
// call, and sayings and factsForAi join their results into status phrases and a block of facts for
// the model.
QString liveWord(const char* text) { return QString::fromUtf8(text); }

// A profit is approximate when some cost was estimated or some sold items have no cost: 10 sold
// with 8 costed gives true. If either count is unknown and nothing was estimated, it gives false.
bool approximate(const std::optional<qint64>& sold, const std::optional<qint64>& costed,
                 const std::optional<qint64>& estimated) {
    if (estimated.value_or(0) > 0) return true;
    return sold && costed && *costed < *sold;
}

// A missing second time counts as earlier than any other, so the first candidate is taken.
bool laterThan(const QDateTime& a, const std::optional<QDateTime>& b) { return !b || a > *b; }

}  // namespace

// Rows under 15 percent are dropped, and a row without a percent counts as 0. The rest run from
// the highest percent down, with ties in the answer's order.
QList<BuyRecommendation> dealsWorthBuying(const BuyRecommendationsResult& answer) {
    QList<BuyRecommendation> kept;
    for (const BuyRecommendation& r : answer.recommendations) {
        if (r.lisSkinsNetProfitPercent.value_or(0) >= 15.0) kept << r;
    }
    std::stable_sort(kept.begin(), kept.end(), [](const BuyRecommendation& a, const BuyRecommendation& b) {
        return a.lisSkinsNetProfitPercent.value_or(0) > b.lisSkinsNetProfitPercent.value_or(0);
    });
    return kept;
}

// Entries that are not objects are skipped, so later lookups of "severity" and "message" have keys
// to search.
std::vector<Json> LiveFigures::_healthIssues(const Json& answer) {
    std::vector<Json> out;
    if (const Json* list = jr::optArray(answer, "issues")) {
        for (const Json& i : *list) {
            if (i.is_object()) out.push_back(i);
        }
    }
    return out;
}

LiveFigures::LiveFigures(QObject* parent) : QObject(parent) {}

LiveFigures::~LiveFigures() = default;

void LiveFigures::_changed() {
    if (!_closed()) Q_EMIT changed();
}

// The take methods here leave updatedAt alone, so whoever completes a refresh has to stamp it.
void LiveFigures::_fresh() { updatedAt = now(); }

void LiveFigures::setAccounts(std::vector<MarketAccount> list, int unreadCount) {
    // An unchanged list and count end here, so repeating the same data wakes no listener.
    if (list == accounts && unreadCount == unread) return;
    accounts = std::move(list);
    unread = unreadCount;
    // Never during the caller's build: the listeners hear of it on the next turn.
    if (_accountsNoticePending) return;
    // Several calls in one turn share a single notice, which reports the latest values.
    _accountsNoticePending = true;
    // Passing this as the timer's context cancels the callback if the object is destroyed first.
    // The flag is cleared before the signal, so a listener that calls setAccounts again gets a new
    // notice.
    QTimer::singleShot(0, this, [this] {
        _accountsNoticePending = false;
        _changed();
    });
}

// Picks the currency with the most sales, not the largest sum, since sums in different currencies
// do not compare. On a tie the earlier entry wins, and an empty list gives nothing.
std::optional<CurrencyTotal> LiveFigures::mainTotal(const std::vector<CurrencyTotal>& totals) {
    const CurrencyTotal* best = nullptr;
    for (const CurrencyTotal& t : totals) {
        if (!best || t.count > best->count) best = &t;
    }
    if (!best) return std::nullopt;
    return *best;
}

void LiveFigures::takeDaySales(const SalesStats& stats, std::optional<QDateTime> at) {
    // A stored answer passes its own time here, so dayStaleWords measures its real age and not the
    // moment it was restored.
    dayAt = at.value_or(now());
    const auto main = mainTotal(stats.totals);
    // No totals means a day without sales: the figures become zero, not unknown, and dayCurrency
    // keeps its last value.
    daySold = main ? main->count : 0;
    dayRevenueMinor = main ? main->totalRevenue : 0;
    dayProfitMinor = main ? main->totalNetProfit : 0;
    dayCosted = main ? main->costedCount : 0;
    dayEstimated = main ? main->estimatedCostCount : 0;
    if (main) dayCurrency = main->currency;
    recentSales = stats.recent;
    _changed();
}

void LiveFigures::takeOverview(const Json& overview) {
    if (!overview.is_object()) return;
    try {
        // Read whole before anything changes: a misshapen number leaves the week as it was.
        const auto profit = jr::optCut(overview, "profitPerWeekMinor");
        const auto sold = jr::optCut(overview, "weekSoldCount");
        const auto costed = jr::optCut(overview, "weekCostedCount");
        const auto estimated = jr::optCut(overview, "weekEstimatedCostCount");
        const auto currency = jr::optString(overview, "currency");
        weekProfitMinor = profit;
        weekSold = sold;
        weekCosted = costed;
        weekEstimated = estimated;
        // An answer without a currency leaves the previous one in place.
        if (currency) weekCurrency = *currency;
    } catch (const JsonReadError&) {
        // Nothing was assigned before the failure, so there is no change to announce.
        return;
    }
    _changed();
}

// The currency most accounts use becomes the main one, and its money and hold amounts are summed.
// Other currencies get a total of their own without the hold, because amounts in different
// currencies cannot be added.
void LiveFigures::takeBalances(std::vector<AccountBalance> list) {
    balances = std::move(list);
    if (balances.empty()) {
        // An empty list from a user with accounts is a failed read: the sums stay. Without
        // accounts there is no money to show.
        if (!accounts.empty()) return;
        // With nothing to clear, listeners are not woken.
        if (!marketMinor && !holdMinor && !marketUnfit && !holdUnfit && otherCurrencyMinor.isEmpty()) return;
        marketMinor.reset();
        holdMinor.reset();
        marketUnfit = holdUnfit = false;
        otherCurrencyMinor.clear();
        _changed();
        return;
    }
    // A list in order of first appearance, so that the choice of main currency on a tie follows
    // the order of the balances.
    QList<std::pair<QString, int>> perCurrency;
    for (const AccountBalance& b : balances) {
        auto it = std::find_if(perCurrency.begin(), perCurrency.end(),
                               [&b](const auto& p) { return p.first == b.currency(); });
        if (it == perCurrency.end()) perCurrency.append({b.currency(), 1});
        else ++it->second;
    }
    // The list has at least one entry, since empty balances returned above. RUB, USD, USD picks
    // USD with 2; one account each picks the currency listed first.
    auto main = perCurrency.cbegin();
    for (auto it = perCurrency.cbegin(); it != perCurrency.cend(); ++it) {
        if (it->second > main->second) main = it;
    }
    mainCurrency = main->first;
    // Server amounts are summed wide: two huge balances must not wrap into a negative figure.
    wide::Int market = 0, hold = 0;
    QList<std::pair<QString, wide::Int>> others;
    for (const AccountBalance& b : balances) {
        if (b.currency() == mainCurrency) {
            market += b.money();
            hold += b.hold();
            continue;
        }
        auto it = std::find_if(others.begin(), others.end(), [&b](const auto& p) { return p.first == b.currency(); });
        if (it == others.end()) others.append({b.currency(), wide::Int(b.money())});
        else it->second += b.money();
    }
    // A sum too large for the narrow type comes back empty. The unfit flags tell that apart from a
    // sum that was never read, and marketText and holdText use them to say so.
    marketMinor = wide::narrow(market);
    holdMinor = wide::narrow(hold);
    marketUnfit = !marketMinor;
    holdUnfit = !holdMinor;
    otherCurrencyMinor = std::move(others);
    _changed();
}

// Even an empty list counts as an answer: from then on setupGaps() stops deriving gaps from the
// accounts.
void LiveFigures::takeSetupGaps(std::vector<SetupGap> gaps) {
    _setupGaps = std::move(gaps);
    _changed();
}

// Each block runs only while its own figure is missing, so a live answer that came first is not
// overwritten. Separate try blocks let one unreadable record fail without stopping the others.
void LiveFigures::restoreKept() {
    const LastFigures& kept = holder<LastFigures>();
    std::optional<QDateTime> newest;
    if (const auto day = kept.peek(QStringLiteral("daySales")); day && !daySold) {
        try {
            const SalesStats stats = SalesStats::fromJson(day->second);
            takeDaySales(stats, day->first);
            // The later of the day sales and health times becomes updatedAt. Records from 10:00
            // and 10:20 give 10:20.
            if (laterThan(day->first, newest)) newest = day->first;
        } catch (...) {
        }
    }
    if (const auto overview = kept.peek(QStringLiteral("overview")); overview && !weekProfitMinor) {
        takeOverview(overview->second);
    }
    // An unfit sum leaves marketMinor empty although the balances were read, so the flag is
    // checked as well.
    if (const auto money = kept.peek(QStringLiteral("balances")); money && !marketMinor && !marketUnfit) {
        try {
            takeBalances(jr::keptRows<AccountBalance>(money->second, "balances"));
        } catch (...) {
        }
    }
    // The flag is tested instead of the list, because an empty list of issues is a valid result.
    if (const auto health = kept.peek(QStringLiteral("health")); health && !issuesLoaded) {
        try {
            _issues = _healthIssues(health->second);
            issuesLoaded = true;
            if (laterThan(health->first, newest)) newest = health->first;
        } catch (...) {
        }
    }
    if (const auto gaps = kept.peek(QStringLiteral("setupGaps")); gaps && !_setupGaps) {
        try {
            // The list is built aside, so a bad entry leaves the gaps unset and setupGaps() still
            // falls back to the accounts.
            std::vector<SetupGap> list;
            if (const Json* entries = jr::optArray(gaps->second, "gaps")) {
                for (const Json& g : *entries) {
                    if (g.is_object()) list.push_back(SetupGap::fromJson(g));
                }
            }
            _setupGaps = std::move(list);
        } catch (...) {
        }
    }
    if (const auto kDeals = kept.peek(QStringLiteral("deals")); kDeals && deals.isEmpty()) {
        try {
            const BuyRecommendationsResult answer = BuyRecommendationsResult::fromJson(kDeals->second);
            const auto rowsTotal = jr::optCut(kDeals->second, "rowsTotal");
            deals = dealsWorthBuying(answer);
            // The stored total matters only when it exceeds the rows held. With 20 rows, a total
            // of 80 is kept, while 15 is dropped and dealsCount() gives 20.
            dealsTotal = rowsTotal && *rowsTotal > deals.size() ? rowsTotal : std::nullopt;
        } catch (...) {
        }
    }
    if (newest) updatedAt = newest;
    // Health, gaps and deals were written directly to their fields, so this is the signal that
    // announces them.
    _changed();
}

// An offer needs both "text" and "ask" as strings. An answer without a usable offer withdraws the
// current one, while a misshapen amount keeps it.
void LiveFigures::takeFxReinvest(const Json& answer) {
    std::optional<ReinvestOffer> offer;
    const auto r = answer.is_object() ? answer.find("reinvest") : answer.end();
    // The object check has to come first: the iterator can be read only when the answer is an
    // object and the key was found.
    if (answer.is_object() && r != answer.end() && r->is_object()) {
        const auto text = r->find("text");
        const auto askText = r->find("ask");
        if (text != r->end() && text->is_string() && askText != r->end() && askText->is_string()) {
            try {
                ReinvestOffer o;
                o.ask = toQString(*askText);
                o.freedMinor = jr::optRounded(*r, "freedMinor").value_or(0);
                o.text = toQString(*text);
                const auto subtitle = r->find("subtitle");
                if (subtitle != r->end() && subtitle->is_string()) o.subtitle = toQString(*subtitle);
                const auto title = r->find("title");
                // Without a title of its own, the offer shows its text as the title.
                o.title = title != r->end() && title->is_string() ? toQString(*title) : o.text;
                offer = o;
            } catch (const JsonReadError&) {
                return;  // a misshapen amount leaves the offer as it was
            }
        }
    }
    reinvestOffer = offer;
    _changed();
}

void LiveFigures::takeDorudodOffers(const Json& answer) {
    offers = DorudodOffer::listFromJson(answer);
    _changed();
}

// ---- getters ----

bool LiveFigures::loaded() const { return daySold || weekProfitMinor || marketMinor || marketUnfit || !issues.empty(); }

int LiveFigures::running() const {
    return int(std::count_if(accounts.begin(), accounts.end(), [](const MarketAccount& a) { return a.running; }));
}

int LiveFigures::errors() const {
    return int(std::count_if(issues.begin(), issues.end(), [](const Json& i) {
        // The type is checked before get_ref, which throws when the value is not a string. Issues
        // of any other severity are not counted.
        const auto s = i.find("severity");
        return s != i.end() && s->is_string() && s->get_ref<const std::string&>() == "error";
    }));
}

// Gaps taken from the server win, even when there are none; until then they are worked out from
// the accounts.
std::vector<SetupGap> LiveFigures::setupGaps() const { return _setupGaps ? *_setupGaps : setupGapsFromAccounts(accounts); }

std::vector<SetupGap> LiveFigures::openSetupGaps() const {
    std::vector<SetupGap> open;
    auto& hides = holder<SetupGapHides>();
    for (const SetupGap& g : setupGaps()) {
        // A required gap stays in the list even if the user has hidden it.
        if (g.required() || !hides.hidden(g.key())) open.push_back(g);
    }
    return open;
}

// Required gaps only, with those whose id starts with "lis_skins_key" in front. Both groups keep
// their original order.
std::vector<SetupGap> LiveFigures::purchaseKeyGaps() const {
    std::vector<SetupGap> first, rest;
    for (const SetupGap& g : setupGaps()) {
        if (!g.required()) continue;
        (g.id().startsWith(QLatin1String("lis_skins_key")) ? first : rest).push_back(g);
    }
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// The currency defaults to that of the day's sales, so week and balance figures must pass their
// own.
QString LiveFigures::money(qint64 amountMinor, const std::optional<QString>& currency) const {
    return moneyText(amountMinor, currency.value_or(dayCurrency));
}

QString LiveFigures::signedMoney(qint64 amountMinor, const std::optional<QString>& currency) const {
    MoneyStyle style;
    style.showSign = true;
    return moneyText(amountMinor, currency.value_or(dayCurrency), style);
}

QString LiveFigures::pct(double value, int digits, bool showSign) { return percentText(value, digits, showSign); }

QString LiveFigures::plural(qint64 count, const QString& one, const QString& few, const QString& many) {
    return ruPlural(count, one, few, many);
}

bool LiveFigures::dayProfitApproximate() const { return approximate(daySold, dayCosted, dayEstimated); }

// The tilde marks a profit whose costs are partly missing or estimated. An unknown profit gives no
// text, while a known zero does.
std::optional<QString> LiveFigures::dayProfitText() const {
    if (!dayProfitMinor) return std::nullopt;
    return (dayProfitApproximate() ? QStringLiteral("~") : QString()) + signedMoney(*dayProfitMinor);
}

std::optional<QString> LiveFigures::dayCostNote() const { return costNote(daySold, dayCosted, dayEstimated); }

bool LiveFigures::weekProfitApproximate() const { return approximate(weekSold, weekCosted, weekEstimated); }

std::optional<QString> LiveFigures::weekProfitText() const {
    if (!weekProfitMinor) return std::nullopt;
    return (weekProfitApproximate() ? QStringLiteral("~") : QString()) + signedMoney(*weekProfitMinor, weekCurrency);
}

std::optional<QString> LiveFigures::weekCostNote() const { return costNote(weekSold, weekCosted, weekEstimated); }

std::optional<QString> LiveFigures::updatedAgoWords() const {
    if (!updatedAt) return std::nullopt;
    return LastFigures::agoWords(*updatedAt, now());
}

std::optional<QString> LiveFigures::dayStaleWords() const {
    // Figures count as stale from ten minutes on: at 599 seconds there are no words, at 600 the
    // local time of the reading appears.
    if (!dayAt || dayAt->secsTo(now()) < 600) return std::nullopt;
    return liveWord(liveTexts::kStaleAt) + dayAt->toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString LiveFigures::otherBalancesWords() const {
    // The empty result lets callers append this without checking for other currencies themselves.
    if (otherCurrencyMinor.isEmpty()) return {};
    QStringList parts;
    for (const auto& [currency, amount] : otherCurrencyMinor) parts << wideMoneyText(amount, currency);
    return liveWord(liveTexts::kMore) + parts.join(QStringLiteral(", ")) + liveWord(liveTexts::kOtherCurrency);
}

// Three outcomes: the sum, a notice that the amount cannot be shown, or nothing when no balances
// were read.
std::optional<QString> LiveFigures::marketText() const {
    if (marketMinor) return money(*marketMinor, mainCurrency);
    if (marketUnfit) return noAmountText();
    return std::nullopt;
}

std::optional<QString> LiveFigures::holdText() const {
    if (holdMinor) return money(*holdMinor, mainCurrency);
    if (holdUnfit) return noAmountText();
    return std::nullopt;
}

qint64 LiveFigures::dealsCount() const { return dealsTotal.value_or(deals.size()); }

// 59 reads "59", and 60 or more reads "60+".
QString dealsCountText(qsizetype count) { return count < 60 ? QString::number(count) : QStringLiteral("60+"); }

QString LiveFigures::dealsCountWords() const { return dealsCountText(dealsCount()); }

// Each phrase is added only when its figure is known, so a store that has read nothing yet returns
// an empty list.
QStringList LiveFigures::sayings() const {
    QStringList out;
    const qint64 n = qint64(accounts.size());
    if (n > 0) {
        const int r = running();
        const int e = errors();
        QStringList parts;
        if (e == 0) {
            if (r == n) parts << liveWord(liveTexts::kAllFine);
            else if (r > 0) parts << liveWord(liveTexts::kWorkingOf).arg(r).arg(n);
            else parts << liveWord(liveTexts::kBotStopped);
        } else if (e == 1) {
            parts << liveWord(liveTexts::kOneMatter);
        } else {
            parts << QString::number(e) + QLatin1Char(' ') +
                         plural(e, liveWord(liveTexts::kMatterOne), liveWord(liveTexts::kMatterFew),
                                liveWord(liveTexts::kMatterMany)) +
                         liveWord(liveTexts::kMatterTail);
        }
        // How many accounts are running is said here only beside errors, since the branch without
        // errors has already covered it.
        if (r > 0 && e > 0) parts << liveWord(liveTexts::kTradingOf).arg(r).arg(n);
        // dayProfitText() is empty only when dayProfitMinor is, so the check makes the dereference
        // valid.
        if (dayProfitMinor && daySold.value_or(0) > 0) parts << liveWord(liveTexts::kForDay) + *dayProfitText();
        out << parts.join(liveWord(liveTexts::kJoin));
    }
    if (daySold.value_or(0) > 0 && dayRevenueMinor) {
        const qint64 sold = *daySold;
        out << liveWord(liveTexts::kSold)
                   .arg(sold)
                   .arg(plural(sold, liveWord(liveTexts::kItemOne), liveWord(liveTexts::kItemFew),
                               liveWord(liveTexts::kItemMany)))
                   .arg(money(*dayRevenueMinor));
    }
    if (!deals.isEmpty()) {
        // "60+" reads as sixty: the form follows the number shown, not the one counted.
        const qint64 shown = std::min<qint64>(dealsCount(), 60);
        const QString form = plural(shown, liveWord(liveTexts::kDealOne), liveWord(liveTexts::kDealFew),
                                    liveWord(liveTexts::kDealMany));
        // restoreKept fills deals through dealsWorthBuying, highest percent first, so the first
        // row carries the best percent.
        out << liveWord(liveTexts::kDealsFrom)
                   .arg(dealsCountWords(), form, pct(deals.first().lisSkinsNetProfitPercent.value_or(0), 0, true));
    }
    if (marketMinor) {
        QString phrase = liveWord(liveTexts::kOnMarket) + moneyText(*marketMinor, mainCurrency);
        // A hold is mentioned from one minor unit up; zero or an unknown hold adds nothing.
        if (holdMinor.value_or(0) >= 1) phrase += liveWord(liveTexts::kInHold) + moneyText(*holdMinor, mainCurrency);
        out << phrase + otherBalancesWords();
    }
    if (weekProfitMinor) out << liveWord(liveTexts::kWeek) + *weekProfitText();
    while (out.size() > 5) out.removeLast();
    return out;
}

// Writes one line for each known figure and skips the unknown ones, so the model is not given a
// zero for something never read.
QString LiveFigures::factsForAi() const {
    QString text;
    const auto line = [&text](const QString& l) { text += l + QLatin1Char('\n'); };
    if (daySold) {
        QString l = liveWord(liveTexts::kFactDay)
                        .arg(*daySold)
                        .arg(money(dayRevenueMinor.value_or(0)), signedMoney(dayProfitMinor.value_or(0)));
        if (const auto note = dayCostNote()) l += QStringLiteral(" (") + *note + QLatin1Char(')');
        line(l + QLatin1Char('.'));
    }
    if (weekProfitMinor) {
        QString l = liveWord(liveTexts::kFactWeek) + signedMoney(*weekProfitMinor, weekCurrency);
        if (const auto note = weekCostNote()) l += QStringLiteral(" (") + *note + QLatin1Char(')');
        line(l + QLatin1Char('.'));
    }
    if (marketMinor) {
        // An unknown hold is written as zero in the main currency, while one too large to show
        // keeps its notice from holdText().
        line(liveWord(liveTexts::kFactMarket)
                 .arg(money(*marketMinor, mainCurrency), holdText().value_or(money(0, mainCurrency))) +
             otherBalancesWords() + QLatin1Char('.'));
    }
    if (!accounts.empty()) line(liveWord(liveTexts::kFactAccounts).arg(accounts.size()).arg(running()));
    if (!issues.empty()) {
        QStringList messages;
        for (size_t i = 0; i < issues.size() && i < 3; ++i) {
            const auto m = issues[i].find("message");
            // The message goes through textForm, so one that is not a string can still be written.
            messages << (m != issues[i].end() ? textForm(*m) : QString());
        }
        line(liveWord(liveTexts::kFactIssues) + messages.join(QStringLiteral("; ")) + QLatin1Char('.'));
    }
    const std::vector<SetupGap> gaps = setupGaps();
    if (!gaps.empty()) {
        QStringList said;
        for (size_t i = 0; i < gaps.size() && i < 4; ++i) {
            // A gap without a message is named by its id, so it still appears among the first
            // four.
            said << (gaps[i].message().isEmpty() ? gaps[i].id() : gaps[i].message());
        }
        line(liveWord(liveTexts::kFactGaps) + said.join(QLatin1Char(' ')));
    }
    // The first three deals in list order; a missing price shows as "?", so the rest of the line
    // is still given.
    for (qsizetype i = 0; i < deals.size() && i < 3; ++i) {
        const BuyRecommendation& d = deals.at(i);
        const QString currency = d.currency.value_or(QStringLiteral("RUB"));
        const QString buy = d.unitCostMinor ? moneyText(*d.unitCostMinor, currency) : QStringLiteral("?");
        const QString sell = d.expectedSaleMinor ? moneyText(*d.expectedSaleMinor, currency) : QStringLiteral("?");
        line(liveWord(liveTexts::kFactDeal)
                 .arg(d.marketHashName, buy, sell, percentText(d.lisSkinsNetProfitPercent.value_or(0), 1, true)));
    }
    // Trimming first drops the last line break, so it does not count toward the limit. The cut
    // falls on the end of the text, so the deals are lost before the day and week figures.
    text = text.trimmed();
    if (text.size() > kFactsLimit) text.truncate(kFactsLimit);
    return text;
}

}  // namespace quandrel
