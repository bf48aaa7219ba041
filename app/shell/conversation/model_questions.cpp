/*
 * Takes a question down a ladder: the server's reading run through the local router, a card of
 * suggested commands, the user guide, and last a model job polled until it finishes, fails or runs
 * out of time. One placeholder entry serves the whole way: it is removed when router cards take
 * over, otherwise settled in place with a card or a text. The thread can be cleared or destroyed
 * at each co_await, so the entry is checked with modelEntryHeld() before it is written again. An
 * action request is tried first as a server-read action and joins the same ladder when that yields
 * no card.
 */
#include "shell/conversation/model_questions.h"

#include <QPointer>
#include <algorithm>

#include "l10n/model_road_texts.h"
#include "platform/async_utils.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/answers/account/setup_note.h"
#include "shell/answers/plans/plan_facts.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/conversation/ask_history.h"
#include "shell/conversation/request_pipeline.h"
#include "shell/live/shell_live.h"
#include "shell/router/order_proposals.h"
#include "shell/router/question_kinds.h"
#include "shell/router/rule_chain.h"
#include "shell/router/understand.h"
#include "utils/patterns.h"
#include "utils/strings.h"

namespace quandrel {

namespace {

// Whether a reply awaited may still be written: the thread and the store are there and the
// thread holds the entry.
bool modelEntryHeld(const QPointer<OracleThread>& thread, const QPointer<ShellLive>& live,
                    const OracleEntryPtr& entry) {
    // The QPointers turn null when their objects are destroyed, and holds() is false once the
    // thread is disposed of or cleared. A reply that arrives after a clear is therefore dropped
    // instead of appearing in the new conversation.
    return thread && live && thread->holds(entry);
}

namespace mt = model_road_texts;

// Ends the shown text while the job is still writing. exchanges() strips it, so it does not travel
// to the server as part of an earlier answer.
const QChar kWritingCursor(0x258D);

// An exception_ptr can't be inspected directly, so it is rethrown to reach its type. Only an
// ApiException with HTTP status 429, too many requests, counts as busy.
bool startedBusy(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return e.statusCode() == 429;
    } catch (...) {
        return false;
    }
}

// The footnotes kept for a job, taken out of the store's cache.
std::vector<Footnote> takeFootnotes(ShellLive* live, const QString& id) {
    // The list is moved out and its record erased, so a second call for the same id returns an
    // empty list.
    auto& kept = live->footnotes;
    const auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& p) { return p.first == id; });
    if (it == kept.end()) return {};
    std::vector<Footnote> out = std::move(it->second);
    kept.erase(it);
    return out;
}

// Longer than `over`: the first `keep` characters, whole, and "…".
QString exchangeCut(const QString& text, qsizetype over, qsizetype keep) {
    // With 500 and 499, a plain text of 500 characters passes unchanged, while one of 501 becomes
    // its first 499 plus the ellipsis, 500 again.
    if (text.size() <= over) return text;
    return firstChars(text, keep) + QChar(0x2026);
}

}  // namespace

// The lookahead wants the question word to end there: "как включить" matches, "какой" does not.
// "где" counts only when one of the four listed verbs follows it.
const QRegularExpression& ModelQuestions::howTo() {
    static const QRegularExpression re =
        Patterns::compile(u8("^(а\\s+)?(как|каким образом|где (найти|включить|настроить|посмотреть)|how)(?![\\p{L}])"));
    return re;
}

// The text stays in the placeholder entry and the reserve card arrives separately through the
// pipeline. Without a rule only the text is shown.
void ModelQuestions::deepInstead(const OracleEntryPtr& pending, const QString& question,
                                 const std::optional<IntentAnswer>& rule, const QString& text) {
    pending->setPending(false);
    pending->setDeep(false);
    pending->setSteps({});
    pending->setSaid(text);
    _host.thread()->notifyChanged();
    if (rule) {
        AnswerOptions o;
        o.delay = 250;
        o.asked = question;
        _host.pipeline().answer(*rule, o);
    }
    _host.toEnd();
}

