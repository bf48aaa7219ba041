// Messages between users of the bot, under "/messages".
#include "services/api_client.h"

namespace quandrel {

QCoro::Task<std::vector<Conversation>> ApiClient::getConversations() {
    co_return co_await run(request("GET", QStringLiteral("/messages/conversations")), [](const Json& o) {
        std::vector<Conversation> list;
        const Json* items = jr::optArray(o, "conversations");
        if (!items) throw JsonReadError("conversations: required key missing");
        for (const Json& item : *items) list.push_back(Conversation::fromJson(item));
        return list;
    });
}

}  // namespace quandrel
