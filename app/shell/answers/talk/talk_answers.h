#pragma once
// The conversation's own readers the router asks. Least forms: no repeated-send request, built-in
// fact or talk answer is read yet.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/core/shell_app.h"

namespace quandrel {

class LiveFigures;
class ShellLive;

// A question to send again on a schedule ("каждый день в 9 присылай продажи").
struct SendSchedule final {
    QString question;
};

// A built-in fact the assistant knows.
struct Fact final {
    QString title;
    QStringList lines;
};

[[nodiscard]] std::optional<Fact> factFor(const QString& heard);
[[nodiscard]] IntentAnswer factCard(const Fact& fact);
[[nodiscard]] std::optional<IntentAnswer> talkIntent(const QString& heard, const QString& raw, ShellLive* live,
                                                     const QList<ShellApp>& sections);
// Why the bot stopped; until the conversation reads the reasons, the accounts card.
[[nodiscard]] IntentAnswer whyStoppedCard(const LiveFigures& live);

[[nodiscard]] std::optional<SendSchedule> scheduleIn(const QString& raw);
[[nodiscard]] IntentAnswer scheduleCard(const SendSchedule& schedule, ShellLive* live);

}  // namespace quandrel
