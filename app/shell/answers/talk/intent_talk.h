#pragma once
// What the assistant says about the bot itself: next steps, why it stopped.
#include <QList>
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/core/shell_app.h"

namespace quandrel {

class LiveFigures;
class ShellLive;

[[nodiscard]] std::optional<IntentAnswer> talkIntent(const QString& heard, const QString& raw, ShellLive* live,
                                                     const QList<ShellApp>& sections);
// Why the bot stopped; until the conversation reads the reasons, the accounts card.
[[nodiscard]] IntentAnswer whyStoppedCard(const LiveFigures& live);

}  // namespace quandrel
