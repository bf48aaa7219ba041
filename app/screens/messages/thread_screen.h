#pragma once
// One user's conversation with another as a full page: the messages in the server's order, a
// message being sent shown at once as a faded local copy, a reload on every live "message"
// event (listened to again whenever the live-event client is replaced), and a warning under the
// other person's messages that carry look-alike links.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QMetaObject>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/assistant_records.h"
#include "platform/app_context.h"

class QLabel;
class QStackedLayout;

namespace quandrel {

class AppBar;
class LazyRows;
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
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] bool sending() const { return _sending; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] bool listening() const { return bool(_subscription); }
    // "loading", "failed", "empty" or "list".
    [[nodiscard]] QString shownState() const { return _shown; }
    [[nodiscard]] AppBar* bar() const { return _bar; }
    [[nodiscard]] MessageInputRow* input() const { return _input; }
    [[nodiscard]] LazyRows* rows() const { return _rows; }

    // The clock the local copies take their id and time from; empty: the real one.
    static void setClockForTests(std::function<QDateTime()> now);

Q_SIGNALS:
    void loaded();
    void sendEnded();

protected:
    void changeEvent(QEvent* event) override;

private:
    void listen();
    void render();
    // The new look's inks for the placeholder and every made message.
    void relook();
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
    bool _loading = true;
    bool _sending = false;
    std::optional<QString> _error;
    quint64 _generation = 0;
    QMetaObject::Connection _subscription;
    QString _shown;
    AppBar* _bar = nullptr;
    QStackedLayout* _stack = nullptr;
    QWidget* _spinner = nullptr;
    QWidget* _failedHolder = nullptr;
    QWidget* _empty = nullptr;
    QLabel* _emptyLine = nullptr;
    LazyRows* _rows = nullptr;
    MessageInputRow* _input = nullptr;
    // Counts the looks the messages were made in: a message made in an older one is made again.
    quint64 _lookTurn = 0;
    bool _relookDue = false;
};

}  // namespace quandrel
