#pragma once
// In chat-only mode a short request that names an object opens it at once: an account's piece
// ("ключи main"), a settings, team or report piece ("журнал действий", "задача 12"), a form
// ("добавь аккаунт") or a section ("покажи балансы"). The patterns are anchored, so a longer
// sentence that merely holds such words is left to the other rules.
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "models/market_account.h"
#include "shell/cards/intent_answer.h"
#include "shell/core/shell_app.h"

namespace quandrel {

class ShellLive;

// The longest request the object words read.
inline constexpr int kObjectWordsLimit = 80;

// The forms and sections a request names, trying the pieces on the way; none unless chat-only
// mode is on and the text has at most kObjectWordsLimit characters.
[[nodiscard]] std::optional<IntentAnswer> objectWordsIntent(const QString& heard, ShellLive* live,
                                                            const QList<ShellApp>& sections);
// One account's panel, or a single settings, team or report piece; the caller checks the mode.
[[nodiscard]] std::optional<IntentAnswer> pieceWordsIntent(const QString& text, ShellLive* live,
                                                           const QList<ShellApp>& sections);
// The account whose label the text names as a whole word; of several the longest label, of
// equally long ones the first.
[[nodiscard]] std::optional<MarketAccount> accountNamedIn(const QString& text,
                                                          const std::vector<MarketAccount>& accounts);

// Compiles the patterns before anyone types: the fixed ones and those of the store's accounts.
void warmObjectWords(ShellLive* live);

}  // namespace quandrel
