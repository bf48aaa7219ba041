#pragma once
// The desk chat's cards as the router asks for them. Least forms: the chat-only shaping leaves an
// answer as it is and no text switches the mode yet.
#include <QString>
#include <optional>

#include "shell/intent_answer.h"

namespace quandrel {

class ShellLive;

// The answer reshaped for the chat in chat-only mode, else unchanged.
[[nodiscard]] IntentAnswer inChat(IntentAnswer answer, ShellLive* live);
[[nodiscard]] std::optional<IntentAnswer> chatModeIntent(const QString& heard);

}  // namespace quandrel
