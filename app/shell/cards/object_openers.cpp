/*
 * Answers none to all three opener questions without reading the words, the live shell or the
 * sections, so callers get no answer here.
 */
#include "shell/cards/object_openers.h"

namespace quandrel {

std::optional<IntentAnswer> pieceWordsIntent(const QString&, ShellLive*, const QList<ShellApp>&) { return std::nullopt; }
std::optional<IntentAnswer> objectWordsIntent(const QString&, ShellLive*, const QList<ShellApp>&) { return std::nullopt; }
std::optional<IntentAnswer> tradingWordsCard(const QString&, const QString&, ShellLive*) { return std::nullopt; }

}  // namespace quandrel
