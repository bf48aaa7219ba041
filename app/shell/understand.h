#pragma once
// The rule engine's entry: a typed request to an answer card. Only the last rule stands so far,
// the not-understood card, which is how the conversation learns that no rule answered.
#include <QList>
#include <QString>

#include "shell/intent_answer.h"
#include "shell/shell_app.h"
#include "utils/json.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] IntentAnswer understand(const QString& text, const ShellLive* live, const QList<ShellApp>& sections,
                                      const Json& memory);
// The card that ends the chain: the request inside guillemets, example questions and "what can you do".
[[nodiscard]] IntentAnswer notUnderstoodCard(const QString& raw);

}  // namespace quandrel
