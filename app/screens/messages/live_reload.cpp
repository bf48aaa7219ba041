#include "screens/messages/live_reload.h"

#include "services/ws_client.h"
#include "state/ws_client_holder.h"

namespace quandrel {

LiveReload::LiveReload(WsClientHolder* holder, QString type, std::function<void()> heard, QObject* owner)
    : QObject(owner), _holder(holder), _type(type.toStdString()), _heard(std::move(heard)) {
    if (!_holder) return;
    connect(_holder, &Holder::changed, this, &LiveReload::listen);
    listen();
}

LiveReload::~LiveReload() { disconnect(_subscription); }

void LiveReload::listen() {
    disconnect(_subscription);
    _subscription = {};
    WsClient* client = _holder->get();
    if (!client) return;
    _subscription = connect(client, &WsClient::event, this, [this](const Json& event) {
        if (!event.is_object()) return;
        const auto type = event.find("type");
        if (type != event.end() && type->is_string() && type->get_ref<const std::string&>() == _type) _heard();
    });
}

}  // namespace quandrel
