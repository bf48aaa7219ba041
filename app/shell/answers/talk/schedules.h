#pragma once
// Questions the server answers again on a schedule and sends to Telegram.
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// A question to send again on a schedule ("каждый день в 9 присылай продажи").
struct SendSchedule final {
    QString question;
};

[[nodiscard]] std::optional<SendSchedule> scheduleIn(const QString& raw);
[[nodiscard]] IntentAnswer scheduleCard(const SendSchedule& schedule, ShellLive* live);

}  // namespace quandrel
