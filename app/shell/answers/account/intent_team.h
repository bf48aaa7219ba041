#pragma once
// The answers about the developers' team workspace, for members only.
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] std::optional<IntentAnswer> teamIntent(const QString& heard, ShellLive* live);

}  // namespace quandrel
