/*
 * Holds the conversation as a list of shared entries and rebuilds saved turns into live cards. An
 * entry keeps its card as built beside a copy worded in the question's language; its setters raise
 * a revision but send no signal, so callers finish with notifyChanged(). restore() groups saved
 * turns by question, turns them into cards or plain texts, puts them on the thread and only then
 * starts the deferred work. That work holds weak references and checks holds() before writing, so
 * clearing or disposing of the thread cuts it off.
 */
#include "shell/conversation/oracle_thread.h"
#include "theme/app_theme.h"

#include <QPointer>
#include <algorithm>

#include "l10n/desk_texts.h"
#include "l10n/thread_texts.h"
#include "platform/launcher.h"
#include "services/api_exception.h"
#include "shell/answers/account/intent_actions.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/account/order_reading.h"
#include "shell/answers/market/card_language.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/cards/plan_session.h"
#include "shell/live/shell_live.h"
#include "shell/router/question_kinds.h"
#include "shell/router/understand.h"

namespace quandrel {

namespace tt = thread_texts;

OracleEntryPtr OracleEntry::asked(const QString& question) {
    OracleEntryPtr e(new OracleEntry);
    e->_asked = question;
    return e;
}

// Starts with neither card nor text. Whoever fills it must also call setPending(false), since
// setAnswer() and setSaid() leave the flag alone.
OracleEntryPtr OracleEntry::pending() {
    OracleEntryPtr e(new OracleEntry);
    e->_pending = true;
    return e;
}

OracleEntryPtr OracleEntry::answer(IntentAnswer card) {
    OracleEntryPtr e(new OracleEntry);
    e->_rules = std::move(card);
    e->reword();
    return e;
}

OracleEntryPtr OracleEntry::said(const QString& text) {
    OracleEntryPtr e(new OracleEntry);
    e->_said = text;
    return e;
}

void OracleEntry::setPending(bool pending) {
    _pending = pending;
    ++_revision;
}

// Keeps the card as built and derives the shown wording from it, so a later change of language can
// start again from the original.
void OracleEntry::setAnswer(IntentAnswer card) {
    _rules = std::move(card);
    reword();
    ++_revision;
}

// `_langRead` separates "read, and no language found" from "not read yet". Only in the second case
// does the interface language decide: none for Russian, otherwise "en".
std::optional<QString> OracleEntry::language() const {
    if (_langRead) return _lang;
    return isRu() ? std::nullopt : std::optional<QString>(QStringLiteral("en"));
}

// Works from `_rules`, not from the previous `_answer`, so repeated language changes do not build
// on an earlier rewording. Without a card it does nothing.
void OracleEntry::reword() {
    if (_rules) _answer = inLanguage(*_rules, language());
}

void OracleEntry::setSaid(const QString& text) {
    _said = text;
    ++_revision;
}

// Also takes the language from the question and rewords a card already there; the revision is
// raised on that path.
void OracleEntry::setQuestion(const QString& question) {
    _question = question;
    setLanguageOf(question);
}

// Unlike setting an empty question, this leaves the language as it was.
void OracleEntry::clearQuestion() {
    _question.reset();
    ++_revision;
}

void OracleEntry::setLanguageOf(const QString& question) { setLanguage(questionLanguage(question)); }

void OracleEntry::setLanguage(std::optional<QString> lang) {
    _lang = std::move(lang);
    _langRead = true;
    reword();
    ++_revision;
}

void OracleEntry::setSummary(std::optional<QString> summary) {
    _summary = std::move(summary);
    ++_revision;
}

void OracleEntry::setModel(bool model) {
    _model = model;
    ++_revision;
}

void OracleEntry::setThumb(std::optional<bool> thumb) {
    _thumb = thumb;
    ++_revision;
}

void OracleEntry::setLayer(std::optional<QString> layer) {
    _layer = std::move(layer);
    ++_revision;
}

void OracleEntry::setRulesAsked(std::optional<QString> text) {
    _rulesAsked = std::move(text);
    ++_revision;
}

void OracleEntry::setFeedbackId(std::optional<QString> id) {
    _feedbackId = std::move(id);
    ++_revision;
}

void OracleEntry::setReason(std::optional<QString> reason) {
    _reason = std::move(reason);
    ++_revision;
}

void OracleEntry::setSteps(QList<IntentStep> steps) {
    _steps = std::move(steps);
    ++_revision;
}

void OracleEntry::setFootnotes(std::vector<Footnote> footnotes) {
    _footnotes = std::move(footnotes);
    ++_revision;
}

void OracleEntry::setBusy(bool busy) {
    _busy = busy;
    ++_revision;
}

void OracleEntry::setDeep(bool deep) {
    _deep = deep;
    ++_revision;
}

namespace {

// The greeting in either language: the language may change while the thread lives.
bool threadGreeting(const std::optional<QString>& said) {
    return said && (*said == QString::fromUtf8(desk_texts::greeting.ru) || *said == QString::fromUtf8(desk_texts::greeting.en));
}

}  // namespace

// A new thread opens with the greeting alone, which is the state fresh() recognises.
OracleThread::OracleThread(QObject* parent) : QObject(parent) {
    _entries.append(OracleEntry::said(tx(desk_texts::greeting)));
}

void OracleThread::append(OracleEntryPtr entry) {
    if (entry) _entries.append(std::move(entry));
}

// An index out of range is pulled to the nearest end. Null entries are skipped without using a
// position, so the others stay adjacent and in order.
void OracleThread::insert(int index, const QList<OracleEntryPtr>& entries) {
    int at = std::clamp(index, 0, int(_entries.size()));
    for (const OracleEntryPtr& e : entries) {
        if (e) _entries.insert(at++, e);
    }
}

void OracleThread::remove(const OracleEntryPtr& entry) { _entries.removeAll(entry); }

void OracleThread::notifyChanged() {
    if (!_disposed) Q_EMIT changed();
}

bool OracleThread::holds(const OracleEntryPtr& entry) const { return holds(entry.get()); }

// Compares addresses, not contents. It is false after dispose() even though the entries are still
// listed, which stops replies that are still awaited.
bool OracleThread::holds(const OracleEntry* entry) const {
    if (_disposed || !entry) return false;
    return std::any_of(_entries.begin(), _entries.end(), [entry](const OracleEntryPtr& e) { return e.get() == entry; });
}

bool OracleThread::thinking() const {
    return std::any_of(_entries.begin(), _entries.end(), [](const OracleEntryPtr& e) { return e->isPending(); });
}

bool OracleThread::fresh() const {
    return _entries.size() == 1 && threadGreeting(_entries.first()->saidText());
}

// The flag silences later notifyChanged() calls, and the disconnect drops every receiver of
// changed().
void OracleThread::dispose() {
    _disposed = true;
    disconnect(this, &OracleThread::changed, nullptr, nullptr);
}

// Replacing the list makes holds() false for the former entries, so replies still on their way to
// them are discarded. The memory and the dislike and rephrase records go too, so nothing carries
// over to the next question.
void OracleThread::clear() {
    _restored = true;
    _memory.forget();
    lastDislike.reset();
    rephrase.reset();
    rephraseAnswer.reset();
    _entries = {OracleEntry::said(tx(desk_texts::greeting))};
    notifyChanged();
}

QStringList OracleThread::noteTurnId(OracleEntry& entry, const QString& id) {
    QStringList ids = entry._turnIds;
    ids.append(id);
    entry._turnIds = ids;
    return ids;
}

// Each rebuilt card passes through here, follow-up cards included, so the note that it was
// recomputed stays when a newer card replaces it.
IntentAnswer markedRebuilt(IntentAnswer card) {
    card.lines.append(NoteLine{tx(tt::recomputed), NoteTone::info});
    return card;
}

// The title goes on its own line unless the text already begins with it: "Plan" with "Costs 5"
// gives two lines, while "Plan: 5" stays as it is.
QString saidOfTurn(const OracleTurn& turn) {
    const QString text = turn.text.trimmed();
    const QString title = turn.title.value_or(QString()).trimmed();
    if (!title.isEmpty() && !turn.text.startsWith(title)) return title + QLatin1Char('\n') + text;
    return text;
}

// The reason stands in the title, with a stock phrase when the failure text is blank. The step
// asks the given question again, so the plan can still be built anew.
IntentAnswer OracleThread::planNotRebuilt(const QString& question, const QString& failure) {
    IntentAnswer card;
    card.glyph = QStringLiteral("buying");
    card.accent = tone::yellow;
    const QString why = failure.trimmed();
    card.title = tx(tt::planNotRebuiltTitle) + (why.isEmpty() ? tx(tt::listSilent) : why);
    card.lines = {NoteLine{tx(tt::planNotRebuiltNote), NoteTone::tip}};
    card.steps = {askStep(tx(tt::buildAgain), question, true)};
    card.topic = QStringLiteral("plan");
    card.basis = AnswerBasis::figures;
    return card;
}

namespace {

// A deferred part is awaited at most this many times in all before the rebuild gives up.
constexpr int kRestoreAwaits = 6;

// The question a plan that failed to rebuild asks again. The plan session does not yet keep the
// query it was built from, so this is the stored question; that query takes its place once it does.
QString restoredPlanAsk(const IntentAnswer&, const QString& question) { return question; }

// A turn with nothing to show (no text, no title) is a broken record and is left out.
bool restoredTurnEmpty(const OracleTurn& turn) {
    // A user turn needs text, whereas an answer with only a title is still kept.
    return turn.text.trimmed().isEmpty() && (turn.role == QStringLiteral("user") || saidOfTurn(turn).isEmpty());
}

// Each card may carry the function that produces the next one; the chain runs until a card has
// none, a call throws or gives nothing, or the entry has left the thread.
QCoro::Task<> restoredFollowAgain(QPointer<OracleThread> thread, std::weak_ptr<OracleEntry> held,
                          std::function<QCoro::Task<std::optional<IntentAnswer>>()> again) {
    while (again) {
        std::optional<IntentAnswer> next;
        try {
            next = co_await again();
        } catch (...) {
            co_return;  // the last card shown stays
        }
        const OracleEntryPtr entry = held.lock();
        if (!next || !thread || !entry || !thread->holds(entry) || !entry->card()) co_return;
        // Read before the card is moved into the entry, because `next` is no longer usable
        // afterwards.
        again = next->again;
        entry->setAnswer(markedRebuilt(std::move(*next)));
        thread->notifyChanged();
    }
}

// Settles the entry; the rebuild chain it starts is handed back to be started once the thread holds it.
std::function<void()> restoredSettle(OracleThread* thread, const OracleEntryPtr& entry, IntentAnswer card) {
    // Copied out first, since the card is moved into the entry two lines below.
    auto again = card.again;
    entry->setPending(false);
    entry->setAnswer(markedRebuilt(std::move(card)));
    if (!again) return {};
    return [thread = QPointer<OracleThread>(thread), held = std::weak_ptr<OracleEntry>(entry), again] {
        // The captures are const in this lambda, so a copy is made that can be moved into the
        // coroutine.
        auto chain = again;
        launch(restoredFollowAgain(thread, held, std::move(chain)));
    };
}

// A plan becomes a card that offers to build it again; another card falls back to the texts saved
// with the turn.
void restoredFail(const OracleEntryPtr& entry, const IntentAnswer& given, const QString& question,
                 const QString& fallback, const QString& failure) {
    entry->setPending(false);
    if (given.plan) {
        entry->setAnswer(OracleThread::planNotRebuilt(restoredPlanAsk(given, question), failure));
    } else {
        entry->setSaid(fallback);
    }
}

QCoro::Task<> restoredComplete(QPointer<OracleThread> thread, std::weak_ptr<OracleEntry> held, IntentAnswer given,
                              QString question, QString fallback) {
    std::optional<IntentAnswer> result;
    QString failure;
    try {
        IntentAnswer current = given;
        for (int i = 0; i < kRestoreAwaits && current.later; ++i) {
            // Moved into a local so that the function object, and what a coroutine lambda
            // captured, lives until the await ends, whatever happens to `current`.
            auto later = std::move(current.later);
            current = co_await later();
        }
        // Reached only without an exception. A card that still has a deferred part after six
        // awaits is stored too, and the check below treats it as failed.
        result = std::move(current);
    } catch (...) {
        failure = errorTextFor(std::current_exception());
    }
    const OracleEntryPtr entry = held.lock();
    if (!thread || !entry || !thread->holds(entry)) co_return;
    std::function<void()> follow;
    if (result && !result->notUnderstood && !result->later) {
        follow = restoredSettle(thread, entry, std::move(*result));
    } else {
        // After an exception `failure` already holds its text. Otherwise the reason is the title
        // of the not-understood card, or the stock phrase when the title is blank or parts are
        // still outstanding.
        if (result) {
            const QString title = result->title.trimmed();
            failure = result->notUnderstood && !title.isEmpty() ? title : tx(tt::listSilent);
        }
        restoredFail(entry, given, question, fallback, failure);
    }
    thread->notifyChanged();
    // Begins after the settled card has been announced, so the first card is reported before a
    // follow-up can replace it.
    if (follow) follow();
}

}  // namespace

OracleEntryPtr OracleThread::rebuilt(IntentAnswer card, const QString& question, const QString& fallback,
                                     QList<std::function<void()>>& starts) {
    OracleEntryPtr entry = OracleEntry::pending();
    entry->setQuestion(question);
    // A card without a deferred part is settled at once; only its follow-up chain, if it has one,
    // waits in `starts`.
    if (!card.later) {
        if (std::function<void()> follow = restoredSettle(this, entry, std::move(card))) starts.append(std::move(follow));
        return entry;
    }
    // Started only once the thread holds the entry: a part that completes at once must find it there.
    starts.append([thread = QPointer<OracleThread>(this), held = std::weak_ptr<OracleEntry>(entry),
                   card = std::move(card), question, fallback] {
        IntentAnswer given = card;
        launch(restoredComplete(thread, held, std::move(given), question, fallback));
    });
    return entry;
}

// Works on groups of one user turn and the answers up to the next. The new entries are collected
// first, so listeners get a single change signal for the whole history.
void OracleThread::restore(const std::vector<OracleTurn>& turns, const Rebuild& rebuild,
                           const PlanRebuild& planRebuild) {
    _restored = true;
    if (turns.empty()) return;
    const QString telegram = QString::fromUtf8(tt::telegramMark.ru);
    std::vector<OracleTurn> kept;
    for (const OracleTurn& t : turns) {
        if (!restoredTurnEmpty(t)) kept.push_back(t);
    }
    if (kept.empty()) return;
    QList<OracleEntryPtr> made;
    QList<std::function<void()>> starts;
    const auto saidEntry = [](const OracleTurn& turn) {
        OracleEntryPtr e = OracleEntry::said(saidOfTurn(turn));
        if (turn.id) noteTurnId(*e, *turn.id);
        return e;
    };
    const std::vector<OracleTurn>& all = kept;
    const std::size_t n = all.size();
    std::size_t i = 0;
    while (i < n) {
        const OracleTurn& turn = all[i];
        // Only answers that precede the first user turn arrive here, since the group loop below
        // consumes the rest. With no question to rebuild from, they appear as saved text.
        if (turn.role != QStringLiteral("user")) {
            made.append(saidEntry(turn));
            ++i;
            continue;
        }
        const bool fromTelegram = turn.source == QStringLiteral("telegram");
        const QString question = fromTelegram ? turn.text + telegram : turn.text;
        OracleEntryPtr asked = OracleEntry::asked(question);
        if (turn.createdAt) asked->_turnTime = turn.createdAt;
        if (turn.id) noteTurnId(*asked, *turn.id);
        made.append(asked);

        // With a question at 0, answers at 1 and 2 and the next question at 3, `first` is 1 and
        // `end` is 3, and the walk resumes at 3.
        std::size_t end = i + 1;
        while (end < n && all[end].role != QStringLiteral("user")) ++end;
        const std::size_t first = i + 1;
        const bool hasAnswers = end > first;

        QList<IntentAnswer> cards;
        // Turns from Telegram are not rebuilt; their saved answers are shown as text.
        if (hasAnswers && !fromTelegram) {
            const OracleTurn& answer = all[first];
            // Only the group's first answer is consulted. Its plan spec is tried first, then the
            // command it was answered from, and the user's own wording when no command was saved.
            if (answer.planSpec && planRebuild) {
                if (std::optional<IntentAnswer> plan = planRebuild(*answer.planSpec)) cards = {std::move(*plan)};
            }
            if (cards.isEmpty() && rebuild) {
                if (std::optional<QList<IntentAnswer>> got = rebuild(answer.rulesAsked.value_or(turn.text)))
                    cards = std::move(*got);
            }
        }
        if (cards.isEmpty()) {
            for (std::size_t k = first; k < end; ++k) made.append(saidEntry(all[k]));
        } else {
            QStringList texts;
            QStringList ids;
            for (std::size_t k = first; k < end; ++k) {
                texts.append(saidOfTurn(all[k]));
                if (all[k].id) ids.append(*all[k].id);
            }
            // Every card of the group gets the joined texts as its fallback, because the saved
            // answers are not matched to single cards.
            const QString fallback = texts.join(QStringLiteral("\n\n"));
            for (int c = 0; c < cards.size(); ++c) {
                OracleEntryPtr e = rebuilt(std::move(cards[c]), turn.text, fallback, starts);
                // The ids of all the group's answers go to its first card, so each id sits on one
                // entry only.
                if (c == 0 && !ids.isEmpty()) e->_turnIds = ids;
                made.append(e);
            }
        }
        i = end;
    }
    // The greeting gives way to the history, and entries added before the restore stay below it.
    // Prepending from the last to the first keeps the saved order.
    _entries.removeIf([](const OracleEntryPtr& e) { return threadGreeting(e->saidText()); });
    for (int k = int(made.size()) - 1; k >= 0; --k) _entries.prepend(made[k]);
    notifyChanged();
    // Runs after the entries are on the thread, because the tasks stop at once when holds() does
    // not find theirs.
    for (const std::function<void()>& start : starts) start();
}

// No result means that the saved text is to be shown. Alert and schedule requests are turned away
// first, before any card is built.
std::optional<QList<IntentAnswer>> OracleThread::rebuildRestored(const QString& question, ShellLive* live,
                                                                 const QList<ShellApp>& apps, OracleMemory& memory) {
    if (alertFirst(question, live) || scheduleIn(question)) return std::nullopt;
    const std::optional<AccountRefs> accounts =
        live ? std::optional<AccountRefs>(knownAccounts(*live)) : std::nullopt;
    QList<IntentAnswer> answers;
    // The question is read against a copy that is adopted only on success, so a question turned
    // down midway leaves no trace in the memory.
    OracleMemory copy = memory.copy();
    if (plansAction(question, accounts)) {
        const std::optional<ActionRead> order = readAction(question, accounts);
        // Among action requests only a spending order is rebuilt; other kinds come back as their
        // saved text.
        if (!order || order->kind != ActionKind::spend) return std::nullopt;
        IntentAnswer one = understand(question, live, apps, &copy);
        if (one.notUnderstood) return std::nullopt;
        answers = {std::move(one)};
    } else {
        answers = understandAll(question, live, apps, copy);
        if (answers.isEmpty()) return std::nullopt;
        const IntentAnswer& rule = ruleOf(answers);
        if (rule.notUnderstood) return std::nullopt;
        // Even an understood question is rebuilt only if the router would still answer it with a
        // card; one it would send elsewhere keeps its saved text.
        if (routeQuestion(readQuestion(question), rule, false, addsDetail(memory, question)) != OracleRoute::card)
            return std::nullopt;
    }
    QList<IntentAnswer> kept;
    for (IntentAnswer& a : answers) {
        // Drops cards that were not understood and those that merely open a section, recognised by
        // a section without a title.
        if ((!a.section || !a.title.isEmpty()) && !a.notUnderstood) kept.append(std::move(a));
    }
    if (kept.isEmpty()) return std::nullopt;
    // Carries the context forward, so a later saved question that refers back to this one can be
    // read against it.
    memory.adopt(copy);
    return kept;
}

}  // namespace quandrel
