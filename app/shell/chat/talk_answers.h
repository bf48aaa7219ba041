#pragma once
// The conversation's own readers the router asks. Least forms: no repeated-send request is read yet.
#include <QString>
#include <optional>

#include "shell/intent_answer.h"

namespace quandrel {

class ShellLive;

// A question to send again on a schedule ("каждый день в 9 присылай продажи").
struct SendSchedule final {
    QString question;
};

[[nodiscard]] std::optional<SendSchedule> scheduleIn(const QString& raw);
[[nodiscard]] IntentAnswer scheduleCard(const SendSchedule& schedule, ShellLive* live);

}  // namespace quandrel
