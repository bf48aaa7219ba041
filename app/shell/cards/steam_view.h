#pragma once
// One account's Steam side as a chat line: kind "steam-account", the account's label in its title
// and text. Until the Steam object registers its kind the accounts page stands in.
#include <QString>

#include "platform/app_context.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] InlineViewLine steamView(ShellLive* live, const AppContext& context, const QString& accountId,
                                       const QString& label);

}  // namespace quandrel
