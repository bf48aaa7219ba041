#pragma once
// The conversation's two order hints that need the router: a model's proposed action answered as
// the command the user would have typed, and whether a request sounds like an order.
#include <QList>
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/core/shell_app.h"
#include "utils/json.h"

namespace quandrel {

class ShellLive;

// The card for the proposal ({action, args}) through the local rules, or none: nothing is carried
// out that the same words typed would not carry out.
[[nodiscard]] std::optional<IntentAnswer> actionFromServer(const std::optional<Json>& proposal, ShellLive* live,
                                                           const QList<ShellApp>& sections, const QString& typed);
[[nodiscard]] bool soundsLikeOrder(const QString& typed);

}  // namespace quandrel
