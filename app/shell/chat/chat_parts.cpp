/*
 * Takes a snapshot of the host for a chat look and wires the look's actions back to the host's
 * workers. Reads go through the copied fields and the thread pointer, while callbacks reach the
 * host through a weak pointer. The rest answers questions about the thread, walking it from the
 * newest entry where recency matters, and takes an answer out or puts it back. closeObject() and
 * reopenObject() are a pair: the first records the neighbours, question and time that the second
 * needs.
 */
#include "shell/chat/chat_parts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

#include "l10n/thread_texts.h"
#include "platform/launcher.h"
#include "shell/conversation/answer_steps.h"
#include "shell/conversation/ask_history.h"
#include "shell/conversation/dislike_loop.h"
#include "shell/conversation/request_pipeline.h"
#include "shell/router/understand.h"

namespace quandrel {

namespace {

// Questions carry asked(); an answer names the question it belongs to through question(), so the
// two are not interchangeable.
bool partIsQuestion(const OracleEntry& e) { return e.asked().has_value(); }

// A text of spaces alone does not count as content.
bool partHasContent(const OracleEntry& e) { return e.card() || !e.saidText().value_or(QString()).trimmed().isEmpty(); }

// The callback runs only while the host is there.
template <class F>
auto partsWhileHost(const std::weak_ptr<ConversationHost>& weak, F body) {
    // The locked pointer is held until the body returns, so the host cannot be destroyed in the
    // middle of a call.
    return [weak, body = std::move(body)](auto&&... args) {
        if (const std::shared_ptr<ConversationHost> host = weak.lock()) body(*host, std::forward<decltype(args)>(args)...);
    };
}

// The parameters are taken by value so that the coroutine's own frame keeps the host and the entry
// alive across the wait.
QCoro::Task<> partsRunStep(std::shared_ptr<ConversationHost> host, OracleEntryPtr entry, IntentStep step) {
    co_await host->steps().step(std::move(entry), std::move(step));
}

QCoro::Task<> partsRunWipe(std::shared_ptr<ConversationHost> host) { (void)co_await host->steps().wipe(); }

QCoro::Task<> partsRunShot(std::shared_ptr<ConversationHost> host) { co_await host->history().attachShot(); }

}  // namespace

// The host must already be owned by a shared_ptr: otherwise weak_from_this() is empty and the
// callbacks do nothing. Flags are copied here, so a later change in the host shows only in parts
// made after it.
ChatParts::ChatParts(ConversationHost& host, ChatPartsView view)
    : live(host.live()),
      userId(host.userId()),
      thread(host.thread()),
      input(view.input),
      focus(view.focus),
      scroll(view.scroll),
      revision(host.flags().revision),
      suggestions(std::move(view.suggestions)),
      completions(std::move(view.completions)),
      busy(host.flags().busy),
      listening(host.flags().listening),
      shotsAvailable(host.flags().shotsAvailable),
      shooting(host.flags().shooting),
      hintsOpen(host.flags().hintsOpen),
      foldHints(view.foldHints),
      apps(host.apps()),
      _host(host.weak_from_this()) {
    ask = partsWhileHost(_host, [](ConversationHost& h, const QString& text) { h.pipeline().ask(text); });
    complete = partsWhileHost(_host, [](ConversationHost& h, const QString& text) { h.steps().complete(text); });
    forget = partsWhileHost(_host, [](ConversationHost& h, const QString& text) { h.steps().forget(text); });
    wipe = partsWhileHost(_host, [](ConversationHost& h) { launch(partsRunWipe(h.shared_from_this())); });
    attachShot = partsWhileHost(_host, [](ConversationHost& h) { launch(partsRunShot(h.shared_from_this())); });
    toggleHints = partsWhileHost(_host, [](ConversationHost& h) {
        // The flag is flipped in the host and not in these parts, which are a copy; the redraw
        // makes new parts that carry it.
        h.flags().hintsOpen = !h.flags().hintsOpen;
        h.redraw();
    });
    step = partsWhileHost(_host, [](ConversationHost& h, const OracleEntryPtr& entry, const IntentStep& s) {
        launch(partsRunStep(h.shared_from_this(), entry, s));
    });
    thumb = partsWhileHost(_host, [](ConversationHost& h, const OracleEntryPtr& entry, bool good) {
        h.feedback().thumb(entry, good);
    });
    reason = partsWhileHost(_host, [](ConversationHost& h, const OracleEntryPtr& entry, const QString& why) {
        h.feedback().reason(entry, why);
    });
    openPage = partsWhileHost(_host, [](ConversationHost& h, const QString& address, const QString& label) {
        h.steps().openPage(address, label);
    });
    onOpen = partsWhileHost(_host, [](ConversationHost& h, const QString& sectionId) {
        // The desk may leave this hook empty, and calling an empty std::function throws.
        if (h.hooks().openSection) h.hooks().openSection(sectionId);
    });
}

bool ChatParts::thinking() const { return thread && thread->thinking(); }

bool ChatParts::asked() const { return askedCount() > 0; }

int ChatParts::askedCount() const {
    if (!thread) return 0;
    const auto& list = thread->entries();
    return int(std::count_if(list.begin(), list.end(), [](const OracleEntryPtr& e) { return partIsQuestion(*e); }));
}

// Reaching a question ends the search, so an older card is not taken for the answer to a newer
// question. With question, card, question, pending the result is none.
OracleEntryPtr ChatParts::latestCard() const {
    if (!thread) return nullptr;
    const auto& list = thread->entries();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const OracleEntry& e = **it;
        if (partIsQuestion(e)) return nullptr;
        if (e.card() && !e.isPending()) return *it;
    }
    return nullptr;
}

