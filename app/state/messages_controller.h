#pragma once
// The messages holder: the signed-in user's conversations and their unread total. A new
// signed-in user starts from an empty list, so one user's conversations never show under another.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "models/conversation.h"
#include "platform/state_scope.h"
#include "state/live_events.h"
#include "utils/json.h"

namespace quandrel {

struct MessagesState {
    std::vector<Conversation> conversations;
    bool loading = false;
    std::optional<QString> error;

    [[nodiscard]] qint64 totalUnread() const;
    bool operator==(const MessagesState&) const = default;
};

class MessagesController final : public Holder {
    Q_OBJECT
public:
    explicit MessagesController(StateScope& scope);

    [[nodiscard]] const MessagesState& state() const { return _state; }

    // Reads the conversation list; a newer read supersedes an older one. A failed server call
    // lands in the state's error with the held list kept; other failures reach the caller.
    QCoro::Task<> load();

    // A live "message" event starts a read without waiting; every other event is ignored.
    void handleEvent(const Json& event);

private:
    void setState(MessagesState state);
    void userChanged();

    StateScope& _scope;
    MessagesState _state;
    quint64 _generation = 0;
    LiveEvents _events;
};

}  // namespace quandrel
