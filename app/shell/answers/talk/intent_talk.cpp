// What the assistant says about the bot itself: next steps, why it stopped, what a warning means.
#include "shell/answers/talk/intent_talk.h"

#include <map>

#include "l10n/alert_help_texts.h"
#include "l10n/next_step_texts.h"
#include "shell/answers/talk/alert_help.h"
#include "shell/answers/talk/misses_lessons.h"
#include "shell/answers/talk/schedules.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"
#include "utils/server_hosts.h"
#include "utils/strings.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace ns = next_step_texts;
namespace ah = alert_help_texts;

// Both forms of a request every talk pattern is tried on.
struct TalkForms {
    // The request as it was heard, only cut to the read limit.
    QString q;
    // The raw request cut to the same limit, lower-cased, trimmed and with "ё" as "е"; talkIntent
    // prepares it.
    QString t;
    // A hit on either form is enough. The patterns are written in lower case, and one that must
    // also find "ё" in `q` has to spell out both letters.
    [[nodiscard]] bool hit(const QString& pattern) const {
        const QRegularExpression re = rx(pattern);
        return re.match(q).hasMatch() || re.match(t).hasMatch();
    }
};

// The closing quote is added here, so the text passed as `before` has to bring the opening one.
QString talkNamed(const char* before, const MarketAccount& account) {
    return u8(before) + account.label + u8(ns::closeQuote);
}

// The text needs a "%1" for the host name to go into.
QString talkHostText(const char* text) { return u8(text).arg(kMarketHost); }

// Primary by default, as most setup steps are solved in that section; a caller that puts a
// stronger button beside it passes false.
IntentStep talkAccountsStep(bool primary = true) { return openStep(u8(ns::accountsLabel), u"accounts"_s, primary); }

IntentStep talkActionStep(const QString& label, StepAction action, bool primary) {
    IntentStep s;
    s.label = label;
    s.action = std::move(action);
    s.primary = primary;
    return s;
}

// Starting one talkNamed account starts that one alone; "all" would also start accounts stopped for a reason.
StepAction talkStartOf(const QList<const MarketAccount*>& accounts) {
    // An empty list would fall through to starting all, so both callers check that there is
    // something to start first.
    if (accounts.size() == 1) return StepAction::startBot(accounts.first()->id);
    return StepAction{StepAction::Kind::startAll};
}

// Two things are needed: a word that asks for the cause and a sign of stopping. "бот остановился"
// without "почему" is not taken here and goes on to the later checks of talkIntent.
bool talkAsksWhyStopped(const TalkForms& f) {
    if (!f.hit(u8("(почему|из-за чего|отчего|по какой причине|why|чому)"))) return false;
    // "почему бот не продает" asks about sales, not about a stopped bot, and is left to other
    // answers.
    if (f.q.contains(u8("не прода")) || f.t.contains(u8("не прода"))) return false;
    // "работает" itself holds "бот", so the noun must start a word.
    return f.hit(u8("(остановл|остановил|не торгу|не запущ|выключ|stopped|зупин)")) ||
           f.hit(u8(R"((бот|аккаунт|акк)\p{L}*\s+(\p{L}+\s+)?(стоит|стоят|встал\p{L}*|вырубил\p{L}*|отключил\p{L}*|упал)(?![\p{L}]))")) ||
           (f.hit(u8("не работает")) && f.hit(u8(R"((?:^|[^\p{L}])(бот|аккаунт|акк(?![\p{L}])))")));
}

// Goes from the narrowest reading to the widest: a quoted message, then a named warning type, then
// any mention of errors or warnings. A general test placed first would answer a question about one
// warning with all of them.
std::optional<IntentAnswer> talkExplainIntent(const TalkForms& f, const LiveFigures& live) {
    if (!explainAsked(f.q) && !explainAsked(f.t)) return std::nullopt;
    if (std::optional<Json> quoted = quotedIssue(f.t, live)) return explainAlertCard({*quoted});
    // The normalized form is tried first, and the heard form is only a fallback.
    std::optional<QString> type = alertTypeNamed(f.t);
    if (!type) type = alertTypeNamed(f.q);
    if (type) {
        std::vector<Json> entries;
        for (const Json& e : live.issues) {
            if (entryText(e, "type") == *type) entries.push_back(e);
        }
        if (!entries.empty()) return explainAlertCard(entries);
        // The type is known but no current entry has it, so an entry holding only the type is made
        // up to get its help. The flag tells the card that this is not a live warning.
        return explainAlertCard({Json{{"type", type->toStdString()}}}, true);
    }
    // Here the user names no particular warning, so the whole current list is handed over, even
    // when it is empty.
    if (f.hit(u8(R"((ошибк\p{L}*|уведомлени\p{L}*|предупреждени\p{L}*|проблем\p{L}*|алерт\p{L}*|внимани\p{L}*))")))
        return explainAlertCard(live.issues);
    return std::nullopt;
}

