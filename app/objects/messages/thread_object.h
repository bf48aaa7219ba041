#pragma once
// One direct conversation with another user: the messages, newest at the bottom, with the newest
// 30 drawn and 30 more per press of «Ещё раньше»; a message being sent stands at the bottom,
// faded, until the server's copy replaces it. Any live "message" event reloads the thread, and a
// reload of a shown conversation is silent.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/assistant_records.h"
#include "models/conversation.h"
#include "platform/reading.h"

namespace quandrel {

class DeskObjectView;
class LiveReload;
class ObjField;
class ObjKeep;

class ThreadObject final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownStep = 30;

    ThreadObject(QString userId, QString name, QWidget* parent = nullptr);
    ~ThreadObject() override;

    // Only the newest load's answer applies; a failure keeps the messages shown.
    QCoro::Task<> load();
    // Sends the input's text (trimmed); blanks or a send in flight do nothing.
    QCoro::Task<> send();
    void showEarlier();

    [[nodiscard]] const QString& userId() const { return _userId; }
    [[nodiscard]] const QString& name() const { return _name; }
    [[nodiscard]] const std::vector<ChatMessage>& messages() const { return _messages; }
    [[nodiscard]] const QSet<QString>& pendingIds() const { return _pending; }
    // Nothing read yet, or a read under way while no message is shown.
    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool sending() const { return _sending; }
    [[nodiscard]] std::optional<QString> error() const;
    [[nodiscard]] int shown() const { return _shown; }
    [[nodiscard]] bool listening() const;
    [[nodiscard]] ObjField* input() const { return _input; }
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }

Q_SIGNALS:
    // A load ended, its answer applied or dropped as outrun.
    void loaded();
    void sent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the newest answer in: its messages, then the local copies still on their way.
    void absorb();
    void render();

    QString _userId;
    QString _openedName;
    QString _name;
    std::vector<ChatMessage> _messages;
    QSet<QString> _pending;
    Reading<MessageThread> _read;
    bool _sending = false;
    int _shown = kShownStep;
    LiveReload* _live = nullptr;
    ObjKeep* _keep = nullptr;
    ObjField* _input = nullptr;
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
