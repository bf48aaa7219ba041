#pragma once
// The conversation's what pressing a step under an answer does, and the plan runner.
#include "shell/conversation/conversation_host.h"

namespace quandrel {

class AnswerSteps final {
public:
    explicit AnswerSteps(ConversationHost& host) : _host(host) {}
    AnswerSteps(const AnswerSteps&) = delete;
    AnswerSteps& operator=(const AnswerSteps&) = delete;

private:
    ConversationHost& _host;
};

}  // namespace quandrel
