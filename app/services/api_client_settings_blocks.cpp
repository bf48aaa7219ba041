// The small settings blocks' own operations: the message kinds form and its changes.
#include "services/api_client.h"

namespace quandrel {

QCoro::Task<MessageKindsForm> ApiClient::messageKinds() {
    co_return co_await run(request("GET", QStringLiteral("/settings/message-kinds")), MessageKindsForm::fromJson);
}

QCoro::Task<MessageKindsForm> ApiClient::changeMessageKinds(Json change) {
    HttpRequest req = withBody("POST", QStringLiteral("/settings/message-kinds"), change);
    co_return co_await run(std::move(req), MessageKindsForm::fromJson);
}

}  // namespace quandrel
