#pragma once
// The answers about the developers' team workspace, for members only: the router that reads a
// question and picks one of the eight workspace cards.
#include <QString>
#include <optional>

#include "shell/answers/account/team_cards.h"
#include "shell/answers/account/team_routines.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// One workspace card for the cleaned request, or none (also for anyone outside the workspace).
[[nodiscard]] std::optional<IntentAnswer> teamIntent(const QString& heard, ShellLive* live);
// The proposal number of a question why its checks failed.
[[nodiscard]] std::optional<qint64> checksQuestionNumber(const QString& text);
// The period in days a request names.
[[nodiscard]] std::optional<int> _periodDays(const QString& text);

}  // namespace quandrel
