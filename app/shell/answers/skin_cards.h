#pragma once
// The price card of one skin and the card that puts it on the watch list.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] IntentAnswer skinCard(const SkinMatch& skin, ShellLive& live);
[[nodiscard]] IntentAnswer watchCard(const SkinMatch& skin, ShellLive& live, double thresholdPercent);
// The question that asks for the skin in one wear ("stattrak awp asiimov ft").
[[nodiscard]] QString askFor(const SkinMatch& skin, const QString& wear);

}  // namespace quandrel
