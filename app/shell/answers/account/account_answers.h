#pragma once
// The account answers the router hands asks to. Least forms: each reads nothing yet and the rule
// that calls it goes on; the setup note leaves every answer as it is.
#include <QList>
#include <functional>
#include <QString>
#include <optional>

#include "shell/answers/account/intent_actions.h"
#include "shell/answers/account/intent_team.h"
#include "shell/cards/intent_answer.h"
#include "utils/json.h"

namespace quandrel {

class ShellLive;
struct MarketAccount;

[[nodiscard]] std::optional<IntentAnswer> setupIntent(const QString& heard, const QString& raw, ShellLive* live);
// The answer with a note on open setup gaps that stand in its way.
// An insight card; least form: the buying preferences asks only.
[[nodiscard]] std::optional<IntentAnswer> insightIntent(const QString& heard, const QString& raw, ShellLive* live);
[[nodiscard]] std::optional<IntentAnswer> clientIntent(const QString& heard, ShellLive* live);
[[nodiscard]] IntentAnswer withSetupNote(IntentAnswer answer, ShellLive* live, const QString& asked);

// The money still in unsold copies, from the answer of "/accounts/stock-money", as one Russian
// sentence; none when no currency entry has copies and a positive landed value.
using StockMoneyText = std::function<QString(qint64 amountMinor, const QString& currency)>;
[[nodiscard]] std::optional<QString> stockMoneyLine(const Json& answer, const StockMoneyText& money);

}  // namespace quandrel
