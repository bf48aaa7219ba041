// The hide-warnings cards with their run, and the best offers opened page by page.
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

#include "l10n/order_answer_texts.h"
#include "shell/answers/account/intent_actions.h"
#include "shell/answers/account/order_card_parts.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/account/venue_buys.h"
#include "shell/cards/plan_runner.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/patterns.h"
#include "utils/ru_plural.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

namespace ot = orderTexts;

// The step carries a dismiss action with an empty payload and no plan, so pressing it starts no
// work.
IntentStep ocDismissStep() {
    IntentStep s;
    s.label = orderParts::word(ot::kCancel);
    s.action = StepAction{StepAction::Kind::dismiss, {}};
    return s;
}

// Wraps the alternatives so that they match whole words only. The character before a word is
// consumed, but the one after it is only looked at. That lets one space serve two neighbours: in
// "все эти" the first match stops before the space, and the second can still use it as its left
// edge. Digits and punctuation count as edges, since only letters are excluded.
QRegularExpression ocHideWords(const char* alternation) {
    return rx(QStringLiteral("(?:^|[^\\p{L}])(?:") + QString::fromUtf8(alternation) + QStringLiteral(")(?![\\p{L}])"));
}

// ---- hiding warnings ----

const QRegularExpression& ocNamesAnAccount() {
    // Three ways to point at an account: "acc" with a digit, an account word followed by another
    // word, or a preposition followed by a token holding a digit or underscore. So "на bot_7"
    // matches while "на боте" does not. A match says only that an account is mentioned, not that
    // it is known.
    static const QRegularExpression re = rx(QStringLiteral(
        "(?:^|[^\\p{L}\\p{N}_])acc\\d|(?:^|[^\\p{L}])(?:аккаунт\\p{L}*|account)\\s+[\\p{L}\\p{N}_]|"
        "(?:^|[^\\p{L}])(?:на|у|с|со|from|on|for)\\s+[\\p{L}\\p{N}]*[\\d_][\\p{L}\\p{N}_]*"));
    return re;
}

// Applied one after another by ocHideLeftover: verbs, warning words, words for the whole, then
// filler. A word missing here counts as something specific the user asked for and turns the
// confirmation card into a question, so new phrasings of a plain request belong in these lists.
const QList<QRegularExpression>& ocHideLeftoverPatterns() {
    static const QList<QRegularExpression> list = {
        ocHideWords("скрой|скройте|скрыть|убери|уберите|спрячь|hide|dismiss|сховай|прибери"),
        ocHideWords("предупрежд\\p{L}*|уведомлени\\p{L}*|ошибк\\p{L}*|ошибок|проблем\\p{L}*|внимани\\p{L}*|алерт\\p{L}*|"
                  "warnings?|alerts?|issues?|попередж\\p{L}*|сповіщ\\p{L}*"),
        ocHideWords("все|всю|весь|целиком|полностью|all|everything|усі|всі|увесь"),
        ocHideWords("все|всё|всех|эти|этот|это|эту|мои|мое|моё|мне|пожалуйста|плиз|please|the|this|that|these|those|my|у|"
                  "на|с|со|в|во|из|для|по|for|on|from|in|of|at|аккаунт\\p{L}*|акк\\p{L}*|account\\p{L}*|сейчас|now|"
                  "давай|можешь|хочу|i|want|to|их|них|тут|там|бота|бот|bot|ці|мої|усі|всі|з|у|одн\\p{L}*"),
    };
    return list;
}

// What the request names beyond hiding warnings, or empty.
QString ocHideLeftover(const QString& raw, const AccountRefs& accounts) {
    // Account names go first, while they are still intact: a label containing a filler word such
    // as "bot" would be torn by the patterns below and no longer be recognised. With acc1 known,
    // "скрой предупреждения на acc1" ends up empty, while "скрой предупреждения про кейс" leaves
    // "про кейс".
    QString text = _withoutAccounts(raw, accounts);
    for (const QRegularExpression& re : ocHideLeftoverPatterns()) text.replace(re, QStringLiteral(" "));
    // Digits survive this step, so "hide 3 warnings" leaves "3" and counts as a narrower request
    // than hiding everything.
    text.replace(rx(QStringLiteral("[^\\p{L}\\p{N}]+")), QStringLiteral(" "));
    return text.trimmed();
}

// A missing key, a null and a value of another type all give none, so callers need not tell them
// apart.
std::optional<QString> ocTextField(const Json& issue, const char* key) {
    if (!issue.is_object()) return std::nullopt;
    const auto it = issue.find(key);
    if (it == issue.end() || !it->is_string()) return std::nullopt;
    return toQString(*it);
}

