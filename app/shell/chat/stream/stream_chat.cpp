#include "shell/chat/stream/stream_chat.h"

namespace quandrel {

ChatLookView* makeStreamChat(std::shared_ptr<ConversationHost>, QWidget*) { return nullptr; }

}  // namespace quandrel