// The parameters are taken by value because the coroutine outlives the caller's arguments.
// freeOnly skips everything before the model; onlyReasoned still tries the router cards but skips
// the suggestions and the guide.
QCoro::Task<> ModelQuestions::deep(QString question, DeepOptions options) {
    const auto self = _host.shared_from_this();
    // The desktop owns both and may go while a reply is awaited.
    const QPointer<OracleThread> thread = _host.thread();
    // Together with `self`, which keeps the host behind `_host` alive across the awaits, these
    // pointers let the code notice that the thread or the store has gone.
    const QPointer<ShellLive> live = _host.live();
    const std::optional<QString> lang = questionLanguage(question);

    OracleEntryPtr pending = OracleEntry::pending();
    pending->setQuestion(question);
    if (!options.askedShown) thread->append(OracleEntry::asked(question));
    thread->append(pending);
    thread->notifyChanged();
    if (!options.askedShown)
        _host.history().keepTurn(QStringLiteral("user"), question);
    _host.toEnd();

    if (!options.freeOnly) {
        const LiveAssistant::Understanding reading = co_await live->aiUnderstandAll(question);
        if (!modelEntryHeld(thread, live, pending)) co_return;
        if (reading.command) {
            // With onlyReasoned the cards may still be turned down below, so they are read against
            // a copy and the thread's memory is left as it was.
            OracleMemory copy = thread->memory().copy();
            OracleMemory& memory = options.onlyReasoned ? copy : thread->memory();
            const QList<IntentAnswer> cards = understandAll(*reading.command, live, _host.apps(), memory);
            const bool reasoned = std::any_of(cards.begin(), cards.end(),
                                              [](const IntentAnswer& c) { return c.basis == AnswerBasis::reasoned; });
            // The first card decides whether the reading was understood. With onlyReasoned at
            // least one card must also be a reasoned one, otherwise the question goes on to the
            // model.
            if (!cards.isEmpty() && !cards.first().notUnderstood && (!options.onlyReasoned || reasoned)) {
                for (int i = 0; i < cards.size(); ++i) {
                    const IntentAnswer& card = cards[i];
                    if (card.onlyOpens()) {
                        if (_host.shown() && _host.hooks().openSection) _host.hooks().openSection(*card.section);
                        continue;
                    }
                    AnswerOptions o;
                    // Staggers the cards: 150, 350, 550 ms and so on. A card that only opens a
                    // section still uses up its index, so the next one keeps its later slot.
                    o.delay = 150 + 200 * i;
                    o.asked = question;
                    o.lang = lang;
                    o.rulesAsked = *reading.command;
                    _host.pipeline().answer(card, o);
                }
                thread->remove(pending);
                thread->notifyChanged();
                co_return;
            }
        }
        if (!options.onlyReasoned) {
            QStringList taken;
            for (const OracleCandidate& candidate : reading.candidates) {
                // Blank and repeated commands do not count towards the four. Each remaining
                // command is first tried on the local router, so the card does not offer one that
                // the router can't read.
                if (taken.size() >= 4) break;
                const QString command = candidate.command.trimmed();
                if (command.isEmpty() || taken.contains(command)) continue;
                if (!understand(command, live, _host.apps()).notUnderstood) taken << command;
            }
            if (!taken.isEmpty()) {
                pending->setPending(false);
                pending->setQuestion(QString());
                pending->setLayer(QStringLiteral("clarify"));
                pending->setLanguageOf(QString());
                pending->setAnswer(clarifyCard(question, taken));
                // The question is handed over separately because the entry's own question was
                // blanked above.
                _host.pipeline().answered(pending, question);
                thread->notifyChanged();
                _host.toEnd();
                co_return;
            }
            // Reached only when no suggestion was worth offering. Without a matching guide the
            // question falls through to the model.
            if (patternHits(howTo(), question.toLower().trimmed())) {
                const std::optional<OracleGuide> guide = co_await live->aiGuide(question);
                if (!modelEntryHeld(thread, live, pending)) co_return;
                if (guide) {
                    pending->setPending(false);
                    pending->setLayer(QStringLiteral("guide"));
                    pending->setRulesAsked(guide->title);
                    // The server's passage is shown as it came, not re-worded.
                    pending->setLanguageOf(QString());
                    pending->setAnswer(guideCard(guide->title, guide->passage));
                    _host.pipeline().answered(pending, question);
                    thread->notifyChanged();
                    KeepTurnOptions kept;
                    kept.title = guide->title;
                    kept.entry = pending;
                    _host.history().keepTurn(QStringLiteral("dorudod"), guide->passage, kept);
                    _host.toEnd();
                    co_return;
                }
            }
        }
    }

    // Stops at the placeholder. The current question has no answer yet, so it forms no pair and is
    // not sent twice.
    const Json history = exchanges(pending);
    // A not-understood card is no use as a reserve. Dropping it here lets the tests of `rule`
    // below mean that there is a card to show.
    const std::optional<IntentAnswer> rule =
        options.rule && !options.rule->notUnderstood ? options.rule : std::optional<IntentAnswer>();
    const QList<IntentStep> related = rule ? relatedSteps(*rule) : QList<IntentStep>();
    if (!options.askedShown) {
        if (std::optional<IntentAnswer> key = purchaseKeyCard(live, question)) {
            // Placed just before the placeholder, so the model's reply appears beneath the key
            // card.
            const int at = int(thread->entries().indexOf(pending));
            thread->insert(at < 0 ? int(thread->entries().size()) : at, {OracleEntry::answer(std::move(*key))});
            thread->notifyChanged();
        }
    }
    pending->setDeep(true);
    thread->notifyChanged();

    QString id;
    std::exception_ptr failure;
    try {
        // The facts are gathered inside the try as well, so an exception from them is settled like
        // a failed start.
        const std::optional<Json> plan = planFactsFor(thread->memory());
        const QString sent = options.followUp ? asFollowUp(question) : question;
        if (options.asks.isEmpty())
            id = co_await live->aiChatStart(sent, live->factsForAi(), history, plan);
        else
            id = co_await live->aiChatStartLong(sent, live->factsForAi(), history, options.asks, plan);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (!modelEntryHeld(thread, live, pending)) co_return;
        // Busy is said with or without a reserve, and "meanwhile" is added only when a card
        // follows. Another failure with a reserve says the model is down and shows the card;
        // without one the local router answers in the placeholder.
        const bool busy = startedBusy(failure);
        if (busy || rule) {
            const QString text = busy ? tx(mt::modelBusy) + (rule ? tx(mt::meanwhile) : QString()) : tx(mt::modelDown);
            deepInstead(pending, question, rule, text);
        } else {
            pending->setPending(false);
            pending->setDeep(false);
            pending->setLanguageOf(QString());
            IntentAnswer local = understand(question, live, _host.apps());
            // The router's mark for a model question shows nothing: the local not-understood card says what was not read.
            if (local.notUnderstood && local.title.isEmpty() && local.lines.isEmpty()) local = notUnderstoodCard(question);
            pending->setAnswer(std::move(local));
            thread->notifyChanged();
        }
        co_return;
    }

    // Waits count at their nominal length, so a scaled wait keeps the schedule; a poll counts
    // at the clock's time it took.
    qint64 elapsedMs = 0;
    // The last text received, without the cursor, for the case where time runs out in the middle
    // of a reply.
    QString lastText;
    int failures = 0;
    bool late = false;
    while (modelEntryHeld(thread, live, pending)) {
        // Tested before the wait, so the total can pass the limit by one wait and one poll: at
        // 179,900 ms a further 700 ms wait still starts.
        if (elapsedMs >= kPollLimitMs) {
            late = true;
            break;
        }
        const int waitMs = elapsedMs < kFastForMs ? kFastPollMs : kSlowPollMs;
        co_await sleepFor(_host.scaled(std::chrono::milliseconds(waitMs)), _host.thread());
        elapsedMs += waitMs;
        if (!modelEntryHeld(thread, live, pending)) co_return;
        const QDateTime sentAt = _host.now();
        std::optional<OracleChatPoll> poll;
        bool storeGone = false;
        try {
            // OwnerGone has to be caught ahead of the catch-all, which leaves `poll` empty and so
            // counts as an ordinary failure.
            poll = co_await live->aiChatPoll(id);
        } catch (const OwnerGone&) {
            storeGone = true;
        } catch (...) {
        }
        // The live store closed under the poll: nothing is left to ask.
        if (storeGone) co_return;
        // The floor of zero keeps a clock set back during the poll from stretching the time limit.
        elapsedMs += std::max<qint64>(0, sentAt.msecsTo(_host.now()));
        if (thread->isDisposed()) co_return;
        if (!poll) {
            // An exception and an empty result count alike. Eight in a row are tolerated and the
            // ninth ends the polling; an unfinished reply sets the count back to zero.
            if (++failures >= kFailuresToEnd) {
                late = true;
                break;
            }
            continue;
        }
        if (!modelEntryHeld(thread, live, pending)) co_return;
        if (poll->error && !poll->error->trimmed().isEmpty()) {
            if (!rule) {
                pending->setPending(false);
                pending->setDeep(false);
                pending->setSaid(*poll->error);
                thread->notifyChanged();
            } else {
                deepInstead(pending, question, rule, poll->error->trimmed() + tx(mt::meanwhile));
            }
            co_return;
        }
        const QString text = poll->text.trimmed();
        if (!text.isEmpty()) {
            const QString shown = poll->done ? text : text + kWritingCursor;
            // A poll that brings nothing new causes no repaint or scroll. The final poll still
            // gets through with the same text, because the cursor is gone from `shown`.
            if (pending->isPending() || pending->saidText() != shown) {
                pending->setPending(false);
                pending->setSaid(shown);
                thread->notifyChanged();
                _host.toEnd();
            }
            lastText = text;
        }
        if (!poll->done) {
            failures = 0;
            continue;
        }
        pending->setDeep(false);
        if (!text.isEmpty()) {
            pending->setModel(true);
            pending->setLayer(QStringLiteral("model"));
            QList<IntentStep> steps = related;
            // The terms are taken by job id and follow the steps related to the reserve card.
            steps += termSteps(ApiClient::chatTerms().take(id));
            pending->setSteps(steps);
            pending->setFootnotes(takeFootnotes(live, id));
            _host.pipeline().answered(pending, question);
            KeepTurnOptions kept;
            kept.entry = pending;
            // Only a finished reply is kept as a turn; partial, late and error texts stay on the
            // thread alone.
            _host.history().keepTurn(QStringLiteral("dorudod"), text, kept);
        } else if (rule) {
            deepInstead(pending, question, rule, tx(mt::notInOwnWords));
            co_return;
        } else {
            pending->setPending(false);
            pending->setSaid(tx(mt::noAnswer));
        }
        thread->notifyChanged();
        _host.toEnd();
        co_return;
    }
    // The loop also ends when the entry is no longer held; `late` tells a timeout or repeated
    // failures from that.
    if (!late || !modelEntryHeld(thread, live, pending)) co_return;
    // A partial reply is kept with the late note beneath it, even when a reserve card exists. The
    // reserve is used only if no text came at all.
    if (!lastText.isEmpty() || !rule) {
        pending->setPending(false);
        pending->setDeep(false);
        pending->setSteps(lastText.isEmpty() ? QList<IntentStep>() : related);
        pending->setSaid(lastText.isEmpty() ? tx(mt::modelLate) : lastText + QStringLiteral("\n\n") + tx(mt::modelLate));
        thread->notifyChanged();
    } else {
        deepInstead(pending, question, rule, tx(mt::modelLateMeanwhile));
    }
}

