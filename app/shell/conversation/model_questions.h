#pragma once
// The conversation's the model road: questions the rules cannot answer go to the server's model, polled as the reply grows.
#include "shell/conversation/conversation_host.h"

namespace quandrel {

class ModelQuestions final {
public:
    explicit ModelQuestions(ConversationHost& host) : _host(host) {}
    ModelQuestions(const ModelQuestions&) = delete;
    ModelQuestions& operator=(const ModelQuestions&) = delete;

private:
    ConversationHost& _host;
};

}  // namespace quandrel
