#pragma once
// The conversation with the dorudod: an ordered list of entries (a question asked, an answer
// pending, an answer card, or a said line), a memory the rule engine reads, and three small
// records the dislike loop keeps between questions. The thread starts with its greeting and
// rebuilds the server's stored copy of the conversation once per run. Entries are shared, so a
// late answer finds its own entry and can tell whether the thread still holds it.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/assistant_records.h"
#include "models/oracle_records.h"
#include "shell/cards/intent_answer.h"
#include "shell/core/shell_app.h"
#include "shell/router/oracle_memory.h"
#include "utils/json.h"

namespace quandrel {

class ShellLive;

class OracleEntry final {
public:
    [[nodiscard]] static std::shared_ptr<OracleEntry> asked(const QString& question);
    [[nodiscard]] static std::shared_ptr<OracleEntry> pending();
    [[nodiscard]] static std::shared_ptr<OracleEntry> answer(IntentAnswer card);
    [[nodiscard]] static std::shared_ptr<OracleEntry> said(const QString& text);

    // The user's question; set only on a question entry.
    [[nodiscard]] const std::optional<QString>& asked() const { return _asked; }
    [[nodiscard]] bool isPending() const { return _pending; }
    // The card as shown: re-worded into the language of the question it answers.
    [[nodiscard]] const std::optional<IntentAnswer>& card() const { return _answer; }
    // The card as the rules gave it, in Russian.
    [[nodiscard]] const std::optional<IntentAnswer>& rulesCard() const { return _rules; }
    // The language the entry's cards are shown in: "en", "uk", or none for Russian. An entry that
    // answers no request it read (the briefing, an opened object) speaks the interface language.
    [[nodiscard]] std::optional<QString> language() const;
    // Plain text of the assistant: the greeting, a model reply, a result or failure text.
    [[nodiscard]] const std::optional<QString>& saidText() const { return _said; }
    // A short summary of the card in the question's language.
    [[nodiscard]] const std::optional<QString>& summary() const { return _summary; }
    // The question this answer-side entry answers.
    [[nodiscard]] const std::optional<QString>& question() const { return _question; }
    // The entry holds a finished reply of the server model.
    [[nodiscard]] bool isModel() const { return _model; }
    // The user's rating: none, good (true) or bad (false).
    [[nodiscard]] std::optional<bool> thumb() const { return _thumb; }
    // "rules", "bank", "clarify", "guide" or "model".
    [[nodiscard]] const std::optional<QString>& layer() const { return _layer; }
    // What the local rules were asked with; for a guide answer the passage's title.
    [[nodiscard]] const std::optional<QString>& rulesAsked() const { return _rulesAsked; }
    [[nodiscard]] const std::optional<QString>& feedbackId() const { return _feedbackId; }
    [[nodiscard]] const std::optional<QString>& reason() const { return _reason; }
    // Extra buttons under a model reply.
    [[nodiscard]] const QList<IntentStep>& steps() const { return _steps; }
    // The sources of a model reply.
    [[nodiscard]] const std::vector<Footnote>& footnotes() const { return _footnotes; }
    [[nodiscard]] const QDateTime& at() const { return _at; }
    // One of the entry's steps is running.
    [[nodiscard]] bool isBusy() const { return _busy; }
    // The pending entry waits for the server model, not for a local card.
    [[nodiscard]] bool isDeep() const { return _deep; }
    // Raised on every change, so a view redraws only the entries that changed.
    [[nodiscard]] int revision() const { return _revision; }

