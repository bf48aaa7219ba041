/*
 * Keeps the conversation list current by reading it whole whenever a live "message" event arrives
 * or a caller asks. Reads may overlap, and the generation counter decides which one may write its
 * answer. A change of user advances the same counter and empties the state.
 */
#include "state/messages_controller.h"

#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/ws_client_holder.h"

namespace quandrel {

qint64 MessagesState::totalUnread() const {
    qint64 sum = 0;
    for (const Conversation& c : conversations) sum += c.unread;
    return sum;
}

MessagesController::MessagesController(StateScope& scope) : _scope(scope) {
    connect(&scope.get<SessionUserIdHolder>(), &Holder::changed, this, &MessagesController::userChanged);
    _events.follow(scope.get<WsClientHolder>(), [this](const Json& event) { handleEvent(event); });
}

void MessagesController::handleEvent(const Json& event) {
    if (!event.is_object()) return;
    const auto type = event.find("type");
    if (type == event.end() || !type->is_string() || type->get_ref<const std::string&>() != "message") return;
    // Each event starts its own read; the newest one overtakes the older.
    launch(load());
}

void MessagesController::setState(MessagesState state) {
    _state = std::move(state);
    Q_EMIT changed();
}

void MessagesController::userChanged() {
    // A read still under way belongs to the previous user: its answer is dropped.
    ++_generation;
    // The fresh state also lowers the busy flag, which the dropped read will not do.
    setState(MessagesState{});
}

QCoro::Task<> MessagesController::load() {
    const quint64 generation = ++_generation;
    setState({_state.conversations, true, std::nullopt});
    auto client = _scope.get<ApiClientHolder>().get();
    QCoro::Task<std::vector<Conversation>> asking = client->getConversations();
    std::optional<std::vector<Conversation>> list;
    const std::optional<QString> failure = co_await refusalOf(this, std::move(asking), list);
    // An overtaken read changes nothing, not even the busy flag. If two events start reads 1 and
    // 2, only read 2 writes its answer, whichever arrives first.
    if (generation != _generation) co_return;
    if (list) {
        setState({std::move(*list), false, std::nullopt});
    } else {
        setState({_state.conversations, false, failure});
    }
}

}  // namespace quandrel
