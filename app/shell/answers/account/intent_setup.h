#pragma once
// The setup answers: venue keys, the payment password, Steam, Telegram and what is not set up yet,
// and the note on open setup gaps that stand in an answer's way.
#include <QString>
#include <optional>
#include <vector>

#include "models/setup_gaps.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] std::optional<IntentAnswer> setupIntent(const QString& heard, const QString& said, ShellLive* live);
// The gaps a setup question reads: the open ones, then the hidden ones, each once.
[[nodiscard]] std::vector<SetupGap> _all(const ShellLive& live);
// The answer with a note on open setup gaps that stand in its way.
[[nodiscard]] IntentAnswer withSetupNote(IntentAnswer answer, ShellLive* live, const QString& asked);

}  // namespace quandrel
