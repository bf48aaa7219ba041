#pragma once
// What happened while the user was away.
#include <QString>
#include <QCoro/QCoroTask>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// The card on what happened since the user's last visit. Least form: none.
[[nodiscard]] QCoro::Task<std::optional<IntentAnswer>> visit(ShellLive* live, std::optional<QString> userId);

}  // namespace quandrel
