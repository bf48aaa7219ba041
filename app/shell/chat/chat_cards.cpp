/*
 * Returns the answer it is given, and nullopt for every text.
 */
#include "shell/chat/chat_cards.h"

namespace quandrel {

IntentAnswer inChat(IntentAnswer answer, ShellLive*) { return answer; }
std::optional<IntentAnswer> chatModeIntent(const QString&) { return std::nullopt; }

}  // namespace quandrel
