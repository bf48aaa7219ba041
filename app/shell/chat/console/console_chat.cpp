#include "shell/chat/console/console_chat.h"

namespace quandrel {

ChatLookView* makeConsoleChat(std::shared_ptr<ConversationHost>, QWidget*) { return nullptr; }

}  // namespace quandrel
