#pragma once
// Where a skin drops from: its case or collection and when that came out.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] IntentAnswer originCard(const SkinMatch& skin, ShellLive& live, bool release = false);

}  // namespace quandrel