// "что делать" alone is not enough; it needs a word such as "дальше" or "теперь", so that a
// question on what to do about something else is not taken for a request for setup steps.
bool talkAsksNextStep(const TalkForms& f) {
    return f.hit(u8(
        R"((что (мне )?(сделать|делать) (дальше|теперь|сейчас|потом)|что дальше|с чего начать|следующи\p{L}* шаг|как начать|что (еще|ещё) (нужно )?настроить|что (мне )?(нужно|надо) (сделать|настроить)|все ли настроено|всё ли настроено|what (should i do )?next|next step|що (робити|зробити) дал))"));
}

}  // namespace

// The order of the checks is the priority. Operator talk and schedules get the uncut request,
// while the rest work on the two shortened forms. "почему бот остановился и что делать дальше"
// fits two checks and gets the reason for the stop, because that one comes first.
std::optional<IntentAnswer> talkIntent(const QString& heard, const QString& raw, ShellLive* live,
                                       const QList<ShellApp>& sections) {
    if (!live) return std::nullopt;
    if (std::optional<IntentAnswer> op = operatorTalk(heard, raw, live, sections)) return op;
    if (asksForSchedules(heard, raw)) return schedulesCard(live);
    // The cut bounds how much text the patterns below have to search. Lower-casing comes before
    // the "ё" replacement, which handles only the small letter.
    TalkForms f{firstChars(heard, kRequestReadLimit), firstChars(raw, kRequestReadLimit).toLower()};
    f.t.replace(u'ё', u'е');
    f.t = f.t.trimmed();
    if (talkAsksWhyStopped(f)) return whyStoppedCard(*live);
    if (std::optional<IntentAnswer> explained = talkExplainIntent(f, *live)) return explained;
    if (talkAsksNextStep(f)) return nextStepCard(*live);
    return std::nullopt;
}

