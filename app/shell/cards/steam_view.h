#pragma once
// One account's Steam side as a chat line: a stand-in until the Steam objects exist, showing
// the account it is about.
#include <QString>

#include "shell/cards/intent_answer.h"

namespace quandrel {

[[nodiscard]] InlineViewLine steamView(const QString& accountId, const QString& label);

}  // namespace quandrel
