#pragma once
// The plan session's edits and new plans as the router asks for them. Least forms: no plan is
// made or edited yet, so every ask goes on to the rule chain.
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;
struct OracleMemory;

// The answer to a plan edit or plan question while the memory holds a plan session.
[[nodiscard]] std::optional<IntentAnswer> planFollowUp(const QString& text, ShellLive* live, const OracleMemory* memory);
// A new buying plan for a set request or a budget the text states.
[[nodiscard]] std::optional<IntentAnswer> newPlanCard(const QString& text, ShellLive* live);
// The card with a note about the selling market; until the plans say it, the card unchanged.
[[nodiscard]] IntentAnswer withMarketNote(IntentAnswer answer);

}  // namespace quandrel
