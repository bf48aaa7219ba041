/*
 * Treats no text as a journal line, so it gives no intent and an empty card.
 */
#include "shell/answers/journal_lines.h"

namespace quandrel {

bool isJournalLine(const QString&) { return false; }
std::optional<IntentAnswer> journalLineIntent(const QString&, ShellLive&) { return std::nullopt; }
IntentAnswer journalLineCard(const std::optional<LineExplanation>&) { return {}; }

}  // namespace quandrel