// Shows the request and a placeholder while the server reads it, then replaces the placeholder
// with the action card or gives the text to deep().
QCoro::Task<> ModelQuestions::act(QString text) {
    const auto self = _host.shared_from_this();
    const QPointer<OracleThread> thread = _host.thread();
    const QPointer<ShellLive> live = _host.live();
    OracleEntryPtr asked = OracleEntry::asked(text);
    OracleEntryPtr pending = OracleEntry::pending();
    pending->setQuestion(text);
    thread->append(asked);
    thread->append(pending);
    thread->notifyChanged();
    _host.toEnd();

    const std::optional<Json> reading = co_await live->aiAct(text);
    if (!modelEntryHeld(thread, live, pending)) co_return;
    std::optional<IntentAnswer> card = actionFromServer(reading, live, _host.apps(), text);
    if (!card) {
        // Both entries go, because deep() appends its own question and placeholder; left in place,
        // the request would show twice.
        thread->remove(asked);
        thread->remove(pending);
        thread->notifyChanged();
        co_await deep(text);
        co_return;
    }
    thread->remove(pending);
    thread->notifyChanged();
    if (card->onlyOpens()) {
        if (_host.shown() && _host.hooks().openSection) _host.hooks().openSection(*card->section);
        co_return;
    }
    // The turn is kept only now that there is a card to show. On the way through deep() that
    // method keeps it, so an earlier call would record it twice.
    KeepTurnOptions kept;
    kept.entry = asked;
    kept.understood = true;
    _host.history().keepTurn(QStringLiteral("user"), text, kept);
    AnswerOptions o;
    o.delay = 150;
    o.asked = text;
    _host.pipeline().answer(std::move(*card), o);
}