// Looser than ocTextField, because the user must see something for each issue: a message that is
// neither text nor null is shown as its JSON, and the fixed text stands in only when there is
// none.
QString ocIssueMessage(const Json& issue) {
    if (!issue.is_object()) return orderParts::word(ot::kNoMessage);
    const auto it = issue.find("message");
    if (it == issue.end() || it->is_null()) return orderParts::word(ot::kNoMessage);
    if (it->is_string()) return toQString(*it);
    return QString::fromUtf8(dumpJson(*it));
}

QString ocIssuesNoun(qint64 n) {
    return ruPlural(n, orderParts::word(ot::kIssueOne), orderParts::word(ot::kIssueFew), orderParts::word(ot::kIssueMany));
}

// At most eight issues are spelled out and the rest are only counted: 11 issues give eight lines
// and a closing one with 3.
QList<AnswerLine> ocIssueLines(const std::vector<Json>& issues) {
    QList<AnswerLine> lines;
    const qsizetype shown = std::min<qsizetype>(qsizetype(issues.size()), 8);
    for (qsizetype i = 0; i < shown; ++i)
        lines << DetailLine{ocIssueMessage(issues[size_t(i)]), ocTextField(issues[size_t(i)], "accountLabel")};
    if (qsizetype(issues.size()) > 8) lines << orderParts::word(ot::kAndMore) + QString::number(qsizetype(issues.size()) - 8);
    return lines;
}

// Each button asks again with the account's label added to the question, so the choice goes
// through the same reading as typed text. Only the first six accounts get a button; with no
// accounts the health button is the only one.
IntentAnswer ocWhichAccount(const AccountRefs& accounts) {
    IntentAnswer a = figuresCard(QStringLiteral("health"), tone::yellow, orderParts::word(ot::kWhichAccountTitle));
    a.lines = {orderParts::word(ot::kWhichAccountLine)};
    for (qsizetype i = 0; i < std::min<qsizetype>(accounts.size(), 6); ++i)
        a.steps << askStep(accounts[i].label, orderParts::word(ot::kHideAtAsk) + accounts[i].label);
    a.steps << openStep(orderParts::word(ot::kHealthStep), QStringLiteral("health"));
    return a;
}

// Dismisses the issues one at a time, then updates the local list and reports the result. The
// parameters are taken by value because the coroutine is suspended at each dismissal and must own
// what it uses afterwards. One failure does not stop the remaining issues.
QCoro::Task<IntentAnswer> ocHideRun(std::vector<Json> issues, QPointer<ShellLive> live, PlanRunner runner) {
    const qint64 n = qint64(issues.size());
    std::vector<Json> hidden;
    QStringList failures;
    for (qint64 i = 0; i < n; ++i) {
        // The progress callback is optional. The number shown is one-based, so the first of three
        // issues reads as 1 of 3.
        if (runner.progress) runner.progress(orderParts::word(ot::kHiding) + QString::number(i + 1) + orderParts::word(ot::kOf) +
                                                 QString::number(n),
                                             {});
        const Json& issue = issues[size_t(i)];
        bool done = false;
        try {
            // The store can disappear during an earlier wait, so it is checked on each round.
            // Throwing inside the try turns this into an ordinary failure for this issue and those
            // after it, and the user still gets a result card.
            if (!live) throw std::runtime_error("the live store is gone");
            co_await live->dismissIssue(issue);
            done = true;
        } catch (...) {
            done = false;
        }
        // An issue without a text message is recorded as an empty string, which keeps the number
        // of failure lines equal to the number of failures.
        if (done) hidden.push_back(issue);
        else failures << (ocTextField(issue, "message").value_or(QString()));
    }
    if (live && !hidden.empty()) {
        // Without a change notice: the next refresh brings the server's own list.
        std::vector<Json> left;
        // A working copy, used up as matches are found: each hidden issue removes one equal entry
        // from the list. If two equal issues are listed and only one was hidden, one stays. The
        // loop reads the store's current list, so issues that arrived during the waits are kept.
        std::vector<Json> gone = hidden;
        for (const Json& issue : live->issues) {
            const auto it = std::find(gone.begin(), gone.end(), issue);
            if (it != gone.end()) gone.erase(it);
            else left.push_back(issue);
        }
        live->setIssues(std::move(left));
    }
    // With three issues and one failure, the title says 2 of 3, the card is yellow and one line
    // names the issue that stayed.
    IntentAnswer a = figuresCard(QStringLiteral("health"), failures.isEmpty() ? tone::green : tone::yellow,
                            orderParts::word(ot::kHidden) + QString::number(hidden.size()) + orderParts::word(ot::kOf) +
                                QString::number(n));
    for (const QString& message : failures) a.lines << orderParts::word(ot::kNotHidden) + message;
    a.steps = {openStep(orderParts::word(ot::kHealthStep), QStringLiteral("health"))};
    co_return a;
}