// The order of the list is its priority: nextStepCard explains the first step in full and lists
// the following ones by title. Each kind of problem has its own pass over the accounts, so every
// failing market key comes before the first rejected payment password, whichever account it
// belongs to.
QList<NextStep> nextSteps(const LiveFigures& live) {
    QList<NextStep> out;
    // Without accounts no other step makes sense, so this one is returned alone.
    if (live.accounts.empty()) {
        out.append({u8(ns::firstTitle), talkHostText(ns::firstDetail),
                    {talkAccountsStep(), askStep(u8(ns::howBotWorks), u8(ns::howBotWorksAsk))}});
        return out;
    }
    // These pointers refer into live.accounts and are used only within this call; the steps keep
    // texts of their own. Setup steps are offered for owned accounts only, whereas the start step
    // further down looks at all accounts.
    QList<const MarketAccount*> owned;
    for (const MarketAccount& a : live.accounts) {
        if (a.isOwnedByMe()) owned.append(&a);
    }
    for (const MarketAccount* a : owned) {
        if (a->marketKeyWorking == false)
            out.append({talkNamed(ns::keyTitle, *a), talkHostText(ns::keyDetail),
                        {talkAccountsStep(), pageStep(u8(ns::keyPage), kMarketApiKeyAddress)}});
    }
    for (const MarketAccount* a : owned) {
        if (a->payPasswordRejected())
            out.append({talkNamed(ns::payFailedTitle, *a), u8(ns::payFailedDetail), {talkAccountsStep()}});
    }
    for (const MarketAccount* a : owned) {
        if (a->steamSessionNeedsRelogin)
            out.append({talkNamed(ns::reloginTitle, *a), u8(ns::reloginDetail), {talkAccountsStep()}});
    }
    // Indexed by account so that the steps follow the order of the accounts, not of the health
    // entries. When an account has several such entries, the last one wins.
    std::map<QString, const Json*> expiring;
    for (const Json& e : live.issues) {
        if (entryText(e, "type") == u"steam_session_expiring"_s) expiring[entryText(e, "accountId")] = &e;
    }
    for (const MarketAccount* a : owned) {
        // An account that already needs a new login has its step from the pass above; a second one
        // about the same session would only repeat it.
        if (a->steamSessionNeedsRelogin) continue;
        const auto it = expiring.find(a->id);
        if (it == expiring.end()) continue;
        // The entry's own message is preferred. The type is checked first because reading a JSON
        // value of another type as a string throws.
        const auto message = it->second->find("message");
        const QString detail = message != it->second->end() && message->is_string()
                                   ? QString::fromStdString(message->get<std::string>())
                                   : u8(ns::expiringDetail);
        out.append({talkNamed(ns::expiringTitle, *a), detail, {talkAccountsStep()}});
    }
    for (const MarketAccount* a : owned) {
        if (!a->steamGuardEnabled && !a->hasSteamSession)
            out.append({talkNamed(ns::guardTitle, *a), u8(ns::guardDetail),
                        {talkAccountsStep(), askStep(u8(ns::guardWhat), u8(ns::guardWhatAsk))}});
    }
    for (const MarketAccount* a : owned) {
        if (!a->hasPayPassword) out.append({talkNamed(ns::payTitle, *a), u8(ns::payDetail), {talkAccountsStep()}});
    }
    QList<const MarketAccount*> startable;
    for (const MarketAccount& a : live.accounts) {
        // An account with a known stop reason is left out, since offering to start it would skip
        // the problem that has to be solved first.
        if (!a.running && !stopReason(a, entriesOf(a.id, live.issues))) startable.append(&a);
    }
    if (!startable.isEmpty()) {
        const QString title = startable.size() == 1
                                  ? talkNamed(ns::startOneTitle, *startable.first())
                                  : u8(ns::startManyBefore) + QString::number(startable.size()) + u8(ns::startManyAfter);
        out.append({title, u8(ns::startDetail),
                    {talkActionStep(u8(ns::startLabel), talkStartOf(startable), true), talkAccountsStep(false)}});
    }
    if (const int errors = live.errors(); errors > 0) {
        out.append({u8(ns::errorsBefore) +
                        LiveFigures::plural(errors, u8(ns::errorOne), u8(ns::errorFew), u8(ns::errorMany)) +
                        u8(ns::errorsColon) + QString::number(errors),
                    u8(ns::errorsDetail),
                    {askStep(u8(ns::errorsWhat), u8(ns::errorsAsk), true), openStep(u8(ns::healthLabel), u"health"_s)}});
    }
    // Offered once, for the first owned account that needs the key, however many do.
    for (const MarketAccount* a : owned) {
        if (!a->needsLisSkinsKey()) continue;
        out.append({talkNamed(ns::lisTitle, *a), u8(ns::lisDetail), {talkAccountsStep()}});
        break;
    }
    for (const DorudodOffer& offer : live.offers) out.append({offer.title, offer.subtitle.value_or(QString()), offer.steps});
    return out;
}

IntentAnswer nextStepCard(const LiveFigures& live) {
    const QList<NextStep> steps = nextSteps(live);
    // No steps left means the setup is complete, so the card turns to figures and suggested
    // questions instead.
    if (steps.isEmpty()) {
        IntentAnswer a = figuresCard(u"guide"_s, tone::green,
                                     u8(ns::doneBefore) + QString::number(live.running()) + u8(ns::doneOf) +
                                         QString::number(live.accounts.size()));
        a.notUnderstood = false;
        a.lines.append(u8(ns::doneLine));
        if (!live.deals.isEmpty())
            a.lines.append(u8(ns::dealsBefore) + QString::number(ns::dealsFromPercent) + u8(ns::dealsMiddle) +
                           live.dealsCountWords());
        a.steps = {askStep(u8(ns::bestDeals), u8(ns::bestDealsAsk), true), askStep(u8(ns::weekSales), u8(ns::weekSalesAsk)),
                   askStep(u8(ns::rising), u8(ns::risingAsk))};
        return a;
    }
    const NextStep& first = steps.first();
    IntentAnswer a = figuresCard(u"guide"_s, tone::yellow, first.title);
    a.notUnderstood = false;
    a.lines.append(first.detail);
    if (steps.size() > 1) {
        a.lines.append(u8(ns::later));
        // Lists steps two to five, titles only. With seven steps the first is explained, four are
        // listed and the line below counts the other two.
        for (qsizetype i = 1; i < std::min<qsizetype>(5, steps.size()); ++i)
            a.lines.append(u8(ns::bullet) + steps.at(i).title);
    }
    if (steps.size() > 5) a.lines.append(u8(ns::moreBefore) + QString::number(steps.size() - 5));
    // At most three of the step's own buttons are taken, so the card has no more than four with
    // "what else" added.
    a.steps = first.steps.mid(0, 3);
    if (steps.size() > 1) a.steps.append(askStep(u8(ns::whatElse), u8(ns::whatElseAsk)));
    return a;
}