// Walks the entries in order, pairing each question with its first usable answer. The question is
// then cleared, so further answers to it are skipped, as is the greeting, which has no question
// before it.
Json ModelQuestions::exchanges(const OracleEntryPtr& before) const {
    std::vector<Json> pairs;
    std::optional<QString> current;
    for (const OracleEntryPtr& e : _host.thread()->entries()) {
        if (e == before) break;
        if (e->asked()) {
            current = *e->asked();
            continue;
        }
        if (!current || e->isPending()) continue;
        QString answer = e->saidText().value_or(QString()).remove(kWritingCursor).trimmed();
        // A card stands in when there is no said text, unless it was not understood, is still
        // waiting for a deferred part or has no title.
        if (answer.isEmpty() && e->card()) {
            const IntentAnswer& card = *e->card();
            if (!card.notUnderstood && !card.later && !card.title.isEmpty()) answer = answerPlainText(card);
        }
        if (answer.isEmpty()) continue;
        Json pair = Json::object();
        pair["q"] = fromQString(exchangeCut(*current, 500, 499));
        pair["a"] = fromQString(exchangeCut(answer, 1200, 1199));
        pairs.push_back(std::move(pair));
        current.reset();
    }
    Json out = Json::array();
    // Five pairs start at index 3. The size test comes first because the unsigned subtraction
    // would wrap around with fewer than two.
    for (size_t i = pairs.size() > 2 ? pairs.size() - 2 : 0; i < pairs.size(); ++i) out.push_back(pairs[i]);
    return out;
}

}  // namespace quandrel