std::optional<QString> ChatParts::lastAsked() const {
    if (!thread) return std::nullopt;
    const auto& list = thread->entries();
    const QString mark = QString::fromUtf8(thread_texts::telegramMark.ru);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (const std::optional<QString>& q = (*it)->asked()) {
            QString text = *q;
            // The mark is cut from the end alone; the same words inside the question stay.
            if (text.endsWith(mark)) text.chop(mark.size());
            return text;
        }
    }
    return std::nullopt;
}

// An entry with a card is judged by its card alone; isModel() decides only for entries without
// one.
bool ChatParts::ratable(const OracleEntry& entry) {
    if (!entry.question()) return false;
    if (const std::optional<IntentAnswer>& card = entry.card()) {
        return !card->notUnderstood && !card->later && !card->title.isEmpty();
    }
    return entry.isModel();
}

bool ChatParts::isObject(const OracleEntry& entry) {
    if (partIsQuestion(entry)) return false;
    return entry.isPending() || partHasContent(entry);
}

void ChatParts::edit(const QString& text) const {
    if (const std::shared_ptr<ConversationHost> host = _host.lock()) host->edit(text);
}

void ChatParts::askOn(const OracleEntryPtr& entry, const QString& text) const {
    // The plan has to be in focus before the question is asked, or the question would run against
    // the plan focused earlier.
    if (thread && entry && entry->card() && entry->card()->plan) focusPlanOf(thread->memory(), &*entry->card());
    if (ask) ask(text);
}

std::optional<ClosedObject> ChatParts::closeObject(const OracleEntryPtr& entry) const {
    if (!thread || !entry) return std::nullopt;
    // A copy, because the removals below change the thread's own list while indexes and neighbours
    // are still read from this one.
    const QList<OracleEntryPtr> list = thread->entries();
    const int i = int(list.indexOf(entry));
    if (i < 0 || !thread->holds(entry)) return std::nullopt;

    int start = i;
    // The question goes along only if it stands right before the entry and no other answer follows
    // it before the next question. Take question, A, B: closing A leaves the question for B, and
    // closing B takes B alone.
    if (i > 0 && partIsQuestion(*list[i - 1])) {
        bool othersAnswer = false;
        for (int k = i + 1; k < list.size() && !partIsQuestion(*list[k]); ++k) {
            if (list[k]->isPending() || partHasContent(*list[k])) {
                othersAnswer = true;
                break;
            }
        }
        if (!othersAnswer) start = i - 1;
    }
    ClosedObject closed;
    closed.index = start;
    // For question, A, question, B, closing B gives i = 3 and start = 2, so two entries are taken
    // and A becomes the neighbour before them.
    closed.entries = list.mid(start, i - start + 1);
    if (start > 0) closed.before = list[start - 1];
    if (i + 1 < list.size()) closed.after = list[i + 1];
    for (const OracleEntryPtr& e : closed.entries) thread->remove(e);

    const OracleEntryPtr questionEntry = partIsQuestion(*closed.entries.first()) ? closed.entries.first() : nullptr;
    if (questionEntry) {
        closed.question = questionEntry->asked();
        closed.at = OracleThread::turnTime(*questionEntry).value_or(questionEntry->at());
    } else {
        // Here the time stays unset, so a lone answer is not added to the closed turns.
        closed.question = entry->question();
    }
    if (closed.question && closed.at) {
        const QList<OracleEntryPtr> removed = closed.entries;
        // The ids are worked out when the callback is called, not now; it holds the entries, so
        // they outlive their removal from the thread.
        ClosedTurns::add(userId, *closed.question, *closed.at,
                         [removed, questionEntry] { return closedTurnIds(removed, questionEntry); });
    }
    thread->notifyChanged();
    return closed;
}

ClosedIds ChatParts::closedTurnIds(const QList<OracleEntryPtr>& removed, const OracleEntryPtr& question) {
    ClosedIds out;
    // Without the question's own ids the run is incomplete from the start.
    out.complete = question && !OracleThread::turnIds(*question).isEmpty();
    for (const OracleEntryPtr& e : removed) {
        const QStringList ids = OracleThread::turnIds(*e);
        if (!ids.isEmpty()) {
            out.ids.append(ids);
            continue;
        }
        // Only a settled answer with content and no id spoils completeness; pending and empty
        // entries are passed over.
        if (e != question && !partIsQuestion(*e) && partHasContent(*e) && !e->isPending()) out.complete = false;
    }
    return out;
}

void ChatParts::reopenObject(const ClosedObject& closed) const {
    if (!thread) return;
    for (const OracleEntryPtr& e : closed.entries) {
        // An entry that was still waiting comes back settled with a fixed text, so it does not
        // show as pending again.
        if (!e->isPending()) continue;
        e->setPending(false);
        e->setSaid(tx(thread_texts::closedWhilePending));
    }
    const QList<OracleEntryPtr>& list = thread->entries();
    // The neighbours are tried before the stored index, which goes stale when the thread changes
    // in the meantime. With the earlier neighbour now at 4 the run goes in at 5; with both gone,
    // an index of 9 in a list of 6 becomes 6.
    int at = -1;
    if (closed.before && thread->holds(closed.before)) at = int(list.indexOf(closed.before)) + 1;
    else if (closed.after && thread->holds(closed.after)) at = int(list.indexOf(closed.after));
    else at = std::clamp(closed.index, 0, int(list.size()));
    thread->insert(at, closed.entries);
    // The same condition as in closeObject(), so only a turn that was added there is removed here.
    if (closed.question && closed.at) ClosedTurns::remove(*closed.question, *closed.at);
    thread->notifyChanged();
}

}  // namespace quandrel