    void setPending(bool pending);
    void setAnswer(IntentAnswer card);
    void setSaid(const QString& text);
    // Also reads the question's language, which re-words the card held and every later one.
    void setQuestion(const QString& question);
    // The card is about to be replaced: it no longer answers the question (the language stays).
    void clearQuestion();
    // The language of a question this entry answers without being linked to it.
    void setLanguageOf(const QString& question);
    // The language of the request a follow-up card belongs to: "en", "uk", or none for Russian.
    void setLanguage(std::optional<QString> lang);
    void setSummary(std::optional<QString> summary);
    void setModel(bool model);
    void setThumb(std::optional<bool> thumb);
    void setLayer(std::optional<QString> layer);
    void setRulesAsked(std::optional<QString> text);
    void setFeedbackId(std::optional<QString> id);
    void setReason(std::optional<QString> reason);
    void setSteps(QList<IntentStep> steps);
    void setFootnotes(std::vector<Footnote> footnotes);
    void setBusy(bool busy);
    void setDeep(bool deep);

private:
    friend class OracleThread;
    OracleEntry() : _at(QDateTime::currentDateTime()) {}
    void reword();
    std::optional<QString> _asked;
    std::optional<IntentAnswer> _answer;
    std::optional<IntentAnswer> _rules;
    std::optional<QString> _said;
    bool _pending = false;
    std::optional<QString> _summary;
    std::optional<QString> _question;
    bool _model = false;
    std::optional<bool> _thumb;
    std::optional<QString> _layer;
    std::optional<QString> _rulesAsked;
    std::optional<QString> _feedbackId;
    std::optional<QString> _reason;
    QList<IntentStep> _steps;
    std::vector<Footnote> _footnotes;
    QDateTime _at;
    bool _busy = false;
    bool _deep = false;
    std::optional<QString> _lang;
    bool _langRead = false;  // else the interface language holds
    int _revision = 0;
    // The thread's side tables: read only through OracleThread, gone with the entry.
    QStringList _turnIds;
    std::optional<QDateTime> _turnTime;
};

using OracleEntryPtr = std::shared_ptr<OracleEntry>;

// The latest answer the user disliked, and when.
struct LastDislike final {
    QDateTime at;
    OracleEntryPtr entry;
};

// A question asked again soon after a dislike, waiting for its answer; the entry is the disliked one.
struct Rephrase final {
    OracleEntryPtr entry;
    QString question;
};

// The rules answer that followed a rephrase, waiting for a sign that it was right. `link` is the
// rephrase report still on its way: the dislike loop fills it in when the server answers.
struct RephraseAnswer final {
    OracleEntryPtr entry;
    QDateTime at;
    QString feedbackId;
    std::shared_ptr<std::optional<QString>> link;
};

class OracleThread final : public QObject {
    Q_OBJECT
public:
    // Given a question text, the cards the local rules would answer now, or nothing.
    using Rebuild = std::function<std::optional<QList<IntentAnswer>>(const QString& question)>;
    // Given a stored plan recipe, a plan card rebuilt from it, or nothing.
    using PlanRebuild = std::function<std::optional<IntentAnswer>(const Json& spec)>;

    explicit OracleThread(QObject* parent = nullptr);

    [[nodiscard]] const QList<OracleEntryPtr>& entries() const { return _entries; }
    void append(OracleEntryPtr entry);
    // Puts entries in at a position (kept within the list), in order.
    void insert(int index, const QList<OracleEntryPtr>& entries);
    // Takes the entry out; a late answer then finds the thread no longer holds it.
    void remove(const OracleEntryPtr& entry);
    // Tells the views; nothing once disposed.
    void notifyChanged();
    [[nodiscard]] bool holds(const OracleEntryPtr& entry) const;
    [[nodiscard]] bool holds(const OracleEntry* entry) const;
    [[nodiscard]] bool thinking() const;
    // Only the greeting.
    [[nodiscard]] bool fresh() const;
    [[nodiscard]] OracleMemory& memory() { return _memory; }
    [[nodiscard]] const OracleMemory& memory() const { return _memory; }
    // The stored conversation was already asked for, or the thread was cleared.
    [[nodiscard]] bool restored() const { return _restored; }
    void markRestored() { _restored = true; }
    [[nodiscard]] bool isDisposed() const { return _disposed; }
    void dispose();
    // Back to the greeting: memory forgotten, records emptied, never restored in this run.
    void clear();

    // Written and consumed by the dislike loop and the ask history; the thread only clears them.
    std::optional<LastDislike> lastDislike;
    std::optional<Rephrase> rephrase;
    std::optional<RephraseAnswer> rephraseAnswer;

    // The ids of the server turns an entry stands for, and a restored question's server time.
    [[nodiscard]] static QStringList turnIds(const OracleEntry& entry) { return entry._turnIds; }
    [[nodiscard]] static std::optional<QDateTime> turnTime(const OracleEntry& entry) { return entry._turnTime; }
    static void setTurnTime(OracleEntry& entry, std::optional<QDateTime> at) { entry._turnTime = std::move(at); }
    // Adds an id to the entry's list and gives the list.
    static QStringList noteTurnId(OracleEntry& entry, const QString& id);

    // Merges the server's stored turns into the thread, in front of anything asked meanwhile.
    void restore(const std::vector<OracleTurn>& turns, const Rebuild& rebuild, const PlanRebuild& planRebuild);

    // The cards the rules answer a stored question with now, or nothing when it is not rebuilt.
    [[nodiscard]] static std::optional<QList<IntentAnswer>> rebuildRestored(const QString& question, ShellLive* live,
                                                                          const QList<ShellApp>& apps,
                                                                          OracleMemory& memory);
    // The card shown when a stored plan cannot be built again; its step asks the question again.
    [[nodiscard]] static IntentAnswer planNotRebuilt(const QString& question, const QString& failure);

Q_SIGNALS:
    void changed();

private:
    // One rebuilt card as an entry, pending while its deferred part completes.
    OracleEntryPtr rebuilt(IntentAnswer card, const QString& question, const QString& fallback,
                           QList<std::function<void()>>& starts);
    QList<OracleEntryPtr> _entries;
    OracleMemory _memory;
    bool _restored = false;
    bool _disposed = false;
};

// The card marked as recomputed from today's figures.
[[nodiscard]] IntentAnswer markedRebuilt(IntentAnswer card);
// The text entry a stored answer turn becomes.
[[nodiscard]] QString saidOfTurn(const OracleTurn& turn);

}  // namespace quandrel