// ---- opening offers ----

constexpr int kOcBarPercent = 5;

// Without a limit there is no text, even if overLimit is set. Past the limit the text names the
// percentage bar in place of the price.
std::optional<QString> ocLimitText(const DealBuy& buy) {
    if (!buy.limitMinor) return std::nullopt;
    if (buy.overLimit) return orderParts::word(ot::kBelowBar) + QString::number(kOcBarPercent) + QStringLiteral("%");
    return orderParts::word(ot::kLimit) + priceText(*buy.limitMinor, buy.currency);
}

DealQuery ocNamesQuery(const QStringList& names) {
    DealQuery q;
    q.names = names;
    q.sort = QStringLiteral("best");
    q.count = 5;
    q.label = orderParts::word(ot::kNamesHead) + QString::number(names.size()) + orderParts::word(ot::kNamesTail);
    return q;
}

// Only the search terms and filters are taken from the parsed text. The order is fixed to "best"
// and the count comes from the action already read, so whatever parseDeal made of those two has no
// effect.
DealQuery ocOffersQuery(const QString& heard, const ActionRead& read) {
    const DealQuery said = parseDeal(heard);
    DealQuery q;
    q.words = said.words;
    q.kind = said.kind;
    q.minPercent = said.minPercent;
    q.minPrice = said.minPrice;
    q.maxPrice = said.maxPrice;
    q.label = said.label;
    q.withSpiked = said.withSpiked;
    q.sort = QStringLiteral("best");
    q.count = read.count;
    return q;
}

// A row without a price, or with one below 1 minor unit, does not count. When lis is asked for,
// the venue list decides, and buyVenue is consulted only if that list is empty: a row whose listed
// venues lack lis-skins is refused even if buyVenue names it.
bool ocOfferCounts(const BuyRecommendation& row, bool lis) {
    if (row.unitCostMinor.value_or(0) < 1) return false;
    if (!lis) return true;
    if (row.venues.empty()) return row.buyVenue == QLatin1String("lis-skins");
    return std::any_of(row.venues.begin(), row.venues.end(),
                       [](const VenueOffer& o) { return o.venue == QLatin1String("lis-skins"); });
}

QString ocOffersNoun(qint64 n) {
    return ruPlural(n, orderParts::word(ot::kOfferOne), orderParts::word(ot::kOfferFew), orderParts::word(ot::kOfferMany));
}

// Finds the offers, fetches their links and builds the card that asks before opening them. It
// waits twice, and the store may vanish during either wait, so it is checked before each use; a
// missing store ends the coroutine with an exception.
QCoro::Task<IntentAnswer> ocOffersLater(DealQuery query, ActionRead read, QPointer<ShellLive> live) {
    if (!live) throw std::runtime_error("the live store is gone");
    const DealsPage page = co_await live->findDealsPage(query, true);
    // Rows keep the page's order and stop at the requested count. Fewer may pass the filter, which
    // is why the card below counts the buys it really has.
    QList<BuyRecommendation> picked;
    for (const BuyRecommendation& row : page.rows) {
        if (picked.size() >= read.count) break;
        if (ocOfferCounts(row, read.lis)) picked << row;
    }
    if (picked.isEmpty()) {
        IntentAnswer a = figuresCard(QStringLiteral("buying"), tone::muted, orderParts::word(read.lis ? ot::kNoneOnLis : ot::kNone));
        // The button carries the same query, so the search is handed on to the section even though
        // no row could be offered here.
        IntentStep step = openStep(orderParts::word(ot::kArbitrageStep), QStringLiteral("buying"), true);
        step.deal = query;
        a.steps = {step};
        co_return a;
    }
    QStringList names;
    for (const BuyRecommendation& row : picked) names << row.marketHashName;
    if (!live) throw std::runtime_error("the live store is gone");
    const DealLinks links = co_await live->venueLinks(names);
    QList<DealBuy> buys;
    for (const BuyRecommendation& row : picked) buys << buyOf(row, links, kOcBarPercent, read.lis);

    const qint64 k = buys.size();
    const QString bar = QString::number(kOcBarPercent);
    IntentAnswer a = figuresCard(QStringLiteral("buying"), tone::yellow,
                            orderParts::word(ot::kOpen) + QString::number(k) + QLatin1Char(' ') + ocOffersNoun(k) + QLatin1Char(' ') +
                                orderParts::word(read.lis ? ot::kOnLis : ot::kOnVenues) + QLatin1Char('?'));
    a.lines << orderParts::word(ot::kBestNow);
    for (qsizetype i = 0; i < buys.size(); ++i) {
        const DealBuy& buy = buys[i];
        a.lines << GainLine{QString::number(i + 1) + QStringLiteral(". ") + buy.marketHashName,
                            buy.venueLabel + orderParts::word(ot::kNowAt) + moneyText(buy.costMinor, buy.currency),
                            ocLimitText(buy), buy.overLimit};
    }
    a.lines << orderParts::word(ot::kEachWindowHead) + bar + orderParts::word(ot::kEachWindowMiddle) + bar + orderParts::word(ot::kEachWindowTail);
    a.lines << orderParts::word(ot::kYouBuy);
    IntentStep open;
    open.label = orderParts::word(ot::kOpen) + QString::number(k);
    open.primary = true;
    // Nothing opens until this plan runs. It holds copies of the buys and names because the card
    // outlives this coroutine.
    open.plan = [buys, names](PlanRunner runner) { return openPagesNow(buys, std::move(runner), names); };
    IntentStep inArbitrage = openStep(orderParts::word(ot::kInArbitrage), QStringLiteral("buying"));
    inArbitrage.deal = ocNamesQuery(names);
    a.steps = {open, inArbitrage, ocDismissStep()};
    co_return a;
}

