#pragma once
// The classic look of the conversation: a head row, the thread's entries, completion and
// suggestion pills, and the input line. It draws from the host and acts only through its
// workers and hooks; the one state it changes itself is whether the hints are open.
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <memory>

#include "shell/cards/chat_scale.h"

namespace quandrel {

class ConversationHost;
class OracleEntry;

// A suggestion pill's text and whether it came from the ask history.
struct Suggestion {
    QString text;
    bool fromHistory = false;
    bool operator==(const Suggestion&) const = default;
};

// The suggestions for an input: matching history texts newest first, then the built-in hints;
// at most 10.
[[nodiscard]] QList<Suggestion> classicSuggestions(const QString& input, const QStringList& historyNewestFirst);

// Whether the input line is drawn as a box rather than a pill: a line break, or past 60 characters.
[[nodiscard]] bool inputIsBox(const QString& text);

class ClassicChat final : public QWidget {
    Q_OBJECT
public:
    explicit ClassicChat(std::shared_ptr<ConversationHost> host, QWidget* parent = nullptr);
    ~ClassicChat() override;

    // Draws again from the host's thread and flags; the entry list is rebuilt only when the
    // host's revision moved since the last build, and then only the entries that changed.
    void rebuild();
    // The input line: its text, and the host's edit (text in, caret at its end, focused).
    [[nodiscard]] QString inputText() const;
    void edit(const QString& text);
    [[nodiscard]] QWidget* inputField() const;

    // What the look shows now, for the view that holds it and for tests.
    [[nodiscard]] QList<QPair<QString, QString>> completions() const;
    [[nodiscard]] QList<Suggestion> suggestions() const;
    [[nodiscard]] bool hintsFolded() const;
    [[nodiscard]] QWidget* entryView(const OracleEntry* entry) const;
    // Whether the input line is drawn as a box now (else pill-shaped).
    [[nodiscard]] bool inputBoxed() const;

Q_SIGNALS:
    // A request taken from the input line or a pill, just before the pipeline gets it.
    void asked(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildHead(ChatScale scale);
    void rebuildEntries(ChatScale scale, bool whole);
    [[nodiscard]] QWidget* makeEntry(const std::shared_ptr<OracleEntry>& entry, ChatScale scale);
    void refreshPills();
    void refreshTools();
    bool handleKey(QKeyEvent* event);
    struct Parts;
    std::unique_ptr<Parts> _d;
};

}  // namespace quandrel
