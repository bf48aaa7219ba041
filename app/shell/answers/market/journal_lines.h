#pragma once
// Lines pasted from the bot's journal: recognised here, explained by the server.
#include <QString>
#include <optional>

#include "models/line_explanation.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// True when the text carries a known journal mark anywhere.
[[nodiscard]] bool isJournalLine(const QString& text);
// The waiting card whose deferred builder asks the server to explain the whole text; none when
// the text is no journal line. Takes the raw text, as typed.
[[nodiscard]] std::optional<IntentAnswer> journalLineIntent(const QString& raw, ShellLive& live);
// The finished card; none gives the card of a line the server does not know.
[[nodiscard]] IntentAnswer journalLineCard(const std::optional<LineExplanation>& explanation);

}  // namespace quandrel