// Has three outcomes: no accounts yet, everything running, or a list of stopped accounts with
// their reasons. Current warnings add a button to the last two.
IntentAnswer whyStoppedCard(const LiveFigures& live) {
    if (live.accounts.empty()) {
        IntentAnswer a = figuresCard(u"accounts"_s, tone::cyan, u8(ah::noAccountsTitle));
        a.notUnderstood = false;
        a.lines.append(u8(ah::noAccountsLine).arg(kMarketHost));
        a.steps = {openStep(u8(ah::accountsLabel), u"accounts"_s, true),
                   askStep(u8(ah::whereToStart), u8(ah::whereToStartAsk))};
        return a;
    }
    QList<const MarketAccount*> stopped;
    for (const MarketAccount& acc : live.accounts) {
        if (!acc.running) stopped.append(&acc);
    }
    const bool anyIssues = !live.issues.empty();
    if (stopped.isEmpty()) {
        IntentAnswer a = figuresCard(u"accounts"_s, tone::green,
                                     u8(ah::allRunningBefore) + QString::number(live.accounts.size()) +
                                         u8(ah::allRunningAfter));
        a.notUnderstood = false;
        if (anyIssues) {
            a.lines.append(u8(ah::butWarnings) + QString::number(live.issues.size()));
            a.steps.append(askStep(u8(ah::whatToDoLabel), u8(ah::errorsAsk), true));
        }
        a.steps.append(openStep(u8(ah::accountsLabel), u"accounts"_s));
        return a;
    }
    const qsizetype total = qsizetype(live.accounts.size());
    const qsizetype count = stopped.size();
    IntentAnswer a = figuresCard(u"accounts"_s, tone::red,
                                 count == total ? u8(ah::allStopped)
                                                : u8(ah::stoppedBefore) + QString::number(count) + u8(ah::stoppedOf) +
                                                      QString::number(total));
    a.notUnderstood = false;
    QList<const MarketAccount*> startable;
    // Only the first five stopped accounts are examined, and both the start button and the "reason
    // first" line rest on those five. With seven stopped, five are listed and two are only
    // counted.
    const qsizetype shown = std::min<qsizetype>(5, count);
    for (qsizetype i = 0; i < shown; ++i) {
        const MarketAccount& acc = *stopped.at(i);
        const std::optional<QString> reason = stopReason(acc, entriesOf(acc.id, live.issues));
        if (!reason) startable.append(&acc);
        a.lines.append(DetailLine{acc.label, reason.value_or(u8(ah::reasonNone))});
    }
    if (count > 5) a.lines.append(u8(ah::moreStoppedBefore) + QString::number(count - 5) + u8(ah::moreStoppedAfter));
    // Fewer startable than shown means that at least one listed account has a reason to be dealt
    // with before starting.
    if (startable.size() < shown) a.lines.append(u8(ah::reasonFirst));
    if (!startable.isEmpty()) a.steps.append(talkActionStep(u8(ah::startStopped), talkStartOf(startable), true));
    // Becomes the main button only when there is no start button, so the card has a single primary
    // one.
    a.steps.append(openStep(u8(ah::accountsLabel), u"accounts"_s, startable.isEmpty()));
    if (anyIssues) a.steps.append(askStep(u8(ah::errorsWhat), u8(ah::errorsAsk)));
    return a;
}

}  // namespace quandrel
