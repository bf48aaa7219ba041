#pragma once
// Two skins side by side, with a verdict.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/intent_answer.h"

namespace quandrel {

class ShellLive;

// Nothing when the text is not a comparison of two skins it can serve.
[[nodiscard]] std::optional<IntentAnswer> compareCard(const QString& text, ShellLive& live);

}  // namespace quandrel
