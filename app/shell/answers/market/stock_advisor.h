#pragma once
// Which of the user's skins to sell, hold or check, and why nothing sells.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// check: the question is why nothing sells.
[[nodiscard]] IntentAnswer advisorCard(const QString& heard, ShellLive& live, const std::optional<SkinMatch>& skin,
                                       bool check = false);

}  // namespace quandrel
