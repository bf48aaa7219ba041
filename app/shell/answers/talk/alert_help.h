#pragma once
// What each warning means and what to do about it.
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// The explanation card when a request asks about a current warning. Least form: none.
[[nodiscard]] std::optional<IntentAnswer> alertFirst(const QString& text, ShellLive* live);

}  // namespace quandrel
