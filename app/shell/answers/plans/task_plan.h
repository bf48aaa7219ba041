#pragma once
// Step tasks: a request of several buying steps ("найди, сравни, выбери лучший").
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

struct StepTask final {
    QString text;
};

[[nodiscard]] std::optional<StepTask> taskPlanOf(const QString& text);
[[nodiscard]] std::optional<IntentAnswer> taskPlanCard(const StepTask& task, ShellLive* live);

}  // namespace quandrel
