#pragma once
// One user's conversation with another as a full page: the messages in the server's order, a
// message being sent shown at once as a faded local copy, a reload on every live "message"
// event (listened to again whenever the live-event client is replaced), and a warning under the
// other person's messages that carry look-alike links.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/assistant_records.h"
#include "models/conversation.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "screens/messages/message_list.h"

class QLabel;

namespace quandrel {

class AppBar;
class LazyRows;
class LiveReload;
class MessageInputRow;

class ThreadScreen final : public QWidget {
    Q_OBJECT
public:
    ThreadScreen(const AppContext& context, QString otherUserId, QString displayName, QWidget* parent = nullptr);
    ~ThreadScreen() override;

    QCoro::Task<> load();
    QCoro::Task<> send();
    void retry();

    [[nodiscard]] const QString& otherUserId() const { return _otherUserId; }
    [[nodiscard]] const QString& title() const { return _title; }
    [[nodiscard]] const std::vector<ChatMessage>& messages() const { return _messages; }
    [[nodiscard]] const QSet<QString>& pendingIds() const { return _pending; }
    // Nothing read yet: no answer and no failure.
    [[nodiscard]] bool loading() const { return !_read.value() && !_read.failed(); }
    [[nodiscard]] bool sending() const { return _sending; }
    [[nodiscard]] bool listening() const;
    // "loading", "failed", "empty" or "list".
    [[nodiscard]] QString shownState() const { return _list->shown(); }
    [[nodiscard]] AppBar* bar() const { return _bar; }
    [[nodiscard]] MessageInputRow* input() const { return _input; }
    [[nodiscard]] LazyRows* rows() const;

    // The clock the local copies take their id and time from; empty: the real one.
    static void setClockForTests(std::function<QDateTime()> now);

Q_SIGNALS:
    void loaded();
    void sendEnded();

private:
    // Takes the newest answer in: its messages, then the local copies still on their way.
    void absorb();
    void render();
    void scrollToBottom();
    AppContext _ctx;
    QString _otherUserId;
    QString _title;
    std::vector<ChatMessage> _messages;
    QSet<QString> _pending;
    // Local copies the server took: the next reload's list holds the server's own copy.
    QSet<QString> _delivered;
    // Local copies whose send just ended: they fade to full opacity when next drawn.
    QSet<QString> _fading;
    Reading<MessageThread> _read;
    bool _sending = false;
    LiveReload* _live = nullptr;
    AppBar* _bar = nullptr;
    QLabel* _emptyLine = nullptr;
    MessageList* _list = nullptr;
    MessageInputRow* _input = nullptr;
};

}  // namespace quandrel
