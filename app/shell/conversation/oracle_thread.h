#pragma once
// The conversation with the dorudod, least form: an ordered list of entries (a question asked,
// an answer pending, an answer card, or a said line) and a memory the rule engine reads. The
// thread starts with its greeting. Entries are shared, so a late answer finds its own entry
// and can tell whether the thread still holds it.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/router/oracle_memory.h"
#include "utils/json.h"

namespace quandrel {

class OracleEntry final {
public:
    [[nodiscard]] static std::shared_ptr<OracleEntry> asked(const QString& question);
    [[nodiscard]] static std::shared_ptr<OracleEntry> pending();
    [[nodiscard]] static std::shared_ptr<OracleEntry> answer(IntentAnswer card);
    [[nodiscard]] static std::shared_ptr<OracleEntry> said(const QString& text);

    [[nodiscard]] const std::optional<QString>& question() const { return _question; }
    [[nodiscard]] bool isPending() const { return _pending; }
    // The card as shown: re-worded into the language of the question it answers.
    [[nodiscard]] const std::optional<IntentAnswer>& card() const { return _answer; }
    // The card as the rules gave it, in Russian.
    [[nodiscard]] const std::optional<IntentAnswer>& rulesCard() const { return _rules; }
    // The language the entry's cards are shown in: "en", "uk", or none for Russian.
    [[nodiscard]] const std::optional<QString>& language() const { return _lang; }
    [[nodiscard]] const std::optional<QString>& saidText() const { return _said; }
    // The question an answer entry answers.
    [[nodiscard]] const std::optional<QString>& answers() const { return _answers; }
    [[nodiscard]] const QDateTime& at() const { return _at; }
    // Raised on every change, so a view redraws only the entries that changed.
    [[nodiscard]] int revision() const { return _revision; }

    void setPending(bool pending);
    void setAnswer(IntentAnswer card);
    void setSaid(const QString& text);
    // Also reads the question's language, which re-words the card held and every later one.
    void setAnswers(const QString& question);
    // The language of a question this entry answers without being linked to it.
    void setLanguageOf(const QString& question);

private:
    OracleEntry() : _at(QDateTime::currentDateTime()) {}
    void reword();
    std::optional<QString> _question;
    bool _pending = false;
    std::optional<IntentAnswer> _answer;
    std::optional<IntentAnswer> _rules;
    std::optional<QString> _lang;
    std::optional<QString> _said;
    std::optional<QString> _answers;
    QDateTime _at;
    int _revision = 0;
};

using OracleEntryPtr = std::shared_ptr<OracleEntry>;

class OracleThread final : public QObject {
    Q_OBJECT
public:
    explicit OracleThread(QObject* parent = nullptr);

    [[nodiscard]] const QList<OracleEntryPtr>& entries() const { return _entries; }
    void append(OracleEntryPtr entry);
    // Takes the entry out; a late answer then finds the thread no longer holds it.
    void remove(const OracleEntryPtr& entry);
    // Tells the views; nothing once disposed.
    void notifyChanged();
    [[nodiscard]] bool holds(const OracleEntryPtr& entry) const;
    [[nodiscard]] bool thinking() const;
    [[nodiscard]] OracleMemory& memory() { return _memory; }
    [[nodiscard]] const OracleMemory& memory() const { return _memory; }
    [[nodiscard]] bool isDisposed() const { return _disposed; }
    void dispose();

Q_SIGNALS:
    void changed();

private:
    QList<OracleEntryPtr> _entries;
    OracleMemory _memory;
    bool _disposed = false;
};

}  // namespace quandrel