// Only the host part of the address is shown, read from the shared constant so that the hint
// follows it if it changes.
QString ocWalkHint() {
    return orderParts::word(ot::kHintHead) + QUrl(kUpdateSiteUrl).host() + orderParts::word(ot::kHintTail);
}

}  // namespace

// Builds a card and hides nothing itself; the work happens in the confirm button's plan. The
// checks run in order: an account that could not be resolved, no matching issues, a request for
// something more specific, and last the confirmation. The target account is preferred to the
// source.
IntentAnswer hideIssuesCard(const QString& raw, ShellLive& live) {
    const AccountRefs accounts = knownAccounts(live);
    const TransferEnds ends = resolveTransfer(raw, accounts);
    const std::optional<AccountRef> meant = ends.to ? ends.to : ends.from;
    // This must come before the issues are collected. Without it, a request about an unknown acc9
    // would have no account to filter by and would offer to hide the warnings of all accounts.
    if (!meant && patternHits(ocNamesAnAccount(), plainOrder(raw))) return ocWhichAccount(accounts);

    const QString leftover = ocHideLeftover(raw, accounts);
    std::vector<Json> issues;
    // With an account resolved, only issues whose text accountId equals its id are kept; otherwise
    // the whole list is taken.
    for (const Json& issue : live.issues)
        if (!meant || ocTextField(issue, "accountId") == meant->id) issues.push_back(issue);
    const qint64 n = qint64(issues.size());

    if (n == 0) {
        const QString title = meant ? QString(orderParts::word(ot::kNoIssuesAtHead) + meant->label + orderParts::word(ot::kNoIssuesAtTail))
                                    : orderParts::word(ot::kNoIssues);
        IntentAnswer a = figuresCard(QStringLiteral("health"), tone::green, title);
        a.steps = {openStep(orderParts::word(ot::kHealthStep), QStringLiteral("health"))};
        return a;
    }
    const QString at = meant ? QString(orderParts::word(ot::kAtAccount) + meant->label) : QString();
    // Something remained that is neither an account nor plain hiding words, so the issues are
    // listed and the user decides. The second button asks for all of them but repeats the account,
    // which keeps the new request within the same scope.
    if (!leftover.isEmpty()) {
        IntentAnswer a = figuresCard(QStringLiteral("health"), tone::yellow, orderParts::word(ot::kWhichIssueTitle));
        a.lines = ocIssueLines(issues);
        a.lines << orderParts::word(ot::kWhichIssueLine) + at + orderParts::word(ot::kWhichIssueTail);
        a.steps = {openStep(orderParts::word(ot::kHealthStep), QStringLiteral("health"), true),
                   askStep(orderParts::word(ot::kHideAll) + QString::number(n), orderParts::word(ot::kHideAllAsk) + at)};
        return a;
    }
    const QString whose = meant ? QString(orderParts::word(ot::kAtLabelHead) + meant->label + orderParts::word(ot::kAtLabelTail)) : QString();
    IntentAnswer a = figuresCard(QStringLiteral("health"), tone::yellow,
                            orderParts::word(ot::kHide) + QString::number(n) + QLatin1Char(' ') + ocIssuesNoun(n) + whose +
                                QLatin1Char('?'));
    a.lines = ocIssueLines(issues);
    a.lines << orderParts::word(ot::kCauseStays);
    IntentStep hide;
    hide.label = orderParts::word(ot::kHide) + QString::number(n);
    hide.primary = true;
    const QPointer<ShellLive> store(&live);
    // The plan works on the issues captured here, the ones counted on the card. Issues that arrive
    // before the button is pressed are not hidden along with them. The guarded pointer lets the
    // run notice a store that is gone.
    hide.plan = [issues, store](PlanRunner runner) { return ocHideRun(issues, store, std::move(runner)); };
    a.steps = {hide, ocDismissStep()};
    return a;
}

