#pragma once
// The price history of one skin over a span the ask names.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/intent_answer.h"

namespace quandrel {

class ShellLive;

// The wear question, or the waiting card whose builder reads the history.
[[nodiscard]] IntentAnswer historyCard(const SkinMatch& skin, const QString& text, ShellLive& live);

}  // namespace quandrel
