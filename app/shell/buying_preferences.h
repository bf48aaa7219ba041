#pragma once
// The buying preferences the user asks the assistant to remember, show or forget.
#include <QString>

#include "shell/intent_answer.h"

namespace quandrel {

class ShellLive;

// raw: the text as typed.
[[nodiscard]] bool asksPreferences(const QString& raw);
// The waiting card whose builder sends the text to the server.
[[nodiscard]] IntentAnswer preferencesCard(const QString& raw, ShellLive& live);

}  // namespace quandrel
