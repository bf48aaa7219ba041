#pragma once
// Questions the server answers again on a schedule and sends to Telegram.
#include <QString>
#include <optional>

#include "models/oracle_schedule_records.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// A question to send again on a schedule ("каждый день в 9 присылай продажи").
struct SendSchedule final {
    QString days;      // ISO weekday digits: "12345", "67" or "1234567"
    QString question;  // lower case
    QString time;      // "HH:mm", Moscow time
    bool operator==(const SendSchedule&) const = default;
};

[[nodiscard]] std::optional<SendSchedule> scheduleIn(const QString& raw);
// The confirmation card: nothing is created before "Да, присылать" is pressed.
[[nodiscard]] IntentAnswer scheduleCard(const SendSchedule& schedule, ShellLive* live);

// The request asks for the list of schedules ("мои рассылки").
[[nodiscard]] bool asksForSchedules(const QString& heard, const QString& raw);
// A loading card whose builder fetches the list.
[[nodiscard]] IntentAnswer schedulesCard(ShellLive* live);
[[nodiscard]] IntentAnswer schedulesAnswer(const OracleSchedules& list, ShellLive* live);

}  // namespace quandrel
