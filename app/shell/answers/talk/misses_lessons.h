#pragma once
// What the assistant missed and learned, for the service's creator: the misses card, teaching a
// request as a command, the lessons it drew by itself; and the shared explain-request pattern.
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "models/oracle_records.h"
#include "models/oracle_schedule_records.h"
#include "shell/cards/intent_answer.h"
#include "shell/core/shell_app.h"

namespace quandrel {

class ShellLive;

// A question and the command it should mean, read from «научи: вопрос = команда».
struct LessonPair final {
    QString question;
    QString command;
    bool operator==(const LessonPair&) const = default;
};

[[nodiscard]] std::optional<LessonPair> lessonIn(const QString& text);

// The creator's cards, when the sections hold "admin": teach, learned or misses, the first that
// fits the request; none otherwise.
[[nodiscard]] std::optional<IntentAnswer> operatorTalk(const QString& heard, const QString& raw, ShellLive* live,
                                                       const QList<ShellApp>& sections);

// A loading card whose builder asks the server for the misses.
[[nodiscard]] IntentAnswer missesCard(ShellLive* live);
// The proposals form (with proposals and a live store), the misses form, or "nothing missed".
[[nodiscard]] IntentAnswer missesAnswer(const std::vector<OracleMiss>& misses, qint64 taught, ShellLive* live = nullptr,
                                        const std::vector<OracleProposal>& proposals = {});
// A loading card whose builder asks for yesterday's dislikes and the lessons at once.
[[nodiscard]] IntentAnswer learnedCard(ShellLive* live);
[[nodiscard]] IntentAnswer learnedAnswer(const OracleDislikes& dislikes, const std::vector<OracleLearnedLesson>& lessons,
                                         ShellLive* live);
// Confirms teaching the question as the command, when the command is one the router answers.
[[nodiscard]] IntentAnswer teachCard(const QString& question, const QString& command, ShellLive* live,
                                     const QList<ShellApp>& sections);

// How the teach card reads a command; the router installs its own reader (answers do not see it).
using CommandReader = std::function<IntentAnswer(const QString& text, ShellLive* live, const QList<ShellApp>& sections)>;
void setCommandReader(CommandReader reader);

}  // namespace quandrel
