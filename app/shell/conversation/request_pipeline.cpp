/*
 * Routes a typed message to the local rules, to the server model, or to both when a long text
 * holds several questions. ask() tries its branches in a fixed order and the first that fits
 * returns, so an earlier check wins over later ones. Local cards pass through answer(), which
 * appends a pending entry, and settle(), which fills that entry, keeps the turn and starts the
 * summary, the rephrase link and any follow-up cards. The coroutines hold the host by shared
 * pointer and, after a wait, check that the thread still holds the entry before changing it. The
 * general reading at the end of ask() and all of askLong() run the rules on a copy of the thread's
 * memory, which is adopted once the route is settled.
 */
#include "shell/conversation/request_pipeline.h"
#include "theme/app_theme.h"

#include <algorithm>

#include "l10n/model_road_texts.h"
#include "platform/async_utils.h"
#include "platform/launcher.h"
#include "services/api_exception.h"
#include "services/phishing_check.h"
#include "shell/answers/account/intent_actions.h"
#include "shell/answers/account/intent_setup.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/account/order_reading.h"
#include "shell/answers/market/card_language.h"
#include "shell/answers/plans/budget_readers.h"
#include "shell/answers/plans/plan_edits.h"
#include "shell/answers/plans/plan_facts.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/cards/chat_cards.h"
#include "shell/conversation/ask_history.h"
#include "shell/conversation/dislike_loop.h"
#include "shell/conversation/model_questions.h"
#include "shell/live/shell_live.h"
#include "shell/router/long_message.h"
#include "shell/router/order_proposals.h"
#include "shell/router/question_kinds.h"
#include "shell/router/understand.h"
#include "shell/words/skin_links.h"
#include "utils/json.h"
#include "utils/patterns.h"
#include "utils/strings.h"

