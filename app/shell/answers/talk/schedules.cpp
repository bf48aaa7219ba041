// Questions the server answers again on a schedule and sends to Telegram.
#include "shell/answers/talk/schedules.h"

namespace quandrel {

std::optional<SendSchedule> scheduleIn(const QString&) { return std::nullopt; }
IntentAnswer scheduleCard(const SendSchedule& schedule, ShellLive*) {
    IntentAnswer a;
    a.title = schedule.question;
    return a;
}

}  // namespace quandrel
