#pragma once
// The conversation's ratings, dislike reasons, rephrases and the lessons they teach.
#include "shell/conversation/conversation_host.h"

namespace quandrel {

class DislikeLoop final {
public:
    explicit DislikeLoop(ConversationHost& host) : _host(host) {}
    DislikeLoop(const DislikeLoop&) = delete;
    DislikeLoop& operator=(const DislikeLoop&) = delete;

private:
    ConversationHost& _host;
};

}  // namespace quandrel
