#pragma once
// The one view model every chat look draws: made anew by the conversation view on each redraw
// from its host, it bundles the store, the thread, the input, the view's flags, the ready
// questions and completions, and the callbacks back into the conversation's workers. It keeps
// no state of its own; a look that keeps anything across redraws keeps it itself.
#include <QAbstractScrollArea>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "shell/conversation/closed_turns.h"
#include "shell/conversation/conversation_host.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/shell_app.h"
#include "shell/live/intent_step.h"

namespace quandrel {

// What the view's build gives besides the host: its widgets and the lists it computed.
struct ChatPartsView final {
    QPointer<QWidget> input;  // the input line
    QPointer<QWidget> focus;  // what takes the keyboard focus for it
    QPointer<QAbstractScrollArea> scroll;
    QList<QPair<QString, bool>> suggestions;    // (question, a past one of the user's), at most 10
    QList<QPair<QString, QString>> completions;  // (label, whole input text)
    bool foldHints = false;
};

// An object answer taken out of the conversation, enough to put it back.
struct ClosedObject final {
    int index = 0;  // where the removed run began
    QList<OracleEntryPtr> entries;
    std::optional<QString> question;
    std::optional<QDateTime> at;
    OracleEntryPtr before;
    OracleEntryPtr after;
};

class ChatParts final {
public:
    // The callbacks do nothing once the host is gone.
    explicit ChatParts(ConversationHost& host, ChatPartsView view = {});

    ShellLive* live = nullptr;
    std::optional<QString> userId;
    OracleThread* thread = nullptr;
    QPointer<QWidget> input;
    QPointer<QWidget> focus;
    QPointer<QAbstractScrollArea> scroll;
    int revision = 0;
    QList<QPair<QString, bool>> suggestions;
    QList<QPair<QString, QString>> completions;
    bool busy = false;
    bool listening = false;
    bool canListen = false;  // no speech input in this build
    bool shotsAvailable = false;
    bool shooting = false;
    bool hintsOpen = false;
    bool foldHints = false;

    std::function<void(const QString& text)> ask;
    std::function<void(const QString& text)> complete;
    std::function<void(const QString& text)> forget;
    std::function<void()> wipe;
    std::function<void()> attachShot;
    std::function<void()> toggleHints;
    std::function<void(const OracleEntryPtr& entry, const IntentStep& step)> step;
    std::function<void(const OracleEntryPtr& entry, bool good)> thumb;
    std::function<void(const OracleEntryPtr& entry, const QString& reason)> reason;
    std::function<void(const QString& address, const QString& label)> openPage;
    QList<ShellApp> apps;
    std::function<void(const QString& sectionId)> onOpen;

    [[nodiscard]] bool thinking() const;
    [[nodiscard]] bool asked() const;
    [[nodiscard]] int askedCount() const;
    // The latest settled card after the last question, or none.
    [[nodiscard]] OracleEntryPtr latestCard() const;
    // The newest question without its " · Telegram" mark.
    [[nodiscard]] std::optional<QString> lastAsked() const;
    [[nodiscard]] static bool ratable(const OracleEntry& entry);
    // A pending entry, a card or a non-empty text; never a question.
    [[nodiscard]] static bool isObject(const OracleEntry& entry);

    // Puts the text into the input, caret at its end, and focuses it.
    void edit(const QString& text) const;
    // Asks from inside an answer: its plan becomes the memory's first, so plan follow-ups apply to it.
    void askOn(const OracleEntryPtr& entry, const QString& text) const;
    // Takes an object answer out (its question too when nothing else answered it); none when the
    // thread does not hold the entry.
    std::optional<ClosedObject> closeObject(const OracleEntryPtr& entry) const;
    // The server turn ids of a closed run, complete when every settled answer had its id.
    [[nodiscard]] static ClosedIds closedTurnIds(const QList<OracleEntryPtr>& removed, const OracleEntryPtr& question);
    void reopenObject(const ClosedObject& closed) const;

private:
    std::weak_ptr<ConversationHost> _host;
};

}  // namespace quandrel
