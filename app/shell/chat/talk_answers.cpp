/*
 * Finds no schedule in any text, and titles a schedule's card with its question.
 */
#include "shell/chat/talk_answers.h"

namespace quandrel {

std::optional<SendSchedule> scheduleIn(const QString&) { return std::nullopt; }
IntentAnswer scheduleCard(const SendSchedule& schedule, ShellLive*) {
    IntentAnswer a;
    a.title = schedule.question;
    return a;
}

}  // namespace quandrel