// Returns at once with a card saying that offers are being chosen; the search itself is left to
// the card's later function.
IntentAnswer openOffersCard(const QString& heard, const ActionRead& read, ShellLive& live) {
    const int count = read.count;
    IntentAnswer a = figuresCard(QStringLiteral("buying"), tone::yellow,
                            orderParts::word(ot::kChoosing) + QString::number(count) + QLatin1Char(' ') +
                                ruPlural(count, orderParts::word(ot::kBestOne), orderParts::word(ot::kBestFew), orderParts::word(ot::kBestMany)) +
                                QStringLiteral("…"));
    // Built now, since heard is only a reference and may no longer exist when the deferred part
    // runs.
    const DealQuery query = ocOffersQuery(heard, read);
    const QPointer<ShellLive> store(&live);
    a.later = [query, read, store] { return ocOffersLater(query, read, store); };
    return a;
}

// Handles one stretch of the page walk and returns a card for continuing it. The first call builds
// the walk from the buys; the next button calls this again with the walk reached so far.
QCoro::Task<IntentAnswer> openPagesNow(QList<DealBuy> buys, PlanRunner runner, QStringList names, bool hinted,
                                       std::optional<PageWalk> walk) {
    if (!walk) {
        QList<ActionPage> pages;
        // A buy without a link still goes into the list, with an empty address.
        for (const DealBuy& buy : buys)
            pages << ActionPage{buy.venueLabel + QStringLiteral(": ") + buy.marketHashName, buy.url.value_or(QString())};
        walk = PageWalk::of(pages);
    }
    PageRunner opener = runner.openPages;
    const PageWalk now = co_await walkOn(*walk, std::move(opener));
    // The index of the next page is also the number already passed. With five pages and next at 2,
    // the title says 2 of 5 and the button offers 3 of 5; once it reaches 5 the card turns green
    // and has no next button.
    const qint64 i = now.next();
    const qint64 n = now.pages().size();
    const bool more = i < n;

    const QString title = more ? QString(orderParts::word(ot::kOpened) + QString::number(i) + orderParts::word(ot::kOf) + QString::number(n))
                               : QString(orderParts::word(ot::kOpened) + QString::number(n) + QLatin1Char(' ') +
                                         ruPlural(n, orderParts::word(ot::kPageOne), orderParts::word(ot::kPageFew), orderParts::word(ot::kPageMany)));
    IntentAnswer a = figuresCard(QStringLiteral("buying"), more ? tone::yellow : tone::green, title);
    for (const DealBuy& buy : buys)
        a.lines << DetailLine{buy.marketHashName + QStringLiteral(" · ") + buy.venueLabel, ocLimitText(buy)};
    // The hint appears only on the first card that stops short. hintedOn carries that fact into
    // the later calls, so it is not repeated on each page.
    const bool hintNow = more && !hinted;
    if (hintNow) a.lines << ocWalkHint();
    if (more) {
        IntentStep next;
        next.label = orderParts::word(ot::kOpenNext) + QString::number(i + 1) + orderParts::word(ot::kOf) + QString::number(n);
        next.primary = true;
        const bool hintedOn = hinted || hintNow;
        // The position is captured by value, so this button resumes from where this card stopped.
        next.plan = [buys, names, hintedOn, now](PlanRunner r) {
            return openPagesNow(buys, std::move(r), names, hintedOn, now);
        };
        a.steps << next;
    }
    if (!names.isEmpty()) {
        IntentStep inArbitrage = openStep(orderParts::word(ot::kInArbitrage), QStringLiteral("buying"));
        inArbitrage.deal = ocNamesQuery(names);
        a.steps << inArbitrage;
    }
    co_return a;
}

}  // namespace quandrel
