#pragma once
// The conversation's the ask history, the turns kept in the server's copy, screenshot questions and the phishing card.
#include "shell/conversation/conversation_host.h"

namespace quandrel {

class AskHistory final {
public:
    explicit AskHistory(ConversationHost& host) : _host(host) {}
    AskHistory(const AskHistory&) = delete;
    AskHistory& operator=(const AskHistory&) = delete;

private:
    ConversationHost& _host;
};

}  // namespace quandrel
