#pragma once
// What the assistant says about the bot itself: next steps, why it stopped, what a warning means.
#include <QList>
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/core/shell_app.h"

namespace quandrel {

class LiveFigures;
class ShellLive;

// One suggested next step: what to do, why, and the buttons that do it.
struct NextStep final {
    QString title;
    QString detail;
    QList<IntentStep> steps;
};

// The talk card a request asks for (why stopped, a warning explained, next steps), or none so the
// chain goes on. `heard` is the router's lower-cased form, `raw` the request as typed.
[[nodiscard]] std::optional<IntentAnswer> talkIntent(const QString& heard, const QString& raw, ShellLive* live,
                                                     const QList<ShellApp>& sections);
// What to do next on the user's accounts now, most pressing first.
[[nodiscard]] QList<NextStep> nextSteps(const LiveFigures& live);
// The first next step with its buttons and the rest named; "all set" when there is none.
[[nodiscard]] IntentAnswer nextStepCard(const LiveFigures& live);
// The stopped accounts with the reason each cannot simply be started.
[[nodiscard]] IntentAnswer whyStoppedCard(const LiveFigures& live);

}  // namespace quandrel
