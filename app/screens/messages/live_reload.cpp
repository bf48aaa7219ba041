/*
 * Wraps the callback in a filter on the event's "type" and has the LiveEvents base follow the
 * holder with it.
 */
#include "screens/messages/live_reload.h"

namespace quandrel {

LiveReload::LiveReload(WsClientHolder* holder, QString type, std::function<void()> heard, QObject* owner)
    : LiveEvents(owner) {
    if (!holder) return;
    std::function<void(const Json&)> typed = [type = type.toStdString(), heard = std::move(heard)](const Json& event) {
        // Events that are no object, or lack a string type, are ignored.
        if (!event.is_object()) return;
        const auto found = event.find("type");
        if (found != event.end() && found->is_string() && found->get_ref<const std::string&>() == type) heard();
    };
    follow(*holder, std::move(typed));
}

}  // namespace quandrel