namespace quandrel {

namespace {

using namespace std::chrono_literals;
namespace rt = model_road_texts;

// The words that open the section list instead of asking.
const QRegularExpression& sectionListWords() {
    // Anchored at both ends, so the whole message has to be one of these phrases: "покажи меню" or
    // "меню?" matches, while a longer sentence that mentions a menu goes on as a question.
    // Compiled once, on first use.
    static const QRegularExpression re = Patterns::compile(
        u8("^\\s*(все |список |покажи )?(разделы|разделов|меню|ручной режим|ручной|список разделов|sections|menu|"
           "розділи)\\s*[.!?]*\\s*$"),
        PatternCase::insensitive);
    return re;
}

// Where a long text's question splits into parts.
const QRegularExpression& partBreaks() {
    // A comma or semicolon splits only when whitespace follows, and a dash only with whitespace on
    // both sides, so "1,5" and hyphenated words stay whole.
    static const QRegularExpression re = Patterns::compile(u8(",\\s+|;\\s+|\\s+[—–]\\s+"));
    return re;
}

// False just for a card that has a section and no title. Callers that get false can therefore read
// the section without testing it again.
bool showsCard(const IntentAnswer& card) { return !card.section || !card.title.isEmpty(); }

// Decides whether a settled card counts as a real answer: settle() keeps the turn and links a
// rephrase only for these. A title of spaces counts as none.
bool titledAnswer(const IntentAnswer& card) { return !card.notUnderstood && !card.title.trimmed().isEmpty(); }

int wordCount(const QString& text) { return int(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size()); }

// Stands in for a deferred card whose computation threw. With the figures basis, lastWasModel()
// does not take the failure for a model reply.
IntentAnswer askFailedCard(const QString& failure) {
    IntentAnswer card;
    card.glyph = QStringLiteral("health");
    card.accent = tone::red;
    card.title = tx(rt::askFailed);
    card.lines = {failure};
    card.basis = AnswerBasis::figures;
    return card;
}

// The card JSON of a kept answer turn: the text the rules were asked with, and the plan's recipe
// and picks within what the server keeps of a card.
QString turnCard(const IntentAnswer& card, const QString& rulesAsked) {
    // The text the rules were asked with is stored for each card; a recipe is added only when the
    // card yields one, and picks only together with a recipe.
    Json json = Json::object();
    json["rules"] = fromQString(rulesAsked);
    if (const std::optional<Json> spec = planSpecForTurn(card)) {
        json["plan"] = *spec;
        // Measured after the recipe is in, since the picks get what is left. With 400 characters
        // used, 1970 - 400 = 1570 is cut to 1000; with 1500 used, 470 remain; from 1970 on the
        // budget is 0. The count is in UTF-16 units, so a Cyrillic letter is one, not two.
        const qsizetype used = QString::fromUtf8(dumpJson(json)).size();
        const int budget = int(std::clamp<qsizetype>(1970 - used, 0, 1000));
        if (const std::optional<Json> picks = planPicksForTurn(card, budget)) json["picks"] = *picks;
    }
    return QString::fromUtf8(dumpJson(json));
}

}  // namespace

// Marks the message as accepted: empties the input, closes the hints and raises the revision.
// Branches that also remember the text do so before calling this.
void RequestPipeline::taken() {
    _host.edit(QString());
    _host.flags().hintsOpen = false;
    ++_host.flags().revision;
}

// Puts the question in the thread and hands the same entry to the history with the stored turn.
// `understood` is false when part of the text is still left for the model, as askLong() does.
OracleEntryPtr RequestPipeline::addQuestion(const QString& text, bool understood) {
    OracleEntryPtr entry = OracleEntry::asked(text);
    _host.thread()->append(entry);
    _host.thread()->notifyChanged();
    KeepTurnOptions kept;
    kept.entry = entry;
    kept.understood = understood;
    _host.history().keepTurn(QStringLiteral("user"), text, kept);
    return entry;
}

// The order of the checks matters: phishing and inspect links come before any rule reads the text,
// long texts before the single-question rules, and the plan, order and lesson branches before the
// general routing. A branch that finds nothing falls through to the next.
void RequestPipeline::ask(const QString& text) {
    ConversationHost& host = _host;
    OracleThread* thread = host.thread();
    ShellLive* live = host.live();
    // An own copy of the text. Once taken() has emptied the input, the code below works from this
    // copy or from a correction's remainder, not from `text`.
    const QString trimmed = text.trimmed();
    // Without a store (the desktop going away) nothing can be answered.
    if (trimmed.isEmpty() || !thread || !live) return;

    if (host.look() != ChatDesign::current && patternHits(sectionListWords(), matchableText(text))) {
        host.edit(QString());
        host.showSections();
        return;
    }
    host.flags().listening = false;

    // A message saying the last answer missed the point rates that answer as bad, then asks
    // whatever follows the complaint as a new message through the same checks. With no answer to
    // judge, the message is treated as an ordinary question.
    if (const std::optional<Correction> correction = notWhatIAsked(text)) {
        if (const OracleEntryPtr judged = host.feedback().lastJudgeable()) {
            taken();
            host.feedback().thumb(judged, false);
            if (!correction->rest.trimmed().isEmpty()) ask(correction->rest);
            return;
        }
    }

    // Reached after the correction branch, so a complaint is not noted itself; its remainder is
    // noted by the nested call.
    host.history().noteAsked(trimmed);

    // Comes ahead of the model branches, so a message that raises a warning gets the local warning
    // card and is not passed on.
    if (const std::optional<QString> warning = phishingWarning(text)) {
        host.history().remember(text);
        taken();
        addQuestion(trimmed, true);
        AnswerOptions o;
        o.asked = trimmed;
        answer(AskHistory::phishingCard(*warning), o);
        return;
    }
    if (hasInspectLink(text)) {
        host.history().remember(text);
        taken();
        DeepOptions o;
        o.freeOnly = true;
        launch(host.model().deep(trimmed, o));
        return;
    }
    if (isLongMessage(text)) {
        taken();
        askLong(trimmed);
        return;
    }

    host.history().remember(text);
    taken();
    // Empty for Russian; otherwise the language the cards are re-worded into, and the condition
    // for asking for a summary in settle().
    const std::optional<QString> lang = questionLanguage(trimmed);
    OracleMemory& memory = thread->memory();

    if (std::optional<IntentAnswer> alert = alertFirst(trimmed, live)) {
        addQuestion(trimmed, true);
        AnswerOptions o;
        o.asked = trimmed;
        o.lang = lang;
        answer(std::move(*alert), o);
        return;
    }
    if (const std::optional<SendSchedule> schedule = scheduleIn(trimmed)) {
        addQuestion(trimmed, true);
        AnswerOptions o;
        o.asked = trimmed;
        answer(scheduleCard(*schedule, live), o);
        return;
    }
    // Lets the plan check recognise an item name through the live store.
    const SkinNameResolver named = [live](const QString& t) { return live->skinNamedIn(t); };
    if (asksAboutPlan(trimmed, memory, named)) {
        DeepOptions o;
        o.freeOnly = true;
        launch(host.model().deep(trimmed, o));
        return;
    }
    if (memory.plan) {
        if (std::optional<IntentAnswer> edit = planFollowUp(trimmed, live, &memory)) {
            // Has to run before the card is moved into withSetupNote() below. It puts the edited
            // plan in memory, so the next edit starts from this one.
            keepPlan(memory, *edit, trimmed);
            addQuestion(trimmed, true);
            AnswerOptions o;
            o.asked = trimmed;
            o.lang = lang;
            answer(inChat(withSetupNote(std::move(*edit), live, trimmed), live), o);
            return;
        }
    }
    const AccountRefs accounts = knownAccounts(*live);
    // An order the rules cannot read is not answered here; it goes on to the lessons and the
    // general routing.
    if (plansAction(trimmed, accounts)) {
        IntentAnswer order = understand(trimmed, live, host.apps(), &memory);
        if (!order.notUnderstood) {
            addQuestion(trimmed, true);
            AnswerOptions o;
            o.asked = trimmed;
            answer(std::move(order), o);
            return;
        }
    }
    if (const std::optional<OracleLesson> lesson = lessonAmong(live->lessons, trimmed)) {
        const std::optional<QString> filled = fillLesson(lesson->command, trimmed);
        // The lesson comes from the server: what it would run is held to the same rule as the words typed.
        if (filled && lessonMayAnswer(trimmed, accounts) && lessonMayAnswer(*filled, accounts)) {
            // The rules run on the lesson's filled command, while the thread shows and stores the
            // user's own words. If the cards are empty, not understood or all untitled, the lesson
            // is dropped and the message is read as typed.
            const QList<IntentAnswer> cards = understandAll(*filled, live, host.apps(), memory);
            const bool titled = std::any_of(cards.begin(), cards.end(),
                                            [](const IntentAnswer& c) { return !c.title.isEmpty(); });
            if (!cards.isEmpty() && !cards.first().notUnderstood && titled) {
                addQuestion(trimmed, true);
                for (int i = 0; i < cards.size(); ++i) {
                    if (!showsCard(cards[i])) continue;
                    AnswerOptions o;
                    o.asked = trimmed;
                    // Cards appear one after another: the first after 650 ms, the second after
                    // 900, the third after 1150, before the host scales the delay. The position in
                    // the list counts, so a skipped card leaves its gap.
                    o.delay = 650 + 250 * i;
                    o.lang = lang;
                    o.rulesAsked = *filled;
                    // Named outright, because settle() would otherwise derive "bank" from
                    // rulesAsked being set.
                    o.layer = QStringLiteral("rules");
                    answer(cards[i], o);
                }
                return;
            }
        }
    }

    // A trial reading on a copy. If the route turns out to be the model one, the function returns
    // before adopt() and the memory stays as it was before this question.
    OracleMemory copy = memory.copy();
    const QList<IntentAnswer> cards = understandAll(trimmed, live, host.apps(), copy);
    const IntentAnswer& rule = ruleOf(cards);
    const QuestionRead read = readQuestion(trimmed);
    const bool afterModel = lastWasModel();
    // Detail is judged against the thread's memory, not the copy, which by now already includes
    // this question.
    const OracleRoute route = routeQuestion(read, rule, afterModel, addsDetail(memory, trimmed));
    if (route == OracleRoute::model) {
        const bool followsModel = read.followUp && afterModel;
        const bool opinion = read.kind == QuestionKind::advice || read.kind == QuestionKind::explain ||
                             read.kind == QuestionKind::opinion;
        DeepOptions o;
        o.onlyReasoned = true;
        // A card the rules did understand goes along, so the model call has their reading to work
        // with.
        if (!rule.notUnderstood) o.rule = rule;
        o.followUp = followsModel;
        // False for one case: the rules understood nothing, the question asks for advice, an
        // explanation or an opinion, and it does not follow up a model reply. An advice question
        // the rules did understand gives true, and so does a follow-up to the model.
        o.freeOnly = !(rule.notUnderstood && opinion && !followsModel);
        launch(host.model().deep(trimmed, o));
        return;
    }
    // From here the rules' reading stands, also for the deep route, so what they learned from the
    // question is kept.
    memory.adopt(copy);
    if (route == OracleRoute::deep) {
        if (soundsLikeOrder(trimmed))
            launch(host.model().act(trimmed));
        else
            launch(host.model().deep(trimmed));
        return;
    }
    // A lone card that merely opens a section adds nothing to the thread, not even the question.
    if (cards.size() == 1 && cards.first().onlyOpens()) {
        if (host.hooks().openSection) host.hooks().openSection(*cards.first().section);
        return;
    }
    addQuestion(trimmed, true);
    std::optional<QString> opens;
    for (int i = 0; i < cards.size(); ++i) {
        if (!showsCard(cards[i])) {
            // The first section found is the one opened, after the loop has queued the cards;
            // later ones are ignored.
            if (!opens) opens = *cards[i].section;
            continue;
        }
        AnswerOptions o;
        o.asked = trimmed;
        o.delay = 650 + 250 * i;
        o.lang = lang;
        answer(cards[i], o);
    }
    if (opens && host.hooks().openSection) host.hooks().openSection(*opens);
}

// Answers each question found in a long text by the rules where possible and hands the remainder
// to the model in one call. With three questions of which two are answered, the cards come at 650
// and 900 ms and the model gets the third.
void RequestPipeline::askLong(const QString& text) {
    ConversationHost& host = _host;
    OracleThread* thread = host.thread();
    const QStringList asks = findAsks(text);
    // Shared by all the questions in turn, so a later one can build on an earlier one. The
    // thread's own memory is passed separately as the state before the message.
    OracleMemory working = thread->memory().copy();
    QList<IntentAnswer> collected;
    QStringList rest;
    for (const QString& q : asks) {
        const QList<IntentAnswer> cards = askCards(q, host.live(), host.apps(), working, thread->memory());
        if (cards.isEmpty())
            rest << q;
        else
            collected += cards;
    }
    if (collected.isEmpty()) {
        DeepOptions o;
        // Zero or one question found leaves this false; two or more set it.
        o.freeOnly = asks.size() > 1;
        launch(host.model().deep(text, o));
        return;
    }
    thread->memory().adopt(working);
    addQuestion(text, rest.isEmpty());
    const std::optional<QString> lang = questionLanguage(text);
    for (int i = 0; i < collected.size(); ++i) {
        AnswerOptions o;
        o.asked = text;
        o.delay = 650 + 250 * i;
        o.lang = lang;
        answer(collected[i], o);
    }
    if (!rest.isEmpty()) {
        DeepOptions o;
        o.freeOnly = true;
        // The question entry was added above, so this tells the model call that the question is
        // already on screen.
        o.askedShown = true;
        o.asks = rest;
        launch(host.model().deep(text, o));
    }
}

// Gives the cards for one question of a long text, or an empty list when the model should take it.
// The whole question is tried first; failing that, its parts are tried in order and the first that
// passes every check supplies the answer.
QList<IntentAnswer> RequestPipeline::askCards(const QString& question, ShellLive* live, const QList<ShellApp>& sections,
                                              OracleMemory& working, const OracleMemory& threadMemory) {
    const auto keptOf = [](const QList<IntentAnswer>& cards) {
        QList<IntentAnswer> kept;
        for (const IntentAnswer& c : cards)
            if (!c.notUnderstood && !c.title.isEmpty()) kept << c;
        return kept;
    };
    {
        const QList<IntentAnswer> cards = understandAll(question, live, sections, working);
        const QList<IntentAnswer> kept = keptOf(cards);
        const IntentAnswer& rule = ruleOf(cards);
        if (!rule.notUnderstood && !kept.isEmpty() &&
            routeQuestion(readQuestion(question), rule, false, addsDetail(threadMemory, question)) == OracleRoute::card)
            return kept;
    }
    QStringList parts;
    for (const QString& part : question.split(partBreaks())) {
        const QString t = part.trimmed();
        if (wordCount(t) >= 2) parts << t;
    }
    // One-word parts were dropped above. "hi, show my balance" leaves a single part and gives up
    // here; "hi, show my balance, list my orders" leaves two and goes on.
    if (parts.size() < 2) return {};
    const AccountRefs accounts = knownAccounts(*live);
    for (const QString& part : parts) {
        if (const std::optional<ActionRead> order = readAction(part, accounts)) {
            // Of the parts that read as an action, only a spend with no budget stated goes
            // further. Other orders are not carried out from a fragment of a sentence.
            if (order->kind != ActionKind::spend || budgetIn(plainOrder(part))) continue;
        }
        if (alertFirst(part, live)) continue;
        const QuestionRead read = readQuestion(part);
        if (read.kind != QuestionKind::lookup && read.kind != QuestionKind::command) continue;
        // A new copy for each part, adopted only if the part is answered, so a rejected part
        // leaves no trace in the working memory.
        OracleMemory fresh = working.copy();
        const QList<IntentAnswer> cards = understandAll(part, live, sections, fresh);
        const IntentAnswer& rule = ruleOf(cards);
        // Stricter than for the whole question: a fragment counts only if its card rests on
        // figures or reasoning.
        if (rule.notUnderstood || (rule.basis != AnswerBasis::figures && rule.basis != AnswerBasis::reasoned)) continue;
        if (routeQuestion(read, rule, false, addsDetail(threadMemory, part)) != OracleRoute::card) continue;
        QList<IntentAnswer> kept = keptOf(cards);
        if (kept.isEmpty()) continue;
        working.adopt(fresh);
        return kept;
    }
    return {};
}

// Returns at once with the pending entry; the card arrives later through settle(). The question is
// set first, so the entry is already linked to it when the views redraw.
OracleEntryPtr RequestPipeline::answer(IntentAnswer card, AnswerOptions options) {
    OracleEntryPtr entry = OracleEntry::pending();
    if (options.asked) entry->setQuestion(*options.asked);
    _host.thread()->append(entry);
    _host.thread()->notifyChanged();
    _host.toEnd();
    launch(settle(_host.shared_from_this(), entry, std::move(card), std::move(options)));
    return entry;
}

QCoro::Task<> RequestPipeline::settle(std::shared_ptr<ConversationHost> self, OracleEntryPtr entry, IntentAnswer card,
                                      AnswerOptions options) {
    IntentAnswer settled;
    if (card.later) {
        // Held in a local so that the callable outlives the wait on the task it started. A
        // deferred card takes its own time, so options.delay is not added.
        const auto later = card.later;
        try {
            settled = co_await later();
        } catch (...) {
            settled = askFailedCard(errorTextFor(std::current_exception()));
        }
    } else {
        co_await sleepFor(self->scaled(std::chrono::milliseconds(options.delay)), self->thread());
        settled = std::move(card);
    }
    // Fetched after the wait, since the thread may be gone, cleared or without this entry by now;
    // the result is then dropped.
    OracleThread* thread = self->thread();
    if (!thread || !thread->holds(entry)) co_return;
    entry->setPending(false);
    // The entry re-words what it holds into the language of the request it answers; a card
    // asked for in Russian stays Russian even when the question read otherwise.
    entry->setLanguage(options.lang);
    entry->setAnswer(settled);
    // An explicit layer wins; without one, a separate rules text means "bank" and its absence
    // means "rules". It has to be set before answered(), which reads it for the report.
    entry->setLayer(options.layer ? options.layer
                                  : std::optional<QString>(options.rulesAsked ? QStringLiteral("bank") : QStringLiteral("rules")));
    entry->setRulesAsked(options.rulesAsked ? options.rulesAsked : options.asked);
    const bool titled = options.asked && titledAnswer(settled);
    if (titled) answered(entry, *options.asked);
    thread->notifyChanged();
    self->toEnd();
    // A card that still has a deferred part is shown but not stored as a turn.
    if (titled && !settled.later) {
        const QString plain = answerPlainText(settled);
        const QString title = settled.title.trimmed();
        // The title is stored in its own field, so its length is cut from the front of the plain
        // text, which is taken to begin with it.
        const QString text = plain.mid(title.size()).trimmed();
        KeepTurnOptions kept;
        kept.card = turnCard(settled, options.rulesAsked ? *options.rulesAsked : *options.asked);
        kept.entry = entry;
        kept.title = settled.title;
        self->history().keepTurn(QStringLiteral("dorudod"), text, kept);
        // The summary is made from the card as the rules gave it, while the re-worded card on
        // screen serves to recognise later that it is unchanged.
        if (options.lang && entry->card()) summarise(entry, *options.asked, *entry->card(), *options.lang, plain);
    }
    followUp(entry, settled.again, options.lang);
}

void RequestPipeline::followUp(const OracleEntryPtr& entry, Again again, std::optional<QString> lang) {
    if (!again) return;
    launch(follow(_host.shared_from_this(), entry, std::move(again), std::move(lang)));
}

// Replaces the entry's card with each newer one until a card brings no further callable. A
// failure, an empty result or a removed entry ends the chain and leaves the last card in place.
// These later cards are not stored as turns.
QCoro::Task<> RequestPipeline::follow(std::shared_ptr<ConversationHost> self, OracleEntryPtr entry, Again again,
                                      std::optional<QString> lang) {
    while (again) {
        std::optional<IntentAnswer> next;
        try {
            // Copied so that the callable being awaited stays alive and unchanged for the whole
            // call.
            const Again call = again;
            next = co_await call();
        } catch (...) {
            co_return;
        }
        OracleThread* thread = self->thread();
        if (!next || !thread || !thread->holds(entry) || !entry->card()) co_return;
        entry->setLanguage(lang);
        entry->setAnswer(*next);
        thread->notifyChanged();
        again = next->again;
    }
}

void RequestPipeline::summarise(const OracleEntryPtr& entry, const QString& asked, const IntentAnswer& shown,
                                const QString& lang, const QString& plainText) {
    launch(summary(_host.shared_from_this(), entry, asked, answerPlainText(shown), lang, plainText));
}

QCoro::Task<> RequestPipeline::summary(std::shared_ptr<ConversationHost> self, OracleEntryPtr entry, QString asked,
                                       QString shownText, QString lang, QString plainText) {
    std::optional<QString> said;
    try {
        said = co_await self->live()->aiSummarise(asked, plainText, lang);
    } catch (...) {
        co_return;
    }
    if (!said || said->trimmed().isEmpty()) co_return;
    OracleThread* thread = self->thread();
    // A follow-up may have replaced the card during the call. Comparing the plain text drops a
    // summary written for an earlier card.
    if (!thread || !thread->holds(entry) || !entry->card() || answerPlainText(*entry->card()) != shownText) co_return;
    entry->setSummary(said->trimmed());
    thread->notifyChanged();
}

// Links a settled answer to the dislike before it, provided its question is the rephrase the
// thread is waiting for. The record is copied and then reset, so when one question yields several
// cards the first titled one takes it.
void RequestPipeline::answered(const OracleEntryPtr& entry, const QString& asked) {
    OracleThread* thread = _host.thread();
    if (!thread->rephrase || thread->rephrase->question != asked.trimmed()) return;
    const Rephrase record = *thread->rephrase;
    thread->rephrase.reset();
    const QString layer = entry->isModel() ? QStringLiteral("model") : entry->layer().value_or(QStringLiteral("rules"));
    launch(linkRephrase(_host.shared_from_this(), entry, record.entry, record.question, layer, _host.now(),
                        _host.flags().asks));
}

QCoro::Task<> RequestPipeline::linkRephrase(std::shared_ptr<ConversationHost> self, OracleEntryPtr entry,
                                            OracleEntryPtr disliked, QString question, QString layer, QDateTime at,
                                            int asks) {
    // The feedback call of the dislike may still be running.
    for (int look = 1; !disliked->feedbackId() && look < kFeedbackLooks; ++look)
        co_await sleepFor(self->scaled(std::chrono::milliseconds(kFeedbackLookMs)));
    // The loop slept at most kFeedbackLooks - 1 times; without an id there is no dislike to attach
    // the rephrase to.
    if (!disliked->feedbackId()) co_return;
    const QString id = *disliked->feedbackId();
    // Shared with the record in the thread. It is empty until the report call has ended, with or
    // without success, and stays writable even if the thread has dropped the record by then.
    auto link = std::make_shared<std::optional<QString>>();
    OracleThread* thread = self->thread();
    // The answer is watched only if it came from the rules or the bank, is still in the thread,
    // and nothing was asked or disliked while this waited for the id.
    if ((layer == QLatin1String("rules") || layer == QLatin1String("bank")) && thread && thread->holds(entry) &&
        self->flags().asks == asks && !thread->lastDislike)
        thread->rephraseAnswer = RephraseAnswer{entry, at, id, link};
    try {
        if (ShellLive* live = self->live()) co_await live->aiRephrased(id, question, layer);
    } catch (...) {
        // a report that did not reach the server only misses from its statistics
    }
    *link = id;
}

// Looks at the newest entry that is not pending and decides on that one alone. ask() calls it
// before adding the new question, which would otherwise be found first and give false.
bool RequestPipeline::lastWasModel() const {
    const QList<OracleEntryPtr>& entries = _host.thread()->entries();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const OracleEntry& e = **it;
        if (e.isPending()) continue;
        if (e.asked()) return false;
        if (e.isModel()) return true;
        // Plain text counts as a model reply when it is linked to a question; a greeting has no
        // such link.
        if (!e.card()) return e.saidText().has_value() && e.question().has_value();
        return e.card()->basis == AnswerBasis::knowledge;
    }
    return false;
}

}  // namespace quandrel
