#pragma once
// The conversation's ask history (per user, in the preferences store), the turns kept in the
// server's copy of the conversation, questions asked by a screenshot, short notices and the card
// that warns about a look-alike link.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/conversation/conversation_host.h"
#include "shell/conversation/oracle_thread.h"

namespace quandrel {

// The named options of a kept turn.
struct KeepTurnOptions {
    std::optional<QString> card;
    OracleEntryPtr entry;  // the entry the server's turn id goes to
    std::optional<QString> title;
    bool understood = false;
};

class AskHistory final {
public:
    static constexpr int kMaxItems = 12;
    // The largest screenshot the server is sent.
    static constexpr qint64 kMaxShotBytes = 5 * 1024 * 1024;

    explicit AskHistory(ConversationHost& host) : _host(host) {}
    AskHistory(const AskHistory&) = delete;
    AskHistory& operator=(const AskHistory&) = delete;

    // "ask.history." followed by the user id, or by "-" without a user.
    [[nodiscard]] QString historyKey() const;
    // Newest first, at most kMaxItems, no two equal ignoring case; empty until loaded.
    [[nodiscard]] const QStringList& items() const { return _items; }
    // Reads the stored list; an unreadable or missing one leaves the history as it is.
    void loadHistory();
    // Puts the trimmed text first (dropping its other spellings by case) and writes the list.
    void remember(const QString& text);
    // Takes the list as it is and writes it (the answer steps forget a question through it).
    void replace(QStringList items);
    // Counts a trimmed question and runs the follow-up and rephrase watches.
    void noteAsked(const QString& question);

    // Appends one turn ("user" or "dorudod") to the server's copy; returns at once.
    void keepTurn(const QString& role, const QString& text, KeepTurnOptions options = {});

    // Asks by a screenshot: the picked image is read by the server and its question goes into
    // the input to be completed. Nothing while one is being read. Launch it; it never throws.
    QCoro::Task<> attachShot();
    // A short notice through the view; nothing once the view has closed.
    void toast(const QString& text);
    // How long a notice of the conversation stays: 3 s, or 9 s past 70 characters.
    [[nodiscard]] static std::chrono::milliseconds noticeTime(const QString& text);

    // Shown in place of any answer to a question that holds a look-alike link.
    [[nodiscard]] static IntentAnswer phishingCard(const QString& warning);

private:
    void store();
    ConversationHost& _host;
    QStringList _items;
};

}  // namespace quandrel
