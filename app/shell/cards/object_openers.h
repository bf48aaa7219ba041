#pragma once
// The openers of desktop objects the router asks. Least forms: none opens anything yet.
#include <QList>
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/core/shell_app.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] std::optional<IntentAnswer> pieceWordsIntent(const QString& text, ShellLive* live,
                                                           const QList<ShellApp>& sections);
[[nodiscard]] std::optional<IntentAnswer> objectWordsIntent(const QString& heard, ShellLive* live,
                                                            const QList<ShellApp>& sections);
[[nodiscard]] std::optional<IntentAnswer> tradingWordsCard(const QString& heard, const QString& raw, ShellLive* live);

}  // namespace quandrel
