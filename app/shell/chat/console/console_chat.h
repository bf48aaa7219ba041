#pragma once
// The console look of the conversation.
#include <memory>

#include "shell/chat/chat_look.h"

namespace quandrel {

// The console look over the host; none while the look is not built, and the view falls back to the
// desk chat.
[[nodiscard]] ChatLookView* makeConsoleChat(std::shared_ptr<ConversationHost> host, QWidget* parent);

}  // namespace quandrel
