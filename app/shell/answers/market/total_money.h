#pragma once
// The answer to "how much money do I have altogether": the balances, the money held and locked,
// and the skins valued at the market, as the server totals them, plus what the user said lies
// on venues the bot cannot see.
#include <QMap>
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "utils/json.h"

namespace quandrel {

class ShellLive;

// True when the text asks for the whole of the user's money.
[[nodiscard]] bool asksTotalMoney(const QString& text);
// True when the text names a part of the total (balance, hold, lock, skins, on sale) and asks
// no why, when or how.
[[nodiscard]] bool isMoneyPartOnly(const QString& text);

// The waiting card; its deferred builder asks the server for the total.
[[nodiscard]] IntentAnswer totalMoneyCard(ShellLive& live);
// The finished card from the server's total (none when it did not arrive) and the said amounts
// (venue id to rouble minor units, already kept to the venues the server does not see).
[[nodiscard]] IntentAnswer totalMoneyAnswer(const std::optional<Json>& total, const ShellLive& live,
                                            const QMap<QString, qint64>& said);

}  // namespace quandrel
