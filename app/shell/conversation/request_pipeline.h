#pragma once
// The conversation's the request pipeline: every typed request through the local layers, then the router, then the server.
#include "shell/conversation/conversation_host.h"

namespace quandrel {

class RequestPipeline final {
public:
    explicit RequestPipeline(ConversationHost& host) : _host(host) {}
    RequestPipeline(const RequestPipeline&) = delete;
    RequestPipeline& operator=(const RequestPipeline&) = delete;

private:
    ConversationHost& _host;
};

}  // namespace quandrel
